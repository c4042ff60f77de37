// The whole game's solution as a list of goals a player reaches from wall 1, each skipped once
// the saved progress says it is done, so the same list finishes a game from any save.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "engine/preference_store.h"
#include "player.h"

namespace knobless::testing {

struct Goal {
  const char* name;
  // Read from the game as it stands; null for the final escape, which nothing saves as done.
  std::function<bool(Player&)> done;
  std::function<void(Player&)> play;
};

const std::vector<Goal>& solution();

// From the title: START, then the opening when the game is new, into the room at wall 1.
void startFromTitle(Player& p);
// Every goal not yet done, in order, through the ending; answers the goals that were played.
// `starting` hears each goal's name before it is played.
std::vector<std::string> playRest(Player& p, const std::function<void(const char*)>& starting = {});
// The actions of a whole game in a language from an empty store, played once per process.
const std::vector<std::string>& solutionTranscript(const std::string& language);
// The actions from a launch on a store (its saved keys and values) through the ending, as the
// harness plays them: START, then every goal the store does not hold as done.
std::vector<std::string> solutionFrom(const PreferenceEntries& store, const std::string& language);
// The same, starting a new game over the store from the title and playing it through.
std::vector<std::string> solutionStartingOver(const PreferenceEntries& store,
                                              const std::string& language);
// The end screen: the picture and its three buttons, usable once the review dialog is answered.
void checkEndScreen(Player& p);

}  // namespace knobless::testing
