// Where a finger taps: every tappable object a finger can reach gets a hit area of at least a
// fingertip, grown around its picture, and where two would overlap the nearer centre wins.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene.h"

namespace knobless {

// 44 CSS px on a 360 x 640 phone, where the canvas is drawn at half size.
inline constexpr int kMinHitSide = 88;

struct HitArea {
  const SceneObject* object = nullptr;
  Rect area;  // canvas points; contains the object's own rectangle
};

// Whether a finger could tap the object now: shown with its parents, an interactable button
// bound to a handler, and topmost at its centre (no panel or other button over it).
bool reachable(const Scene& scene, const SceneObject& object);

class HitMap {
 public:
  static HitMap of(const Scene& scene, int minSide = kMinHitSide);

  // The reachable objects' areas in draw order. Two areas overlap only where the pictures
  // themselves overlap; there the one drawn on top takes the point.
  const std::vector<HitArea>& areas() const { return areas_; }
  // The object's area, or nullopt when a finger cannot reach it.
  std::optional<HitArea> find(const SceneObject* object) const;
  // What a finger at a canvas point taps: the topmost area there, or a button whose picture
  // is there although its centre is covered; null on nothing or on a panel that swallows it.
  const SceneObject* targetAt(int x, int y) const;

 private:
  struct Taker {
    const SceneObject* object;
    int area;  // index in areas_, or -1 for a panel or a button a finger cannot reach
  };
  std::vector<HitArea> areas_;
  std::vector<Taker> takers_;  // everything that takes touches, in draw order
};

}  // namespace knobless
