// The guest room's close-ups in both halves, the hotspots that draw text straight on screen,
// the sun, the mirror and the telephone's question.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// Checks what the guest room's handlers draw, mostly by calling them straight on a fresh Game and
// reading back the main picture, overlay, hotspots, captions and boSjo, which decides where the
// back button leads. The plain close-ups are rows of kViews, run through one loop; views that
// depend on a tap, a held item, the language or the previous view have tests of their own. State
// such as stYYY or an opened flag has to be set before the handler runs, since the handler draws
// from it. The last test ties objects to handler names, so that calling a handler stands for
// tapping its hotspot.
struct ViewCase {
  const char* handler;
  int half;  // stYYY
  // Sets the flags the view depends on; called after stYYY is set and before the handler.
  void (*setup)(GameDirector&);
  const char* picture;
  std::set<std::string> hotspots;
  int boSjo;
  std::optional<std::string> line1, line2;
  // Has a default so that a row can leave it out, which means ga001F1 must not be on show.
  std::optional<std::string> overlayF1 = std::nullopt;
};

// Stands in rows that need no flags, since the loop calls setup without checking for null.
void none(GameDirector&) {}
void boxOpened(GameDirector& g) {
  g.hako2KAI = 1;
}
// The box has to be open as well: item2[2] only chooses between the opened box with the memo,
// ga02hakoX, and the empty one, ga02hako2.
void boxOpenedMemoTaken(GameDirector& g) {
  g.hako2KAI = 1;
  g.item2[2] = 1;
}
void bathDoorOpened(GameDirector& g) {
  g.tobira4KAI = 1;
}
// With item2[7] set, the view under the bed loses both captions and gains the overlay ga03coinYn,
// but keeps its hotspot coinHE3.
void coinTaken(GameDirector& g) {
  g.item2[7] = 1;
}

