// Reads the game data files of assets/ into GameSettings; a malformed file is an error naming
// the file and the key.
#pragma once

#include <string>

#include "core/game_settings.h"

namespace knobless {

PuzzleTargets loadPuzzleTargets(const std::string& path);
// links.json: the app's package identifier and the maker's two web pages. Anything but a
// package name of letters, digits, '_' and '.' or an https address of plain URL characters is
// refused with an error naming the key; `origin` names the text in that message.
OutboundLinks parseOutboundLinks(const std::string& text, const std::string& origin);
OutboundLinks loadOutboundLinks(const std::string& path);
// Every settings file of an assets folder.
GameSettings loadGameSettings(const std::string& assetsDir);

}  // namespace knobless
