// The web front end's step: taps from pointers, keys, time, page visibility, the save and the
// house ad, read back from the JSON updates the page receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "frontends/input_rules.h"
#include "frontends/web/web_frontend.h"
#include "io/file_store.h"

namespace knobless {
namespace {

using nlohmann::json;

// This single entry is enough for START to continue in the room instead of playing the opening.
const PreferenceEntries kSavedGame = {{"hatu00", 1}};

// Without a first argument there is no stored save, which is a first launch. Tests that need the
// clock free of the house ad pass false for ads, and those that check English text choose another
// language.
WebStart startWith(std::optional<std::string> saved = std::nullopt, bool ads = true,
                   std::string language = "ja-JP") {
  WebStart start;
  start.assetsDir = KNOBLESS_ASSETS;
  start.language = std::move(language);
  start.savedPrefs = std::move(saved);
  start.ads = ads;
  return start;
}

class WebGame : public ::testing::Test {
 protected:
  // May be called again within a test: it replaces the front end, like loading the page anew. The
  // first update is taken here and kept in first, because later updates carry only changes and
  // one-time messages.
  void start(WebStart s = startWith()) {
    web = std::make_unique<WebFrontend>(std::move(s));
    first = json::parse(web->update());
  }
  const SceneObject& object(const std::string& name) {
    const SceneObject* o = web->scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Dividing by 2.0 keeps the half point of an odd width or height; code that compares with whole
  // numbers has to cut it off itself.
  std::pair<double, double> centre(const std::string& name) {
    const Rect& r = object(name).rect;
    return {r.x + r.w / 2.0, r.y + r.h / 2.0};
  }
  // The update returned by the press is dropped. A test sees what the release sent, so a message
  // sent once at the press would not show up here.
  json tap(const std::string& name, int pointer = 1) {
    const auto [x, y] = centre(name);
    web->pointerDown(pointer, x, y);
    return json::parse(web->pointerUp(pointer, x, y));
  }
  json wait(double ms) { return json::parse(web->advance(ms)); }
  // Continues the saved game from the title, as START does, until the room is up.
  void continueGame() {
    // The wait lets the transition run until the turn buttons are visible. A failed ASSERT leaves
    // this helper but not the calling test, which carries on from there.
    start(startWith(formatSave(kSavedGame)));
    tap("START");
    wait(1600);
    ASSERT_TRUE(object("boR").visible());
  }
  // The position in the scene's object list is the number by which the JSON messages refer to an
  // object. An unknown name gives -1, which is no position in that list.
  int index(const std::string& name) {
    const auto& all = web->scene().objects();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].name() == name) return static_cast<int>(i);
    return -1;
  }
  // The entry of an object in an update's changes, or null.
  static json changeOf(const json& update, int i) {
    // An update without changes has no "objects" key at all, and the default of an empty array
    // turns that into null as well. Callers can test for null in both cases.
    for (const json& c : update.value("objects", json::array()))
      if (c[0] == i) return c;
    return nullptr;
  }

