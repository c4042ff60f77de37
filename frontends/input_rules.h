// The rules a player's input follows on every screen: a tap is one finger's press and release
// on the same object, keys press the buttons a finger could press, the house card takes every
// touch while it shows, Tab and Enter play by focus, a long press or H shows the hotspots, and a
// tap that answered nothing (or landed on a dimmed button) leaves a ripple where it landed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "engine/house_ads.h"
#include "engine/notices.h"
#include "frontends/hit_areas.h"
#include "frontends/tap_answer.h"

namespace knobless {

// A finger that moves further than this (canvas points) between press and release is no tap.
inline constexpr int kTapSlop = 24;
inline constexpr Millis kLongPress = 600;
inline constexpr Millis kHotspotAid = 1500;
// The most setMinHitSide takes: a fingertip on a canvas drawn at a fifth of its size.
inline constexpr int kMaxMinHitSide = 220;

class InputRules {
 public:
  // `ads` is the front end's house card, or null when it shows none.
  InputRules(Session& session, HouseAds* ads) : session_(session), ads_(ads) {}
  // The save's notices: while one shows it takes every touch, and a tap anywhere (or Escape,
  // Enter, Space) closes it without reaching what lies under it.
  void setNotices(NoticeBoard* notices) { notices_ = notices; }

  // Canvas points (720 x 1280); a pointer is a finger or the mouse. Only the first finger down
  // taps: a second finger cancels the touch (a pinch taps nothing), and so does moving away.
  void pointerDown(std::int64_t pointer, double x, double y);
  void pointerMove(std::int64_t pointer, double x, double y);
  // Answers the object tapped, or null.
  const SceneObject* pointerUp(std::int64_t pointer, double x, double y);
  void pointerCancel(std::int64_t pointer);
  // Every finger forgotten: the window went away.
  void releaseAll();

  // Taps a scene button the way a shortcut key does: only when a finger could tap it there.
  bool pressButton(std::string_view objectName);
  // Taps a reachable object for the keyboard or a screen reader, and keeps the focus on it.
  bool activate(const SceneObject& object);
  // A key by its web name ("ArrowLeft", "Escape", "m", "Tab", "Enter", " ", "h"); answers
  // whether it did something. Shift+Tab moves the focus back.
  bool key(std::string_view key, bool shift = false);

  // The object keyboard play would tap: the focused one while it can be tapped, else none.
  // After a view change (the set of tappable objects changed) it is the view's first one.
  const SceneObject* focused();
  // Whether the focus frame is drawn: the keyboard moved the focus since the last touch.
  bool focusVisible() const { return focusVisible_; }

  // The hotspot aid: every hit area outlined after a long press or a press of H.
  bool aidShowing() const;
  // Milliseconds until the aid appears or goes, or nullopt when it will not change.
  std::optional<Millis> nextChangeIn() const;

  // The latest quiet tap's ripple while it is drawn (kRippleMs from its tap), else none.
  std::optional<Ripple> ripple() const;
  // How many ripples there have been, so that a front end sends each one once.
  std::uint64_t ripples() const { return ripples_; }
  // The game's clock, which times the aid and the ripple.
  Millis now() const { return session_.scheduler().now(); }

  HitMap hitMap() const { return HitMap::of(session_.scene(), minHitSide_); }
  // The least side of a hit area in canvas points: more than kMinHitSide where the canvas is
  // drawn smaller than half size, so that a fingertip stays 44 CSS px wide on a narrow phone.
  void setMinHitSide(int side) { minHitSide_ = std::clamp(side, kMinHitSide, kMaxMinHitSide); }

 private:
  struct Press {
    std::int64_t pointer;
    double x, y;
    Millis at;
    const SceneObject* target;  // under the finger when it went down
    bool cancelled = false;
  };
  bool adShowing() const { return ads_ && ads_->showing(); }
  bool noticeShowing() const { return notices_ && notices_->showing(); }
  // Taps the object for a finger (or a key) at a canvas point.
  bool tap(const SceneObject& object, int x, int y);
  void rippleAt(const SceneObject& object, int x, int y);
  // A key's tap lands at the middle of the object's hit area.
  bool tapAtCentre(const SceneObject& object);
  void followView();
  bool moveFocus(bool back);

  Session& session_;
  HouseAds* ads_;
  NoticeBoard* notices_ = nullptr;
  std::set<std::int64_t> down_;  // every pointer now down
  std::optional<Press> press_;
  std::optional<Millis> aidUntil_;
  const SceneObject* focus_ = nullptr;
  std::vector<const SceneObject*> view_;  // the tappable objects when the focus last followed
  bool focusVisible_ = false;
  std::optional<Ripple> ripple_;
  std::uint64_t ripples_ = 0;
  int minHitSide_ = kMinHitSide;
};

}  // namespace knobless
