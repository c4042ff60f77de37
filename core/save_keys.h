// The keys the game itself writes to the save. Only these are checked when a save is read;
// any other key is somebody else's and is carried along untouched.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preference_store.h"

namespace knobless {

bool isSavedKey(std::string_view key);
// The 68 keys in the order every save writes them.
const std::array<std::string, 68>& savedKeyNames();

// How far the game of a save has gone: the milestones it has passed (items acquired, locks and
// doors opened, a game begun, the second half reached, the front desk heard). The game only ever
// raises these flags, so within one game the count never falls; only a new game lowers it.
int progressOf(const PreferenceEntries& entries);

}  // namespace knobless
