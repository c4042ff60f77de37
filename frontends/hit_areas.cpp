// Areas grow symmetrically to the minimum side, shifted back onto the canvas at its edges; where
// two areas of pictures that do not overlap meet, the nearer centre takes the overlap, so a
// small button beside a large picture keeps its fingertip's width.
#include "frontends/hit_areas.h"

#include <algorithm>

namespace knobless {

namespace {

bool takesTouches(const SceneObject& o) {
  if (o.button) return o.button->interactable();
  return o.blocksInput;
}

// One axis of a rectangle grown to `least`, kept within [0, limit).
void grow(int& start, int& size, int least, int limit) {
  if (size >= least) return;
  start -= (least - size) / 2;
  size = least;
  start = std::clamp(start, 0, std::max(0, limit - size));
}

Rect grown(const Rect& r, int least) {
  Rect g = r;
  grow(g.x, g.w, least, kCanvasWidth);
  grow(g.y, g.h, least, kCanvasHeight);
  return g;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where two areas meet along one axis: the middle of the centres, kept within the stretch
// both areas cover, so neither gives up more than the other reaches.
int meeting(int aStart, int aSize, int aCentre, int bStart, int bSize, int bCentre) {
  const int low = std::max(aStart, bStart), high = std::min(aStart + aSize, bStart + bSize);
  return std::clamp((aCentre + bCentre) / 2, low, std::max(low, high));
}

// Cuts an area so it ends at `at` (its centre lies before it) or starts there.
void cut(int& start, int& size, int ownCentre, int at) {
  const int end = start + size;
  if (ownCentre < at) {
    size = std::min(end, at) - start;
  } else {
    const int s = std::max(start, at);
    size = end - s;
    start = s;
  }
}

bool picturesOverlap(const Rect& a, const Rect& b) {
  return overlap(a, b);
}

// Two areas that overlap where their pictures do not: each point of the overlap goes to the
// nearer centre, split across the axis on which they overlap less.
void split(HitArea& a, HitArea& b) {
  const Rect& ra = a.object->rect;
  const Rect& rb = b.object->rect;
  if (picturesOverlap(ra, rb)) return;  // the pictures overlap: draw order decides
  const int acx = ra.x + ra.w / 2, acy = ra.y + ra.h / 2;
  const int bcx = rb.x + rb.w / 2, bcy = rb.y + rb.h / 2;
  const int overlapW =
      std::min(a.area.x + a.area.w, b.area.x + b.area.w) - std::max(a.area.x, b.area.x);
  const int overlapH =
      std::min(a.area.y + a.area.h, b.area.y + b.area.h) - std::max(a.area.y, b.area.y);
  // Pictures apart along an axis can be split there; prefer the thinner overlap.
  const bool apartX = ra.x + ra.w <= rb.x || rb.x + rb.w <= ra.x;
  const bool apartY = ra.y + ra.h <= rb.y || rb.y + rb.h <= ra.y;
  if (apartX && (!apartY || overlapW <= overlapH)) {
    const int at = meeting(a.area.x, a.area.w, acx, b.area.x, b.area.w, bcx);
    cut(a.area.x, a.area.w, acx, at);
    cut(b.area.x, b.area.w, bcx, at);
  } else {
    const int at = meeting(a.area.y, a.area.h, acy, b.area.y, b.area.h, bcy);
    cut(a.area.y, a.area.h, acy, at);
    cut(b.area.y, b.area.h, bcy, at);
  }
}

}  // namespace

bool reachable(const Scene& scene, const SceneObject& o) {
  if (!o.visible() || !o.button || !o.button->interactable() || o.button->handler().empty())
    return false;
  return scene.touchTargetAt(o.rect.x + o.rect.w / 2, o.rect.y + o.rect.h / 2) == &o;
}

HitMap HitMap::of(const Scene& scene, int minSide) {
  HitMap map;
  for (const SceneObject* o : scene.visibleInDrawOrder()) {
    if (!takesTouches(*o)) continue;
    int index = -1;
    if (reachable(scene, *o)) {
      index = static_cast<int>(map.areas_.size());
      map.areas_.push_back({o, grown(o->rect, minSide)});
    }
    map.takers_.push_back({o, index});
  }
  for (std::size_t i = 0; i < map.areas_.size(); ++i)
    for (std::size_t j = i + 1; j < map.areas_.size(); ++j)
      if (overlap(map.areas_[i].area, map.areas_[j].area)) split(map.areas_[i], map.areas_[j]);
  return map;
}

std::optional<HitArea> HitMap::find(const SceneObject* object) const {
  for (const HitArea& a : areas_)
    if (a.object == object) return a;
  return std::nullopt;
}

const SceneObject* HitMap::targetAt(int x, int y) const {
  for (auto it = takers_.rbegin(); it != takers_.rend(); ++it) {
    if (it->area >= 0 && areas_[it->area].area.contains(x, y)) return it->object;
    if (!it->object->rect.contains(x, y)) continue;
    // A panel swallows the touch; a partly covered button still takes it on its own picture.
    return it->object->button && !it->object->button->handler().empty() ? it->object : nullptr;
  }
  return nullptr;
}

}  // namespace knobless
