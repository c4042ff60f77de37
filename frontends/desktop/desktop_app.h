// The desktop front end as a loop step that returns: init, advance(elapsed ms), event, draw,
// quit. It never reads a clock; main() (or a test, or a script) says how much time passed.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/session.h"
#include "engine/house_ads.h"
#include "frontends/desktop/asset_folders.h"
#include "frontends/desktop/desktop_device.h"
#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/input_overlay.h"
#include "frontends/desktop/mixer_audio.h"
#include "frontends/desktop/narrator.h"
#include "frontends/desktop/scene_renderer.h"
#include "frontends/desktop/sdl_handles.h"
#include "frontends/desktop/speech.h"
#include "frontends/input_rules.h"
#include "io/clip_player.h"
#include "io/file_store.h"
#include "io/scene_loader.h"

namespace knobless {

// The longest a frame is held for its pictures before it is drawn, waiting for them.
inline constexpr Millis kPictureHold = 100;
// A screen drawn this long ago with nothing running is at rest: the window's pixels keep it and
// its pictures are let go.
inline constexpr Millis kRestAfter = 1000;

class DesktopApp {
 public:
  // Reads the assets and the save, opens the window and launches the game; throws
  // std::runtime_error saying what could not be done.
  DesktopApp(DesktopOptions options, AssetFolders assets, DesktopDevice::Launcher launcher = {});
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Moves the game's clock on (not while minimised), running the delayed calls that fall due;
  // answers their names.
  std::vector<std::string> advance(Millis elapsed);
  void event(const SDL_Event& e);
  // Handles every queued SDL event.
  void pumpEvents();
  // Draws and presents a frame when something changed or an animation runs; answers whether
  // it drew.
  bool drawIfNeeded();
  // Milliseconds until the next thing the loop must do (0: at once), nullopt: only input.
  std::optional<Millis> nextWakeIn() const;
  bool running() const { return running_; }
  // Something outside the scene changed: the next drawIfNeeded() draws the whole frame.
  void invalidate() { dirty_ = wholeNext_ = true; }
  void quit() { running_ = false; }

  // A freshly drawn frame (ARGB8888); also counts as a drawn frame.
  SurfaceHandle captureFrame();
  bool saveFrame(const std::string& pngPath);
  // The window point (screen points) where a canvas point is drawn.
  SDL_FPoint windowPointOf(double canvasX, double canvasY) const;
  Uint32 windowId() const { return SDL_GetWindowID(window_.get()); }

  void relaunch();  // a normal shutdown and a new launch on the same save
  // After a move code replaced the store: a new launch on it (run after every event).
  void relaunchIfMoved();
  void setMinimised(bool minimised);
  // Taps a scene button the way a shortcut key does: only when a finger could tap it there.
  bool pressButton(const std::string& objectName);
  // The object the latest finger or click tapped (null when it tapped nothing).
  const SceneObject* lastTapped() const { return lastTapped_; }
  InputRules& input() { return *input_; }

  Session& session() { return *session_; }
  Scene& scene() { return *scene_; }
  const SceneRenderer& renderer() const { return *renderer_; }
  const HouseAds* houseAds() const { return houseAds_.get(); }
  // The save's notices: the oldest is drawn over the game and a tap anywhere closes it.
  const NoticeBoard& notices() const { return notices_; }
  PreferenceStore& prefs() { return prefs_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  const MixerAudio& audio() const { return *audio_; }

 private:
  // `readSave` off: on the store as it stands, once a move code has replaced it.
  void launch(bool readSave = true);
  // Keys and text for the code panel's field while it is up; true when the key was its.
  bool codeFieldKey(const SDL_KeyboardEvent& k);
  void typeIntoCodeField(const std::string& text);
  void makeRenderer();
  void prefetch();
  void render();
  void present();
  void afterFirstFrame();
  void restIfStill();  // what the first frame does not wait for: the icon, sound
  bool holdingForPictures();
  void pointer(Uint32 type, std::int64_t pointer, double windowX, double windowY);
  void key(const SDL_KeyboardEvent& k);
  // The canvas point (fractions kept; off the canvas too) of a window point.
  SDL_FPoint canvasOf(double windowX, double windowY) const;
  void guarded(const char* what, const std::function<void()>& step);
  // After the first frame: connects the voice when asked to (or a screen reader runs), and
  // says once on screen when it cannot; then says what changed.
  void speak();
  AdService& ads();

  DesktopOptions options_;
  AssetFolders assets_;
  WindowHandle window_;
  RendererHandle sdlRenderer_;
  SceneDescription description_;
  GameSettings settings_;
  FileStorage storage_;
  PreferenceStore prefs_{&storage_};
  NoticeBoard notices_;
  ClipLibrary clipLibrary_;
  ClipPlayer clips_{clipLibrary_};
  std::unique_ptr<MixerAudio> audio_;
  DesktopDevice device_;
  std::unique_ptr<HouseAds> houseAds_;
  NullAdService noAds_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Session> session_;

  std::unique_ptr<InputRules> input_;
  RippleRing ripple_;
  const SceneObject* lastTapped_ = nullptr;
  bool running_ = true;
  bool minimised_ = false;
  bool dirty_ = true;
  bool wholeNext_ = true;  // the window's pixels may be lost: the next frame is drawn whole
  bool keepsPixels_ = false;
  bool firstFrameDone_ = false;
  std::optional<Millis> restsAt_;  // when the pictures of the screen drawn last are let go  // the
                                   // renderer draws into the window's own surface
  bool animatedLastFrame_ = false;
  int adSecondsDrawn_ = -1;
  std::uint64_t framesDrawn_ = 0;
  Millis wallClock_ = 0;  // the time advance() was told of, minimised or not
  std::optional<Millis> holdingSince_;
  bool sceneChanged_ = false;
  bool speechAsked_ = false;
  std::unique_ptr<Speaker> speaker_;
  std::optional<AccessibleNames> names_;
  std::unique_ptr<Narrator> narrator_;  // a handler ran since the pictures were last asked for
};

}  // namespace knobless
