/*
 * Builds a game through the shared fixture and expects viewIDO to start at 1.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

TEST(Smoke, Launches) {
  knobless::testing::Game game;
  EXPECT_EQ(game.g().viewIDO, 1);
}