  std::unique_ptr<WebFrontend> web;
  json first;
};

TEST_F(WebGame, FirstUpdateDrawsEveryObjectThenOnlyWhatChanged) {
  start();
  const json layout = json::parse(web->layout());
  // The layout carries the fixed properties of the objects, such as label size and the button
  // mark, and the first update their current state. Both must cover the whole scene, as the page
  // joins them by index.
  ASSERT_EQ(layout["objects"].size(), web->scene().objects().size());
  EXPECT_EQ(first["objects"].size(), web->scene().objects().size());
  EXPECT_EQ(layout["channels"].size(), 6u);

  const json caption = layout["objects"][index("SERIHU")];
  EXPECT_EQ(caption["l"]["s"], 28);
  EXPECT_EQ(caption["l"]["c"], "3b2a20ff");
  // Buttons are marked, so the page can dim one that cannot be tapped now.
  EXPECT_EQ(layout["objects"][index("box6")]["b"], 1);
  EXPECT_FALSE(layout["objects"][index("ga001")].contains("b"));

  // [index, visible, picture, colour, text, tappable, order]
  const json title = changeOf(first, index("GAstart"));
  EXPECT_EQ(title[1], 1);
  EXPECT_EQ(title[2], "gaSTART");
  // A picture-less image is filled only when the scene gives it a colour: the wipe is black,
  // a hotspot stays invisible.
  EXPECT_EQ(changeOf(first, index("www"))[3], "000000ff");
  EXPECT_TRUE(changeOf(first, index("tukue1"))[3].is_null());
  EXPECT_EQ(changeOf(first, index("START"))[5], 1);

  // With nothing changed since the last update the key is left out altogether, instead of being
  // sent as an empty list.
  EXPECT_FALSE(json::parse(web->update()).contains("objects"));
  const json after = tap("START");
  EXPECT_EQ(changeOf(after, index("www"))[1], 1);
  EXPECT_TRUE(changeOf(after, index("GAstart")).is_null()) << "unchanged objects are not sent";
}

TEST_F(WebGame, ATapIsAPressAndAReleaseOnTheSameObject) {
  struct Case {
    const char* what;
    const char* pressOn;
    const char* releaseOn;
    int releasePointer;
    bool cancel;
    bool taps;
  };
  const Case cases[] = {
      {"same object", "START", "START", 1, false, true},
      {"slid off to another button", "START", "hazimekara", 1, false, false},
      {"cancelled by the browser", "START", "START", 1, true, false},
      {"released by another finger", "START", "START", 2, false, false},
  };
  for (const Case& c : cases) {
    // Each case begins with a new front end, so a press left open or a START already taken cannot
    // carry over into the next one. It must also come before centre, which reads the scene.
    start();
    const auto [px, py] = centre(c.pressOn);
    const auto [rx, ry] = centre(c.releaseOn);
    web->pointerDown(1, px, py);
    if (c.cancel) web->pointerCancel(1);
    web->pointerUp(c.releasePointer, rx, ry);
    // The wipe www appears as soon as START is taken, so its being shown tells whether the press
    // and release counted as a tap.
    EXPECT_EQ(object("www").shown(), c.taps) << c.what;
  }
}

TEST_F(WebGame, TouchesOutsideTheCanvasOrOnNothingTapNothing) {
  start();
  // The canvas begins at 0, and 720 and 1280 are the first coordinates past its right and bottom
  // edges. NaN is included because every ordered comparison with it is false, so a check written
  // as "below 0 or past the edge" would let it through.
  const double outside[][2] = {
      {-1, 10}, {10, -1}, {720, 10}, {10, 1280}, {std::numeric_limits<double>::quiet_NaN(), 10}};
  for (const auto& p : outside) {
    web->pointerDown(1, p[0], p[1]);
    web->pointerUp(1, p[0], p[1]);
  }
  EXPECT_FALSE(object("www").shown());
  // START schedules its next step, so an empty scheduler confirms that no touch got through, even
  // where nothing visible changed.
  EXPECT_TRUE(web->session().scheduler().empty());
}

// A tap that changed nothing is sent once as a ripple, with where and when it began, and the
// page is told when it ends.
TEST_F(WebGame, AQuietTapSendsItsRippleOnce) {
  continueGame();
  tap("tobira1");
  const auto [x, y] = centre("sun1");
  const json quiet = tap("sun1");
  ASSERT_TRUE(quiet.contains("ripple")) << quiet.dump();
  const Millis now = quiet["now"];
  // The ripple is x, y, start time and object index. The casts drop the half point a centre may
  // have, so 100.5 is expected as 100.
  EXPECT_EQ(quiet["ripple"], json({static_cast<int>(x), static_cast<int>(y), now, index("sun1")}));
  EXPECT_EQ(quiet["next"], kRippleMs) << "the page is woken when the ring has gone";
  EXPECT_FALSE(wait(16).contains("ripple")) << "sent once";
  EXPECT_FALSE(tap("boS").contains("ripple")) << "a tap that answers is no ripple";
}

TEST_F(WebGame, KeysPressOnlyButtonsAFingerCouldTap) {
  start();
  EXPECT_FALSE(json::parse(web->key("ArrowRight")).contains("keyUsed"))
      << "no turning on the title";

  continueGame();
  // The wall is remembered and compared for change, so the test does not depend on which wall the
  // game opens with or on how walls are numbered.
  const int wall = web->session().director().viewIDO;
  EXPECT_TRUE(json::parse(web->key("ArrowRight")).value("keyUsed", false));
  EXPECT_NE(web->session().director().viewIDO, wall);

  // Escape works as a toggle in the room: it opens the menu here and closes it again below.
  web->key("Escape");
  EXPECT_TRUE(object("GAmenu").visible());
  // The open menu covers the turn buttons: the arrows do nothing until it is closed.
  const int behindMenu = web->session().director().viewIDO;
  web->key("ArrowLeft");
  EXPECT_EQ(web->session().director().viewIDO, behindMenu);
  web->key("Escape");
  EXPECT_FALSE(object("GAmenu").visible());

  web->key("m");
  EXPECT_EQ(object("MUSICoffon").picture().name(), "BGMoff");
  EXPECT_FALSE(json::parse(web->key("q")).contains("keyUsed"));
}

TEST_F(WebGame, TheAccessibleLayerGetsNamedHitAreasAndActivatesThem) {
  start(startWith(std::nullopt, false, "en-US"));
  ASSERT_TRUE(first.contains("hits"));
  // An entry of hits is index, x, y, width, height and spoken name. This variable hides the
  // fixture's start() from here to the end of the test, so the front end has to be started before
  // it.
  json start;
  for (const json& h : first["hits"])
    if (h[0] == index("START")) start = h;
  ASSERT_FALSE(start.is_null()) << first["hits"].dump();
  EXPECT_EQ(start[5], "Start");
  EXPECT_GE(start[3].get<int>(), kMinHitSide);
  EXPECT_GE(start[4].get<int>(), kMinHitSide);
  EXPECT_EQ(first["focus"], first["hits"][0][0]) << "the view's first object";
  EXPECT_FALSE(json::parse(web->update()).contains("hits")) << "sent again only when changed";

  // activate takes the index of an object instead of a position, so assistive technology needs no
  // coordinates. It still follows the rule for fingers: boR is out of reach on the title and -5 is
  // no object, and both pass without an error.
  web->activate(index("START"));
  EXPECT_FALSE(web->session().scheduler().empty()) << "the keyboard tapped START";
  EXPECT_FALSE(json::parse(web->activate(index("boR"))).contains("errors"))
      << "an object a finger cannot reach is not tapped, quietly";
  EXPECT_FALSE(json::parse(web->activate(-5)).contains("errors"));

  const json aid = json::parse(web->key("h"));
  EXPECT_EQ(aid["aid"], true);
  // The bound is an upper one, since something else may be due before the highlighting ends.
  // Waiting the full kHotspotAid then has to switch it off.
  EXPECT_LE(aid["next"].get<double>(), kHotspotAid);
  EXPECT_EQ(wait(kHotspotAid)["aid"], false);
}

// A narrow phone draws the canvas below half size: the page asks for hit areas of a fingertip
// there, and a finger taps where they now reach; a side below the game's own or beyond reason is
// taken at its bound.
TEST_F(WebGame, HitAreasGrowToTheSideThePageAsksFor) {
  continueGame();
  // If the update has no entry for the object, four zeros come back. That differs from any area
  // expected here, so a missing entry fails the comparison.
  const auto areaOf = [&](const json& update, const std::string& name) {
    for (const json& h : update.value("hits", json::array()))
      if (h[0] == index(name)) return std::array<int, 4>{h[1], h[2], h[3], h[4]};
    return std::array<int, 4>{};
  };
  const int view = web->session().director().viewIDO;
  const auto tapAt = [&](double x, double y) {
    web->pointerDown(1, x, y);
    web->pointerUp(1, x, y);
  };
  // With the side at 88, x = 93 lies beside the arrow. With 99 the area is x 0 to 99 and y 420 to
  // 580, so the same point (93, 500) is inside it. The same touch before and after shows that
  // tapping follows the area sent to the page.
  tapAt(93, 500);  // beside the left arrow's fingertip of 88 points
  EXPECT_EQ(web->session().director().viewIDO, view);

  const json grown = json::parse(web->setMinHitSide(99));
  EXPECT_EQ(areaOf(grown, "boL"), (std::array<int, 4>{0, 420, 99, 160}));
  EXPECT_FALSE(json::parse(web->setMinHitSide(99)).contains("hits"))
      << "sent again only when changed";
  tapAt(93, 500);
  EXPECT_NE(web->session().director().viewIDO, view) << "the grown area took the tap";

  // Out-of-range requests are clamped, not refused: 10 becomes kMinHitSide and 100000 becomes
  // kMaxMinHitSide. Index 2 of the area is its width.
  EXPECT_EQ(areaOf(json::parse(web->setMinHitSide(10)), "boL")[2], kMinHitSide);
  EXPECT_EQ(areaOf(json::parse(web->setMinHitSide(100000)), "boL")[2], kMaxMinHitSide);
}

TEST_F(WebGame, CaptionsAreReadOutOnceWhenTheyAppear) {
  start(startWith(std::nullopt, false));
  tap("START");
  wait(700);
  std::vector<std::string> said;
  // A line to read is sent in a single update, so the tap's own update and those of the following
  // 20 steps of 100 ms are all collected. Leaving one out could lose a caption, and a repeated one
  // would be counted at the end.
  for (int page = 0; page < 4; ++page) {
    for (const json& line : tap("opBO").value("say", json::array())) said.push_back(line);
    for (int step = 0; step < 20; ++step)
      for (const json& line : wait(100).value("say", json::array())) said.push_back(line);
  }
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "ドアノブが無くて外に出れない・・・");
  EXPECT_EQ(std::count(said.begin(), said.end(), said.front()), 1) << "read once";
}

