// The views outside the room and their hotspots in the evening half, the pool, the coin under
// the bed, the coin slot of the binoculars and the advertisement shelf.
#include <gtest/gtest.h>

#include <functional>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// Plays the evening half's views on a running game and compares what a player would see: pictures,
// hotspots, captions, sounds and the item bar. One table calls view handlers by name on a fresh
// game, while the other tests tap objects in sequence and let game time pass. Conditions come in
// two ways, either as keys in the save handed to Game or as fields set on the director after the
// start. The numbers below index the director's item and item2 arrays, so kCoin matches the stored
// key item2[7].
constexpr int kHarpoon = 6, kCoin = 7, kEmptySmallBox = 10, kBoxOfWater = 12, kIceKey = 13,
              kSecondKnob = 14;

// A row expects the exact state after one handler call. An empty optional demands that the overlay
// or caption line is hidden, and hotspots is the complete set, so an extra visible object fails
// too.
struct ViewCase {
  const char* handler;
  std::function<void(GameDirector&)> before;
  const char* main;
  std::optional<std::string> overlay;
  std::set<std::string> hotspots;
  std::optional<std::string> line1, line2;
  int backState;
};

void nothing(GameDirector&) {}

TEST(RooftopViews, EachViewDrawsItsPictureHotspotsCaptionsAndBackState) {
  const std::optional<std::string> none;
  // Handlers that appear twice differ in the flags set beforehand. With saku6KAI at 0, wSokuoku6
  // offers sakuP6 and a caption; at 1 it adds the overlay ga06sakuB, offers hasigo6 and says
  // nothing.
  const ViewCase cases[] = {
      {"wboxS6", nothing, "ga06boxSA", none, {"huta6"}, none, none, 2},
      {"wSoku6", nothing, "ga06okuA", none, {"Sokuoku6"}, none, none, 2},
      {"wSoku6",
       [](GameDirector& g) { g.saku6KAI = 1; },
       "ga06okuA",
       "ga06okuB",
       {"Sokuoku6"},
       none,
       none,
       2},
      {"wSokuoku6", nothing, "ga06sakuA", none, {"sakuP6"}, none, "奥に行けるかなぁ？？", 3},
      {"wSokuoku6",
       [](GameDirector& g) { g.saku6KAI = 1; },
       "ga06sakuA",
       "ga06sakuB",
       {"hasigo6"},
       none,
       none,
       3},
      {"whasigo6", nothing, "ga06hasigo", none, {"hasiUE6"}, none, "おっ！上に行けそうだ", 4},
      {"whasigo6",
       [](GameDirector& g) { g.HINTdoco2 = 1; },
       "ga06hasigo",
       none,
       {"hasiUE6"},
       none,
       none,
       4},
      {"whasiUE6",
       nothing,
       "ga06ue",
       "ga06ueTORI",
       {"ueR6", "ueL6"},
       "わぁ！屋上プールなんてあったのか！",
       "ライトアップされててイイ感じ！",
       45},
      {"whasiUE6",
       [](GameDirector& g) {
         g.HINTdoco3 = 1;
         g.TORI = 1;
       },
       "ga06ue",
       none,
       {"ueR6", "ueL6"},
       none,
       "夕焼けが綺麗だなぁ",
       45},
      {"wueR6", nothing, "ga06ueoku", none, {"sou6", "Lbox6"}, none, none, 5},
      {"wueR6",
       [](GameDirector& g) { g.item2[kSecondKnob] = 1; },
       "ga06ueoku",
       "ga06ueoku2",
       {"sou6", "Lbox6"},
       none,
       none,
       5},
      {"wueL6", nothing, "ga06PPP", none, {"tori6", "pool6", "hako6"}, none, none, 5},
      {"wueL6",
       [](GameDirector& g) { g.TORI = 1; },
       "ga06PPP",
       "ga06PPPn",
       {"pool6", "hako6"},
       none,
       none,
       5},
      {"wtori6", nothing, "ga06tori", none, {}, none, "この鳥、おとなしそうだけど・・・", 6},
      {"whako6", nothing, "ga06hakoA", none, {"hakoL6", "hakoR6"}, none, none, 6},
      {"whako6",
       [](GameDirector& g) { g.hako6KAI = 1; },
       "ga06hakoA",
       none,
       {"hako6ZEN"},
       none,
       none,
       6},
      {"whakoL6", nothing, "ga06hakoPL", none, {}, none, "この文字と数字、なんだろ？", 9},
      {"wsou6",
       nothing,
       "ga06sou",
       none,
       {"souU6", "souS6"},
       "双眼鏡かぁ",
       "遠くを見るのって楽しいよね",
       7},
      {"wsou6",
       [](GameDirector& g) { g.sou6KAI = 1; },
       "ga06sou",
       "ga06souON",
       {"souU6", "souS6"},
       "双眼鏡かぁ",
       "遠くを見るのって楽しいよね",
       7},
      {"wsouU6", nothing, "ga06shipN", none, {}, "真っ暗だ・・・", "コイン入れなきゃダメか", 8},
      {"wsouU6",
       [](GameDirector& g) { g.sou6KAI = 1; },
       "ga06shipXX",
       none,
       {"ship6"},
       "俺が乗る船が見えるぞ！",
       none,
       8},
      {"wship6", nothing, "ga06shipPX", none, {}, none, none, 8},
      {"wship6",
       [](GameDirector& g) { g.TORI = 1; },
       "ga06shipPX",
       "ga06shipP2",
       {},
       "あの鳥、あんなトコまで・・",
       "鍵を返してもらうのはムリそうだ",
       8},
      {"wsouS6", nothing, "ga06souK", none, {"souK6"}, none, none, 8},
      {"wsouS6",
       [](GameDirector& g) { g.sou6KAI = 1; },
       "ga06souK",
       "ga06souKon",
       {"souK6"},
       none,
       none,
       8},
      {"wLbox6", nothing, "ga06Lbox1", none, {"LHbo6"}, none, "あっ！ドアノブだ！！！", 7},
      {"wLbox6",
       [](GameDirector& g) {
         g.HINTdoco4 = 1;
         g.Lbox6KAI = 1;
       },
       "ga06Lbox1",
       "ga06Lbox2",
       {"LHbo6"},
       none,
       none,
       7},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(std::string(c.handler) + " drawing " + c.main);
    Game game("ja", evening());
    startEvening(game);
    GameDirector& g = game.g();
    c.before(g);
    ASSERT_TRUE(g.callByName(c.handler));
    EXPECT_EQ(mainPicture(game), c.main);
    EXPECT_EQ(overlay(game, "ga001F1"), c.overlay);
    EXPECT_EQ(visibleRoomObjects(game), c.hotspots);
    EXPECT_EQ(captionLine(game, 1), c.line1);
    EXPECT_EQ(captionLine(game, 2), c.line2);
    EXPECT_EQ(g.boSjo, c.backState);
  }
}

