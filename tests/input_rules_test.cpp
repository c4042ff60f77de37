// The input rules every front end shares: hit areas a finger can use on small fixtures, then
// presses, fingers, keys, focus, the house card and the hotspot aid on the real title screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/house_ads.h"
#include "frontends/input_rules.h"
#include "game_fixture.h"

namespace knobless::testing {
namespace {

// A scene of buttons (name, rectangle, draw order) and panels that swallow touches.
struct Fixture {
  Scene scene;
  SceneObject& button(const std::string& name, Rect r, int order = 1) {
    SceneObject& o = scene.add(name);
    o.rect = r;
    o.drawOrder = order;
    o.button.emplace(o);
    // A button without a handler gets no hit area, so each one is bound to a name. The handler
    // itself is not run by these tests.
    o.button->setHandler("w" + name);
    return o;
  }
  // A panel has no button, so a touch that lands on it reaches nothing.
  SceneObject& panel(const std::string& name, Rect r, int order) {
    SceneObject& o = scene.add(name);
    o.rect = r;
    o.drawOrder = order;
    o.blocksInput = true;
    return o;
  }
  Rect area(const std::string& name) const {
    // The map is built afresh on each call, so it reflects the scene as it stands, including
    // buttons added since the last look.
    const auto a = HitMap::of(scene).find(scene.find(name));
    // An object without a hit area comes back as an empty rectangle.
    return a ? a->area : Rect{};
  }
  std::string at(int x, int y) const {
    const SceneObject* o = HitMap::of(scene).targetAt(x, y);
    return o ? o->name() : "";
  }
};

TEST(HitAreas, SmallPicturesGrowAroundTheirCentreAndStayOnTheCanvas) {
  Fixture f;
  f.button("small", {300, 300, 40, 60});
  f.button("large", {300, 600, 200, 150});
  f.button("edge", {0, 1230, 30, 50});
  // The picture's centre is (320, 330), and half of the 88 minimum is 44, so the area starts at
  // (276, 286).
  EXPECT_EQ(f.area("small"), (Rect{276, 286, 88, 88}));
  EXPECT_EQ(f.area("large"), (Rect{300, 600, 200, 150})) << "big enough already";
  // Centred growth would start at (-29, 1211). The left side is moved to 0, and the top to 1192,
  // which is 88 above the canvas bottom at 1280.
  EXPECT_EQ(f.area("edge"), (Rect{0, 1192, 88, 88})) << "pushed back onto the canvas";
  EXPECT_EQ(f.at(280, 290), "small") << "a finger beside the picture still taps it";
  EXPECT_EQ(f.at(270, 290), "");
}

TEST(HitAreas, WhereNeighboursMeetTheNearerCentreWins) {
  Fixture f;
  // Two keys 20 apart: each grows toward the other until the middle of the gap.
  f.button("a", {100, 100, 60, 60});
  f.button("b", {180, 100, 60, 60});
  // A small picture right beside a big one grows into the big one's edge, the nearer centre.
  f.button("desk", {100, 400, 300, 300});
  f.button("bell", {405, 500, 30, 30});
  // Grown freely, a would span 86 to 174 and b 166 to 254. The overlap is cut at 170, halfway
  // between the centres at 130 and 210, which leaves each 84 wide.
  EXPECT_EQ(f.area("a"), (Rect{86, 86, 84, 88}));
  EXPECT_EQ(f.area("b"), (Rect{170, 86, 84, 88}));
  EXPECT_EQ(f.at(169, 120), "a");
  // The dividing column itself belongs to the right-hand key.
  EXPECT_EQ(f.at(170, 120), "b");
  EXPECT_EQ(f.area("bell"), (Rect{376, 471, 88, 88}));
  // The desk's rectangle is cut at 376, where the bell's area begins, for its full height. The
  // rectangle is therefore smaller than what a touch can reach, as the last check of this test
  // shows.
  EXPECT_EQ(f.area("desk"), (Rect{100, 400, 276, 300}));
  EXPECT_EQ(f.at(375, 515), "desk");
  // At (380, 515) the bell's centre is 40 away and the desk's about 135.
  EXPECT_EQ(f.at(380, 515), "bell");
  EXPECT_EQ(f.at(380, 420), "desk") << "only where the bell reaches";
}

TEST(HitAreas, ThePictureOnTopWinsAndPanelsSwallowWhatIsBelowThem) {
  Fixture f;
  f.button("wall", {0, 0, 720, 1000}, 1);
  f.button("arrow", {0, 400, 60, 160}, 2);  // drawn over the wall, at its edge
  f.panel("menu", {100, 100, 400, 400}, 3);
  f.button("close", {440, 110, 40, 40}, 4);
  f.button("under", {200, 200, 40, 40}, 1);  // covered by the menu panel
  // The width grows from 60 to 88 and is moved back from -14 to the canvas edge, while the height
  // of 160 is already enough.
  EXPECT_EQ(f.area("arrow"), (Rect{0, 400, 88, 160}));
  EXPECT_EQ(f.at(80, 450), "arrow") << "the grown margin over the wall is the arrow's";
  // This point is on the panel and on none of its buttons, so the wall underneath must not answer.
  EXPECT_EQ(f.at(300, 450), "");
  EXPECT_EQ(f.at(210, 210), "") << "a covered button is no hit area";
  EXPECT_FALSE(HitMap::of(f.scene).find(f.scene.find("under")));
  // The close picture starts at (440, 110), but its area starts at (416, 86). Being drawn above
  // the panel, it keeps that margin.
  EXPECT_EQ(f.at(430, 105), "close") << "the margin of a button on the panel";
  EXPECT_EQ(f.at(600, 600), "wall");
}

TEST(HitAreas, OnlyShownInteractableBoundButtonsHaveOne) {
  Fixture f;
  // The first three buttons each miss just one condition and are otherwise like the last, so a
  // failure points to the rule that broke.
  f.button("off", {100, 100, 100, 100}).button->setInteractable(false);
  f.button("hidden", {300, 100, 100, 100}).hide();
  f.button("unbound", {500, 100, 100, 100}).button->setHandler("");
  f.button("on", {100, 400, 100, 100});
  const HitMap map = HitMap::of(f.scene);
  ASSERT_EQ(map.areas().size(), 1u);
  EXPECT_EQ(map.areas()[0].object->name(), "on");
}

class Input : public ::testing::Test {
 protected:
  // The ads run on the game's own scheduler, so game.wait also moves the card's countdown.
  Input() { ads.reset(&game.session->scheduler()); }
  const SceneObject& object(const std::string& name) { return game.object(name); }
  // The centre of an object's rectangle.
  std::pair<double, double> centre(const std::string& name) {
    const Rect& r = object(name).rect;
    return {r.x + r.w / 2.0, r.y + r.h / 2.0};
  }
  // Tab until the focus frame is on the object.
  void focusOn(const std::string& name) {
    // The first key press may only reveal the frame without moving it, so one Tab comes before the
    // loop checks where the focus is.
    input.key("Tab");
    // The limit ends the search if the object can never take the focus, and the assertion below
    // then reports it.
    for (int presses = 0; presses < 40 && input.focused() != &object(name); ++presses)
      input.key("Tab");
    ASSERT_EQ(input.focused(), &object(name));
  }
  bool startScheduled() {
    // A tap on START shows as a pending Hst1 call. Looking at the queue does not run it, so the
    // title screen stays as it is.
    const auto pending = game.session->scheduler().pending();
    return std::any_of(pending.begin(), pending.end(),
                       [](const PendingCall& c) { return c.method == "Hst1"; });
  }

