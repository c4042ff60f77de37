// Key bindings are a table of key names and the buttons they try in turn, the first one a
// finger could tap winning; the focus follows the scene's draw order.
#include "frontends/input_rules.h"

#include <algorithm>
#include <cmath>

namespace knobless {

namespace {

// A binding offers up to two buttons, tried left to right by key(); an empty slot is skipped.
struct KeyBinding {
  std::string_view key;
  std::string_view buttons[2];
};
constexpr KeyBinding kKeys[] = {
    {"ArrowLeft", {"boL", {}}},       {"ArrowRight", {"boR", {}}}, {"Backspace", {"boS", {}}},
    {"Escape", {"menu", "menuTOZI"}}, {"m", {"MUSICoffon", {}}},   {"M", {"MUSICoffon", {}}},
};

std::vector<const SceneObject*> tappable(const HitMap& map) {
  std::vector<const SceneObject*> out;
  for (const HitArea& a : map.areas()) out.push_back(a.object);
  return out;
}

// A canvas coordinate as a whole point; anything not a number lands off the canvas.
int canvasInt(double v) {
  // The range is checked before the cast because converting a double that does not fit an int is
  // undefined. Floor sends -0.5 to -1, off the canvas, where plain truncation would give 0.
  if (!std::isfinite(v) || v < -1e6 || v > 1e6) return -1;
  return static_cast<int>(std::floor(v));
}

bool movedAway(double x0, double y0, double x, double y) {
  // Written as a negated <= so that a NaN distance counts as moved; exactly 24 points is still a
  // tap.
  return !(std::hypot(x - x0, y - y0) <= kTapSlop);
}

}  // namespace

void InputRules::pointerDown(std::int64_t pointer, double x, double y) {
  down_.insert(pointer);
  // A second finger cancels the press but leaves it in place, and no new press starts until a
  // finger comes down with no other held.
  if (down_.size() > 1) {
    if (press_) press_->cancelled = true;
    return;
  }
  focusVisible_ = false;
  const SceneObject* target =
      adShowing() || noticeShowing() ? nullptr : hitMap().targetAt(canvasInt(x), canvasInt(y));
  press_ = Press{pointer, x, y, now(), target};
}

void InputRules::pointerMove(std::int64_t pointer, double x, double y) {
  if (!press_ || press_->pointer != pointer) return;
  if (movedAway(press_->x, press_->y, x, y)) press_->cancelled = true;
}

const SceneObject* InputRules::pointerUp(std::int64_t pointer, double x, double y) {
  down_.erase(pointer);
  if (!press_ || press_->pointer != pointer) return nullptr;
  // Copied out and cleared first, so every return below leaves no press behind.
  const Press p = *press_;
  press_.reset();
  if (p.cancelled || movedAway(p.x, p.y, x, y)) return nullptr;
  // Checked before the long press, so a notice closes however long the finger was held.
  if (noticeShowing()) {
    notices_->dismiss();
    return nullptr;
  }
  // Timed from the press, not the release: down at 1000 and up at 1700, the aid ends at 3100, the
  // same end aidShowing() uses while the finger is held.
  if (now() - p.at >= kLongPress) {
    aidUntil_ = p.at + kLongPress + kHotspotAid;
    return nullptr;
  }
  const int cx = canvasInt(x), cy = canvasInt(y);
  if (cx < 0 || cy < 0 || cx >= kCanvasWidth || cy >= kCanvasHeight) return nullptr;
  if (adShowing()) {
    ads_->tap(cx, cy);
    return nullptr;
  }
  const SceneObject* target = hitMap().targetAt(cx, cy);
  // Only when neither end of the touch hit a target; press and release must then find the same
  // dimmed button.
  if (!target && !p.target) {
    // A dimmed button answers too: a ripple, and the game's word for it while it is dimmed.
    const int dx = canvasInt(p.x), dy = canvasInt(p.y);
    const SceneObject* dimmed = dimmedButtonAt(session_.scene(), cx, cy);
    if (dimmed && dimmed == dimmedButtonAt(session_.scene(), dx, dy)) {
      session_.director().answerQuietTap(*dimmed);
      rippleAt(*dimmed, cx, cy);
    }
    return nullptr;
  }
  // The scene may have changed during the press, so the target found now has to match the one
  // noted at the start.
  if (!target || target != p.target) return nullptr;
  return tap(*target, cx, cy) ? target : nullptr;
}

void InputRules::pointerCancel(std::int64_t pointer) {
  down_.erase(pointer);
  if (press_ && press_->pointer == pointer) press_.reset();
}

void InputRules::releaseAll() {
  down_.clear();
  press_.reset();
}

bool InputRules::tap(const SceneObject& object, int x, int y) {
  // What shows outside the scene answers a tap too: the house card, a notice.
  const auto outside = [this]() -> std::size_t {
    // Distinct bits, so one replacing the other still changes the sum: card alone 1, notice alone
    // 2, both 3.
    return (adShowing() ? 1u : 0u) + (noticeShowing() ? 2u : 0u);
  };
  const TapAnswer answer = tapAnswering(session_, object, outside);
  if (answer.quiet) rippleAt(object, x, y);
  // The tap may have changed what is tappable, so the focus is brought up to date at once.
  followView();
  return answer.result == TapResult::Tapped;
}

void InputRules::rippleAt(const SceneObject& object, int x, int y) {
  ripple_ = Ripple{x, y, now(), &object};
  ++ripples_;
}

bool InputRules::tapAtCentre(const SceneObject& object) {
  const auto area = hitMap().find(&object);
  const Rect r = area ? area->area : object.rect;
  return tap(object, r.x + r.w / 2, r.y + r.h / 2);
}

std::optional<Ripple> InputRules::ripple() const {
  if (ripple_ && now() - ripple_->at < kRippleMs) return ripple_;
  return std::nullopt;
}

bool InputRules::pressButton(std::string_view objectName) {
  if (adShowing() || noticeShowing()) return false;
  const SceneObject* o = session_.scene().find(objectName);
  if (!o || !reachable(session_.scene(), *o)) return false;  // hidden, off or under a panel
  return tapAtCentre(*o);
}

bool InputRules::activate(const SceneObject& object) {
  if (adShowing() || noticeShowing() || !reachable(session_.scene(), object)) return false;
  // Set before the tap, since followView() inside it may move the focus to a new view's first
  // object.
  focus_ = &object;
  return tapAtCentre(object);
}

void InputRules::followView() {
  std::vector<const SceneObject*> now = tappable(hitMap());
  // An unchanged list keeps the focus where it is; a difference in objects or their order sends it
  // to the first.
  if (now == view_) return;
  view_ = std::move(now);
  focus_ = view_.empty() ? nullptr : view_.front();
}

const SceneObject* InputRules::focused() {
  followView();
  for (const SceneObject* o : view_)
    if (o == focus_) return o;
  return nullptr;
}

bool InputRules::moveFocus(bool back) {
  followView();
  if (view_.empty()) return false;
  // An unseen focus still in the view is only shown, not moved; after that the ends wrap round, so
  // back from the first gives the last.
  auto at = std::find(view_.begin(), view_.end(), focus_);
  if (at == view_.end() || !focusVisible_) {
    // The first press of Tab shows where the focus already is.
    if (at == view_.end()) focus_ = back ? view_.back() : view_.front();
  } else if (back) {
    focus_ = at == view_.begin() ? view_.back() : *(at - 1);
  } else {
    focus_ = at + 1 == view_.end() ? view_.front() : *(at + 1);
  }
  focusVisible_ = true;
  return true;
}

bool InputRules::key(std::string_view key, bool shift) {
  if (noticeShowing()) {
    const bool closes = key == "Escape" || key == "Enter" || key == " ";
    if (closes) notices_->dismiss();
    return closes;
  }
  // While the card shows, Escape is the only key with an effect; the others answer false.
  if (adShowing()) return key == "Escape" && ads_->closeIfClosable();
  if (key == "Tab") return moveFocus(shift);
  if (key == "Enter" || key == " ") {
    // Unseen focus is shown first, so Enter never taps something the player cannot see.
    const SceneObject* o = focused();
    if (!focusVisible_) return moveFocus(false);
    return o && activate(*o);
  }
  if (key == "h" || key == "H") {
    aidUntil_ = now() + kHotspotAid;
    return true;
  }
  for (const KeyBinding& binding : kKeys) {
    if (binding.key != key) continue;
    for (std::string_view button : binding.buttons)
      if (!button.empty() && pressButton(button)) return true;
    return false;
  }
  return false;
}

bool InputRules::aidShowing() const {
  const Millis t = now();
  if (aidUntil_ && t < *aidUntil_) return true;
  return press_ && !press_->cancelled && t >= press_->at + kLongPress &&
         t < press_->at + kLongPress + kHotspotAid;
}

std::optional<Millis> InputRules::nextChangeIn() const {
  const Millis t = now();
  std::optional<Millis> next;
  auto sooner = [&](Millis at) {
    // Moments already past are skipped. With a press at 1000 and the clock at 1200, its two
    // moments lie 400 and 1900 ahead, and 400 is kept.
    if (at > t && (!next || at - t < *next)) next = at - t;
  };
  if (aidUntil_) sooner(*aidUntil_);
  if (press_ && !press_->cancelled) {
    sooner(press_->at + kLongPress);
    sooner(press_->at + kLongPress + kHotspotAid);
  }
  if (ripple_) sooner(ripple_->at + kRippleMs);
  return next;
}

}  // namespace knobless
