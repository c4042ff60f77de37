// Opening a close-up from its description: the one sequence every room view follows, so the
// save, the captions and the back-button state come in the same order everywhere.
#include "rooms/close_up.h"

namespace knobless {

void GameDirector::enterCloseUp(SoundClip sound, int backState) {
  play(sound);
  idoRLkesi();
  boSjo = backState;
}

namespace rooms {

void openCloseUp(G& g, const CloseUpView& view) {
  g.bokesi();
  g.ga001->setPicture(forHalf(g, view.day, view.evening));
  for (const ShownIf& h : view.hotspots)
    if (h.object && (!h.when || h.when(g))) (g.*h.object)->show();
  if (view.line1) g.SERIHUx(view.line1);
  if (view.line2) g.SERIHU2x(view.line2);
  g.enterCloseUp(g.*view.sound, view.backState);
}

}  // namespace rooms
}  // namespace knobless
