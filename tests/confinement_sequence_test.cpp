// The first knob in the entrance door and the tap-by-tap second confinement: its lines and their
// visibility per language, the ad break, the last step and what a closed app keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// Index of the knob in item2. The saved slot value is one higher, 6 for this knob, which leaves 0
// to mean an empty slot.
constexpr int kFirstKnob = 5;

// A first half played up to the safe: the ice stick, paper 2 and the first knob in slots 0-2.
PreferenceEntries savedWithFirstKnob() {
  PreferenceEntries e = {{"hatu00", 1},    {"HINTdoco", 4},  {"hako2KAI", 1}, {"tobira4KAI", 1},
                         {"toile5KAI", 1}, {"kinko5KAI", 1}, {"jyaSET", 1},   {"yokusouM", 1},
                         {"boxIN0", 2},    {"boxIN1", 4},    {"boxIN2", 6}};
  // The bound is inclusive, so item2[0] to item2[5] are all marked, the knob's own entry last. The
  // key text has to match the saved name exactly, brackets included.
  for (int code = 0; code <= kFirstKnob; ++code)
    e.push_back({"item2[" + std::to_string(code) + "]", 1});
  return e;
}

// Chooses the language on the title's panel (the launch itself picks only ja or en), continues
// the saved game and stands at the entrance door's knob hole with the knob in hand.
void atKnobHoleWithKnob(Game& game, const std::string& language) {
  // Any language other than ja, zh or ko ends up on the English button, so a mistyped code would
  // quietly play in English.
  const char* button = language == "ja"   ? "LANboJ"
                       : language == "zh" ? "LANboC"
                       : language == "ko" ? "LANboK"
                                          : "LANboE";
  game.tap("LANGE");
  game.tap(button);
  game.tap("START");
  game.wait(2);
  // Goes to the knob hole by a direct call instead of tapping through the room; the knob is then
  // picked from slot 2, where the saved game put it.
  game.g().wnobu3();
  game.tap("box2");
  // ASSERT_EQ needs a function that returns void, and a failure here leaves only this helper: the
  // calling test still runs on.
  ASSERT_EQ(game.g().onitem, "ドアノブ");
}

// Both caption lines at one moment. An empty optional stands for a hidden line, so a hidden line
// equals only another hidden line and never a shown text.
struct Seen {
  std::optional<std::string> line1, line2;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest uses this operator to print a mismatch as readable captions instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "[" << s.line1.value_or("(hidden)") << " / " << s.line2.value_or("(hidden)") << "]";
}

Seen seen(Game& game) {
  return {captionLine(game, 1), captionLine(game, 2)};
}

// Fits the knob and taps through to the end, noting the captions after the door opens, after
// every tap and after the ad break.
std::vector<Seen> playThrough(Game& game) {
  // The result holds one entry for the opened door, one for each tap and one more for the end of
  // the ad break. A tap that leaves the captions unchanged still adds an entry, so positions in
  // the expected tables follow the taps.
  std::vector<Seen> out;
  game.tap("nobuSET");
  game.wait(3);
  out.push_back(seen(game));
  // Step 25 ends the sequence. The limit of 40 taps only keeps a stuck sequence from looping
  // forever; the longest run here, the Japanese one, needs 26.
  for (int taps = 0; taps < 40 && game.g().tZENcon != 25; ++taps) {
    game.tap("tZEN");
    out.push_back(seen(game));
    // Step 11000 is the ad break, where taps do nothing. It has to be waited out, or the loop
    // would use up its remaining taps there.
    if (game.g().tZENcon == 11000) {
      game.wait(3);
      out.push_back(seen(game));
    }
  }
  return out;
}

using L = std::optional<std::string>;
const L hidden = std::nullopt;

