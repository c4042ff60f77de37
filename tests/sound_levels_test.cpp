// Checks on the built sound files: one for every clip the scene names, loudness and peaks in
// their windows, effects above the music, loops that join cleanly, no clipping where sounds layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/sound/loudness.h"
#include "tools/sound/wav.h"

namespace {

namespace fs = std::filesystem;
using knobless::sound::activeLoudness;
using knobless::sound::loudestMoment;
using knobless::sound::Pcm;
using knobless::sound::peak;
using knobless::sound::toDb;

// The volume each loop channel is played at, at its loudest: the game sets the ambience to
// 0.03 in the room and 0.05 at the open window, the front desk and both musics to 0.3, and
// leaves the calling tone and the effects at the scene's 1.0.
const std::map<std::string, double> kChannelVolume{{"effects", 1.0},   {"ambient", 0.05},
                                                   {"frontDesk", 0.3}, {"music", 0.3},
                                                   {"calling", 1.0},   {"music2", 0.3}};

// 16-bit rounding can put a sample a hair over the ceiling the synthesiser aimed at.
constexpr double kQuantum = 1.0 / 32767.0;

struct Channel {
  std::string name, clip;
  double sceneVolume;
};

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream f(fs::path(KNOBLESS_ASSETS) / "scene.json");
    const auto scene = nlohmann::json::parse(f);
    effects_ = scene.at("sounds").get<std::vector<std::string>>();
    for (const auto& c : scene.at("channels")) {
      if (!c.at("clip").get<std::string>().empty())
        channels_.push_back({c.at("name"), c.at("clip"), c.at("volume")});
    }
  }

  static const Pcm& clip(const std::string& name) {
    auto it = cache_.find(name);
    if (it == cache_.end())
      it = cache_
               .emplace(name,
                        knobless::sound::readWav(fs::path(KNOBLESS_SOUNDS_DIR) / (name + ".wav")))
               .first;
    return it->second;
  }

  static const Channel& channel(const std::string& name) {
    for (const auto& c : channels_)
      if (c.name == name) return c;
    throw std::runtime_error("no channel " + name + " in the scene");
  }

  // A one-shot is as loud as its loudest moment; a loop by its gated mean.
  static double effectLoudness(const std::string& name) {
    const Pcm& p = clip(name);
    return loudestMoment(p.samples, p.rate);
  }
  static double loopLoudness(const std::string& name) {
    const Pcm& p = clip(name);
    return activeLoudness(p.samples, p.rate);
  }

  static inline std::vector<std::string> effects_;
  static inline std::vector<Channel> channels_;
  static inline std::map<std::string, Pcm> cache_;
};

TEST_F(SoundFiles, EveryClipTheSceneNamesIsBuiltAsMono44k) {
  ASSERT_EQ(effects_.size(), 45u);
  ASSERT_EQ(channels_.size(), 5u);
  std::vector<std::string> names = effects_;
  for (const auto& c : channels_) names.push_back(c.clip);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(fs::path(KNOBLESS_SOUNDS_DIR) / (name + ".wav")));
    const Pcm& p = clip(name);
    EXPECT_EQ(p.rate, 44100);
    EXPECT_GT(p.seconds(), 0.05);
    // The channel count sits at byte 22 of the header.
    std::ifstream wav(fs::path(KNOBLESS_SOUNDS_DIR) / (name + ".wav"), std::ios::binary);
    char header[24] = {};
    wav.read(header, sizeof header);
    EXPECT_EQ(header[22], 1);
    EXPECT_EQ(header[23], 0);
  }
  for (const auto& name : effects_) {
    SCOPED_TRACE(name);
    // An effect is heard once over the scene; the longest are the jingles.
    EXPECT_LT(clip(name).seconds(), 7.0);
  }
}

// Effects sit within a few dB of one another, so a tap never startles and a lock opening is
// never lost; every one stays 6 dB under full scale, leaving room for the loops beneath.
TEST_F(SoundFiles, EffectsShareOneLoudnessWindowAndKeepHeadroom) {
  for (const auto& name : effects_) {
    SCOPED_TRACE(name);
    const double l = effectLoudness(name);
    EXPECT_GE(l, -25.0);
    EXPECT_LE(l, -17.0);
    EXPECT_LE(peak(clip(name).samples), std::pow(10.0, -6.0 / 20.0) + kQuantum);
  }
}

TEST_F(SoundFiles, LoopsSitInTheirLoudnessWindows) {
  struct Window {
    const char* channel;
    double low, high, peakDb;
  };
  const Window windows[] = {
      {"ambient", -18, -14, -3},  // loud in the file: the game plays it at 0.03
      {"frontDesk", -20, -16, -3}, {"music", -20, -16, -3},
      {"music2", -20, -16, -3},    {"calling", -25, -19, -12},  // an earpiece tone, not a ring
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.channel);
    const std::string& name = channel(w.channel).clip;
    EXPECT_GE(loopLoudness(name), w.low);
    EXPECT_LE(loopLoudness(name), w.high);
    EXPECT_LE(peak(clip(name).samples), std::pow(10.0, w.peakDb / 20.0) + kQuantum);
  }
}

