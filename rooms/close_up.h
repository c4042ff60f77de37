// What the room files share: their close-ups as view records, the half of the game, and the
// overlays a handler draws by hand.
#pragma once

#include "views/view_record.h"

namespace knobless::rooms {

using CloseUpView = G::View;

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

// The view reset (which saves), then the view drawn from its record.
inline void openCloseUp(G& g, const CloseUpView& view) {
  g.bokesi();
  g.showView(view);
}

}  // namespace knobless::rooms