// A row reads: handler, half, setup, picture, hotspots, boSjo, two captions, overlay. For example,
// whako2 by day offers pass2 while the box is locked and hakoAKE2 once it is open, and in the
// evening offers hakoAKE2 with no flag set. Empty braces for a caption mean that the line must
// show nothing.
const ViewCase kViews[] = {
    {"Tukue1", 0, none, "ga01tukue", {"tBOOK1"}, 0, {}, {}},
    {"Tukue1", 1, none, "ga01tukueY", {"tBOOK1"}, 0, {}, {}},
    {"Tobira1", 0, none, "ga01mado", {"sun1", "nobu1"}, 0, {}, "太陽が・・眩しい・・！！"},
    {"Tobira1", 1, none, "ga06soto", {"boxS6", "Soku6"}, 0, {}, {}},
    {"wnobu1",
     0,
     none,
     "ga01nobuA",
     {},
     1,
     "取っ手が無くて開かない、、",
     "どうなってるんだこのホテル・・・"},
    {"wtana2", 0, none, "ga02tana", {"CMtana2", "tell2", "hako2"}, 0, {}, {}},
    {"wtana2", 1, none, "ga02tanaY", {"CMtana2", "tell2", "hako2"}, 0, {}, {}},
    // what the player opened shows itself open (the evening pictures are drawn so, or take
    // the evening's open overlay)
    {"wtana2", 0, boxOpened, "ga02tana", {"CMtana2", "tell2", "hako2"}, 0, {}, {}, "ga02tanaB"},
    {"whako2", 0, none, "ga02hako", {"pass2"}, 1, {}, {}},
    {"whako2", 0, boxOpened, "ga02hako", {"hakoAKE2"}, 1, {}, {}, "ga02hakoX"},
    {"whako2", 0, boxOpenedMemoTaken, "ga02hako", {"hakoAKE2"}, 1, {}, {}, "ga02hako2"},
    {"whako2", 1, none, "ga02hakoY", {"hakoAKE2"}, 1, {}, {}, "ga02hako2Y"},
    {"wtell2", 0, none, "ga02tell", {"call2"}, 1, {}, {}},
    {"wtell2", 1, none, "ga02tellY", {"call2"}, 1, {}, {}},
    {"Hidari3", 0, none, "ga03hidari", {"tobira3", "bed3", "eH3"}, 0, {}, {}},
    {"Hidari3", 1, none, "ga03hidariY", {"tobira3", "bed3", "eH3"}, 0, {}, {}},
    {"E3", 0, none, "ga03kabe", {}, 0, {}, "おしゃれな壁飾りだな〜"},
    {"weH3", 1, none, "ga03kabeY", {}, 0, {}, "おしゃれな壁飾りだな〜"},
    {"wtokei3", 0, none, "ga03tokei", {}, 0, "まだ夕焼けには時間があるな、", "焦らず脱出しよう！"},
    {"wtobira3", 0, none, "ga03tobira", {"nobu3"}, 1, {}, {}},
    {"wtobira3", 1, none, "ga03tobiraY", {"nobu3"}, 1, {}, {}},
    {"wbed3", 0, none, "ga03sita", {"sita3"}, 1, {}, {}},
    {"wbed3", 1, none, "ga03sitaY", {"sita3"}, 1, {}, {}},
    {"wsita3",
     0,
     none,
     "ga03coin",
     {"coinHE3"},
     2,
     "ベッドの下に何かあるぞ、",
     "でも、手は届かないな・・・"},
    {"wsita3",
     1,
     none,
     "ga03coinY",
     {"coinHE3"},
     2,
     "ベッドの下に何かあるぞ、",
     "でも、手は届かないな・・・"},
    {"wsita3", 1, coinTaken, "ga03coinY", {"coinHE3"}, 2, {}, {}, "ga03coinYn"},
    {"wnobu3", 0, none, "ga03nobuA", {"nobuSET"}, 3, {}, "ドアノブ見つけなきゃな・・・"},
    {"wnobu3", 1, none, "ga03nobuAY", {"nobuSET"}, 3, {}, "ドアノブ見つけなきゃな・・・"},
    {"Rei3", 0, none, "ga03rei", {"reiUa", "reiSa"}, 0, {}, {}},
    {"Rei3", 1, none, "ga03reiY", {"reiUa", "reiSa"}, 0, {}, {}},
    {"wtobira4", 0, none, "ga04tobiraA", {"nobu4"}, 0, {}, {}},
    {"wtobira4", 1, none, "ga04tobiraAY", {"nobu4"}, 0, {}, {}},
    {"wtobira4", 0, bathDoorOpened, "ga04tobiraA", {"nobu4"}, 0, {}, {}, "ga04tobiraB"},
    {"wmigi4", 0, none, "ga04migiA", {"mira4", "bike4"}, 0, {}, {}},
    {"wmigi4", 1, none, "ga04migiAY", {"mira4", "bike4"}, 0, {}, {}},
};

TEST(GuestRoomViews, EveryCloseUpDrawsItsPictureHotspotsCaptionsAndBackState) {
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(std::string(c.handler) + ", half " + std::to_string(c.half));
    Game game;
    GameDirector& g = game.g();
    g.stYYY = c.half;
    c.setup(g);
    // No row expects 77, so a handler that forgot to set boSjo would fail even where the expected
    // value is 0.
    g.boSjo = 77;
    ASSERT_TRUE(g.callByName(c.handler));
    EXPECT_EQ(mainPicture(game), c.picture);
    // Compares the whole set, so a hotspot left on show by mistake fails as surely as a missing
    // one.
    EXPECT_EQ(visibleRoomObjects(game), c.hotspots);
    EXPECT_EQ(g.boSjo, c.boSjo);
    EXPECT_TRUE(closeUpMode(game));
    EXPECT_EQ(captionLine(game, 1), c.line1);
    EXPECT_EQ(captionLine(game, 2), c.line2);
    EXPECT_EQ(overlay(game, "ga001F1"), c.overlayF1);
  }
}

