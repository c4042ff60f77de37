// Countdowns: five seconds for a video, three for a static card, counted on the game's clock.
#include "engine/house_ads.h"

namespace knobless {

const char* houseAdKindName(HouseAdKind kind) {
  switch (kind) {
    case HouseAdKind::RewardedVideo:
      return "rewarded_video";
    case HouseAdKind::InterstitialVideo:
      return "interstitial_video";
    case HouseAdKind::Interstitial:
      return "interstitial";
  }
  return "?";
}

HouseAds::HouseAds()
    : rewarded_(*this, HouseAdKind::RewardedVideo),
      interstitialVideo_(*this, HouseAdKind::InterstitialVideo),
      interstitial_(*this) {}

// Drops the card along with the old clock, since its start time means nothing on a new one.
void HouseAds::reset(const Scheduler* clock) {
  clock_ = clock;
  showing_.reset();
}

// Opens the card at once, replacing one on show, but only flags the start. The listener waits for
// deliverCallbacks().
void HouseAds::Video::play() {
  owner_.open(kind_, -1);
  started_ = true;
}

void HouseAds::Video::deliver() {
  if (!started_) return;
  // Cleared before the call, so a listener that plays again leaves a new start for the next
  // delivery.
  started_ = false;
  if (listener_) listener_("knobless-house", "house");
}

void HouseAds::Card::show(int index, const SceneObject&) {
  owner_.open(HouseAdKind::Interstitial, index);
}

void HouseAds::open(HouseAdKind kind, int index) {
  showing_ = Showing{kind, index, now()};
}

Millis HouseAds::countdownMs() const {
  return showing_ && showing_->kind == HouseAdKind::Interstitial ? kHouseAdCardCountdown
                                                                 : kHouseAdVideoCountdown;
}

// Rounds up, so 4001 ms left reads 5 and 1 ms still reads 1. Zero comes only when the countdown
// has fully run out, which is what closable() tests.
int HouseAds::secondsLeft() const {
  if (!showing_) return 0;
  const Millis left = countdownMs() - (now() - showing_->since);
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

// While a card shows it takes every tap, even one that misses the button or comes too early.
bool HouseAds::tap(int x, int y) {
  if (!showing_) return false;
  if (kHouseAdClose.contains(x, y)) closeIfClosable();
  return true;
}

bool HouseAds::closeIfClosable() {
  if (!closable()) return false;
  showing_.reset();
  return true;
}

std::optional<Millis> HouseAds::nextChangeIn() const {
  if (!showing_) return std::nullopt;
  const Millis left = countdownMs() - (now() - showing_->since);
  if (left <= 0) return std::nullopt;
  // Matches the rounding in secondsLeft(): with 4300 ms left the 5 turns to 4 in 300 ms, and with
  // exactly 4000 left the 4 lasts a full second.
  const Millis step = left % 1000;
  return step == 0 ? 1000 : step;
}

void HouseAds::deliverCallbacks() {
  rewarded_.deliver();
  interstitialVideo_.deliver();
}

}  // namespace knobless