// At the volumes the game sets, every effect stands clear of the music under it.
TEST_F(SoundFiles, EffectsStandAboveTheMusicAsPlayed) {
  for (const char* music : {"music", "music2", "frontDesk"}) {
    const double heard = loopLoudness(channel(music).clip) + toDb(kChannelVolume.at(music));
    for (const auto& name : effects_) {
      SCOPED_TRACE(std::string(music) + " under " + name);
      EXPECT_GE(effectLoudness(name) - heard, 4.0);
    }
  }
  // The room's hush stays under the music even at the open window.
  const double ambience =
      loopLoudness(channel("ambient").clip) + toDb(kChannelVolume.at("ambient"));
  EXPECT_LE(ambience, loopLoudness(channel("music").clip) + toDb(kChannelVolume.at("music")));
}

TEST_F(SoundFiles, SceneStartsNoChannelLouderThanTheGamePlaysIt) {
  for (const auto& c : channels_) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(kChannelVolume.contains(c.name));
    EXPECT_LE(c.sceneVolume, kChannelVolume.at(c.name));
  }
}

// A loop joins its end to its start like any two neighbouring samples: no click (a step
// bigger than the loop's own steps) and no level break (a jump between 20 ms windows bigger
// than any inside the loop, as a fade or a gap at either end would make).
TEST_F(SoundFiles, LoopsJoinWithoutASeam) {
  for (const auto& c : channels_) {
    SCOPED_TRACE(c.clip);
    const Pcm& p = clip(c.clip);
    const auto seam = knobless::sound::measureSeam(p.samples, p.rate);
    EXPECT_LE(seam.jump, std::max(seam.typicalJump, kQuantum));
    EXPECT_LE(seam.seamStepDb, seam.largestStepDb + 0.5);
  }
}

// Where the game starts several effects together (a button's click and the lock opening, a
// sound played twice in one handler, the bath's water) over the loops that can be playing
// then, the sum stays under full scale.
TEST_F(SoundFiles, LayeredMomentsDoNotClip) {
  struct Cue {
    const char* clip;
    double at;
  };
  struct Moment {
    const char* what;
    std::vector<Cue> cues;
    std::vector<const char*> beds;
  };
  const std::vector<Moment> moments = {
      {"box colour lock solved",
       {{"padoruboPlayer", 0}, {"padoruOKPlayer", 0}},
       {"ambient", "music"}},
      {"rooftop box lock opens", {{"ballboPlayer", 0}, {"TENokPlayer", 0}}, {"ambient", "music2"}},
      {"lid lock opens", {{"PboPlayer", 0}, {"one11Player", 0}}, {"ambient", "music2"}},
      {"meter lock opens", {{"PboPlayer", 0}, {"USAokPlayer", 0}}, {"ambient", "music"}},
      {"safe dial opens", {{"giaPlayer", 0}, {"StoPokPlayer", 0}}, {"ambient", "music"}},
      {"menu's how-to", {{"HOWPlayer", 0}, {"HOWPlayer", 0}}, {"ambient", "music2"}},
      {"freezer door", {{"tanaOPPlayer", 0}, {"tanaOPPlayer", 0}}, {"ambient", "music"}},
      {"front desk's other plans",
       {{"CALLboPlayer", 0}, {"HOWPlayer", 0}},
       {"ambient", "frontDesk"}},
      {"bath filling",
       {{"jyaPlayer", 0}, {"jya2Player", 0.3}, {"jyaPlayer", 4.3}},
       {"ambient", "music"}},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.what);
    std::vector<double> mix;
    for (const auto& cue : m.cues) {
      const Pcm& p = clip(cue.clip);
      const auto offset = static_cast<std::size_t>(std::lround(cue.at * p.rate));
      mix.resize(std::max(mix.size(), offset + p.samples.size()), 0.0);
      for (std::size_t i = 0; i < p.samples.size(); ++i) mix[offset + i] += p.samples[i];
    }
    double worst = 0;
    for (double s : mix) worst = std::max(worst, std::fabs(s));
    // The loops' own peaks may fall anywhere: count them in full.
    for (const char* bed : m.beds)
      worst += peak(clip(channel(bed).clip).samples) * kChannelVolume.at(bed);
    EXPECT_LE(worst, 1.0);
  }

  // Any single effect over every loop that can sound with it, the calling tone included.
  double beds = 0;
  for (const char* bed : {"ambient", "music", "calling"})
    beds += peak(clip(channel(bed).clip).samples) * kChannelVolume.at(bed);
  for (const auto& name : effects_) {
    SCOPED_TRACE(name);
    EXPECT_LE(peak(clip(name).samples) + beds, 1.0);
  }
}

}  // namespace
