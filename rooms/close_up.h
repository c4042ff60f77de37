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

// What the player has opened, as the views that show it draw it over their pictures. By the
// second half every one of these is open: its evening pictures are drawn so, or take the
// evening overlay the game already has.
inline bool shelfBoxOpenByDay(const G& g) {
  return firstHalf(g) && g.hako2KAI == 1;
}
inline bool memoInOpenBox(const G& g) {
  return shelfBoxOpenByDay(g) && g.item2[code(Item::Note)] == 0;
}
inline bool memoTakenFromBox(const G& g) {
  return shelfBoxOpenByDay(g) && g.item2[code(Item::Note)] != 0;
}
inline bool bathDoorOpenByDay(const G& g) {
  return firstHalf(g) && g.tobira4KAI == 1;
}
inline bool tankOpenByDay(const G& g) {
  return firstHalf(g) && g.toile5KAI == 1;
}
inline bool safeOpenByDay(const G& g) {
  return firstHalf(g) && g.kinko5KAI == 1;
}
inline bool knobInOpenSafe(const G& g) {
  return g.kinko5KAI == 1 && g.item2[code(Item::Doorknob)] == 0;
}
inline bool knobInOpenSafeByDay(const G& g) {
  return firstHalf(g) && knobInOpenSafe(g);
}
inline bool safeOpenKnobTakenByDay(const G& g) {
  return safeOpenByDay(g) && g.item2[code(Item::Doorknob)] != 0;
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