TEST_F(WebGame, TheSaveGoesOutWithTheStepThatCommittedIt) {
  continueGame();
  const json turned = json::parse(web->key("ArrowRight"));
  ASSERT_TRUE(turned.contains("store"));
  const PreferenceEntries stored = parseSave(turned["store"].get<std::string>()).entries;
  EXPECT_NE(
      std::find(stored.begin(), stored.end(), std::pair<std::string, std::int32_t>{"hatu00", 1}),
      stored.end());
  EXPECT_FALSE(json::parse(web->update()).contains("store")) << "sent once";

  // The stored text is handed back exactly as the page would on the next visit, which checks that
  // what is written can also be read.
  start(startWith(turned["store"].get<std::string>()));
  EXPECT_EQ(web->session().director().hatu00, 1);
}

TEST_F(WebGame, ADamagedSaveIsReportedOnceAndANewGameBegins) {
  // The text lacks its closing brace and so is not valid JSON. The game first hands it back as
  // damagedSave and waits for the page to answer through keptAside; the notice follows that
  // answer.
  start(startWith(std::string("{\"hatu00\": 1")));
  ASSERT_TRUE(first.contains("damagedSave"));
  EXPECT_FALSE(first.contains("notice")) << "told once the page has kept it aside";
  EXPECT_FALSE(first.contains("lastGoodCopy")) << "a damaged save is no good copy";
  const json kept = json::parse(web->keptAside(true, ""));
  EXPECT_EQ(kept["notice"]["kind"], "save_damaged");
  EXPECT_FALSE(kept.contains("damagedSave"));
  EXPECT_FALSE(json::parse(web->update()).contains("notice"));
  EXPECT_EQ(web->session().director().hatu00, 0);
}

