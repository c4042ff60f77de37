// The game's sound channels on SDL_mixer (dummy audio device): each loop on a mixer channel of
// its own at its volume, effects beside them, stop and restart as asked, missing clips silent;
// decoded clips within a budget that keeps what plays; the device closed while all is silent.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontends/desktop/mixer_audio.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

void writeTone(const fs::path& path, double seconds) {
  const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
}

class DesktopAudio : public ::testing::Test {
 protected:
  void SetUp() override { open(64 << 20); }
  void open(std::size_t budget) {
    channels.clear();  // they tell the mixer, which goes first
    audio.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = fs::temp_directory_path() / ("knobless-audio-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* clip : {"roomAmbience", "frontDeskMusic", "idoPlayer"})
      writeTone(folder / (std::string(clip) + ".wav"), 2.0);
    audio = std::make_unique<MixerAudio>(std::vector<std::string>{folder.string()}, true, budget);
    ASSERT_TRUE(audio->open());
    channels.emplace_back("effects", "");
    channels.emplace_back("ambient", "roomAmbience");
    channels.emplace_back("frontDesk", "frontDeskMusic");
    channels.emplace_back("music", "dayMusic");  // no file for this one
    for (SoundChannel& c : channels) c.sink = audio.get();
  }
  void TearDown() override {
    audio.reset();
    fs::remove_all(folder);
  }
  SoundChannel& channel(const char* name) {
    for (SoundChannel& c : channels)
      if (c.name() == name) return c;
    throw std::runtime_error(name);
  }
  bool playing(const char* name) {
    const int ch = audio->mixerChannelFor(name);
    return ch >= 0 && Mix_Playing(ch);
  }

  fs::path folder;
  std::unique_ptr<MixerAudio> audio;
  std::vector<SoundChannel> channels;
};

TEST_F(DesktopAudio, LoopsPlayOnTheirOwnChannelsAtTheirVolumes) {
  channel("ambient").setVolume(0.03);
  channel("ambient").setLoop(true);
  channel("ambient").play();
  channel("frontDesk").setVolume(0.3);
  channel("frontDesk").play();
  EXPECT_TRUE(playing("ambient"));
  EXPECT_TRUE(playing("frontDesk"));
  EXPECT_NE(audio->mixerChannelFor("ambient"), audio->mixerChannelFor("frontDesk"));
  EXPECT_EQ(Mix_Volume(audio->mixerChannelFor("ambient"), -1), 4);  // 0.03 of 128
  EXPECT_EQ(Mix_Volume(audio->mixerChannelFor("frontDesk"), -1), 38);

  channel("effects").playOnce(SoundClip(&channel("ambient").clip()));  // any clip with a file
  EXPECT_EQ(Mix_Playing(-1), 3);  // the effect did not take a loop's channel

  channel("ambient").stop();
  EXPECT_FALSE(playing("ambient"));
  EXPECT_TRUE(playing("frontDesk"));
  channel("frontDesk").play();  // playing again restarts it rather than doubling it
  EXPECT_EQ(Mix_Playing(-1), 2);
  channel("frontDesk").setVolume(1.0);
  EXPECT_EQ(Mix_Volume(audio->mixerChannelFor("frontDesk"), -1), MIX_MAX_VOLUME);
}

TEST_F(DesktopAudio, ClipsWithoutAFileAreSilent) {
  channel("music").play();
  EXPECT_FALSE(playing("music"));
  const std::string missing = "noSuchPlayer";
  channel("effects").playOnce(SoundClip(&missing));
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(channel("music").isPlaying());  // the game's view of the channel is unchanged
}

TEST_F(DesktopAudio, ASceneThatStartsAChannelIsHeardAtOnce) {
  channel("ambient").configure(true, 0.05, true);
  audio->attach(channels);
  EXPECT_TRUE(playing("ambient"));
  EXPECT_FALSE(playing("frontDesk"));
}

TEST_F(DesktopAudio, TheClipBudgetLetsSilentClipsGoAndKeepsWhatPlays) {
  channel("ambient").play();
  const std::size_t clip = audio->chunkBytes();  // every tone has the same length
  ASSERT_GT(clip, 0u);
  open(clip);  // room for one clip beyond those playing
  channel("ambient").setLoop(true);
  channel("ambient").play();
  channel("frontDesk").play();
  EXPECT_EQ(audio->chunkBytes(), 2 * clip);  // both play: both kept, over the budget
  channel("frontDesk").stop();
  const std::string door = "idoPlayer";
  channel("effects").playOnce(SoundClip(&door));
  EXPECT_EQ(audio->chunkBytes(), 2 * clip);  // the stopped clip went, the loop stayed
  EXPECT_TRUE(playing("ambient"));
  channel("frontDesk").play();  // read again when asked again
  EXPECT_TRUE(playing("frontDesk"));

  open(0);  // no budget: only what plays is kept
  channel("frontDesk").play();
  channel("frontDesk").stop();
  channel("effects").playOnce(SoundClip(&door));
  EXPECT_EQ(audio->chunkBytes(), clip);
}

TEST_F(DesktopAudio, ASilentGameClosesTheDeviceAndTheNextSoundOpensItAgain) {
  EXPECT_TRUE(audio->deviceOpen());
  audio->settle(1000);  // silence noticed
  EXPECT_EQ(audio->settleIn(1000), kAudioIdleClose);
  audio->settle(1000 + kAudioIdleClose - 1);
  EXPECT_TRUE(audio->deviceOpen());
  audio->settle(1000 + kAudioIdleClose);
  EXPECT_FALSE(audio->deviceOpen());
  EXPECT_EQ(audio->settleIn(1000 + kAudioIdleClose), std::nullopt);  // nothing to wake for
  EXPECT_TRUE(audio->open());                                        // sound is still there

  channel("ambient").setLoop(true);
  channel("ambient").play();
  EXPECT_TRUE(audio->deviceOpen());
  EXPECT_TRUE(playing("ambient"));
  audio->settle(90000);  // a loop keeps it open however long it plays
  EXPECT_TRUE(audio->deviceOpen());
  ASSERT_TRUE(audio->settleIn(90000));
  EXPECT_GT(*audio->settleIn(90000), 0);  // looks again later, not at once
  channel("ambient").stop();
  audio->settle(100000);
  audio->settle(100000 + kAudioIdleClose);
  EXPECT_FALSE(audio->deviceOpen());
}

}  // namespace
}  // namespace knobless