TEST(RooftopViews, FirstVisitsAndTheShipAreRemembered) {
  Game game("ja", evening());
  startEvening(game);
  GameDirector& g = game.g();
  g.whasigo6();
  g.whasiUE6();
  g.wLbox6();
  g.wship6();  // the bird is not on the ship yet: the look still counts
  EXPECT_EQ(g.HINTdoco2, 1);
  EXPECT_EQ(g.HINTdoco3, 1);
  EXPECT_EQ(g.HINTdoco4, 1);
  EXPECT_EQ(g.HINT3, 1);
  game.tap("boS");  // the next view reset saves them
  // stored returns nothing for a key never written, so a flag that was set only in memory fails
  // here.
  for (const char* key : {"HINTdoco2", "HINTdoco3", "HINTdoco4", "HINT3"})
    EXPECT_EQ(stored(game, key), 1) << key;
}

TEST(RooftopViews, SoundAndControlBarFollowTheView) {
  struct Case {
    const char* handler;
    bool moveSound;
    bool switchesBar;
  };
  for (const Case& c : {Case{"wsou6", true, true}, Case{"whasigo6", true, false},
                        Case{"wsouU6", false, false}, Case{"wship6", false, false}}) {
    SCOPED_TRACE(c.handler);
    Game game("ja", evening());
    startEvening(game);  // wall mode: turn buttons shown
    // Throws away the events of the start, so only sounds caused by the handler are counted.
    game.log.drain();
    game.g().callByName(c.handler);
    int moves = 0;
    for (const PlatformEvent& e : game.log.drain())
      if (e.kind == EventKind::Sound && e.clip == "idoPlayer") ++moves;
    EXPECT_EQ(moves, c.moveSound ? 1 : 0);
    EXPECT_EQ(closeUpMode(game), c.switchesBar);
  }
}

