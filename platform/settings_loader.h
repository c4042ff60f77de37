// Reads the game data files of assets/ into GameSettings; a malformed file is an error naming
// the file and the key.
#pragma once

#include <string>

#include "core/game_settings.h"

namespace knobless {

PuzzleTargets loadPuzzleTargets(const std::string& path);
// Every settings file of an assets folder.
GameSettings loadGameSettings(const std::string& assetsDir);

}  // namespace knobless
