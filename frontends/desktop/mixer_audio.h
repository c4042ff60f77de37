// The six sound channels heard through SDL_mixer: effects on a pool of mixer channels, each
// looping channel on a mixer channel of its own. A clip without a file is silent.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/scheduler.h"
#include "frontends/desktop/late_libraries.h"

namespace knobless {

// With nothing playing this long, the audio device is closed (its thread stops waking).
inline constexpr Millis kAudioIdleClose = 3000;
// Samples the mixer fills at each wake of the audio thread (44.1 kHz): 46 ms, so a loop playing
// at rest wakes it 22 times a second and a tap's sound is mixed within 46 ms of the tap.
inline constexpr int kAudioBufferSamples = 2048;

class MixerAudio : public AudioSink {
 public:
  // `soundFolders` are searched in order for <clip>.wav. Opens the audio device (unless
  // `enabled` is false, or `later`: then at start()); without one every call is silent.
  // Decoded clips are kept within `budgetBytes` beyond those playing, least recently played
  // let go first.
  MixerAudio(std::vector<std::string> soundFolders, bool enabled, std::size_t budgetBytes,
             bool later = false);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Lets sound open, if it was left for later (at the first sound), and starts the channels
  // that are playing.
  void start(std::vector<SoundChannel>& channels);
  // Sound is available (the device opened at start).
  bool open() const { return open_; }
  // The device is open now; it closes after kAudioIdleClose of silence and opens again on
  // the next sound.
  bool deviceOpen() const { return deviceOpen_; }
  // Starts the channels the scene marks as playing (a new session's scene).
  void attach(std::vector<SoundChannel>& channels);
  void playedOnce(const SoundChannel& channel, SoundClip clip) override;
  void channelChanged(const SoundChannel& channel, ChannelOp op, double value) override;
  // Silences everything while the app is in the background.
  void setPaused(bool paused);
  void stopAll();
  // Notes the time (ms on any steady clock) and closes the device after a long silence.
  void settle(Millis now);
  // When settle() next has something to do, or nullopt with the device closed.
  std::optional<Millis> settleIn(Millis now) const;
  // The mixer channel that carries a looping game channel, or -1 before its first use.
  int mixerChannelFor(std::string_view gameChannel) const;

  std::size_t chunkBytes() const { return chunkBytes_; }
  std::size_t budget() const { return budget_; }

 private:
  struct Held {
    Mix_Chunk* chunk = nullptr;  // null: no readable file
    std::uint64_t lastPlayed = 0;
  };
  void openSound();
  bool ready();
  Mix_Chunk* chunk(std::string_view clip);
  bool openDevice();
  void closeDevice();
  bool playing(const Mix_Chunk* c) const;
  void evict();
  int mixerChannelOf(const SoundChannel& channel);
  static int mixerVolume(double v);

  std::vector<std::string> folders_;
  std::size_t budget_;
  const MixerCalls* mix_ = nullptr;  // SDL_mixer, opened with the sound
  bool enabled_ = false;
  bool started_ = false;
  bool open_ = false;
  bool deviceOpen_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int deviceChannels_ = 0;
  std::optional<Millis> quietSince_;
  std::map<std::string, Held, std::less<>> chunks_;
  std::size_t chunkBytes_ = 0;
  std::uint64_t plays_ = 0;
  std::map<std::string, int, std::less<>> loopChannels_;  // game channel name -> mixer channel
  int nextLoopChannel_ = 0;
};

}  // namespace knobless