TEST(RooftopViews, BackFromThePoolSideGoesToTheRooftopThenTheFence) {
  // saku6KAI comes from the save so that the fence, reached last, has to show its overlay
  // ga06sakuB.
  Game game("ja", evening({{"saku6KAI", 1}}));
  startEvening(game);
  GameDirector& g = game.g();
  g.whasiUE6();
  // By the table above, this view leaves boSjo at 5 and the rooftop leaves it at 45. Back from 5
  // therefore draws ga06ue, and back from 45 draws ga06sakuA, not the ga06hasigo view in between.
  game.tap("ueL6");
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga06ue");
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga06sakuA");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06sakuB");
}

TEST(RooftopPool, FillsTheEmptyBoxOnlyAfterTheBirdAndBeforeTheIceKey) {
  struct Case {
    int tori, iceKey;
    bool fills;
  };
  // Only the middle row fills: TORI must be 1 and item2[13] still 0. The outer rows break one
  // condition each.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}}) {
    SCOPED_TRACE("TORI " + std::to_string(c.tori) + ", ice key " + std::to_string(c.iceKey));
    Game game("ja", evening({{"TORI", c.tori}, {"item2[13]", c.iceKey}}));
    startEvening(game);
    GameDirector& g = game.g();
    holdItem(game, kEmptySmallBox);
    g.wueL6();
    game.tap("pool6");
    EXPECT_EQ(captionLine(game, 2),
              c.fills ? std::nullopt : std::optional<std::string>("プールの水、綺麗だなぁ"));
    // The two waits bracket the exchange: after 1.7 seconds the water box is still absent in every
    // row, and by 1.8 seconds it is there if the pool fills it.
    game.wait(1.7);
    EXPECT_EQ(slotOf(g, "小箱水"), -1);
    game.wait(0.1);
    EXPECT_EQ(slotOf(g, "小箱水") >= 0, c.fills);
    EXPECT_EQ(slotOf(g, "空小箱") >= 0, !c.fills);
    if (c.fills) {
      EXPECT_EQ(stored(game, "item2[12]"), 1);
    }
  }
}

TEST(RooftopPool, AnythingElseOnThePoolIsOnlyAdmired) {
  // TORI is 1 and the ice key is not owned, so the held item is the only thing that prevents
  // filling.
  Game game("ja", evening({{"TORI", 1}}));
  startEvening(game);
  holdItem(game, kHarpoon);
  game.g().wueL6();
  game.tap("pool6");
  EXPECT_EQ(captionLine(game, 2), "プールの水、綺麗だなぁ");
  game.wait(2);
  EXPECT_EQ(slotOf(game.g(), "モリ"), 0);
  EXPECT_EQ(game.g().item2[kBoxOfWater], 0);
}

