// House ad countdowns: five seconds for a video, three for a static card. A new ad replaces
// the one showing, as a network's would.
#include "platform/web/web_ads.h"

namespace knobless {

const char* webAdKindName(WebAdKind kind) {
  switch (kind) {
    case WebAdKind::RewardedVideo:
      return "rewarded_video";
    case WebAdKind::InterstitialVideo:
      return "interstitial_video";
    case WebAdKind::Interstitial:
      return "interstitial";
  }
  return "?";
}

WebHouseAds::WebHouseAds()
    : rewarded_(*this, WebAdKind::RewardedVideo),
      interstitialVideo_(*this, WebAdKind::InterstitialVideo),
      card_(*this) {}

// Only opens the card and sets a flag; the listener hears of it at the next deliverCallbacks().
// Index -1 marks a video, as only Card passes an index.
void WebHouseAds::Video::play() {
  owner_.open(kind_, -1);
  started_ = true;
}

// Two plays before one delivery give a single callback. The flag is cleared before the listener
// runs, so a play() made from inside the listener is kept for the next delivery.
void WebHouseAds::Video::deliver() {
  if (!started_) return;
  started_ = false;
  if (listener_) listener_("knobless-house", "house");
}

void WebHouseAds::Card::show(int index, const SceneObject&) {
  owner_.open(WebAdKind::Interstitial, index);
}

void WebHouseAds::open(WebAdKind kind, int index) {
  // Overwriting the record restarts the countdown. Until setClock() has supplied a clock, now() is
  // 0 and the countdown stands still.
  showing_ = Showing{kind, index, now()};
}

int WebHouseAds::secondsLeft() const {
  if (!showing_) return 0;
  const Millis countdown =
      showing_->kind == WebAdKind::Interstitial ? kWebAdCardCountdown : kWebAdVideoCountdown;
  const Millis left = countdown - (now() - showing_->since);
  // Rounds up, so 4001 ms left reads 5 and 1 ms reads 1; closable() relies on 0 coming only once
  // the whole countdown has passed.
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

bool WebHouseAds::tap(int x, int y) {
  if (!showing_) return false;
  if (kWebAdClose.contains(x, y)) closeIfClosable();
  return true;
}

bool WebHouseAds::closeIfClosable() {
  if (!closable()) return false;
  showing_.reset();
  return true;
}

void WebHouseAds::deliverCallbacks() {
  rewarded_.deliver();
  interstitialVideo_.deliver();
}

}  // namespace knobless
