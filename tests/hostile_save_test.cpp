// Saves the game never wrote: every key at out-of-range values, alone and all at once, launched
// and played by the random player; a few played through the harness to what reads them; and
// files that are no save at all, kept aside for a fresh game with one warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_fixture.h"
#include "core/save_keys.h"
#include "game_fixture.h"
#include "monkey/monkey.h"
#include "playthrough/player.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The 68 keys a save writes.
std::vector<std::string> savedKeys() {
  Game game;
  game.g().SAVE();
  std::vector<std::string> keys;
  for (const auto& [key, value] : game.prefs.entries()) keys.push_back(key);
  return keys;
}

std::string storeText(const PreferenceEntries& saved) {
  json j = json::object();
  for (const auto& [key, value] : saved) j[key] = value;
  return j.dump();
}

MonkeyResult playFrom(const PreferenceEntries& saved, std::uint64_t seed, int steps) {
  MonkeyOptions o;
  o.seed = seed;
  o.steps = steps;
  o.language = seed % 2 ? "en" : "ja";
  o.saved = saved;
  o.prelude = {"tap START", "wait 2"};
  return runMonkey(o);
}

// Only the game's own keys are checked when a save is read: exactly the 68 it writes.
TEST(HostileSaves, TheKeysCheckedAreExactlyTheOnesTheGameSaves) {
  for (const std::string& key : savedKeys()) EXPECT_TRUE(isSavedKey(key)) << key;
  for (const char* other : {"x", "item2[26]", "boxIN18", "LANtoJE2", "P4num[0]", ""})
    EXPECT_FALSE(isSavedKey(other)) << other;
}

TEST(HostileSaves, EveryKeyAtOutOfRangeValuesLaunchesAndPlays) {
  const std::vector<std::string> keys = savedKeys();
  ASSERT_EQ(keys.size(), 68u);
  std::uint64_t seed = 0;
  for (const std::string& key : keys) {
    for (std::int32_t value : hostileValues()) {
      PreferenceEntries saved = {{key, value}};
      if (key != "hatu00") saved.emplace_back("hatu00", 1);
      const MonkeyResult r = playFrom(saved, ++seed, 60);
      EXPECT_TRUE(r.ok) << key << " = " << value << ": " << r.failure << "\nstore "
                        << storeText(saved);
    }
  }
}

TEST(HostileSaves, EveryKeyOutOfRangeAtOnceLaunchesAndPlays) {
  const std::vector<std::string> keys = savedKeys();
  std::uint64_t seed = 100;
  for (std::int32_t value : hostileValues()) {
    PreferenceEntries saved;
    for (const std::string& key : keys) saved.emplace_back(key, value);
    const MonkeyResult r = playFrom(saved, ++seed, 1500);
    EXPECT_TRUE(r.ok) << "every key " << value << ": " << r.failure << "\nstore "
                      << storeText(saved);
  }
}

