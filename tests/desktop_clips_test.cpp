// Animation clips: the file format, sampling between keys, the end of a clip, and the player
// starting a clip at the moment the handler that played it ran.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "io/clip_player.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

// Clips are tested in three layers: text parsed into a clip and sampled at given seconds, the
// library that finds clip files by name, and the player that turns clock time into a pose. The
// parsing tests use inline JSON, one test reads the game's real assets, and the player tests write
// small clips to a temporary folder. Clip times are in seconds while the clock counts
// milliseconds.
constexpr const char* kTwoTracks = R"({
  "duration": 2.0,
  "keys": [
    {"t": 0.0, "x": 0, "scale": 0.5},
    {"t": 1.0, "x": 100, "opacity": 0.0},
    {"t": 2.0, "opacity": 1.0, "scale": 1.5}
  ],
  "after": "hold"
})";

// Each property uses only the keys that set it. Scale has keys at 0 s and 2 s, so at 0.5 s it is a
// quarter of the way from 0.5 to 1.5, which is 0.75; the key at 1 s doesn't affect it.
TEST(DesktopClip, EachPropertyIsInterpolatedBetweenTheKeysThatSetIt) {
  const AnimationClip clip = AnimationClip::parse(kTwoTracks, "two-tracks");
  struct Case {
    double t;
    ClipPose expected;
  };
  // x is held after its last key at 1 s, opacity before its first key at 1 s; y has no key.
  const Case cases[] = {
      {0.0, {0, 0, 0.5, 0.0}},    {0.5, {50, 0, 0.75, 0.0}}, {1.0, {100, 0, 1.0, 0.0}},
      {1.5, {100, 0, 1.25, 0.5}}, {2.0, {100, 0, 1.5, 1.0}}, {9.0, {100, 0, 1.5, 1.0}},
  };
  for (const Case& c : cases) {
    const ClipPose p = clip.at(c.t);
    EXPECT_DOUBLE_EQ(p.x, c.expected.x) << "t " << c.t;
    EXPECT_DOUBLE_EQ(p.y, c.expected.y) << "t " << c.t;
    EXPECT_DOUBLE_EQ(p.scale, c.expected.scale) << "t " << c.t;
    EXPECT_DOUBLE_EQ(p.opacity, c.expected.opacity) << "t " << c.t;
  }
}

TEST(DesktopClip, AResettingClipReturnsToRestAtItsEnd) {
  const AnimationClip clip = AnimationClip::parse(
      R"({"duration": 0.2, "keys": [{"t": 0, "scale": 1}, {"t": 0.2, "scale": 0.8}],
          "after": "reset"})",
      "press");
  EXPECT_FALSE(clip.holdsAtEnd());
  // Halfway from 1 to 0.8.
  EXPECT_DOUBLE_EQ(clip.at(0.1).scale, 0.9);
  // The end itself already counts as rest, so the last key's 0.8 is not returned at 0.2 s.
  EXPECT_EQ(clip.at(0.2), ClipPose{});
  EXPECT_EQ(clip.at(5.0), ClipPose{});
}

TEST(DesktopClip, MalformedFilesAreRefusedSayingWhy) {
  struct Case {
    const char* json;
    const char* says;
  };
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "JSON object"},
      {R"({"keys": []})", "duration is missing"},
      {R"({"duration": 0, "keys": []})", "above 0"},
      {R"({"duration": 1, "keys": [], "after": "loop"})", "\"hold\" or \"reset\""},
      {R"({"duration": 1})", "keys must be an array"},
      {R"({"duration": 1, "keys": [{"x": 1}]})", "needs a time"},
      {R"({"duration": 1, "keys": [{"t": 2}]})", "outside"},
      {R"({"duration": 1, "keys": [{"t": 0.5}, {"t": 0.2}]})", "back in time"},
      {R"({"duration": 1, "keys": [{"t": 0, "alpha": 1}]})", "unknown key alpha"},
      {R"({"duration": 1, "keys": [{"t": 0, "x": "left"}]})", "keys[0].x must be a number"},
  };
  for (const Case& c : cases) {
    // Only runtime_error is caught. The JSON library's own parse error is not of that type, so the
    // first case also requires the parser to report bad JSON as its own error.
    try {
      AnimationClip::parse(c.json, "clip.json");
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.json << " -> " << e.what();
      // The message must name the source passed in as well as the reason.
      EXPECT_NE(std::string(e.what()).find("clip.json"), std::string::npos) << e.what();
    }
  }
}

