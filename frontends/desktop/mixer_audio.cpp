// Mixer channels 0..7 belong to the looping game channels in the order they are first used;
// effects take any free channel from 8 up, so an effect never cuts a loop.
#include "frontends/desktop/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace knobless {

namespace {
constexpr int kLoopChannels = 8;
constexpr int kMixerChannels = 32;
}  // namespace

MixerAudio::MixerAudio(std::vector<std::string> soundFolders, bool enabled)
    : folders_(std::move(soundFolders)) {
  if (!enabled) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "knobless: no sound (" << SDL_GetError() << ")\n";
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::cerr << "knobless: no sound (" << Mix_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kMixerChannels);
  Mix_ReserveChannels(kLoopChannels);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::mixerVolume(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

Mix_Chunk* MixerAudio::chunk(std::string_view clip) {
  if (!open_ || clip.empty()) return nullptr;
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) {
    Mix_Chunk* loaded = nullptr;
    for (const std::string& folder : folders_) {
      const std::string path = folder + "/" + std::string(clip) + ".wav";
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      loaded = Mix_LoadWAV(path.c_str());
      if (!loaded) std::cerr << "knobless: cannot read " << path << ": " << Mix_GetError() << "\n";
      break;
    }
    it = chunks_.emplace(std::string(clip), std::unique_ptr<Mix_Chunk, ChunkDeleter>(loaded)).first;
  }
  return it->second.get();
}

int MixerAudio::mixerChannelOf(const SoundChannel& channel) {
  auto it = loopChannels_.find(channel.name());
  if (it != loopChannels_.end()) return it->second;
  if (nextLoopChannel_ >= kLoopChannels) return -1;
  return loopChannels_[channel.name()] = nextLoopChannel_++;
}

int MixerAudio::mixerChannelFor(std::string_view gameChannel) const {
  auto it = loopChannels_.find(gameChannel);
  return it == loopChannels_.end() ? -1 : it->second;
}

void MixerAudio::attach(std::vector<SoundChannel>& channels) {
  stopAll();
  for (SoundChannel& c : channels)
    if (c.isPlaying()) channelChanged(c, ChannelOp::Play, c.volume());
}

void MixerAudio::playedOnce(const SoundChannel& channel, SoundClip clip) {
  Mix_Chunk* c = chunk(clip.name());
  if (!c) return;
  const int played = Mix_PlayChannel(-1, c, 0);
  if (played >= 0) Mix_Volume(played, mixerVolume(channel.volume()));
}

void MixerAudio::channelChanged(const SoundChannel& channel, ChannelOp op, double) {
  if (!open_) return;
  const int ch = mixerChannelOf(channel);
  if (ch < 0) return;
  switch (op) {
    case ChannelOp::Play:
      if (Mix_Chunk* c = chunk(channel.clip())) {
        Mix_Volume(ch, mixerVolume(channel.volume()));
        Mix_PlayChannel(ch, c, channel.looping() ? -1 : 0);
      }
      break;
    case ChannelOp::Stop:
      Mix_HaltChannel(ch);
      break;
    case ChannelOp::Volume:
      Mix_Volume(ch, mixerVolume(channel.volume()));
      break;
    case ChannelOp::Loop:
      break;  // takes effect at the next play, as the mixer cannot change a running loop count
  }
}

void MixerAudio::setPaused(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerAudio::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace knobless
