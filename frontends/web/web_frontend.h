// The browser front end's loop step, apart from the browser: pointers, keys, elapsed time and
// page visibility in; one JSON update out (what to draw, play, store and open, and when to wake).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"
#include "engine/house_ads.h"
#include "engine/notices.h"
#include "frontends/accessible_names.h"
#include "frontends/input_rules.h"
#include "frontends/web/scene_view.h"
#include "frontends/web/web_services.h"
#include "io/scene_loader.h"

namespace knobless {

// The game's data files, read once: a window taking the game over launches again from them.
struct WebAssets {
  static std::shared_ptr<WebAssets> load(const std::string& assetsDir);
  SceneDescription scene;
  AccessibleNames names;
  GameSettings settings;
};

struct WebStart {
  std::string assetsDir;        // read when no assets are given
  std::string language = "en";  // the browser's language tag
  bool online = true;
  std::optional<std::string> savedPrefs;    // the page's stored save, when it has one
  std::optional<std::string> lastGoodCopy;  // the copy of the last save that loaded cleanly
  bool storageBlocked = false;              // the page may not read its local storage
  bool ads = true;
};

class WebFrontend {
 public:
  // Reads the assets and the save and launches the game; throws std::runtime_error naming
  // what could not be read.
  explicit WebFrontend(const WebStart& start);
  // The same from data files already read.
  WebFrontend(std::shared_ptr<WebAssets> assets, const WebStart& start);
  ~WebFrontend();
  WebFrontend(const WebFrontend&) = delete;
  WebFrontend& operator=(const WebFrontend&) = delete;

  // The scene's fixed layout and channels, for the page to build its stage once.
  std::string layout() const;
  // What changed since the last answer (everything, the first time).
  std::string update();

  // Canvas coordinates (720 x 1280), by the shared input rules: a tap is one finger's press and
  // release on the same object.
  std::string pointerDown(int pointer, double x, double y);
  std::string pointerMove(int pointer, double x, double y);
  std::string pointerUp(int pointer, double x, double y);
  std::string pointerCancel(int pointer);
  // A KeyboardEvent key: the arrows turn, Backspace goes back, Escape opens or closes the menu,
  // M switches the music, H shows the hotspots. Each presses its button only where a finger
  // could tap it.
  std::string key(std::string_view key);
  // The keyboard or a screen reader taps the object of this layout index (a button of the
  // page's accessible layer).
  std::string activate(int index);
  // Real milliseconds since the last step (fractions are kept, so the clock follows the page).
  std::string advance(double elapsedMs);
  std::string setHidden(bool hidden);
  // What became of the latest save the page was handed: stored, or refused for `why` (a
  // DOMException name). The player is told once when saving starts failing.
  std::string stored(bool ok, std::string_view why);
  // What became of the save the page was asked to keep aside (the update's damagedSave): kept
  // under a name of its own, or refused for `why`. Only now is the player told, and the save
  // written: one that could not be kept aside is never written over, and this session is not
  // saved.
  std::string keptAside(bool ok, std::string_view why);
  void setOnline(bool online) { device_.setOnline(online); }
  // The least side of a hit area in canvas points, for the size the page draws the canvas at.
  std::string setMinHitSide(int side);
  // The code panel's text field as the player types; a code that came with a link.
  std::string codeText(std::string_view text);
  std::string offerCode(std::string_view text);

  Session& session() { return *session_; }
  Scene& scene() { return *scene_; }
  const HouseAds& ads() const { return ads_; }
  const NoticeBoard& notices() const { return notices_; }

 private:
  // The scene, the session and the input rules, from the data files, on the store as it stands.
  void start();
  // After a move code replaced the store: a new launch on it; the page's music stops with the
  // old scene's channels.
  void relaunchIfMoved();
  void describeCodeField(nlohmann::json& u);
  void guarded(const char* what, const std::function<void()>& step);
  void readSave(const WebStart& start);
  // The tappable objects' hit areas and names, the focus, the hotspot aid and the lines to
  // read out, each only when it changed.
  nlohmann::json adLook(int language) const;
  void describeInput(nlohmann::json& u);

  WebOutbox out_;
  std::shared_ptr<WebAssets> assets_;
  WebAudio audio_{out_, nullptr};
  WebAnimation animation_{out_};
  WebDevice device_;
  WebStorage storage_{out_};
  PreferenceStore prefs_{&storage_};
  NoticeBoard notices_;
  HouseAds ads_;
  NullAdService noAds_;
  bool adsOn_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<SceneView> view_;
  std::unique_ptr<InputRules> input_;
  nlohmann::json hitsSent_;
  bool aidSent_ = false;
  std::uint64_t ripplesSent_ = 0;
  std::map<const SceneObject*, std::string> announcedText_;

  // The save the page must keep aside before anything is stored, and why.
  enum class Aside { None, Restored, Damaged, SetAside };
  Aside aside_ = Aside::None;
  std::string asideProblem_;
  std::optional<std::string> damagedSave_;
  std::optional<std::string> cleanSave_;  // to keep as the last good copy
  bool storeFailing_ = false;
  double fraction_ = 0;
  bool hidden_ = false;
  bool dirty_ = true;
  bool keyUsed_ = false;
  nlohmann::json codeFieldSent_;
  bool codeOffered_ = false;
};

}  // namespace knobless
