// knobless-cli's arguments taken as typed: plain decimal seconds only, a clock that stops at
// the end of time instead of wrapping round, and error messages that show every byte.
#include <gtest/gtest.h>

#include <limits>

#include "cli_fixture.h"
#include "game_fixture.h"

namespace knobless::testing {
namespace {

TEST(CliInput, WaitTakesPlainDecimalSecondsOnly) {
  Cli cli;
  for (const char* refused :
       {"0x10", "1e3", "inf", "nan", "-1", ".5", "1.", "1..5", "+2", " ", "1000000001"}) {
    const nlohmann::json a = cli.run(std::string("wait ") + refused);
    EXPECT_FALSE(a["ok"].get<bool>()) << refused;
  }
  for (const char* taken : {"0", "2", "0.25", "1000000000"}) cli.ok(std::string("wait ") + taken);
  EXPECT_EQ(cli.ok("time")["time"], 1000000002.25);
}

TEST(CliInput, ErrorMessagesShowEveryByteEscaped) {
  Cli cli;
  const std::string typed = std::string("tap a\0b\x01", 8) + "\xff" + "ド";
  const nlohmann::json a = cli.run(typed);
  EXPECT_EQ(a["error"], "no scene object named 'a\\x00b\\x01\\xffド'");
}

TEST(CliInput, TheClockStopsAtTheEndOfTime) {
  constexpr Millis kEnd = std::numeric_limits<Millis>::max();
  Game game;
  for (int k = 0; k < 3; ++k) game.session->advance(kEnd / 2);
  EXPECT_EQ(game.session->scheduler().now(), kEnd);
  game.g().invoke(stepOf<&GameDirector::SERIHUkesi>, 5.0);
  EXPECT_EQ(game.session->scheduler().pending().back().at, kEnd);
  EXPECT_EQ(laterBy(kEnd - 5, 10), kEnd);
  EXPECT_EQ(laterBy(3, -4), 3);
}

}  // namespace
}  // namespace knobless::testing
