// The animation clips against the sequences that play them: the game is driven through each
// sequence and every clip evaluated at the moments its steps run (a wipe covering the screen
// while pictures are swapped behind it, front-desk entrances settled before the next speech).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "io/clip_player.h"
#include "tools/sound/wav.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Pose = ClipPose;

bool atRest(const Pose& p) {
  return std::fabs(p.x) < 1e-9 && std::fabs(p.y) < 1e-9 && std::fabs(p.scale - 1) < 1e-9 &&
         std::fabs(p.opacity - 1) < 1e-9;
}

// The clip files as the front ends' player reads them.
const AnimationClip& clip(const std::string& name) {
  static ClipLibrary library((fs::path(KNOBLESS_ASSETS) / "animations").string(),
                             [](const std::string& warning) { ADD_FAILURE() << warning; });
  const AnimationClip* c = library.find(name);
  if (!c) throw std::runtime_error("no clip file for " + name);
  return *c;
}

// How much of the canvas a full-screen object covers in a pose, 0 to 1.
double coverage(const Pose& p) {
  const double w = 720 * p.scale, h = 1280 * p.scale;
  const double left = 360 - w / 2 + p.x, top = 640 - h / 2 + p.y;
  const double across = std::max(0.0, std::min(720.0, left + w) - std::max(0.0, left));
  const double down = std::max(0.0, std::min(1280.0, top + h) - std::max(0.0, top));
  return across * down / (720.0 * 1280.0) * p.opacity;
}

// Steps the game in 10 ms ticks (every delay of the game is a multiple of that), noting when
// each delayed step ran; the clips played come from the platform's record.
class Timeline {
 public:
  explicit Timeline(Game& game) : game_(game) {}

  double now() const { return static_cast<double>(game_.session->scheduler().now()) / 1000.0; }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i)
      for (const auto& name : game_.session->advance(10)) ran_[name].push_back(now());
  }
  void tap(const std::string& name) { game_.tap(name); }

  const std::vector<double>& ran(const std::string& step) const {
    static const std::vector<double> none;
    const auto it = ran_.find(step);
    return it == ran_.end() ? none : it->second;
  }
  double first(const std::string& step) const {
    const auto& times = ran(step);
    if (times.empty()) throw std::runtime_error(step + " never ran");
    return times.front();
  }

  // The clip an object was running at time t, and since when.
  struct Playing {
    std::string clip;
    double since = 0;
  };
  double channelStarted(const std::string& channel) const {
    for (const auto& e : game_.log.events())
      if (e.kind == EventKind::Channel && e.channel == channel && e.op == "play")
        return static_cast<double>(e.at) / 1000.0;
    throw std::runtime_error(channel + " never played");
  }
  std::optional<Playing> playing(const std::string& object, double t) const {
    std::optional<Playing> out;
    for (const auto& e : game_.log.events())
      if (e.kind == EventKind::Animation && e.object == object &&
          static_cast<double>(e.at) / 1000.0 <= t + 1e-9)
        out = Playing{e.clip, static_cast<double>(e.at) / 1000.0};
    return out;
  }
  Pose pose(const std::string& object, double t) const {
    const auto p = playing(object, t);
    return p ? clip(p->clip).at(t - p->since) : Pose{};
  }
  double startOf(const std::string& object, const std::string& clipName) const {
    for (const auto& e : game_.log.events())
      if (e.kind == EventKind::Animation && e.object == object && e.clip == clipName)
        return static_cast<double>(e.at) / 1000.0;
    throw std::runtime_error(object + " never played " + clipName);
  }

 private:
  Game& game_;
  std::map<std::string, std::vector<double>> ran_;
};

std::vector<std::string> sceneClips() {
  std::ifstream f(fs::path(KNOBLESS_ASSETS) / "scene.json");
  const json scene = json::parse(f);
  std::set<std::string> names;
  for (const auto& o : scene.at("objects"))
    if (o.contains("animations"))
      for (const auto& c : o.at("animations")) names.insert(c.get<std::string>());
  return {names.begin(), names.end()};
}

TEST(ClipFiles, EveryClipTheSceneNamesHasWellFormedKeys) {
  const auto names = sceneClips();
  ASSERT_EQ(names.size(), 23u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const AnimationClip& c = clip(name);
    EXPECT_GT(c.duration(), 0);
    for (const char* property : {"x", "y", "scale", "opacity"}) {
      const auto& keys = c.track(property);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].first, 0);
        EXPECT_LE(keys[i].first, c.duration());
        if (i > 0) {
          EXPECT_GE(keys[i].first, keys[i - 1].first) << property;
        }
      }
    }
  }
}