// 28 entries: the opened door, 26 taps and the end of the ad break. The repeated lines matter: the
// alarm clock lines stand once for the tap that shows them and once for the tap that starts the
// break.
const std::vector<Seen> kJapanese = {
    {"やった！これで外に出られるぞ！！", "今回は随分とアッサリだったな〜"},
    {"俺の脱出スキルも上がってきたのかも！", "なんて、・・・・・・でも、"},
    {"夕暮れにはまだ早すぎるし、", "船出の時間まで部屋でのんびりしようかな！"},
    {"・・・・・あ！", "このドアノブって、もしかして・・・"},
    {"・・・・・あ！", "このドアノブって、もしかして・・・"},
    {"・・・・・あ！", "このドアノブって、もしかして・・・"},
    {"・・・・・あ！", "このドアノブって、もしかして・・・"},
    {hidden, "おお！やっぱりこっち側にもピッタリだ！"},
    {hidden, hidden},
    {"よ〜し！海を眺めて、お酒を飲んで、", "優雅に時間を過ごしますか！！"},
    {"船出時間前に目覚ましもセットして・・・", "（続きはCMの後）"},
    {"船出時間前に目覚ましもセットして・・・", "（続きはCMの後）"},
    {hidden, "・・・・・・・・・・"},
    {hidden, "・・・ZZZ・・・"},
    {hidden, "・・・う〜ん、"},
    {"おっ！イイ感じの夕焼けだ！", "ぼちぼち準備しますか！"},
    {hidden, "さて、ドアノブを玄関に・・・"},
    {hidden, "・・・・・・・ん？"},
    {hidden, "えっ・・あ、あれ・・？"},
    {"・・ちょっ・・・！！", "・・ドアノブ・・抜けない！！？"},
    {"こりゃダメだ・・・・", "完全にホールドされちゃってる"},
    {hidden, "この状況って・・・まさか・・・"},
    {"・・・・やっぱり、", "また閉じ込められた〜〜！！"},
    {"もうすぐ船出の時間なのに、、、", "なんとか、もう一度脱出しなければ！"},
    {"ドアノブの無い扉が２つあったんだし、", "きっと・・・もう一つドアノブあるよね？"},
    {"なんとなく・・夕焼けも空気読んでそうだし、", "ここは焦らず、じっくり探してみよう！"},
    {hidden, "よし！脱出までもう一踏ん張り！！"},
    {hidden, hidden},
};

// 25 entries, from 23 taps. It matches the Japanese table step for step up to the ship leaving
// soon, then goes straight to the closing entry with both lines hidden, without the three further
// hints.
const std::vector<Seen> kEnglish = {
    {"Yes! I can go out with this!!", "It was an easy escape this time."},
    {hidden, "... However,"},
    {"The time of sunset is still ahead,", "Let's relax in the room until then!"},
    {"...Oh!", "As for this door knob, maybe ..."},
    {"...Oh!", "As for this door knob, maybe ..."},
    {"...Oh!", "As for this door knob, maybe ..."},
    {"...Oh!", "As for this door knob, maybe ..."},
    {"As I thought!", "A door knob could also be used on this side!"},
    {hidden, hidden},
    {"OK! Look at the ocean, drink alcohol,", "Let's spend my time elegantly!"},
    {"Set an alarm clock before boat time ...", "(The rest is after the advertisement)"},
    {"Set an alarm clock before boat time ...", "(The rest is after the advertisement)"},
    {hidden, ".........."},
    {hidden, "...Zzz..."},
    {hidden, "...Mmm,"},
    {"Oh! A sunset glow!", "Let's prepare to go out!"},
    {hidden, "Now, to put the door knob back on the entrance door ..."},
    {hidden, "...Hmm?"},
    {hidden, "...Eh? What?"},
    {hidden, "...The door knob does not come off!!?"},
    {"Oh no...", "It will not come off..."},
    {hidden, "This situation is ..."},
    {".......", "...Confined again!!"},
    {"The ship leaves soon, and yet...", "Let's search for the door knob again!"},
    {hidden, hidden},
};

