// The built-in ad service of every front end: instead of a network's video, a full-screen card
// for the studio's other games with a countdown, then a close button. The game never waits on it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/services.h"

namespace knobless {

enum class HouseAdKind { RewardedVideo, InterstitialVideo, Interstitial };
const char* houseAdKindName(HouseAdKind kind);

// Where the card's parts sit on the 720 x 1280 canvas.
inline constexpr Rect kHouseAdCard{60, 200, 600, 880};
inline constexpr Rect kHouseAdClose{560, 220, 80, 80};
inline constexpr Millis kHouseAdVideoCountdown = 5000;
inline constexpr Millis kHouseAdCardCountdown = 3000;

// How the card looks, one table both front ends draw from: the picture drawn by the art tools
// (tools/art/house_ad.py, with the places of the words marked and no words, so one picture
// serves every language), the words in the game's four languages with where, how large and in
// which colour each goes, and the colours the front end paints around them.
struct HouseAdWords {
  std::string_view name;  // "badge", "title", "subtitle"
  Rect box;               // canvas points
  int size;               // the largest size, canvas points
  Colour ink;
  std::array<std::string_view, 4> text;  // ja, en, zh, ko
};
struct HouseAdLook {
  std::string_view picture;  // the whole card, at kHouseAdCard
  // At kHouseAdClose: the close button once it can be pressed, the countdown's place before.
  std::string_view closePicture, waitPicture;
  Colour backdrop;  // over the game behind the card
  std::array<HouseAdWords, 3> words;
  Colour countInk;  // the countdown's seconds
  int countSize;
};
const HouseAdLook& houseAdLook();
// The words' text in the game's language index (0 ja, 1 en, 2 zh, 3 ko; others read as English).
std::string_view houseAdText(const HouseAdWords& words, int language);

class HouseAds : public AdService {
 public:
  struct Showing {
    HouseAdKind kind;
    int index;
    Millis since;
  };

  HouseAds();
  // A new session: no card, time from its scheduler.
  void reset(const Scheduler* clock);

  VideoAd* rewardedVideo() override { return &rewarded_; }
  VideoAd* interstitialVideo() override { return &interstitialVideo_; }
  InterstitialAd* interstitialAd() override { return &interstitial_; }

  const std::optional<Showing>& showing() const { return showing_; }
  // Whole seconds until the close button appears; 0 once it has.
  int secondsLeft() const;
  bool closable() const { return showing_ && secondsLeft() == 0; }
  // A tap on the card at a canvas point: closes it when the close button is up and was hit.
  // Answers whether the card was showing (and so took the tap).
  bool tap(int x, int y);
  // Closes the card if its close button is up (the Escape key); answers whether it did.
  bool closeIfClosable();
  // Milliseconds until the countdown's next visible change, or nullopt when nothing will change.
  std::optional<Millis> nextChangeIn() const;
  // Tells start-of-playing listeners of videos started since the last call.
  void deliverCallbacks();

 private:
  class Video : public VideoAd {
   public:
    Video(HouseAds& owner, HouseAdKind kind) : owner_(owner), kind_(kind) {}
    void initialise() override {}
    void setStartListener(AdStartListener listener) override { listener_ = std::move(listener); }
    void play() override;
    void deliver();

   private:
    HouseAds& owner_;
    HouseAdKind kind_;
    AdStartListener listener_;
    bool started_ = false;
  };
  class Card : public InterstitialAd {
   public:
    explicit Card(HouseAds& owner) : owner_(owner) {}
    void show(int index, const SceneObject& source) override;

   private:
    HouseAds& owner_;
  };

  void open(HouseAdKind kind, int index);
  Millis now() const { return clock_ ? clock_->now() : 0; }
  Millis countdownMs() const;

  const Scheduler* clock_ = nullptr;
  Video rewarded_, interstitialVideo_;
  Card interstitial_;
  std::optional<Showing> showing_;
};

}  // namespace knobless
