// One view of the game as data: its picture in each half, the overlays and hotspots it shows
// and when, its caption lines, its sound and control bar, and the back-button state it leaves.
// Close-ups, the views outside the room and the rows of the back map are all written so.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/director_tables.h"

namespace knobless {

struct ShownIf {
  ObjectField object = nullptr;
  Condition when = nullptr;  // null: always
};

enum class Overlay { F1, F2 };  // ga001F1, ga001F2
struct OverlayIf {
  Overlay overlay = Overlay::F1;
  PictureField picture = nullptr;
  Condition when = nullptr;  // null: always
};

// Captions, Japanese only; a null line is left as it is.
struct CaptionIf {
  const char* line1 = nullptr;
  const char* line2 = nullptr;
  Condition when = nullptr;  // null: always
};

// Shows each overlay of the list whose condition holds (a view's, or a wall's).
void showOverlays(G& g, std::span<const OverlayIf> overlays);

struct GameDirector::View {
  PictureField day = nullptr;
  PictureField evening = nullptr;  // in the second half; null: the day picture in both
  PictureField instead = nullptr;  // drawn in place of either while insteadWhen holds
  Condition insteadWhen = nullptr;
  std::array<OverlayIf, 3> overlays{};  // unused entries have a null picture
  std::array<ShownIf, 4> hotspots{};    // unused entries have a null object
  std::array<CaptionIf, 2> captions{};  // the first that has a line and holds is shown
  SoundField sound = &G::idoPlayer;     // null: none
  bool closeUpBar = true;               // the control bar switched to close-up mode
  std::int32_t backState = 0;           // boSjo once drawn
  FlagField marks = nullptr;            // set to 1 once drawn; null: none
};

}  // namespace knobless
