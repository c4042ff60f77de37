// The keys the game itself writes to the save. Only these are checked when a save is read;
// any other key is somebody else's and is carried along untouched.
#pragma once

#include <string_view>

namespace knobless {

bool isSavedKey(std::string_view key);

}  // namespace knobless
