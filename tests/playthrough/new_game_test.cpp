// A new game after a finished one: the progress of the whole game is forgotten, every saved key
// back at the value a game never played has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "solution.h"

namespace knobless::testing {
namespace {

int saved(Player& p, const std::string& key) {
  if (key.rfind("item2[", 0) == 0) return p.get("item2")[std::stoul(key.substr(6))].get<int>();
  return p.number(key);
}

TEST(NewGame, AfterAFinishedGameEverySavedKeyIsBackAtItsCreationValue) {
  HarnessOptions options;
  options.language = "en";
  Player neverPlayed(options);
  Player p(options);
  for (const std::string& action : solutionTranscript("en")) p.perform(action);
  ASSERT_TRUE(p.interactable("hazimekara")) << "the finished game is back at the title";

  // The finished game has solved every lock (the front desk it never needed: CALL00 and the
  // keys a game never plays are covered from a written save in the title tests).
  std::vector<std::string> changed;
  for (const std::string& key : savedKeys())
    if (saved(p, key) != saved(neverPlayed, key)) changed.push_back(key);
  for (const char* key :
       {"item2[0]",   "item2[14]", "hatu00",    "HINTdoco", "HINT4",    "stYYY",  "hako2KAI",
        "tobira4KAI", "toile5KAI", "kinko5KAI", "jyaSET",   "yokusouM", "reiIRE", "saku6KAI",
        "TORI",       "hako6KAI",  "boxS6KAI",  "sou6KAI",  "Lbox6KAI", "boxIN0"})
    EXPECT_NE(std::find(changed.begin(), changed.end(), key), changed.end()) << key;

  p.tap("hazimekara");
  p.tap("itemYES");
  for (const std::string& key : savedKeys())
    EXPECT_EQ(saved(p, key), saved(neverPlayed, key)) << key;
}

}  // namespace
}  // namespace knobless::testing