// Taps land on a button's rectangle in the scene, so a clip on a button must leave it there.
TEST(ClipFiles, ClipsOnButtonsEndWhereTheButtonIs) {
  std::ifstream f(fs::path(KNOBLESS_ASSETS) / "scene.json");
  const json scene = json::parse(f);
  for (const auto& o : scene.at("objects")) {
    if (!o.contains("button") || !o.contains("animations")) continue;
    for (const auto& name : o.at("animations")) {
      SCOPED_TRACE(name.get<std::string>());
      const Pose end = clip(name).at(clip(name).duration() + 1);
      EXPECT_TRUE(atRest(end));
    }
  }
}

// A saved game with the second knob in slot 0, ready for the ending.
PreferenceEntries finishedRooftop() {
  return {{"hatu00", 1},   {"stYYY", 1},     {"HINTdoco", 4},  {"saku6KAI", 1}, {"hako6KAI", 1},
          {"boxS6KAI", 1}, {"sou6KAI", 1},   {"TORI", 1},      {"Lbox6KAI", 1}, {"HINT3", 1},
          {"HINT4", 1},    {"item2[13]", 1}, {"item2[14]", 1}, {"boxIN0", 15},  {"boxIN1", 14}};
}

// From the knob in the door to the end screen.
void playTheEnding(Game& game, Timeline& tl) {
  tl.tap("START");
  tl.run(2);
  game.g().wnobu3();
  tl.tap("box0");
  tl.tap("nobuSET");
  tl.run(3.1);
  for (int press = 0; press < 4; ++press) {
    tl.tap("opBO");
    tl.run(0.7);
  }
  tl.run(12);
}

struct WipeCase {
  const char* sequence;
  PreferenceEntries saved;
  std::function<void(Game&, Timeline&)> play;
  std::vector<const char*> underCover;  // steps that swap pictures behind the wipe
};

// The wipe is whole while a sequence changes what lies under it, and gone by the time `www`
// is hidden, so the player sees neither a half-built screen nor a wipe vanishing mid-way.
TEST(ClipTiming, WipesCoverEverySwapAndAreGoneWhenHidden) {
  const std::vector<WipeCase> cases = {
      {"continuing from the title",
       {{"hatu00", 1}},
       [](Game&, Timeline& tl) {
         tl.tap("START");
         tl.run(2);
       },
       {"gameSTART22", "TAIkesi"}},
      {"a new game through the opening",
       {},
       [](Game&, Timeline& tl) {
         tl.tap("START");
         tl.run(0.7);
         for (int press = 0; press < 4; ++press) {
           tl.tap("opBO");
           tl.run(0.7);
         }
         tl.run(2);
       },
       {"Hst1", "TAIkesi", "gameSTART", "gameSTART0"}},
      {"the menu back to the title",
       {{"hatu00", 1}},
       [](Game&, Timeline& tl) {
         tl.tap("START");
         tl.run(2);
         tl.tap("menu");
         tl.tap("menuTAI");
         tl.tap("itemYES");
         tl.run(2);
       },
       {"GASTARTdas", "menuKARA"}},
      {"the ending", finishedRooftop(), playTheEnding, {"LASTxAC1"}},
      {"the end screen back to the title",
       finishedRooftop(),
       [](Game& game, Timeline& tl) {
         playTheEnding(game, tl);
         tl.tap("RheNO");
         tl.tap("ENDboTAI");
         tl.run(2);
       },
       {"GASTARTdas", "menuKARA", "LASTkesi"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence);
    Game game("ja", c.saved);
    Timeline tl(game);
    c.play(game, tl);
    for (const char* step : c.underCover) {
      ASSERT_FALSE(tl.ran(step).empty()) << step << " never ran";
      for (double t : tl.ran(step))
        EXPECT_GE(coverage(tl.pose("www", t)), 0.999) << step << " at " << t << " s";
    }
    ASSERT_FALSE(tl.ran("ST4").empty());
    for (double t : tl.ran("ST4")) EXPECT_LE(coverage(tl.pose("www", t)), 0.001) << "ST4 at " << t;
  }
}

// The last picture comes up over the wipe from nothing, is whole before it fades, and has faded
// out by the time it is hidden; the fade out picks up where the fade in left off.
TEST(ClipTiming, LastPictureFadesInAndOutOverTheWipe) {
  Game game("ja", finishedRooftop());
  Timeline tl(game);
  playTheEnding(game, tl);
  const double shown = tl.first("LASTxAC1"), fading = tl.first("LASTxAC2"),
               hidden = tl.first("LASTxAC2x");
  EXPECT_DOUBLE_EQ(tl.pose("GAlastW", shown).opacity, 0.0);
  const Pose faded = clip("lastW1").at(fading - shown);
  const Pose fading0 = clip("lastW2").at(0);
  EXPECT_DOUBLE_EQ(faded.opacity, 1.0);
  EXPECT_NEAR(faded.scale, fading0.scale, 1e-6);
  EXPECT_NEAR(faded.opacity, fading0.opacity, 1e-6);
  EXPECT_DOUBLE_EQ(tl.pose("GAlastW", hidden).opacity, 0.0);
  // The end screen has settled by the time its buttons can be reached past the review dialog.
  EXPECT_TRUE(atRest(tl.pose("GAendBO", tl.first("LASTxAC4") + 1.0)));
}

// Extent of a mono signal above 1% of its peak, in seconds.
std::pair<double, double> soundingSpan(const knobless::sound::Pcm& pcm) {
  double top = 0;
  for (float s : pcm.samples) top = std::max(top, static_cast<double>(std::fabs(s)));
  std::size_t first = pcm.samples.size(), last = 0;
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    if (std::fabs(pcm.samples[i]) > 0.01 * top) {
      first = std::min(first, i);
      last = i;
    }
  }
  return {static_cast<double>(first) / pcm.rate, static_cast<double>(last) / pcm.rate};
}