  // The order of these members matters: input is built from the session and the ads, so both must
  // exist before it and outlive it.
  Game game{"en"};
  HouseAds ads;
  InputRules input{*game.session, &ads};
};

TEST_F(Input, APressAndAReleaseOnTheSameObjectIsOneTap) {
  const auto [x, y] = centre("START");
  input.pointerDown(3, x, y);
  input.pointerMove(3, x + 10, y + 5);  // a finger wobbles a little
  EXPECT_EQ(input.pointerUp(3, x + 10, y + 5), &object("START"));
  EXPECT_TRUE(startScheduled());
}

TEST_F(Input, PressesThatAreNoTapTapNothing) {
  const auto [x, y] = centre("START");
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The cases share one InputRules with no reset between them, so a finger left over from one
  // would spoil the next.
  const Case cases[] = {
      {"released elsewhere", [&] { input.pointerDown(1, x, y), input.pointerUp(1, x, y - 200); }},
      {"moved away and back",
       [&] {
         // The farthest point counts, not where the finger lifts: coming back to the start does
         // not make it a tap again.
         input.pointerDown(1, x, y);
         input.pointerMove(1, x + 120, y);
         input.pointerUp(1, x, y);
       }},
      {"a pinch, the first finger lifting first",
       [&] {
         // A second finger spoils the first one's press as well as its own, whichever lifts first.
         input.pointerDown(1, x, y);
         input.pointerDown(2, x + 40, y);
         input.pointerUp(1, x, y);
         input.pointerUp(2, x + 40, y);
       }},
      {"a pinch, the second finger lifting first",
       [&] {
         input.pointerDown(1, x, y);
         input.pointerDown(2, x + 40, y);
         input.pointerUp(2, x + 40, y), input.pointerUp(1, x, y);
       }},
      {"cancelled",
       [&] { input.pointerDown(1, x, y), input.pointerCancel(1), input.pointerUp(1, x, y); }},
      {"held too long",
       [&] {
         input.pointerDown(1, x, y);
         // This reaches the long press exactly, so the release that follows is no tap.
         game.wait(0.6);
         input.pointerUp(1, x, y);
       }},
      {"not a number", [&] { input.pointerDown(1, x, y), input.pointerUp(1, 0.0 / 0.0, y); }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_FALSE(startScheduled()) << c.what;
  }
  // And after all of them, a plain tap still works.
  input.pointerDown(9, x, y);
  // No time has passed since the long hold, so the hotspot aid it called up is still showing, and
  // it does not stop a tap.
  input.pointerUp(9, x, y);
  EXPECT_TRUE(startScheduled());
}

TEST_F(Input, ALongPressOrHShowsTheHotspotsForASecondAndAHalf) {
  const auto [x, y] = centre("START");
  input.pointerDown(1, x, y);
  // nextChangeIn says how long until the rules change something by themselves, here the long press
  // coming due.
  EXPECT_EQ(input.nextChangeIn(), kLongPress);
  game.wait(0.59);
  EXPECT_FALSE(input.aidShowing());
  game.wait(0.01);
  EXPECT_TRUE(input.aidShowing()) << "shown while the finger is still down";
  input.pointerUp(1, x, y);
  EXPECT_FALSE(startScheduled());
  game.wait(1.49);
  EXPECT_TRUE(input.aidShowing());
  game.wait(0.01);
  EXPECT_FALSE(input.aidShowing());
  // With no finger down and no aid showing, there is nothing left to wait for.
  EXPECT_EQ(input.nextChangeIn(), std::nullopt);

  EXPECT_TRUE(input.key("h"));
  EXPECT_TRUE(input.aidShowing());
  EXPECT_EQ(input.nextChangeIn(), kHotspotAid);
  EXPECT_FALSE(startScheduled()) << "the aid taps nothing";
}

TEST_F(Input, WhileTheHouseCardShowsItTakesEveryTouchAndKey) {
  ads.interstitialAd()->show(0, object("START"));
  ASSERT_TRUE(ads.showing());
  const auto [x, y] = centre("START");
  input.pointerDown(1, x, y);
  // The finger lands on START and lifts there, a tap by every other rule, but the card is in
  // front.
  EXPECT_EQ(input.pointerUp(1, x, y), nullptr);
  EXPECT_FALSE(input.pressButton("START"));
  EXPECT_FALSE(input.key("Enter"));
  EXPECT_FALSE(input.key("Escape")) << "not closable yet";
  EXPECT_FALSE(startScheduled());
  // The countdown is in milliseconds and the wait takes seconds.
  game.wait(kHouseAdCardCountdown / 1000.0);
  const double cx = kHouseAdClose.x + kHouseAdClose.w / 2.0;
  const double cy = kHouseAdClose.y + kHouseAdClose.h / 2.0;
  // The card closes on its own button, and only once the countdown is over.
  input.pointerDown(1, cx, cy);
  input.pointerUp(1, cx, cy);
  EXPECT_FALSE(ads.showing());
  // The same press that was swallowed above now reaches START.
  input.pointerDown(1, x, y);
  EXPECT_EQ(input.pointerUp(1, x, y), &object("START"));
}

TEST_F(Input, TabMovesTheFocusInDrawOrderAndEnterTapsIt) {
  // The map is read once for the whole test, which holds because no time passes and the view stays
  // the same.
  const HitMap map = input.hitMap();
  ASSERT_GE(map.areas().size(), 2u);
  const SceneObject* first = map.areas().front().object;
  const SceneObject* second = map.areas()[1].object;
  EXPECT_FALSE(input.focusVisible());
  input.key("Enter");
  EXPECT_TRUE(input.focusVisible());
  EXPECT_FALSE(startScheduled()) << "the first Enter only shows where the focus is";
  EXPECT_EQ(input.focused(), first);
  EXPECT_TRUE(input.key("Tab"));
  EXPECT_EQ(input.focused(), second);
  // The second argument stands for Shift and turns the direction round.
  input.key("Tab", true);
  EXPECT_EQ(input.focused(), first);
  input.key("Tab", true);
  EXPECT_EQ(input.focused(), map.areas().back().object) << "Shift+Tab wraps round";

  focusOn("START");
  EXPECT_TRUE(input.key("Enter"));
  EXPECT_TRUE(startScheduled());
  const auto [x, y] = centre("START");
  input.pointerDown(1, x, y);
  EXPECT_FALSE(input.focusVisible()) << "a touch hides the frame";
}

TEST_F(Input, AfterAViewChangeTheFocusIsOnTheNewViewsFirstObject) {
  focusOn("START");
  input.key("Enter");
  ASSERT_TRUE(startScheduled());
  // Long enough for the scheduled Hst1 to run and bring up the opening.
  game.wait(0.8);
  ASSERT_TRUE(object("opBO").visible()) << "the opening's first page";
  // The map is taken after the change; one read earlier would still describe the title screen.
  const HitMap map = input.hitMap();
  ASSERT_FALSE(map.areas().empty());
  // No key was pressed since the view changed, so the focus moved here by itself and did not stay
  // on START.
  EXPECT_EQ(input.focused(), map.areas().front().object);
}

}  // namespace
}  // namespace knobless::testing