// What a launch makes of the stored save and its last good copy, and the notice the page shows.
TEST_F(WebGame, TheLastGoodCopyStandsInForADamagedSave) {
  const std::string further = formatSave({{"hatu00", 1}, {"item2[0]", 1}, {"item2[1]", 1}});
  // Each row gives the stored save, its copy and what must follow. Where a save is readable it
  // wins, even over a copy with more entries, as the second row shows. The number 1e400 is beyond
  // the range of a double: with a good copy that save is replaced, without one its readable
  // entries are kept.
  struct Case {
    std::optional<std::string> saved, copy;
    const char* notice;  // null: none; told at once, or once the page kept the save aside
    int hatu00;
    bool keptAside, stored, keptAsCopy;
  } cases[] = {
      {formatSave(kSavedGame), std::nullopt, nullptr, 1, false, false, true},
      {formatSave({{"hatu00", 1}}), further, nullptr, 1, false, false, false},
      {"{\"hatu00\": 1, \"stYYY\": 1e400}", formatSave(kSavedGame), "save_restored", 1, true, true,
       false},
      {std::string(kMaxSaveBytes + 1, ' '), formatSave(kSavedGame), "save_restored", 1, true, true,
       false},
      {"[]", std::string("{"), "save_damaged", 0, true, false, false},
      {"{\"hatu00\": 1, \"x\": 1e400}", std::nullopt, "save_trimmed", 1, true, true, false},
      {std::nullopt, formatSave(kSavedGame), "save_missing", 1, false, true, false},
      {std::nullopt, std::string("{"), nullptr, 0, false, false, false},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters because one of the saves is longer than kMaxSaveBytes and would flood
    // the failure message.
    SCOPED_TRACE(c.saved.value_or("(none)").substr(0, 40));
    WebStart s = startWith(c.saved);
    s.lastGoodCopy = c.copy;
    start(s);
    EXPECT_EQ(first.contains("damagedSave"), c.keptAside);
    EXPECT_EQ(first.value("lastGoodCopy", ""), c.keptAsCopy ? *c.saved : "");
    // The notice comes in the first update if there is nothing to keep aside, and otherwise in the
    // answer to keptAside. From here on both paths are checked alike.
    const json told = c.keptAside ? json::parse(web->keptAside(true, "")) : first;
    if (c.keptAside) {
      // Until the page has answered, neither a notice nor a new save may go out. A save sent now
      // would overwrite the damaged text before it was copied.
      EXPECT_FALSE(first.contains("notice") || first.contains("store"));
    }
    EXPECT_EQ(told.contains("notice"), c.notice != nullptr);
    if (c.notice) {
      EXPECT_EQ(told["notice"]["kind"], c.notice);
    }
    EXPECT_EQ(told.contains("store"), c.stored) << "what goes on takes the save's place at once";
    EXPECT_EQ(web->session().director().hatu00, c.hatu00);
  }
}

