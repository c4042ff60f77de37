// The house ad card a front end shows for the ad service: its countdown, when it may be closed
// and what it takes of the player's taps.
#include <gtest/gtest.h>

#include "engine/house_ads.h"

namespace knobless {
namespace {

class HouseAdCard : public ::testing::Test {
 protected:
  void SetUp() override { ads.reset(&clock); }
  void at(Millis t) { clock.advanceClockTo(t); }
  bool tapClose() { return ads.tap(kHouseAdClose.x + 10, kHouseAdClose.y + 10); }

  Scheduler clock;
  HouseAds ads;
  SceneObject source{"GameDirector"};
};

TEST_F(HouseAdCard, AVideoCardClosesOnlyAfterItsCountdown) {
  int started = 0;
  ads.rewardedVideo()->setStartListener([&](std::string_view, std::string_view) { ++started; });
  at(1000);
  ads.rewardedVideo()->play();
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.secondsLeft(), 5);
  EXPECT_EQ(ads.nextChangeIn(), 1000);
  ads.deliverCallbacks();
  ads.deliverCallbacks();
  EXPECT_EQ(started, 1);  // once per play

  at(3500);
  EXPECT_EQ(ads.secondsLeft(), 3);
  EXPECT_EQ(ads.nextChangeIn(), 500);
  EXPECT_TRUE(tapClose());  // taken by the card, but too early to close it
  EXPECT_TRUE(ads.showing());

  at(6000);
  EXPECT_TRUE(ads.closable());
  EXPECT_EQ(ads.nextChangeIn(), std::nullopt);
  EXPECT_TRUE(ads.tap(360, 640));  // elsewhere on the card: swallowed, still open
  EXPECT_TRUE(ads.showing());
  EXPECT_TRUE(tapClose());
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(ads.tap(360, 640));  // no card: the game gets its taps again
}

TEST_F(HouseAdCard, AStaticCardCountsThreeSeconds) {
  ads.interstitialAd()->show(0, source);
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.showing()->kind, HouseAdKind::Interstitial);
  EXPECT_EQ(ads.showing()->index, 0);
  EXPECT_EQ(ads.secondsLeft(), 3);
  at(2999);
  EXPECT_FALSE(ads.closable());
  at(3000);
  EXPECT_TRUE(ads.closable());
  ads.reset(&clock);  // a new launch shows no card
  EXPECT_FALSE(ads.showing());
}

}  // namespace
}  // namespace knobless
