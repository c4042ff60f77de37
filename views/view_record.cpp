// Drawing a view from its record, after the view reset: the one order every view follows.
#include "views/view_record.h"

namespace knobless {

// Entries sharing an overlay object overwrite each other, so when two F1 conditions hold, the
// later picture stays.
void showOverlays(G& g, std::span<const OverlayIf> overlays) {
  for (const OverlayIf& o : overlays) {
    if (!o.picture || (o.when && !o.when(g))) continue;
    SceneObject* overlay = o.overlay == Overlay::F1 ? g.ga001F1 : g.ga001F2;
    overlay->setPicture(g.*o.picture);
    overlay->show();
  }
}

void GameDirector::showView(const View& view) {
  // A view that sets instead must set insteadWhen too, as it is called without a null check.
  const bool instead = view.instead && view.insteadWhen(*this);
  const bool evening = half(*this) == Half::Second && view.evening;
  ga001->setPicture(this->*(instead ? view.instead : evening ? view.evening : view.day));
  showOverlays(*this, view.overlays);
  for (const ShownIf& h : view.hotspots)
    if (h.object && (!h.when || h.when(*this))) (this->*h.object)->show();
  if (view.sound) play(this->*view.sound);
  for (const CaptionIf& c : view.captions) {
    if ((!c.line1 && !c.line2) || (c.when && !c.when(*this))) continue;
    if (c.line1) SERIHUx(c.line1);
    if (c.line2) SERIHU2x(c.line2);
    break;
  }
  if (view.closeUpBar) idoRLkesi();
  // Written after the drawing, so the conditions above still see the old boSjo, and likewise the
  // old value of the marks flag.
  boSjo = view.backState;
  if (view.marks) this->*view.marks = 1;
}

}  // namespace knobless