TEST(DesktopClip, EveryClipTheSceneNamesHasAValidFile) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/scene.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::vector<std::string> problems;
  ClipLibrary library(std::string(KNOBLESS_ASSETS) + "/animations",
                      [&](const std::string& p) { problems.push_back(p); });
  // Counted so that the test can't pass merely because the scene named no clips.
  int named = 0;
  for (const auto& o : scene["objects"])
    for (const auto& clip : o.value("animations", nlohmann::json::array())) {
      ++named;
      EXPECT_NE(library.find(clip.get<std::string>()), nullptr) << clip;
    }
  EXPECT_GT(named, 0);
  // The message is built only on failure, so front() isn't called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

class DesktopClipPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("knobless-clips-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Leaves out "after"; the player test relies on such a clip holding its last pose.
    std::ofstream(folder / "fade.json")
        << R"({"duration": 0.5, "keys": [{"t": 0, "opacity": 0}, {"t": 0.5, "opacity": 1}]})";
    std::ofstream(folder / "nudge.json")
        << R"({"duration": 0.2, "keys": [{"t": 0, "x": 10}, {"t": 0.2, "x": 0}],
               "after": "reset"})";
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  std::vector<std::string> warnings;
  Scheduler clock;
  SceneObject wipe{"www"};
};

TEST_F(DesktopClipPlayer, AClipRunsFromTheClockTimeItWasPlayedAt) {
  ClipLibrary clips(folder.string(), [&](const std::string& w) { warnings.push_back(w); });
  ClipPlayer p(clips);
  p.reset(&clock);
  // At 1250 the clip is 0.25 s into its 0.5 s, hence opacity 0.5. Counted from clock zero it would
  // already be over.
  clock.advanceClockTo(1000);  // as when a delayed call due at 1 s plays the clip
  p.animationStarted(wipe, "fade");
  EXPECT_DOUBLE_EQ(p.pose(wipe).opacity, 0.0);
  clock.advanceClockTo(1250);
  EXPECT_DOUBLE_EQ(p.pose(wipe).opacity, 0.5);
  EXPECT_TRUE(p.running());
  clock.advanceClockTo(1500);
  EXPECT_FALSE(p.running());
  // Pruning may drop finished work but must keep the held pose, or the object would jump back to
  // rest.
  p.prune();
  EXPECT_DOUBLE_EQ(p.pose(wipe).opacity, 1.0);  // held

  p.animationStarted(wipe, "nudge");  // replaces the fade at once
  EXPECT_DOUBLE_EQ(p.pose(wipe).x, 10.0);
  EXPECT_DOUBLE_EQ(p.pose(wipe).opacity, 1.0);
  // Started at 1500, the 0.2 s clip ended at 1700 and has reset.
  clock.advanceClockTo(1800);
  EXPECT_EQ(p.pose(wipe), ClipPose{});

  // An unknown name leaves the object at rest, and asking twice gives one warning.
  p.animationStarted(wipe, "missing");
  p.animationStarted(wipe, "missing");
  EXPECT_EQ(p.pose(wipe), ClipPose{});
  ASSERT_EQ(warnings.size(), 1u);  // said once
  EXPECT_NE(warnings[0].find("missing"), std::string::npos);
}

}  // namespace
}  // namespace knobless
