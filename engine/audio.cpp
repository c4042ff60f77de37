// Sound channel state changes, each reported to the channel's sink.
#include "engine/audio.h"

namespace knobless {

const char* channelOpName(ChannelOp op) {
  switch (op) {
    case ChannelOp::Play:
      return "play";
    case ChannelOp::Stop:
      return "stop";
    case ChannelOp::Loop:
      return "loop";
    case ChannelOp::Volume:
      return "volume";
  }
  return "?";
}

// Leaves playing_ unchanged: isPlaying() speaks only of the channel's own clip, not of effects.
void SoundChannel::playOnce(SoundClip clip) {
  if (sink) sink->playedOnce(*this, clip);
}

void SoundChannel::play() {
  playing_ = true;
  if (sink) sink->channelChanged(*this, ChannelOp::Play, volume_);
}

// The 0.0 goes to the sink only and volume_ is kept. After setVolume(0.4), stop() and play(), the
// sink is told 0.4 again.
void SoundChannel::stop() {
  playing_ = false;
  if (sink) sink->channelChanged(*this, ChannelOp::Stop, 0.0);
}

void SoundChannel::setLoop(bool on) {
  loop_ = on;
  if (sink) sink->channelChanged(*this, ChannelOp::Loop, on ? 1.0 : 0.0);
}

// The value is stored and passed on as given, without clamping.
void SoundChannel::setVolume(double v) {
  volume_ = v;
  if (sink) sink->channelChanged(*this, ChannelOp::Volume, v);
}

}  // namespace knobless