// Turning onto a wall draws what was opened on it open: the shelf's box, the bathroom door.
TEST(GuestRoomViews, TurningOntoAWallDrawsWhatWasOpenedOnIt) {
  struct Case {
    int wall, half;
    void (*setup)(GameDirector&);
    std::optional<std::string> f1;
  };
  // Only the day pictures take an overlay for what was opened; on both walls the evening rows
  // expect none even with the flag set.
  const Case kCases[] = {
      {2, 0, none, {}}, {2, 0, boxOpened, "ga02AB"},      {2, 1, boxOpened, {}},
      {4, 0, none, {}}, {4, 0, bathDoorOpened, "ga04AB"}, {4, 1, bathDoorOpened, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("wall " + std::to_string(c.wall) + ", half " + std::to_string(c.half));
    // Each wall is entered from both sides, as BoL and BoR are separate handlers and each has to
    // draw the overlay.
    for (const bool left : {true, false}) {
      Game game;
      GameDirector& g = game.g();
      g.stYYY = c.half;
      c.setup(g);
      // Starts on the neighbour from which the turn ends on the wanted wall: BoL counts up and BoR
      // counts down, both wrapping at four. For wall 2 that is wall 1 before BoL and wall 3 before
      // BoR; for wall 4 it is 3 and 1.
      g.viewIDO = left ? (c.wall + 2) % 4 + 1 : c.wall % 4 + 1;
      // Leaves an overlay on show beforehand, so the rows that expect none prove that turning
      // hides it.
      g.ga001F1->show();
      left ? g.BoL() : g.BoR();
      ASSERT_EQ(g.viewIDO, c.wall);
      EXPECT_EQ(overlay(game, "ga001F1"), c.f1) << (left ? "left" : "right");
    }
  }
}

TEST(GuestRoomViews, CloseUpsClearWhatThePreviousViewShowed) {
  Game game;
  GameDirector& g = game.g();
  // Tobira1 puts sun1 and nobu1 on show and the next line adds an overlay; wtana2 has to clear all
  // of these before showing its own three hotspots.
  g.Tobira1();
  g.ga001F1->show();
  g.wtana2();
  EXPECT_EQ(visibleRoomObjects(game), names({"CMtana2", "tell2", "hako2"}));
  EXPECT_FALSE(game.object("ga001F1").shown());
}

TEST(GuestRoomViews, WindowInTheEveningRaisesTheAmbientVolume) {
  Game game;
  GameDirector& g = game.g();
  g.stYYY = 1;
  // Throws away the events logged so far, so that only those caused by Tobira1 are looked at.
  game.log.drain();
  g.Tobira1();
  // Each volume event on the ambient channel overwrites the result, so the last one decides:
  // reaching 0.05 and then moving to another level would fail.
  bool raised = false;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Channel && e.channel == "ambient" && e.op == "volume")
      raised = e.value == 0.05;
  EXPECT_TRUE(raised);
}

TEST(GuestRoomViews, WallDecorationBacksOutToTheWallAndTheDoorToTheLeftPart) {
  Game game;
  GameDirector& g = game.g();
  // Back from the decoration returns to the wall in viewIDO, so it must be 3 for ga03A to appear.
  g.viewIDO = 3;
  g.Hidari3();
  game.tap("eH3");
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga03A");
  EXPECT_FALSE(game.object("boS").shown());

  // The door's close-up sets boSjo to 1 where the decoration sets 0, so the same back button now
  // stops at the left part of the wall and not at the wall itself.
  g.Hidari3();
  game.tap("tobira3");
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga03hidari");
  EXPECT_TRUE(game.object("tobira3").visible());
}

TEST(GuestRoomViews, KnobHoleLineIsWrittenInEveryLanguageAndStays) {
  // The launch picks Japanese or English; the title's panel picks the others.
  const std::pair<int, const char*> kLines[] = {
      {0, "ドアノブ見つけなきゃな・・・"},  {1, "Let's do our best and escape!"},
      {2, "得先找到门把手才行……"},          {3, "문손잡이를 찾아야겠어……"},
      {7, "Let's do our best and escape!"},
  };
  for (const auto& [language, line] : kLines) {
    SCOPED_TRACE(language);
    Game game;
    // Set after the launch, so it replaces the language the launch picked. The code 7 has no line
    // of its own and gets the English one.
    game.g().LANtoJE = language;
    game.g().wnobu3();
    // Six seconds on, the line must still be there: it is not taken away by a timer.
    game.wait(6.0);
    EXPECT_EQ(captionLine(game, 2), std::optional<std::string>(line));
    EXPECT_TRUE(game.object("wSERIHU2").shown());
  }
}

