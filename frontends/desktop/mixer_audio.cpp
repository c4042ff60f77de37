// Mixer channels 0..7 belong to the looping game channels in the order they are first used;
// effects take any free channel from 8 up, so an effect never cuts a loop. SDL keeps a paused
// device's thread mixing silence, so a silent game closes the device instead.
#include "frontends/desktop/mixer_audio.h"

#include <SDL.h>

#include "frontends/desktop/late_libraries.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace knobless {

namespace {
constexpr int kLoopChannels = 8;
constexpr int kMixerChannels = 32;
// While something plays, how often the loop looks whether it has ended.
constexpr Millis kPlayingCheck = 500;
}  // namespace

MixerAudio::MixerAudio(std::vector<std::string> soundFolders, bool enabled, std::size_t budgetBytes,
                       bool later)
    : folders_(std::move(soundFolders)), budget_(budgetBytes), enabled_(enabled) {
  started_ = !later;
  if (enabled && !later) openSound();
}

void MixerAudio::start(std::vector<SoundChannel>& channels) {
  if (started_) return;
  started_ = true;
  attach(channels);
}

bool MixerAudio::ready() {
  // Opened at the first sound after start(): a screen that plays nothing never loads the mixer.
  if (!open_ && started_ && enabled_) openSound();
  return open_;
}

void MixerAudio::openSound() {
  enabled_ = false;  // tried once
  mix_ = mixerCalls();
  if (!mix_) {
    std::cerr << "knobless: no sound (SDL_mixer could not be opened)\n";
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "knobless: no sound (" << SDL_GetError() << ")\n";
    return;
  }
  if (!openDevice()) {
    std::cerr << "knobless: no sound (" << SDL_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  closeDevice();
  for (auto& [name, h] : chunks_) mix_->FreeChunk(h.chunk);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::openDevice() {
  if (deviceOpen_) return true;
  // The game's clips are all mono: a mono mix keeps them at half the memory, and SDL spreads
  // it over the device's speakers.
  if (mix_->OpenAudioDevice(44100, AUDIO_S16SYS, 1, kAudioBufferSamples, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0)
    return false;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix_->QuerySpec(&frequency, &format, &channels);
  if (frequency != frequency_ || format != format_ || channels != deviceChannels_) {
    // Clips are converted for the device when read: another device wants them read again.
    for (auto& [name, h] : chunks_) mix_->FreeChunk(h.chunk);
    chunks_.clear();
    chunkBytes_ = 0;
    frequency_ = frequency;
    format_ = format;
    deviceChannels_ = channels;
  }
  mix_->AllocateChannels(kMixerChannels);
  mix_->ReserveChannels(kLoopChannels);
  deviceOpen_ = true;
  quietSince_.reset();
  return true;
}

void MixerAudio::closeDevice() {
  if (!deviceOpen_) return;
  mix_->HaltChannel(-1);
  mix_->CloseAudio();
  deviceOpen_ = false;
}

int MixerAudio::mixerVolume(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

bool MixerAudio::playing(const Mix_Chunk* c) const {
  if (!deviceOpen_ || !c) return false;
  for (int ch = 0; ch < kMixerChannels; ++ch)
    if (mix_->Playing(ch) && mix_->GetChunk(ch) == c) return true;
  return false;
}

void MixerAudio::evict() {
  while (chunkBytes_ > budget_) {
    auto oldest = chunks_.end();
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
      if (it->second.chunk && !playing(it->second.chunk) &&
          (oldest == chunks_.end() || it->second.lastPlayed < oldest->second.lastPlayed))
        oldest = it;
    if (oldest == chunks_.end()) return;  // all of it is playing
    chunkBytes_ -= oldest->second.chunk->alen;
    mix_->FreeChunk(oldest->second.chunk);
    chunks_.erase(oldest);
  }
}

Mix_Chunk* MixerAudio::chunk(std::string_view clip) {
  if (clip.empty() || !ready() || !openDevice()) return nullptr;
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) {
    Mix_Chunk* loaded = nullptr;
    for (const std::string& folder : folders_) {
      const std::string path = folder + "/" + std::string(clip) + ".wav";
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      loaded = mix_->LoadWAV(path.c_str());
      if (!loaded) std::cerr << "knobless: cannot read " << path << ": " << SDL_GetError() << "\n";
      break;
    }
    if (loaded) chunkBytes_ += loaded->alen;
    it = chunks_.emplace(std::string(clip), Held{loaded, 0}).first;
  }
  it->second.lastPlayed = ++plays_;
  return it->second.chunk;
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
  const int played = mix_->PlayChannel(-1, c, 0);
  if (played >= 0) mix_->Volume(played, mixerVolume(channel.volume()));
  quietSince_.reset();
  evict();
}

void MixerAudio::channelChanged(const SoundChannel& channel, ChannelOp op, double) {
  if (!(op == ChannelOp::Play ? ready() : open_)) return;
  const int ch = mixerChannelOf(channel);
  if (ch < 0) return;
  switch (op) {
    case ChannelOp::Play:
      if (Mix_Chunk* c = chunk(channel.clip())) {
        mix_->Volume(ch, mixerVolume(channel.volume()));
        mix_->PlayChannel(ch, c, channel.looping() ? -1 : 0);
        quietSince_.reset();
        evict();
      }
      break;
    case ChannelOp::Stop:
      if (deviceOpen_) mix_->HaltChannel(ch);
      break;
    case ChannelOp::Volume:
      if (deviceOpen_) mix_->Volume(ch, mixerVolume(channel.volume()));
      break;
    case ChannelOp::Loop:
      break;  // takes effect at the next play, as the mixer cannot change a running loop count
  }
}

void MixerAudio::setPaused(bool paused) {
  if (!deviceOpen_) return;
  if (paused)
    mix_->Pause(-1);
  else
    mix_->Resume(-1);
}

void MixerAudio::stopAll() {
  if (deviceOpen_) mix_->HaltChannel(-1);
}

void MixerAudio::settle(Millis now) {
  if (!deviceOpen_) return;
  if (mix_->Playing(-1) > 0) {
    quietSince_.reset();
    return;
  }
  if (!quietSince_) quietSince_ = now;
  if (now - *quietSince_ >= kAudioIdleClose) closeDevice();
}

std::optional<Millis> MixerAudio::settleIn(Millis now) const {
  if (!deviceOpen_) return std::nullopt;
  if (!quietSince_) return mix_->Playing(-1) > 0 ? kPlayingCheck : 0;
  return std::max<Millis>(0, *quietSince_ + kAudioIdleClose - now);
}

}  // namespace knobless
