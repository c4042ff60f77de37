// Sound channels on the controller's scene object: effects played once, loops played, stopped
// and turned up or down. The state lives here; an AudioSink makes it heard (or records it).
#pragma once

#include <string>
#include <string_view>

#include "engine/asset_handle.h"

namespace knobless {

class SoundChannel;

enum class ChannelOp { Play, Stop, Loop, Volume };
// "play", "stop", "loop" or "volume", as the harness and the web page name them.
const char* channelOpName(ChannelOp op);

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void playedOnce(const SoundChannel& channel, SoundClip clip) = 0;
  virtual void channelChanged(const SoundChannel& channel, ChannelOp op, double value) = 0;
};

class SoundChannel {
 public:
  SoundChannel(std::string name, std::string loopClip)
      : name_(std::move(name)), clip_(std::move(loopClip)) {}

  void playOnce(SoundClip clip);
  void play();
  void stop();
  void setLoop(bool on);
  void setVolume(double v);

  bool isPlaying() const { return playing_; }
  bool looping() const { return loop_; }
  double volume() const { return volume_; }
  const std::string& name() const { return name_; }
  const std::string& clip() const { return clip_; }

  // The state the scene gives the channel, set without telling the sink.
  void configure(bool loop, double volume, bool playing) {
    loop_ = loop;
    volume_ = volume;
    playing_ = playing;
  }

  AudioSink* sink = nullptr;

 private:
  std::string name_;
  std::string clip_;  // the channel's own clip, played by play()
  bool loop_ = false;
  double volume_ = 1.0;
  bool playing_ = false;
};

}  // namespace knobless