TEST(GuestRoomViews, PhoneAsksInTheLanguageAndLocksOnlyTheRoom) {
  const std::pair<int, const char*> kQuestions[] = {
      {0, "フロントへ電話しますか？"},
      {1, "Call the front desk?"},
      {2, "要给前台打电话吗？"},
      {3, "프런트에 전화하시겠습니까?"},
  };
  for (const auto& [language, question] : kQuestions) {
    SCOPED_TRACE(language);
    Game game;
    GameDirector& g = game.g();
    g.LANtoJE = language;
    g.wtell2();
    // Made tappable first, so that the check below shows the question leaves the item bar alone
    // while it locks the back button and the telephone.
    g.xbox0->setInteractable(true);
    game.tap("call2");
    EXPECT_EQ(g.xitemLA->text(), question);
    for (const char* o : {"itemYES", "itemNO", "itemLA", "witemLA"})
      EXPECT_TRUE(game.object(o).shown()) << o;
    EXPECT_FALSE(g.xboS->interactable());
    EXPECT_FALSE(g.xcall2->interactable());
    EXPECT_TRUE(g.xbox0->interactable());
    // The question lies over the telephone's close-up and does not replace its picture.
    EXPECT_EQ(mainPicture(game), "ga02tell");
  }
}

TEST(GuestRoomViews, SunShowsTheWritingOfTheHeldPaperOnly) {
  struct SunCase {
    int code;  // -1: nothing held
    std::optional<std::string> overlayF1;
    int hintStage;
  };
  // Both papers show writing, but only code 2 moves the hint stage, to 2. Another item, or none,
  // changes nothing on screen.
  const SunCase kCases[] = {
      {2, "kamiX1", 2},  // "紙１"
      {3, "kamiX2", 0},  // "紙２"
      {4, {}, 0},        // "蛇口"
      {-1, {}, 0},
  };
  for (const SunCase& c : kCases) {
    SCOPED_TRACE(c.code);
    Game game;
    GameDirector& g = game.g();
    // A code of -1 skips this step, so the sun is tapped with empty hands.
    if (c.code >= 0) holdItem(game, c.code);
    g.Tobira1();
    game.tap("sun1");
    EXPECT_EQ(overlay(game, "ga001F1"), c.overlayF1);
    EXPECT_EQ(g.HINTdoco, c.hintStage);
    const bool revealed = c.overlayF1.has_value();
    // Once the writing shows, both of the window's hotspots go; without a paper they stay, so the
    // player can try again with another item.
    EXPECT_EQ(game.object("sun1").shown(), !revealed);
    EXPECT_EQ(game.object("nobu1").shown(), !revealed);
    if (revealed) {
      EXPECT_EQ(captionLine(game, 2), "あっ・・文字が！");
      // holdItem put the paper in slot 0, and it must still be found there. The item table is read
      // only when writing was revealed, so the code is never -1 here.
      EXPECT_EQ(slotOf(g, g.item[c.code]), 0) << "the paper is not used up";
    }
  }
}

