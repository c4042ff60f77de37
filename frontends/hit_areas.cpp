// Areas grow symmetrically to the minimum side, shifted back onto the canvas at its edges; two
// areas of pictures that do not overlap are split in the gap between the pictures, at the point
// nearest the middle of their centres, so neither ever loses part of its own picture.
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

// The gap between two pictures along one axis (negative: they overlap there), and where the
// split falls: the middle of the centres, moved into the gap.
struct Gap {
  int width = -1;
  int at = 0;
};
Gap gapBetween(int aStart, int aSize, int bStart, int bSize) {
  const bool aFirst = aStart + aSize / 2 <= bStart + bSize / 2;
  const int lowEnd = aFirst ? aStart + aSize : bStart + bSize;
  const int highStart = aFirst ? bStart : aStart;
  const int middle = (2 * aStart + aSize + 2 * bStart + bSize) / 4;
  return {highStart - lowEnd, std::clamp(middle, lowEnd, std::max(lowEnd, highStart))};
}

// Cuts an area so it ends before `at` (the object lies below it) or starts there.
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

void split(HitArea& a, HitArea& b) {
  const Rect& ra = a.object->rect;
  const Rect& rb = b.object->rect;
  const Gap gx = gapBetween(ra.x, ra.w, rb.x, rb.w);
  const Gap gy = gapBetween(ra.y, ra.h, rb.y, rb.h);
  if (gx.width < 0 && gy.width < 0) return;  // the pictures overlap: draw order decides
  if (gx.width >= gy.width) {
    cut(a.area.x, a.area.w, ra.x + ra.w / 2, gx.at);
    cut(b.area.x, b.area.w, rb.x + rb.w / 2, gx.at);
  } else {
    cut(a.area.y, a.area.h, ra.y + ra.h / 2, gy.at);
    cut(b.area.y, b.area.h, rb.y + rb.h / 2, gy.at);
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

const HitArea* HitMap::find(const SceneObject* object) const {
  for (const HitArea& a : areas_)
    if (a.object == object) return &a;
  return nullptr;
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