// A call to the front desk (the introduction done before): the calling picture rings while the
// tone purrs and rests before it goes, each entrance has settled before what follows it, and
// every button press has sprung back before the step it leads to.
TEST(ClipTiming, FrontDeskClipsLandOnTheCallSequence) {
  Game game("ja", {{"hatu00", 1}, {"CALL00", 1}});
  Timeline tl(game);
  tl.tap("START");
  tl.run(2);
  game.g().ga001->setPicture(game.g().ga02tell);
  ASSERT_TRUE(game.session->call("tcall"));
  tl.tap("itemYES");
  tl.run(3);
  const double dialled = tl.channelStarted("calling");

  // The ring-back tone starts with the call; the picture shakes only within its purr.
  const auto tone =
      soundingSpan(knobless::sound::readWav(fs::path(KNOBLESS_SOUNDS_DIR) / "callingTone.wav"));
  const double ringing = tl.startOf("GAFRONT", "callA");
  const auto& shake = clip("callA").track("x");
  double shakeFrom = -1, shakeTo = -1;
  for (const auto& [t, x] : shake) {
    if (x == 0) continue;
    if (shakeFrom < 0) shakeFrom = t;
    shakeTo = t;
  }
  ASSERT_GE(shakeFrom, 0);
  EXPECT_GE(ringing + shakeFrom, dialled + tone.first - 0.05);
  EXPECT_LE(ringing + shakeTo, dialled + tone.second + 0.05);
  EXPECT_TRUE(atRest(tl.pose("GAFRONT", tl.first("bookGO3"))));
  EXPECT_GE(tl.pose("GAFRONT", tl.first("bookGO2")).opacity, 1.0);

  EXPECT_TRUE(atRest(tl.pose("GAFRONT2", tl.first("bookGO5"))));
  const double greeting = tl.first("bookGO6");
  for (const char* o : {"GAFRONTw", "FRONTnamae", "FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}) {
    SCOPED_TRACE(o);
    EXPECT_TRUE(atRest(tl.pose(o, greeting)));
  }
  EXPECT_TRUE(atRest(tl.pose("FRONTs1", tl.first("FnoAC"))));
  EXPECT_TRUE(atRest(tl.pose("FRONTs2", tl.first("FnoAC") + 0.7)));

  // Each press springs back before the step it leads to: the offer after the hint button, the
  // buttons back after no, the advertisement after yes, the room after hanging up.
  struct Press {
    const char* button;
    const char* next;
    double settle;  // time to let the sequence run on
  };
  const Press presses[] = {{"FRONTboS", "FboSac", 1.5},
                           {"FboNO", "FboZENon", 1.5},
                           {"FRONTboS", "FboSac", 1.5},
                           {"FboYES", "MOVEst", 6},
                           {"TAP", "", 1},
                           {"FRONTboO", "FboOac", 1.5}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.button);
    const std::size_t before = tl.ran(p.next).size();
    const double pressed = tl.now();
    tl.tap(p.button);
    tl.run(p.settle);
    if (*p.next == '\0') continue;  // the tap prompt only brings the greeting back
    ASSERT_GT(tl.ran(p.next).size(), before) << p.next << " never ran";
    const double next = tl.ran(p.next)[before];
    const auto press = tl.playing(p.button, next);
    ASSERT_TRUE(press.has_value());
    EXPECT_GE(press->since, pressed);
    EXPECT_TRUE(atRest(tl.pose(p.button, next))) << "at " << p.next;
  }
}

}  // namespace
}  // namespace knobless::testing