TEST(CoinUnderTheBed, TheHarpoonHooksItInTheEveningOnly) {
  struct Case {
    int half, coinTaken, item;
    bool hooks;
  };
  // The first row meets every condition, and each later row changes just one: the half, the coin
  // already taken, or the item held.
  for (const Case& c : {Case{1, 0, kHarpoon, true}, Case{0, 0, kHarpoon, false},
                        Case{1, 1, kHarpoon, false}, Case{1, 0, kEmptySmallBox, false}}) {
    SCOPED_TRACE("half " + std::to_string(c.half) + ", taken " + std::to_string(c.coinTaken) +
                 ", item " + std::to_string(c.item));
    // evening() fixes stYYY at 1, so the save is spelled out here to let the half vary.
    Game game("ja", {{"hatu00", 1}, {"stYYY", c.half}, {"item2[7]", c.coinTaken}});
    startEvening(game);
    GameDirector& g = game.g();
    holdItem(game, c.item);
    g.wsita3();
    game.tap("coinHE3");
    EXPECT_EQ(!g.xboS->interactable(), c.hooks);
    // The sequence runs in steps: the shout is on screen after 1.5 seconds and the coin is in the
    // bar by 3 seconds.
    game.wait(1.5);
    EXPECT_EQ(captionLine(game, 2) == "えいっ！", c.hooks);
    game.wait(1.5);
    EXPECT_EQ(slotOf(g, "コイン") >= 0, c.hooks);
    if (c.hooks) {
      EXPECT_EQ(g.onitem, "コイン");
      EXPECT_EQ(overlay(game, "ga001F1"), "ga03coinYn");
      EXPECT_FALSE(game.object("ga001F2").shown());
      EXPECT_EQ(stored(game, "item2[7]"), 1);
    }
    EXPECT_GE(slotOf(g, g.item[c.item]), 0);  // the harpoon is not used up
  }
}

TEST(Binoculars, TheCoinIsTakenAndTheControlsReturn) {
  Game game("ja", evening());
  startEvening(game);
  GameDirector& g = game.g();
  holdItem(game, kCoin);
  g.wsou6();
  game.tap("souS6");
  game.tap("souK6");
  // The exchange takes effect at the tap: the flag is set, the coin leaves the bar and the
  // selection falls back to 空. Only the final picture and the controls wait for the delay.
  EXPECT_EQ(g.sou6KAI, 1);
  EXPECT_EQ(slotOf(g, "コイン"), -1);
  EXPECT_EQ(g.onitem, "空");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06souK2");
  EXPECT_FALSE(g.xboS->interactable());
  game.wait(1.5);
  // After the delay ga06souK2 gives way to ga06souKon, the same overlay wsouS6 draws on a later
  // visit with sou6KAI at 1.
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06souKon");
  EXPECT_TRUE(g.xboS->interactable());
  EXPECT_TRUE(g.xbox0->interactable());
  // Back leads to the binoculars again, where souU6 now opens ga06shipXX instead of the dark
  // ga06shipN.
  game.tap("boS");
  game.tap("souU6");
  EXPECT_EQ(mainPicture(game), "ga06shipXX");
}

TEST(Binoculars, TheSlotIgnoresAnythingButTheCoin) {
  Game game("ja", evening());
  startEvening(game);
  holdItem(game, kHarpoon);
  game.g().wsouS6();
  game.tap("souK6");
  EXPECT_EQ(game.g().sou6KAI, 0);
  EXPECT_GE(slotOf(game.g(), "モリ"), 0);
  EXPECT_TRUE(game.g().xboS->interactable());
}

TEST(RooftopBox, TheOpenLidShowsTheEmptyBox) {
  // item2[6] records the harpoon as obtained but puts nothing in the bar, so a slot of -1 at the
  // end shows that opening the lid gave no second one.
  Game game("ja", evening({{"hako6KAI", 1}, {"item2[6]", 1}}));
  startEvening(game);
  game.g().whako6();
  game.tap("hako6ZEN");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06hakoB");
  EXPECT_FALSE(game.object("hako6ZEN").shown());
  EXPECT_EQ(game.g().boSjo, 6);
  EXPECT_EQ(slotOf(game.g(), "モリ"), -1);  // taken long ago: nothing more in it
}

TEST(AdvertisementShelf, PlaysTheVideoInEveryLanguageAndSpeaksOnlyInJapanese) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    Game game(language, evening());
    startEvening(game);
    game.g().wtana2();
    // Drops the events of opening the shelf view, so the count covers the tap alone.
    game.log.drain();
    const std::string before = mainPicture(game);
    game.tap("CMtana2");
    int videos = 0;
    for (const PlatformEvent& e : game.log.drain())
      if (e.kind == EventKind::Ad && e.ad == "interstitial_video") ++videos;
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(mainPicture(game), before);
    EXPECT_EQ(captionLine(game, 2), std::string(language) == "ja"
                                        ? std::optional<std::string>("えっ？CM！！？")
                                        : std::nullopt);
  }
}

}  // namespace
}  // namespace knobless::testing
