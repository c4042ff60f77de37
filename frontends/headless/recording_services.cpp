// Recording forms of the audio, animation, device and ad services.
#include "frontends/headless/recording_services.h"

namespace knobless {

void RecordingAudio::playedOnce(const SoundChannel& channel, SoundClip clip) {
  PlatformEvent e;
  e.kind = EventKind::Sound;
  e.channel = channel.name();
  e.clip = clip.name();
  log_.add(std::move(e));
}

void RecordingAudio::channelChanged(const SoundChannel& channel, ChannelOp op, double value) {
  PlatformEvent e;
  e.kind = EventKind::Channel;
  e.channel = channel.name();
  e.op = channelOpName(op);
  e.value = value;
  log_.add(std::move(e));
}

void RecordingAnimation::animationStarted(const SceneObject& object, std::string_view clip) {
  PlatformEvent e;
  e.kind = EventKind::Animation;
  e.object = object.name();
  e.clip = clip;
  log_.add(std::move(e));
}

void HeadlessDevice::openLink(std::string_view url) {
  PlatformEvent e;
  e.kind = EventKind::Link;
  e.url = url;
  log_.add(std::move(e));
}

// The copied text goes into the event's url field, which openLink fills too; only the kind tells a
// copy from a link.
void HeadlessDevice::copyText(std::string_view text) {
  PlatformEvent e;
  e.kind = EventKind::Copy;
  e.url = text;
  log_.add(std::move(e));
}

// Records the request and arms the start; the listener hears nothing until deliverStart runs.
void RecordingVideoAd::play() {
  PlatformEvent e;
  e.kind = EventKind::Ad;
  e.ad = kind_;
  log_.add(std::move(e));
  started_ = true;
}

// Clears the flag before the listener runs, so a play() made inside it arms the next call instead
// of being lost. Two plays before one delivery give a single call, and without a listener the
// start is dropped.
void RecordingVideoAd::deliverStart() {
  if (!started_) return;
  started_ = false;
  if (listener_) listener_("knobless-house", "house");
}

void RecordingInterstitialAd::show(int index, const SceneObject&) {
  PlatformEvent e;
  e.kind = EventKind::Ad;
  e.ad = "interstitial";
  e.index = index;
  log_.add(std::move(e));
}

}  // namespace knobless
