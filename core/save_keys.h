// The keys the game itself writes to the save. Only these are checked when a save is read;
// any other key is somebody else's and is carried along untouched.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace knobless {

bool isSavedKey(std::string_view key);
// The 68 keys in the order every save writes them.
const std::array<std::string, 68>& savedKeyNames();

}  // namespace knobless
