// The house advertisement of the web build: a full-screen card for the studio's other games,
// a countdown on the game's clock, then a close button. The game never waits on it.
#pragma once

#include <optional>

#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace knobless {

enum class WebAdKind { RewardedVideo, InterstitialVideo, Interstitial };
const char* webAdKindName(WebAdKind kind);

// The close button on the 720 x 1280 canvas; the card itself covers everything.
inline constexpr Rect kWebAdClose{560, 220, 80, 80};
inline constexpr Millis kWebAdVideoCountdown = 5000;
inline constexpr Millis kWebAdCardCountdown = 3000;

class WebHouseAds : public AdService {
 public:
  struct Showing {
    WebAdKind kind;
    int index;
    Millis since;
  };

  WebHouseAds();
  void setClock(const Scheduler* clock) { clock_ = clock; }

  VideoAd* rewardedVideo() override { return &rewarded_; }
  VideoAd* interstitialVideo() override { return &interstitialVideo_; }
  InterstitialAd* interstitialAd() override { return &card_; }

  const std::optional<Showing>& showing() const { return showing_; }
  // Whole seconds until the close button appears; 0 once it is there.
  int secondsLeft() const;
  bool closable() const { return showing_ && secondsLeft() == 0; }
  // A tap while the card shows: closes it on the close button once closable. Answers whether
  // the card took the tap (it takes every tap while it shows).
  bool tap(int x, int y);
  bool closeIfClosable();
  // Tells the game's start-of-playing listeners about videos started since the last call.
  void deliverCallbacks();

 private:
  class Video : public VideoAd {
   public:
    Video(WebHouseAds& owner, WebAdKind kind) : owner_(owner), kind_(kind) {}
    void initialise() override {}
    void setStartListener(AdStartListener listener) override { listener_ = std::move(listener); }
    void play() override;
    void deliver();

   private:
    WebHouseAds& owner_;
    WebAdKind kind_;
    AdStartListener listener_;
    bool started_ = false;
  };
  class Card : public InterstitialAd {
   public:
    explicit Card(WebHouseAds& owner) : owner_(owner) {}
    void show(int index, const SceneObject& source) override;

   private:
    WebHouseAds& owner_;
  };

  void open(WebAdKind kind, int index);
  Millis now() const { return clock_ ? clock_->now() : 0; }

  const Scheduler* clock_ = nullptr;
  Video rewarded_, interstitialVideo_;
  Card card_;
  std::optional<Showing> showing_;
};

}  // namespace knobless