TEST(ConfinementSequence, JapaneseAndEnglishFollowTheirOwnBranches) {
  for (const auto& [language, expected] :
       {std::pair{"ja", &kJapanese}, std::pair{"en", &kEnglish}}) {
    SCOPED_TRACE(language);
    Game game(language, savedWithFirstKnob());
    atKnobHoleWithKnob(game, language);
    const std::vector<Seen> got = playThrough(game);
    // The sizes must agree before the loop indexes the expected table; a missing or extra step
    // stops the test here.
    ASSERT_EQ(got.size(), expected->size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], (*expected)[i]) << "at " << i;
    EXPECT_EQ(game.g().tZENcon, 25);
  }
}

// Chinese and Korean take the English path (tAac22 jumps to the last step) with lines of
// their own; line 1 of the knob-fits step is shown in Chinese as in English, hidden in Korean
// as in Japanese.
TEST(ConfinementSequence, ChineseAndKoreanShowTheirOwnLinesOnTheEnglishPath) {
  // Positions in the list from playThrough, not values of tZENcon. Entry 7 follows the seventh
  // tap, but entry 17 follows the sixteenth, because the end of the ad break has an entry of its
  // own.
  constexpr std::size_t kKnobFits = 7, kHuh = 17, kConfined = 22;
  for (const std::string language : {"zh", "ko"}) {
    SCOPED_TRACE(language);
    Game game(language, savedWithFirstKnob());
    atKnobHoleWithKnob(game, language);
    const std::vector<Seen> got = playThrough(game);
    ASSERT_EQ(got.size(), kEnglish.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      const bool line1Shown =
          kEnglish[i].line1.has_value() && !(i == kKnobFits && language == "ko");
      EXPECT_EQ(got[i].line1.has_value(), line1Shown);
      EXPECT_EQ(got[i].line2.has_value(), kEnglish[i].line2.has_value());
      for (int line : {1, 2}) {
        const L& text = line == 1 ? got[i].line1 : got[i].line2;
        if (!text) continue;
        EXPECT_FALSE(text->empty());
        // A line that fell back to the English or Japanese text would be caught here. Where the
        // other language hides the line, the comparison passes, as a text never equals an empty
        // optional. Indexing the Japanese table is within bounds because it is the longer one.
        for (const Seen& other : {kEnglish[i], kJapanese[i]})
          EXPECT_NE(text, line == 1 ? other.line1 : other.line2);
      }
    }
    // Even the lines of dots only are dotted as the language dots them.
    EXPECT_EQ(got[kHuh].line2, language == "zh" ? "……？" : "……?");
    EXPECT_EQ(got[kConfined].line1, "……");
  }
}

TEST(ConfinementSequence, TapsDuringTheAdBreakAreIgnored) {
  Game game("ja", savedWithFirstKnob());
  atKnobHoleWithKnob(game, "ja");
  game.tap("nobuSET");
  game.wait(3);
  for (int i = 0; i < 10; ++i) game.tap("tZEN");
  ASSERT_EQ(game.g().tZENcon, 10);
  // Empties the log of earlier events, so the counts below cover only the ad break and what
  // follows it.
  game.log.drain();
  game.tap("tZEN");
  EXPECT_EQ(game.g().tZENcon, 11000);
  const Seen before = seen(game);
  // Five rounds of 0.5 s reach 2.5 s into the break, each with a tap that must change neither the
  // step nor the captions. The wait after the loop completes the 3 s and moves the step to 11.
  for (int i = 0; i < 5; ++i) {
    game.wait(0.5);
    game.tap("tZEN");
    EXPECT_EQ(game.g().tZENcon, 11000);
    EXPECT_EQ(seen(game), before);
  }
  game.wait(0.5);  // 3 s after the ad
  EXPECT_EQ(game.g().tZENcon, 11);
  EXPECT_TRUE(game.object("gaWWW").visible());
  EXPECT_EQ(mainPicture(game), "ga06X");
  int rewarded = 0, musicStops = 0;
  for (const PlatformEvent& e : game.log.drain()) {
    if (e.kind == EventKind::Ad && e.ad == "rewarded_video") ++rewarded;
    if (e.kind == EventKind::Channel && e.op == "stop") ++musicStops;
  }
  // Exactly one ad and one channel stop, although the tap area was tapped five more times during
  // the break.
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(musicStops, 1);
  game.tap("tZEN");
  EXPECT_EQ(captionLine(game, 2), "・・・ZZZ・・・");
}

