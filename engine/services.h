// Device and advertising services the controller calls. Each has a null form here; the
// recording forms live in frontends/headless, the real ones with each front end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace knobless {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // The interface language as an ISO 639-1 code ("ja", "en", "zh", "ko" ...).
  virtual std::string language() const = 0;
  virtual bool networkReachable() const = 0;
  virtual void openLink(std::string_view url) = 0;
  // Puts a text on the clipboard (a move code's link); a device without one ignores it.
  virtual void copyText(std::string_view text) { (void)text; }
};

class NullDevice : public DeviceServices {
 public:
  std::string language() const override { return "en"; }
  bool networkReachable() const override { return false; }
  void openLink(std::string_view) override {}
};

class SceneObject;

// Told the ad network's application identifier and key when a video starts playing.
using AdStartListener = std::function<void(std::string_view, std::string_view)>;

// One of the ad SDK's video components, carried by a scene object.
class VideoAd {
 public:
  virtual ~VideoAd() = default;
  virtual void initialise() = 0;
  virtual void setStartListener(AdStartListener listener) = 0;
  virtual void play() = 0;
};

// The static interstitial component: shows the ad with an index for a source object.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void show(int index, const SceneObject& source) = 0;
};

// The components by kind; which scene objects carry them is the scene's business. Any of them
// may be missing (null) on a platform without that kind of ad.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual VideoAd* rewardedVideo() = 0;
  virtual VideoAd* interstitialVideo() = 0;
  virtual InterstitialAd* interstitialAd() = 0;
};

class NullAdService : public AdService {
 public:
  VideoAd* rewardedVideo() override { return nullptr; }
  VideoAd* interstitialVideo() override { return nullptr; }
  InterstitialAd* interstitialAd() override { return nullptr; }
};

}  // namespace knobless
