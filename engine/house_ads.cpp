// Countdowns: five seconds for a video, three for a static card, counted on the game's clock;
// and the card's look, in the palette of the game's pictures (docs/art.md).
#include "engine/house_ads.h"

namespace knobless {

namespace {

// Stands in for an ad network with a card and a countdown. Starting a video or an interstitial
// records what shows and since when; the seconds left, the close button and the next redraw are
// all worked out from that record and the clock, so nothing ticks here. A video's start listener
// is called by a later deliverCallbacks(), not from inside play().
constexpr Colour kPaper{255, 250, 240, 255};
constexpr Colour kGlow{255, 217, 138, 255};

constexpr HouseAdLook kLook{
    "gaAD",
    "gaADbatu",
    "gaADwait",
    {0, 0, 0, 190},
    {{{"badge", {84, 226, 128, 56}, 30, kPaper, {"広告", "AD", "广告", "광고"}},
      {"title",
       {90, 304, 540, 112},
       42,
       kPaper,
       {"ほかの脱出ゲームも\nあそんでね！", "More escape games from our studio",
        "来玩我们的\n其他逃脱游戏吧！", "다른 탈출 게임도\n즐겨 주세요!"}},
      {"subtitle",
       {90, 916, 540, 56},
       28,
       kGlow,
       {"同じスタジオの新しいホテル、まもなく開業", "A new hotel opens its doors soon",
        "本工作室的新酒店即将开业", "저희 스튜디오의 새 호텔이 곧 문을 엽니다"}}}},
    kPaper,
    40,
};

}  // namespace

const HouseAdLook& houseAdLook() {
  return kLook;
}

std::string_view houseAdText(const HouseAdWords& words, int language) {
  // The range check comes before the cast, so a negative index falls back to 1, English, like one
  // above 3.
  return words.text[language >= 0 && language < 4 ? static_cast<std::size_t>(language) : 1];
}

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

void HouseAds::reset(const Scheduler* clock) {
  clock_ = clock;
  showing_.reset();
}

void HouseAds::Video::play() {
  owner_.open(kind_, -1);
  started_ = true;
}

void HouseAds::Video::deliver() {
  if (!started_) return;
  // Cleared before the call, so a listener that plays again leaves its new start for the next
  // delivery.
  started_ = false;
  if (listener_) listener_("knobless-house", "house");
}

void HouseAds::Card::show(int index, const SceneObject&) {
  owner_.open(HouseAdKind::Interstitial, index);
}

void HouseAds::open(HouseAdKind kind, int index) {
  // Replaces a card already on show and starts its countdown afresh.
  showing_ = Showing{kind, index, now()};
}

Millis HouseAds::countdownMs() const {
  return showing_ && showing_->kind == HouseAdKind::Interstitial ? kHouseAdCardCountdown
                                                                 : kHouseAdVideoCountdown;
}

int HouseAds::secondsLeft() const {
  if (!showing_) return 0;
  const Millis left = countdownMs() - (now() - showing_->since);
  // Rounds up, so 4001 ms reads 5, 4000 reads 4 and 1 reads 1; 0 means the time is really up,
  // which closable() relies on.
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

bool HouseAds::tap(int x, int y) {
  if (!showing_) return false;
  if (kHouseAdClose.contains(x, y)) closeIfClosable();
  // A showing card takes the tap even when it misses the button or comes too early.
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
  const Millis step = left % 1000;
  // Time until the rounded-up second drops: 4300 ms left reads 5 and changes in 300; exactly 4000
  // reads 4 and holds for a full 1000.
  return step == 0 ? 1000 : step;
}

void HouseAds::deliverCallbacks() {
  rewarded_.deliver();
  interstitialVideo_.deliver();
}

}  // namespace knobless