// Local storage full: a damaged save the page could not keep aside is said to be left as it
// is, and is: nothing is stored over it for the rest of the session.
TEST_F(WebGame, ADamagedSaveThatCouldNotBeKeptAsideIsNeverWrittenOver) {
  struct Case {
    std::string saved;
    std::optional<std::string> copy;
    const char* notice;
    int hatu00;
  } cases[] = {
      {"{\"hatu00\": 1, \"box", formatSave(kSavedGame), "save_restored_unsaved", 1},
      {"{\"hatu00\": 1, \"box", std::nullopt, "save_damaged_unsaved", 0},
      {"{\"hatu00\": 1, \"x\": 1e400}", std::nullopt, "save_failed", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    WebStart s = startWith(c.saved);
    s.language = "en-GB";
    s.lastGoodCopy = c.copy;
    start(s);
    // The page reports that it could not copy the damaged text. The notice kind then differs from
    // the one for a successful copy, and its text must not claim that anything was kept aside.
    const json told = json::parse(web->keptAside(false, "QuotaExceededError"));
    EXPECT_EQ(told["notice"]["kind"], c.notice);
    EXPECT_NE(told["notice"]["text"].get<std::string>().find("the browser's storage for this "
                                                             "page is full"),
              std::string::npos);
    EXPECT_EQ(told["notice"]["text"].get<std::string>().find("was kept aside"), std::string::npos);
    EXPECT_EQ(web->session().director().hatu00, c.hatu00);
    // The notice has to be closed first, since it would take the taps that follow.
    web->key("Escape");
    bool stored = told.contains("store");
    // Which of these buttons is visible depends on whether the case continues a game or starts a
    // new one, so those out of view are passed over. Once a store has been seen, the remaining
    // taps are skipped, as the test has already failed.
    for (const char* step : {"START", "opBO", "boL"})
      if (web->scene().find(step)->visible()) stored = stored || tap(step).contains("store");
    stored = stored || wait(2000).contains("store");
    EXPECT_FALSE(stored);
  }
}

// The notice takes the whole screen's tap: it closes, and the button under it is not pressed.
TEST_F(WebGame, ATapClosesTheNoticeAndReachesNothingUnderIt) {
  // A lone brace is unreadable and there is no copy, which is the shortest way to get a notice on
  // the screen.
  WebStart s = startWith(std::string("{"));
  s.language = "en-GB";
  start(s);
  const json kept = json::parse(web->keptAside(true, ""));
  ASSERT_TRUE(kept["notice"].is_object());
  EXPECT_EQ(kept["notice"]["close"], "Tap to close");
  EXPECT_NE(kept["notice"]["text"].get<std::string>().find("kept aside"), std::string::npos);
  EXPECT_FALSE(json::parse(web->key("ArrowRight")).contains("notice")) << "not a closing key";
  // The tap lands at the centre of START and does nothing but close the notice, reported as null.
  // The same tap again below reaches the button, which shows that the notice and not the position
  // was in the way.
  const json closed = tap("START");
  EXPECT_TRUE(closed["notice"].is_null());
  EXPECT_TRUE(web->session().scheduler().empty()) << "START was tapped through the notice";
  tap("START");
  EXPECT_FALSE(web->session().scheduler().empty());
}

// Local storage that refuses the save: told once while it keeps refusing, again after it
// worked in between; a page that cannot read its storage never writes.
TEST_F(WebGame, RefusedStorageIsToldOnceAndUnreadableStorageIsNeverWritten) {
  start();
  // stored is the page's answer to a save it was asked to write: whether it worked and, if not,
  // the name of the browser's error. That name goes into the detail of the notice.
  EXPECT_EQ(json::parse(web->stored(false, "QuotaExceededError"))["notice"]["kind"], "save_failed");
  EXPECT_NE(web->notices().showing()->detail.find("QuotaExceededError"), std::string::npos);
  web->key("Escape");
  EXPECT_FALSE(json::parse(web->stored(false, "QuotaExceededError")).contains("notice"));
  // One successful write ends the quiet spell, so the next refusal is announced again.
  web->stored(true, "");
  EXPECT_EQ(json::parse(web->stored(false, "SecurityError"))["notice"]["kind"], "save_failed");

  WebStart blocked = startWith();
  blocked.storageBlocked = true;
  start(blocked);
  EXPECT_EQ(first["notice"]["kind"], "save_unreadable");
  web->key("Escape");
  tap("START");
  // Long enough to get past the start of the game. Neither this update nor the first may ask for a
  // store, because the page would then replace a save it was unable to read.
  const json played = wait(1600);
  EXPECT_FALSE(first.contains("store") || played.contains("store"));
}

TEST_F(WebGame, ContinuingStartsTheLoopsWithTheirWholeState) {
  start(startWith(formatSave(kSavedGame)));
  tap("START");
  const json u = wait(700);
  // Both stay false unless a "play" for the channel arrives with playing and loop set and the
  // right volume. If a channel has several such entries, the last one decides. Volumes are
  // compared with a small tolerance because they are floating-point numbers.
  bool ambient = false, music = false;
  for (const json& c : u["channels"]) {
    // [channel, op, playing, loop, volume]
    if (c[0] == 1 && c[1] == "play")
      ambient = c[2] == true && c[3] == true && std::abs(c[4].get<double>() - 0.03) < 1e-9;
    if (c[0] == 3 && c[1] == "play")
      music = c[2] == true && c[3] == true && std::abs(c[4].get<double>() - 0.3) < 1e-9;
  }
  EXPECT_TRUE(ambient) << u["channels"].dump();
  EXPECT_TRUE(music) << u["channels"].dump();
}

TEST_F(WebGame, ClipsStartOnTheGameClock) {
  start();
  // Moving the clock first makes the clip's start time 250, which could not be mistaken for a
  // default of 0.
  wait(250);
  const json u = tap("START");
  ASSERT_TRUE(u.contains("animations"));
  EXPECT_EQ(u["animations"][0], json::array({index("www"), "www1", 250}));
  EXPECT_EQ(u["now"], 250);
  // next is a delay counted from now, not a time on the clock: the step is due at 850 and the
  // update says 600.
  EXPECT_EQ(u["next"], 600) << "Hst1 is due 0.6 s after the tap";
}

TEST_F(WebGame, FractionsOfAMillisecondAddUpAndBadTimesAreIgnored) {
  start();
  // Three times 0.4 is 1.2, so the clock moves by one whole millisecond, which no single call
  // would have reached. The negative, infinite and NaN values that follow must add nothing, or the
  // result would not be 1.
  for (double ms : {0.4, 0.4, 0.4, -5.0, std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::quiet_NaN()})
    web->advance(ms);
  EXPECT_EQ(web->session().scheduler().now(), 1);
}

TEST_F(WebGame, AHiddenPageStopsTheClockAndComingBackShowsTheHouseAd) {
  start();
  web->setHidden(true);
  // Time passed while hidden is discarded, not saved up: the clock still stands at 0 after five
  // seconds.
  wait(5000);
  EXPECT_EQ(web->session().scheduler().now(), 0);
  tap("START");
  EXPECT_FALSE(object("www").shown()) << "no taps reach a hidden page";

  const json back = json::parse(web->setHidden(false));
  ASSERT_TRUE(back["ad"].is_object());
  EXPECT_EQ(back["ad"]["kind"], "interstitial");
  EXPECT_EQ(back["ad"]["index"], 0);
  EXPECT_EQ(back["ad"]["left"], 3);
  // The card's look comes with it, its words in the player's language (here Japanese).
  const json& look = back["ad"]["look"];
  EXPECT_EQ(look["picture"], houseAdLook().picture);
  EXPECT_EQ(look["card"], json({kHouseAdCard.x, kHouseAdCard.y, kHouseAdCard.w, kHouseAdCard.h}));
  ASSERT_EQ(look["words"].size(), 3u);
  EXPECT_EQ(look["words"][0]["name"], "badge");
  EXPECT_EQ(look["words"][0]["text"], "広告");
  EXPECT_EQ(look["words"][0]["ink"], "fffaf0ff");

  tap("START");
  EXPECT_FALSE(object("www").shown()) << "the card takes every tap while it shows";
  // One point in from the corner of the close button, so the touch lies inside it whatever its
  // size.
  const double closeX = kHouseAdClose.x + 1, closeY = kHouseAdClose.y + 1;
  web->pointerDown(1, closeX, closeY);
  EXPECT_TRUE(json::parse(web->pointerUp(1, closeX, closeY))["ad"].is_object())
      << "no closing before the countdown ends";
  // The countdown follows the time given to advance: after 2000 ms of the three seconds one is
  // left, and the next 1000 ms makes the card closable.
  EXPECT_EQ(wait(2000)["ad"]["left"], 1);
  wait(1000);
  web->pointerDown(1, closeX, closeY);
  EXPECT_TRUE(json::parse(web->pointerUp(1, closeX, closeY))["ad"].is_null());
  tap("START");
  EXPECT_TRUE(object("www").shown());
}

TEST_F(WebGame, EscapeClosesTheCardOnlyOnceItCanBeClosed) {
  start();
  web->setHidden(true);
  web->setHidden(false);
  // The card can still not be closed, so the key is reported as unused and the page may treat it
  // as its own. After the three seconds the same key closes the card.
  EXPECT_FALSE(json::parse(web->key("Escape")).contains("keyUsed"));
  wait(3000);
  const json closed = json::parse(web->key("Escape"));
  EXPECT_TRUE(closed.value("keyUsed", false));
  EXPECT_TRUE(closed["ad"].is_null());
}

TEST_F(WebGame, WithoutAdsResumingShowsNothing) {
  start(startWith(std::nullopt, false));
  web->setHidden(true);
  // Indexing a non-const JSON object with a missing key yields null, so this holds both for an
  // update without an "ad" entry and for one that sends null.
  EXPECT_TRUE(json::parse(web->setHidden(false))["ad"].is_null());
}

TEST(WebLanguage, BrowserTagsBecomeTheGamesCodes) {
  // The part before the first hyphen or underscore is taken and put in lower case, so "zh_Hans_CN"
  // gives "zh" and "EN" gives "en". Three letters are accepted, as "fil" shows. An empty tag, a
  // single letter or a part with other characters falls back to "en".
  const std::pair<const char*, const char*> cases[] = {
      {"ja-JP", "ja"}, {"ko-KR", "ko"}, {"zh_Hans_CN", "zh"}, {"EN", "en"},   {"fil", "fil"},
      {"", "en"},      {"x", "en"},     {"ja1", "en"},        {"../ja", "en"}};
  for (const auto& [tag, code] : cases) EXPECT_EQ(primaryLanguage(tag), code) << tag;
}

TEST(WebLanguage, AKoreanBrowserLaunchesInEnglishAsTheGameDecides) {
  WebFrontend web(startWith(std::nullopt, true, "ko-KR"));
  // The tag itself is reduced to "ko", as the test above shows, so the choice of English is made
  // by the game and not by the reading of the tag. The page is told the same value as lang.
  EXPECT_EQ(web.session().director().LANtoJE, 1);
  EXPECT_EQ(json::parse(web.update())["lang"], 1);
}

TEST(WebLinks, OnlyWebAndStoreLinksReachATab) {
  const std::pair<const char*, bool> cases[] = {{"https://example.org/page?id=1", true},
                                                {"http://example.org/", true},
                                                {"market://details?id=com.example", true},
                                                {"javascript:alert(1)", false},
                                                {"https://example.org/a b", false},
                                                {"https://", false},
                                                {"file:///etc/passwd", false},
                                                {"data:text/html,hi", false}};
  for (const auto& [url, ok] : cases) {
    WebOutbox out;
    WebDevice device(out, "en", true);
    device.openLink(url);
    EXPECT_EQ(out.links.size(), ok ? 1u : 0u) << url;
    EXPECT_EQ(out.errors.size(), ok ? 0u : 1u) << url;
  }
}

}  // namespace
}  // namespace knobless
