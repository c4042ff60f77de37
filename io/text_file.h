// A whole file read into a string in one piece: the loaders' way in, much quicker than
// streaming it a character at a time (which the wasm build feels most).
#pragma once

#include <optional>
#include <string>

namespace knobless {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace knobless