TEST(ConfinementSequence, LastStepLeavesTheEveningRoomSaved) {
  Game game("en", savedWithFirstKnob());
  atKnobHoleWithKnob(game, "en");
  playThrough(game);
  GameDirector& g = game.g();
  EXPECT_EQ(g.stYYY, 1);
  EXPECT_EQ(stored(game, "stYYY"), 1);
  // The knob has left its slot, saved as 6 before, while its item2 entry checked below stays 1:
  // using an item up does not undo having found it.
  EXPECT_EQ(stored(game, "boxIN2"), 0);
  EXPECT_EQ(g.viewIDO, 1);
  EXPECT_EQ(mainPicture(game), "ga01AY");
  EXPECT_EQ(visibleRoomObjects(game), names({"tukue1", "tobira1"}));
  EXPECT_TRUE(game.object("boL").visible());
  EXPECT_TRUE(game.object("boR").visible());
  EXPECT_FALSE(game.object("boS").visible());
  EXPECT_FALSE(game.object("gaWWW").visible());
  EXPECT_TRUE(g.xtobira1->interactable());
  EXPECT_TRUE(g.xbox0->interactable());
  EXPECT_EQ(slotOf(g, "ドアノブ"), -1);
  EXPECT_EQ(g.item2[kFirstKnob], 1);
  EXPECT_EQ(g.onitem, "空");
  game.tap("box0");  // the inventory works again
  EXPECT_EQ(g.onitem, "アイス棒");
}

TEST(ConfinementSequence, EveryControlButTheTapAreaStaysOff) {
  Game game("ja", savedWithFirstKnob());
  atKnobHoleWithKnob(game, "ja");
  GameDirector& g = game.g();
  game.tap("nobuSET");
  // Waiting comes before checking, so the first pass looks at the controls 1.5 s after the knob
  // goes in, whether or not the tap area shows yet. The passes cover 18 s in all, and the 3 s ad
  // break spans more than one of them.
  for (int i = 0; i < 12; ++i) {
    game.wait(1.5);
    for (Button* b : g.hotspotButtons) {
      if (b != g.xtZEN) {
        EXPECT_FALSE(b->interactable());
      }
    }
    for (Button* b : {g.xbox0, g.xbox1, g.xbox6}) EXPECT_FALSE(b->interactable());
    if (g.tZEN->visible()) game.tap("tZEN");
  }
}

TEST(ConfinementSequence, AppClosedMidwayResumesTheFirstHalfWithTheKnob) {
  Game game("ja", savedWithFirstKnob());
  atKnobHoleWithKnob(game, "ja");
  game.tap("nobuSET");
  game.wait(3);
  // Eleven taps start the ad break, the wait ends it, and five more go well into the second
  // confinement without reaching the last step. The restart then finds stYYY still 0 and the knob
  // in its slot, since those changes are saved only once the sequence is complete.
  for (int i = 0; i < 11; ++i) game.tap("tZEN");
  game.wait(3);
  for (int i = 0; i < 5; ++i) game.tap("tZEN");
  game.restart();
  EXPECT_EQ(game.g().stYYY, 0);
  EXPECT_EQ(game.g().box[2], "ドアノブ");
}

TEST(ConfinementSequence, KnobHoleIgnoresAnyOtherItem) {
  Game game("ja", savedWithFirstKnob());
  atKnobHoleWithKnob(game, "ja");
  game.tap("box0");  // the ice stick instead
  game.tap("nobuSET");
  // Longer than the 3 s the other tests allow for the door to open, so a sequence that started by
  // mistake would have shown itself by now.
  game.wait(5);
  EXPECT_FALSE(game.object("ga001F1").shown());
  EXPECT_FALSE(game.object("tZEN").shown());
  EXPECT_EQ(game.g().box[2], "ドアノブ");
  EXPECT_TRUE(game.g().xboS->interactable());
}

}  // namespace
}  // namespace knobless::testing
