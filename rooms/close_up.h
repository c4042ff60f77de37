// A close-up of the rooms as data: main picture for each half, the hotspots it shows and when,
// its captions and the back-button state it leaves. The room files describe their views so.
#pragma once

#include <array>

#include "core/director_tables.h"

namespace knobless::rooms {

struct ShownIf {
  ObjectField object = nullptr;
  Condition when = nullptr;  // null: always
};

struct CloseUpView {
  PictureField day = nullptr;
  PictureField evening = nullptr;  // taken while stYYY is 1
  std::array<ShownIf, 4> hotspots{};
  const char* line1 = nullptr;  // captions, Japanese only; null: none
  const char* line2 = nullptr;
  int backState = 0;
  SoundField sound = &G::idoPlayer;
};

inline bool secondHalf(const G& g) {
  return half(g) == Half::Second;
}
// Not the second half: the first, or a value no game writes, drawn as the first.
inline bool firstHalf(const G& g) {
  return !secondHalf(g);
}

inline Picture forHalf(const G& g, PictureField day, PictureField evening) {
  return g.*(secondHalf(g) ? evening : day);
}

inline void showOverlay(SceneObject* overlay, Picture picture) {
  overlay->setPicture(picture);
  overlay->show();
}

// The view reset (which saves), then the view's picture, hotspots, captions and sound, the
// control bar in close-up mode and the back-button state.
void openCloseUp(G& g, const CloseUpView& view);

}  // namespace knobless::rooms
