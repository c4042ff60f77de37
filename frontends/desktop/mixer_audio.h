// The six sound channels heard through SDL_mixer: effects on a pool of mixer channels, each
// looping channel on a mixer channel of its own. A clip without a file is silent.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"

namespace knobless {

class MixerAudio : public AudioSink {
 public:
  // `soundFolders` are searched in order for <clip>.wav. Opens the audio device (unless
  // `enabled` is false); without one every call is silent.
  MixerAudio(std::vector<std::string> soundFolders, bool enabled);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool open() const { return open_; }
  // Starts the channels the scene marks as playing (a new session's scene).
  void attach(std::vector<SoundChannel>& channels);
  void playedOnce(const SoundChannel& channel, SoundClip clip) override;
  void channelChanged(const SoundChannel& channel, ChannelOp op, double value) override;
  // Silences everything while the app is in the background.
  void setPaused(bool paused);
  void stopAll();
  // The mixer channel that carries a looping game channel, or -1 before its first use.
  int mixerChannelFor(std::string_view gameChannel) const;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  Mix_Chunk* chunk(std::string_view clip);
  int mixerChannelOf(const SoundChannel& channel);
  static int mixerVolume(double v);

  std::vector<std::string> folders_;
  bool open_ = false;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> chunks_;
  std::map<std::string, int, std::less<>> loopChannels_;  // game channel name -> mixer channel
  int nextLoopChannel_ = 0;
};

}  // namespace knobless
