// The game's calls into the ad service: which kind each hook asks for, the caption of the
// advertisement gag, and that nothing waits on an ad when the service offers none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// Calls the ad hooks by name through a game session, then reads the platform event log to see
// which advertisements were asked for. Draining empties the log, so a second call answers only for
// what happened after the first, and the events of other kinds that came out with the ads are
// gone. Tests therefore compare the whole list, which catches a doubled request as well as a wrong
// kind.
std::vector<std::string> adsAsked(Game& game) {
  std::vector<std::string> ads;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Ad) ads.push_back(e.ad);
  return ads;
}

TEST(AdHooks, EachHookAsksForItsKind) {
  struct Case {
    const char* hook;
    const char* ad;
  } cases[] = {{"MOVEst", "rewarded_video"},
               {"BANAzen", "interstitial_video"},
               {"cmBO", "interstitial_video"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    Game game;
    ASSERT_TRUE(game.session->call(c.hook));
    EXPECT_EQ(adsAsked(game), std::vector<std::string>{c.ad});
  }
}

TEST(AdHooks, TheGagCaptionIsJapaneseOnly) {
  struct Case {
    const char* device;
    bool caption;
  } cases[] = {{"ja", true}, {"en", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Game game(c.device);
    game.session->call("cmBO");
    EXPECT_EQ(game.object("SERIHU2").shown(), c.caption);
    if (c.caption) {
      EXPECT_EQ(game.g().xSERIHU2->text(), "えっ！ＣＭ！？");
    }
    // The ad is expected in both languages; only the caption depends on the device language.
    EXPECT_EQ(adsAsked(game), std::vector<std::string>{"interstitial_video"});
  }
}

TEST(AdHooks, WithAdsTurnedOffTheHooksDoNothingAndTheHintStillComes) {
  Game game;
  game.ads.setEnabled(false);
  game.restart();
  // Taken after the restart, so that g is the director of the run with ads off.
  GameDirector& g = game.g();
  for (const char* hook : {"MOVEst", "BANAzen", "cmBO"}) game.session->call(hook);
  game.g().ShowIntersAd(0);
  game.session->pause(false);
  // This check also empties the log, so the one at the end covers the hint path alone.
  EXPECT_TRUE(adsAsked(game).empty());

  g.HINTdoco = 1;
  g.fboYES();
  game.wait(2.5);
  EXPECT_EQ(g.xFRONTs2->text(), "『太陽』と『紙をかざす』でございます。");
  EXPECT_TRUE(adsAsked(game).empty());
}

}  // namespace
}  // namespace knobless::testing
