// Words drawn in the pictures against the language the game is played in: a room picture looks
// the same in every language, so it carries no words; what the language table dresses the
// interface with is written in the language chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/desktop/text_layout.h"
#include "game_fixture.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

enum class Script { Latin, Kana, Han, Hangul };

std::string svgOf(const std::string& name) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" + name + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of a picture's text elements: runs of letters, a lone Latin letter (a label such
// as "A") not counted; each with the scripts it is written in and the text it stands in.
struct Word {
  std::u32string letters;
  std::set<Script> scripts;
  std::string element;
};

std::optional<Script> scriptOf(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
  if (c >= 0x3040 && c <= 0x30ff) return Script::Kana;
  if (c >= 0x4e00 && c <= 0x9fff) return Script::Han;
  if ((c >= 0xac00 && c <= 0xd7a3) || (c >= 0x1100 && c <= 0x11ff)) return Script::Hangul;
  return std::nullopt;
}

std::vector<Word> wordsOf(const std::string& svg) {
  std::vector<Word> out;
  static const std::regex textElement(R"re(<text[^>]*>([^<]*)</text>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), textElement);
       it != std::sregex_iterator(); ++it) {
    Word word{{}, {}, (*it)[1]};
    const auto flush = [&] {
      const bool loneLatin = word.letters.size() == 1 && word.scripts.count(Script::Latin);
      if (!word.letters.empty() && !loneLatin) out.push_back(word);
      word.letters.clear();
      word.scripts.clear();
    };
    for (char32_t c : decodeUtf8(word.element)) {
      if (const auto s = scriptOf(c)) {
        word.letters += c;
        word.scripts.insert(*s);
      } else {
        flush();
      }
    }
    flush();
  }
  return out;
}

TEST(PictureWords, RoomAndItemPicturesCarryNoWords) {
  // The letter panel's words are read for the shapes of their letters, the guide book's page is
  // drawn once per language and chosen by the book itself.
  const std::set<std::string> wordsAllowed = {"ga06hakoPL", "ga01tBOOKj", "ga01tBOOKe",
                                              "ga01tBOOKc", "ga01tBOOKk"};
  const std::regex roomOrItem("^(ga0|kamiX|Khari|image|simage|icon|kara|BGM).*");
  int checked = 0;
  for (const auto& file : fs::directory_iterator(std::string(KNOBLESS_ASSETS) + "/pictures")) {
    const std::string name = file.path().stem().string();
    if (file.path().extension() != ".svg" || !std::regex_match(name, roomOrItem) ||
        wordsAllowed.count(name))
      continue;
    ++checked;
    for (const Word& w : wordsOf(svgOf(name)))
      ADD_FAILURE() << name << " carries words: \"" << w.element << "\"";
  }
  EXPECT_GT(checked, 150);
}

TEST(PictureWords, WhatTheLanguageDressesIsWrittenInThatLanguage) {
  // The game's name is the one Latin word every language shows.
  const std::set<std::u32string> names = {U"KNOBLESS"};
  const std::set<Script> allowed[] = {
      {Script::Kana, Script::Han}, {Script::Latin}, {Script::Han}, {Script::Hangul}};
  for (int language = 0; language < 4; ++language) {
    testing::Game game;
    game.g().dressForLanguage(language);
    for (const SceneObject& o : game.scene().objects()) {
      if (!o.image || !o.image->picture.valid()) continue;
      const std::string picture(o.image->picture.name());
      for (const Word& w : wordsOf(svgOf(picture))) {
        bool fits = true;
        for (Script s : w.scripts) fits &= allowed[language].count(s) > 0;
        EXPECT_TRUE(fits || names.count(w.letters))
            << "language " << language << ": " << o.name() << " shows " << picture << " with \""
            << w.element << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace knobless
