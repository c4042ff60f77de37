// The headless platform: every service records what it was asked into an EventLog, for the
// harness and the tests.
#pragma once

#include <string>

#include "engine/event_log.h"
#include "engine/language_tag.h"
#include "engine/scene.h"
#include "engine/services.h"

namespace knobless {

class RecordingAudio : public AudioSink {
 public:
  explicit RecordingAudio(EventLog& log) : log_(log) {}
  void playedOnce(const SoundChannel& channel, SoundClip clip) override;
  void channelChanged(const SoundChannel& channel, ChannelOp op, double value) override;

 private:
  EventLog& log_;
};

class RecordingAnimation : public AnimationSink {
 public:
  explicit RecordingAnimation(EventLog& log) : log_(log) {}
  void animationStarted(const SceneObject& object, std::string_view clip) override;

 private:
  EventLog& log_;
};

class HeadlessDevice : public DeviceServices {
 public:
  explicit HeadlessDevice(EventLog& log) : log_(log) {}
  std::string language() const override { return language_; }
  bool networkReachable() const override { return network_; }
  void openLink(std::string_view url) override;
  void copyText(std::string_view text) override;

  // A tag ("ja-JP", "JA") is taken as its language code; what is not a tag as English.
  void setLanguage(std::string_view tag) { language_ = languageCode(tag).value_or("en"); }
  void setNetwork(bool on) { network_ = on; }

 private:
  EventLog& log_;
  std::string language_ = "ja";
  bool network_ = true;
};

class RecordingVideoAd : public VideoAd {
 public:
  RecordingVideoAd(EventLog& log, std::string kind) : log_(log), kind_(std::move(kind)) {}
  void initialise() override { initialised_ = true; }
  void setStartListener(AdStartListener listener) override { listener_ = std::move(listener); }
  void play() override;

  bool initialised() const { return initialised_; }
  // Tells the listener of a video started since the last call, as the SDK would later.
  void deliverStart();

 private:
  EventLog& log_;
  std::string kind_;
  AdStartListener listener_;
  bool initialised_ = false;
  bool started_ = false;
};

class RecordingInterstitialAd : public InterstitialAd {
 public:
  explicit RecordingInterstitialAd(EventLog& log) : log_(log) {}
  void show(int index, const SceneObject& source) override;

 private:
  EventLog& log_;
};

class RecordingAdService : public AdService {
 public:
  explicit RecordingAdService(EventLog& log)
      : rewarded_(log, "rewarded_video"),
        interstitialVideo_(log, "interstitial_video"),
        interstitial_(log) {}
  // With ads turned off (--no-ads) the service offers no component, as on a platform without
  // an ad SDK: the game's ad calls then do nothing and nothing is recorded.
  void setEnabled(bool on) { enabled_ = on; }
  VideoAd* rewardedVideo() override { return enabled_ ? &rewarded_ : nullptr; }
  VideoAd* interstitialVideo() override { return enabled_ ? &interstitialVideo_ : nullptr; }
  InterstitialAd* interstitialAd() override { return enabled_ ? &interstitial_ : nullptr; }
  void deliverCallbacks() {
    rewarded_.deliverStart();
    interstitialVideo_.deliverStart();
  }

 private:
  RecordingVideoAd rewarded_, interstitialVideo_;
  RecordingInterstitialAd interstitial_;
  bool enabled_ = true;
};

}  // namespace knobless
