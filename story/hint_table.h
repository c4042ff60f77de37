// The front desk's hint keywords: one row per stage and condition, four languages each, and
// the lookup that picks the first row matching the player's progress.
#pragma once

#include <optional>
#include <string_view>

namespace knobless {

class GameDirector;

struct HintLines {
  std::string_view line1;
  std::string_view line2;
};

// The hint for the progress in `g` in its language (LANtoJE 0-3); none for a stage outside
// 0-4, a language outside 0-3, or a stage whose matching row gives no hint.
std::optional<HintLines> hintFor(const GameDirector& g);

}  // namespace knobless