// Both taps go to the same hotspot. The first only lays an overlay and a caption over the view and
// keeps boSjo at 0; the second changes the picture, hides the overlay and sets boSjo to 1, one
// level deeper.
TEST(GuestRoomViews, MirrorShowsSomethingFirstAndOpensOnTheSecondTap) {
  for (int half : {0, 1}) {
    SCOPED_TRACE(half);
    Game game;
    GameDirector& g = game.g();
    g.stYYY = half;
    g.viewIDO = 4;
    g.wmigi4();
    game.tap("mira4");
    EXPECT_EQ(overlay(game, "ga001F1"), half ? "ga04migiA2Y" : "ga04migiA2");
    EXPECT_EQ(mainPicture(game), half ? "ga04migiAY" : "ga04migiA");
    EXPECT_EQ(captionLine(game, 2), "ん！？");
    EXPECT_EQ(g.boSjo, 0);

    game.tap("mira4");
    EXPECT_EQ(mainPicture(game), half ? "ga04kabeY" : "ga04kabe");
    EXPECT_FALSE(game.object("ga001F1").shown());
    EXPECT_EQ(captionLine(game, 1), "これは！？何か意味がありそうだぞ！");
    EXPECT_EQ(captionLine(game, 2), "・・・多分だけどね");
    EXPECT_EQ(g.boSjo, 1);
    EXPECT_TRUE(closeUpMode(game));
  }
}

TEST(GuestRoomViews, BikeRemarkDependsOnTheHalf) {
  for (int half : {0, 1}) {
    Game game;
    game.g().stYYY = half;
    // Called directly, without viewIDO, because the remark depends only on stYYY and the test
    // never goes back to the wall.
    game.g().wmigi4();
    game.tap("bike4");
    EXPECT_EQ(captionLine(game, 2),
              half ? "ドアノブ見つけたらコイツで急ごう！" : "船乗り場まで乗って行こうかな");
    EXPECT_EQ(mainPicture(game), half ? "ga04migiAY" : "ga04migiA") << "no view change";
  }
}

TEST(GuestRoomViews, HotspotsCallTheirHandlers) {
  // Pairs each object with the handler its button must name. The names follow no single pattern
  // (tukue1 has Tukue1, but sun1 has wsun1), so each pair is written out.
  const std::pair<const char*, const char*> kBindings[] = {
      {"tukue1", "Tukue1"},
      {"tobira1", "Tobira1"},
      {"nobu1", "wnobu1"},
      {"sun1", "wsun1"},
      {"tana2", "wtana2"},
      {"hako2", "whako2"},
      {"tell2", "wtell2"},
      {"call2", "wcall2"},
      {"CM2", "wCM2"},
      {"hidari3", "Hidari3"},
      {"e3", "E3"},
      {"rei3", "Rei3"},
      {"tokei3", "wtokei3"},
      {"tobira3", "wtobira3"},
      {"eH3", "weH3"},
      {"bed3", "wbed3"},
      {"sita3", "wsita3"},
      {"nobu3", "wnobu3"},
      {"reiUa", "wreiUa"},
      {"reiUs", "wreiUs"},
      {"reiSa", "wreiSa"},
      {"reiSs", "wreiSs"},
      {"reiX6", "wreiX6"},
      {"tobira4", "wtobira4"},
      {"migi4", "wmigi4"},
      {"mira4", "wmira4"},
      {"bike4", "wbike4"},
      {"pass2", "wpass2"},
      {"hakoAKE2", "whakoAKE2"},
      {"nobu4", "wnobu4"},
  };
  // One game serves for all the pairs, as the bindings are only read and nothing is tapped.
  Game game;
  auto expectBound = [&](const std::string& object, const std::string& handler) {
    SceneObject& o = game.object(object);
    // A failed assertion leaves only this lambda, so an object without a button is reported, its
    // empty optional is not read, and the remaining pairs are still checked.
    ASSERT_TRUE(o.button.has_value()) << object;
    EXPECT_EQ(o.button->handler(), handler) << object;
  };
  for (const auto& [object, handler] : kBindings) expectBound(object, handler);
  // The lock buttons do follow a pattern, the object's name after a "w": P2bo1 to P2bo8 for the
  // box and P4bo1 to P4bo4 for the door.
  for (int k = 1; k <= 8; ++k) expectBound("P2bo" + std::to_string(k), "wP2bo" + std::to_string(k));
  for (int k = 1; k <= 4; ++k) expectBound("P4bo" + std::to_string(k), "wP4bo" + std::to_string(k));
}

}  // namespace
}  // namespace knobless::testing