class SavedFile {
 public:
  explicit SavedFile(const std::string& contents) {
    std::string pattern = (fs::temp_directory_path() / "knobless-hostile-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    std::ofstream(path(), std::ios::binary) << contents;
  }
  ~SavedFile() { fs::remove_all(dir_); }
  std::string path() const { return (dir_ / "prefs.json").string(); }
  HarnessOptions options(const char* language = "ja") const {
    HarnessOptions o;
    o.prefsPath = path();
    o.language = language;
    return o;
  }

 private:
  fs::path dir_;
};

// Slot codes at the 32-bit limits load as empty slots, and the next save writes them as such.
TEST(HostileSaves, SlotCodesAtTheLimitsAreEmptySlots) {
  SavedFile file(R"({"hatu00": 1, "boxIN0": -2147483648, "boxIN1": 2147483647, "boxIN2": 3,)"
                 R"( "boxIN8": -2147483648})");
  Player p(file.options());
  p.tap("START");
  p.settle();
  EXPECT_EQ(p.get("box")[0], "空");
  EXPECT_EQ(p.get("box")[1], "空");
  EXPECT_EQ(p.get("box")[2], "紙１");
  EXPECT_FALSE(p.visible("box0"));
  EXPECT_TRUE(p.visible("box2"));
  EXPECT_FALSE(p.interactable("box6")) << "nothing on page B";
  p.tap("boL");
  const json store = p.store();
  EXPECT_EQ(store["boxIN0"], 0);
  EXPECT_EQ(store["boxIN1"], 0);
  EXPECT_EQ(store["boxIN2"], 3);
  EXPECT_EQ(store["boxIN8"], 0);
}

// A page number no page has: the bar is drawn as page A and the page button still turns.
TEST(HostileSaves, AnUnknownPageShowsPageA) {
  SavedFile file(R"({"hatu00": 1, "itemboxABC": 1000, "boxIN1": 3, "boxIN7": 4})");
  Player p(file.options());
  p.tap("START");
  p.settle();
  EXPECT_EQ(p.number("itemboxABC"), 0);
  EXPECT_TRUE(p.visible("box1"));
  p.tap("box1");
  EXPECT_EQ(p.get("onitem"), "紙１");
  p.tap("box6");
  EXPECT_EQ(p.number("itemboxABC"), 1);
  p.tap("box1");
  EXPECT_EQ(p.get("onitem"), "紙２");
}

// A hint stage past the last one: the front desk has no keywords for it, and the call goes on.
TEST(HostileSaves, AHintStagePastTheLastGivesNoHintAndTheCallGoesOn) {
  SavedFile file(R"({"hatu00": 1, "HINTdoco": 99, "CALL00": 1})");
  Player p(file.options("en"));
  p.tap("START");
  p.settle();
  p.face(2);
  p.tap("tana2");
  p.tap("tell2");
  p.tap("call2");
  p.tap("itemYES");
  p.settle();
  p.tap("FRONTboS");
  p.settle();
  p.tap("FboYES");
  const std::string before = p.text("FRONTs2");
  p.settle();
  EXPECT_EQ(p.text("FRONTs2"), before) << "no keywords spoken";
  EXPECT_TRUE(p.interactable("TAP")) << "the tap prompt follows";
  p.tap("TAP");
  p.settle();
  p.tap("FRONTboO");
  p.settle();
  EXPECT_TRUE(p.interactable("boS")) << "hung up, back in the room";
}

// A freezer state no freezer has: it opens, refuses the box of water, and nothing breaks.
TEST(HostileSaves, AnUnknownFreezerStateRefusesTheBoxOfWater) {
  SavedFile file(R"({"hatu00": 1, "stYYY": 1, "reiIRE": -5, "item2[0]": 1, "boxIN0": 13})");
  Player p(file.options());
  p.tap("START");
  p.settle();
  p.face(3);
  p.tap("rei3");
  p.tap("reiUa");
  EXPECT_EQ(p.picture("ga001F1"), "ga03rei2Y");
  p.select("小箱水");
  p.tap("reiX6");
  EXPECT_TRUE(p.holds("小箱水"));
  EXPECT_EQ(p.number("reiIRE"), -5);
  p.tap("boS");
  EXPECT_EQ(p.store()["reiIRE"], -5) << "out-of-range flags are kept as they are";
}

// Files that are no save: each is kept aside byte for byte, the game starts as on a first run,
// and the player is told once, even across a restart.
TEST(HostileSaves, AFileThatIsNoSaveIsKeptAsideAndAFreshGameBegins) {
  const std::string cases[] = {
      std::string("\x00\xff\xfe binary", 10),
      "[1, 2, 3]",
      "42",
      R"({"hatu00": 1, "stYYY": )",
      R"({"hatu00": "1"})",
      R"({"hatu00": 1.5})",
      R"({"hatu00": 4294967296})",
      R"({"hatu00": 1, "stYYY": 1e400})",
      "",
  };
  for (const std::string& contents : cases) {
    SCOPED_TRACE(json(contents).dump(-1, ' ', false, json::error_handler_t::replace));
    SavedFile file(contents);
    ::testing::internal::CaptureStderr();
    {
      Cli cli(file.options());
      EXPECT_EQ(cli.get("hatu00"), 0);
      EXPECT_TRUE(cli.get("item2")[0] == 0);
      cli.ok("tap START");
      cli.ok("wait 1");
      EXPECT_TRUE(cli.object("op1")["visible"].get<bool>()) << "a new game's opening";
      cli.ok("restart");
      EXPECT_EQ(cli.get("hatu00"), 1) << "the fresh game saved over nothing";
    }
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    std::size_t count = 0;
    for (std::size_t at = warnings.find("could not be read"); at != std::string::npos;
         at = warnings.find("could not be read", at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << warnings;
    std::ifstream kept(file.path() + ".damaged", std::ios::binary);
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), contents) << "kept aside unchanged";
  }
}

}  // namespace
}  // namespace knobless::testing
