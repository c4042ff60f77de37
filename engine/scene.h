// The retained scene model every front end draws: objects with a parent, a rectangle on the
// 720 x 1280 canvas, a draw order and a shown flag, carrying images, buttons, labels and animators.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/asset_handle.h"
#include "engine/audio.h"

namespace knobless {

inline constexpr int kCanvasWidth = 720;
inline constexpr int kCanvasHeight = 1280;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};
inline constexpr Colour kWhite{255, 255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0, 255};
// A colour as text, the one encoding every reader and writer uses: "#rrggbbaa" out, and in
// "#rrggbb" (opaque) or "#rrggbbaa", upper or lower case; nullopt for anything else.
std::string hexOf(Colour c);
std::optional<Colour> colourFromHex(std::string_view text);

class SceneObject;

struct Image {
  Picture picture;
  Colour colour = kWhite;
  Colour sceneColour = kWhite;  // the colour the scene file gave (or the default)
  bool colourGiven = false;     // the scene file gave a colour

  // A picture-less image is painted as a colour only when the scene asked for one or the game
  // has since changed it (the box lock's cells); bare hotspots stay invisible.
  bool paintsColour() const {
    return !picture.valid() && (colourGiven || !(colour == sceneColour));
  }
};

// How the scene file asks a label to be drawn.
struct LabelStyle {
  int size = 36;                 // the largest size in canvas pixels
  std::optional<Colour> colour;  // none: the front end's ink that is legible anywhere
};

// Told of each read and each change of an object's shown flag, picture, colour or text or a
// button's interactable flag: a checker that leaves some of these out of the states it compares
// learns so whether the game ever depends on one it left out. Nothing listens in play.
class SceneWatch {
 public:
  enum class Facet : std::uint8_t { Shown, Interactable, Artwork, Colour, Text };
  virtual ~SceneWatch() = default;
  virtual void read(const SceneObject& object, Facet facet) = 0;
  virtual void written(const SceneObject& object, Facet facet) = 0;
};

class Button {
 public:
  explicit Button(SceneObject& owner) : owner_(&owner) {}
  void setInteractable(bool on);
  bool interactable() const;
  const std::string& handler() const { return handler_; }
  void setHandler(std::string h) { handler_ = std::move(h); }
  SceneObject& owner() const { return *owner_; }

 private:
  SceneObject* owner_;
  bool interactable_ = true;
  std::string handler_;
};

class Label {
 public:
  explicit Label(SceneObject& owner) : owner_(&owner) {}
  void setText(std::string_view t);
  const std::string& text() const;
  SceneObject& owner() const { return *owner_; }
  LabelStyle style;

 private:
  SceneObject* owner_;
  std::string text_;
};

class AnimationSink;

// Plays named clips on its object; what a clip does is the front end's business.
class Animator {
 public:
  explicit Animator(SceneObject& owner) : owner_(&owner) {}
  void play(std::string_view clip);
  const std::string& lastClip() const { return lastClip_; }
  SceneObject& owner() const { return *owner_; }
  std::vector<std::string> clips;
  AnimationSink* sink = nullptr;

 private:
  SceneObject* owner_;
  std::string lastClip_;
};

class AnimationSink {
 public:
  virtual ~AnimationSink() = default;
  virtual void animationStarted(const SceneObject& object, std::string_view clip) = 0;
};

enum class AdCarrier { None, RewardedVideo, InterstitialVideo, InterstitialAd };

class SceneObject {
 public:
  explicit SceneObject(std::string name) : name_(std::move(name)) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }

  void show() { setShown(true); }
  void hide() { setShown(false); }
  void setShown(bool on) {
    shown_ = on;
    if (watch) watch->written(*this, SceneWatch::Facet::Shown);
  }
  bool shown() const {
    if (watch) watch->read(*this, SceneWatch::Facet::Shown);
    return shown_;
  }
  // Drawn and tappable: this object and every parent shown.
  bool visible() const;

  // The image element; setting a picture on an object without one is a scene fault.
  void setPicture(Picture p);
  Picture picture() const;
  void setColour(Colour c);
  Colour colour() const;

  SceneObject* parent = nullptr;
  Rect rect;
  int drawOrder = 0;
  bool blocksInput = false;  // swallows touches that reach it, like a full-screen panel
  AdCarrier adCarrier = AdCarrier::None;
  std::optional<Image> image;
  std::optional<Button> button;
  std::optional<Label> label;
  std::optional<Animator> animator;
  std::string labelField;  // controller field name of the label, when it is not x + name
  SceneWatch* watch = nullptr;

 private:
  std::string name_;
  bool shown_ = true;
};

inline void Button::setInteractable(bool on) {
  interactable_ = on;
  if (owner_->watch) owner_->watch->written(*owner_, SceneWatch::Facet::Interactable);
}
inline bool Button::interactable() const {
  if (owner_->watch) owner_->watch->read(*owner_, SceneWatch::Facet::Interactable);
  return interactable_;
}
inline void Label::setText(std::string_view t) {
  text_ = t;
  if (owner_->watch) owner_->watch->written(*owner_, SceneWatch::Facet::Text);
}
inline const std::string& Label::text() const {
  if (owner_->watch) owner_->watch->read(*owner_, SceneWatch::Facet::Text);
  return text_;
}

class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& add(std::string name);
  SceneObject* find(std::string_view name) const;
  // The object carrying a component field: x + object name for buttons and labels, or a
  // label's own field name (titemYES, n1).
  SceneObject* findByComponentField(std::string_view field) const;
  SceneObject* findAdCarrier(AdCarrier kind) const;
  const std::deque<SceneObject>& objects() const { return objects_; }
  std::deque<SceneObject>& objects() { return objects_; }

  Picture internPicture(std::string_view name);
  Picture findPicture(std::string_view name) const;
  SoundClip internSound(std::string_view name);
  SoundClip findSound(std::string_view name) const;
  std::size_t pictureCount() const { return pictures_.size(); }

  // Visible objects, lowest draw order first (ties keep file order).
  std::vector<const SceneObject*> visibleInDrawOrder() const;
  // Topmost visible object at a canvas point that takes touches (a button or an input blocker).
  const SceneObject* touchTargetAt(int x, int y) const;

  std::vector<SoundChannel>& channels() { return channels_; }
  const std::vector<SoundChannel>& channels() const { return channels_; }
  // Who hears the channels and sees the animations: the front end.
  void connect(AudioSink* audio, AnimationSink* animation);

 private:
  std::deque<SceneObject> objects_;  // a deque keeps addresses stable as objects are added
  std::unordered_map<std::string_view, SceneObject*> byName_;
  std::unordered_map<std::string, std::unique_ptr<std::string>> pictures_;
  std::unordered_map<std::string, std::unique_ptr<std::string>> sounds_;
  std::vector<SoundChannel> channels_;
};

}  // namespace knobless
