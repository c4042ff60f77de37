// Input becomes taps on the scene (press and release on the same object, one per pointer),
// page visibility becomes pause and resume, and each answer carries only what changed.
#include "frontends/web/web_frontend.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "io/file_store.h"
#include "io/settings_loader.h"

namespace knobless {

using nlohmann::json;

namespace {

// Keys and the buttons they press, the first one a finger could tap winning.
struct KeyBinding {
  std::string_view key;
  std::string_view buttons[2];
};
constexpr KeyBinding kKeys[] = {
    {"ArrowLeft", {"boL", {}}},       {"ArrowRight", {"boR", {}}}, {"Backspace", {"boS", {}}},
    {"Escape", {"menu", "menuTOZI"}}, {"m", {"MUSICoffon", {}}},   {"M", {"MUSICoffon", {}}},
};

}  // namespace

WebFrontend::WebFrontend(WebStart start)
    : description_(SceneDescription::fromFile(start.assetsDir + "/scene.json")),
      settings_(loadGameSettings(start.assetsDir)),
      device_(out_, start.language, start.online),
      adsOn_(start.ads) {
  readSave(start);
  scene_ = description_.build();
  scene_->connect(&audio_, &animation_);
  audio_.setScene(scene_.get());
  view_ = std::make_unique<SceneView>(*scene_);
  session_ = std::make_unique<Session>(*scene_, prefs_, device_,
                                       adsOn_ ? static_cast<AdService&>(ads_) : noAds_, settings_);
  session_->afterHandler = [this] {
    ads_.deliverCallbacks();
    dirty_ = true;
  };
  animation_.setClock(&session_->scheduler());
  ads_.reset(&session_->scheduler());
  session_->launch();
}

WebFrontend::~WebFrontend() = default;

void WebFrontend::readSave(const WebStart& start) {
  prefs_.setNotices(&notices_);
  if (start.storageBlocked) {
    prefs_.setWritable(false);
    notices_.post({NoticeKind::SaveUnreadable,
                   StorageFault::BrowserRefused,
                   "the page's local storage cannot be read",
                   {}});
    return;
  }
  SaveChoice choice = chooseSave(start.savedPrefs, [&] { return start.lastGoodCopy; });
  prefs_.load(choice.contents.entries);
  storage_.keep(std::move(choice.contents.foreign));
  switch (choice.outcome) {
    case LoadOutcome::Loaded:
      cleanSave_ = start.savedPrefs;
      break;
    case LoadOutcome::Restored:
      damagedSave_ = choice.problem;
      notices_.post({NoticeKind::SaveRestored, StorageFault::Other, choice.problem, {}});
      prefs_.markChanged();  // stored again at once, from the copy
      break;
    case LoadOutcome::Damaged:
      damagedSave_ = choice.problem;
      notices_.post({NoticeKind::SaveDamaged, StorageFault::Other, choice.problem, {}});
      break;
    default:
      break;
  }
}

std::string WebFrontend::stored(bool ok, std::string_view why) {
  if (ok) {
    storeFailing_ = false;
  } else if (!storeFailing_) {
    storeFailing_ = true;
    const bool full = why == "QuotaExceededError";
    notices_.post({NoticeKind::SaveFailed,
                   full ? StorageFault::BrowserFull : StorageFault::BrowserRefused,
                   "local storage refused the save: " + std::string(why.substr(0, 80)),
                   {}});
  }
  return update();
}

std::string WebFrontend::layout() const {
  return view_->layout().dump();
}

void WebFrontend::guarded(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    out_.errors.push_back(std::string(what) + ": " + e.what());
    dirty_ = true;
  }
}

std::string WebFrontend::update() {
  json u;
  const Scheduler& clock = session_->scheduler();
  u["now"] = clock.now();
  u["lang"] = session_->director().LANtoJE;
  if (dirty_) {
    u["objects"] = view_->changes();
    dirty_ = false;
  }
  if (!out_.sounds.empty()) {
    json list = json::array();
    for (const SoundRequest& s : out_.sounds) list.push_back({s.channel, s.clip});
    u["sounds"] = std::move(list);
  }
  if (!out_.channels.empty()) {
    json list = json::array();
    for (const ChannelRequest& c : out_.channels)
      list.push_back({c.channel, channelOpName(c.op), c.playing, c.loop, c.volume});
    u["channels"] = std::move(list);
  }
  if (!out_.animations.empty()) {
    json list = json::array();
    for (const AnimationRequest& a : out_.animations)
      list.push_back({view_->indexOf(a.object), a.clip, a.startedAt});
    u["animations"] = std::move(list);
  }
  if (!out_.links.empty()) u["links"] = out_.links;
  if (out_.store) u["store"] = *out_.store;
  if (!out_.errors.empty()) u["errors"] = out_.errors;
  if (damagedSave_) {
    u["damagedSave"] = *damagedSave_;
    damagedSave_.reset();
  }
  if (cleanSave_) {
    u["lastGoodCopy"] = *cleanSave_;
    cleanSave_.reset();
  }
  if (notices_.takeChanged()) {
    const Notice* n = notices_.showing();
    const int language = session_->director().LANtoJE;
    u["notice"] = n ? json{{"kind", noticeName(n->kind)},
                           {"text", noticeText(*n, language)},
                           {"close", noticeCloseHint(language)}}
                    : json();
  }
  if (keyUsed_) u["keyUsed"] = true;
  keyUsed_ = false;
  if (const auto& ad = ads_.showing()) {
    u["ad"] = {
        {"kind", houseAdKindName(ad->kind)}, {"index", ad->index}, {"left", ads_.secondsLeft()}};
  } else {
    u["ad"] = nullptr;
  }
  u["next"] = clock.empty() ? json() : json(clock.pending().front().at - clock.now());
  out_.clear();
  return u.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::pair<int, int>> WebFrontend::canvasPoint(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x >= kCanvasWidth ||
      y >= kCanvasHeight)
    return std::nullopt;
  return std::pair{static_cast<int>(x), static_cast<int>(y)};
}

std::string WebFrontend::pointerDown(int pointer, double x, double y) {
  const SceneObject* target = nullptr;
  if (const auto p = canvasPoint(x, y); p && !ads_.showing() && !hidden_ && !notices_.showing())
    target = scene_->touchTargetAt(p->first, p->second);
  pressed_[pointer] = target;
  return update();
}

std::string WebFrontend::pointerUp(int pointer, double x, double y) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return update();
  const SceneObject* down = it->second;
  pressed_.erase(it);
  if (notices_.showing() && !hidden_) {
    notices_.dismiss();  // a tap anywhere closes the notice and reaches nothing under it
    return update();
  }
  const auto p = canvasPoint(x, y);
  if (!p || hidden_) return update();
  if (ads_.showing()) {
    ads_.tap(p->first, p->second);
    return update();
  }
  const SceneObject* target = scene_->touchTargetAt(p->first, p->second);
  if (target && target == down && target->button)
    guarded("a tap failed", [&] { session_->tap(*target); });
  return update();
}

std::string WebFrontend::pointerCancel(int pointer) {
  pressed_.erase(pointer);
  return update();
}

bool WebFrontend::pressButton(std::string_view objectName) {
  if (notices_.showing()) return false;
  const SceneObject* o = scene_->find(objectName);
  if (!o || !o->button) return false;
  const SceneObject* top =
      scene_->touchTargetAt(o->rect.x + o->rect.w / 2, o->rect.y + o->rect.h / 2);
  if (top != o) return false;  // hidden, switched off or under a panel
  bool tapped = false;
  guarded("a key failed", [&] { tapped = session_->tap(*o) == TapResult::Tapped; });
  return tapped;
}

std::string WebFrontend::key(std::string_view key) {
  if (hidden_) return update();
  if (notices_.showing()) {
    keyUsed_ = key == "Escape" || key == "Enter" || key == " ";
    if (keyUsed_) notices_.dismiss();
    return update();
  }
  if (ads_.showing()) {
    keyUsed_ = key == "Escape" && ads_.closeIfClosable();
    return update();
  }
  for (const KeyBinding& binding : kKeys) {
    if (binding.key != key) continue;
    for (std::string_view button : binding.buttons)
      if (!button.empty() && pressButton(button)) {
        keyUsed_ = true;
        break;
      }
    break;
  }
  return update();
}

std::string WebFrontend::advance(double elapsedMs) {
  if (hidden_ || !std::isfinite(elapsedMs) || elapsedMs <= 0) return update();
  fraction_ += elapsedMs;
  const double whole = std::floor(fraction_);
  fraction_ -= whole;
  guarded("a delayed call failed",
          [&] { session_->advance(static_cast<Millis>(std::min(whole, 1e12))); });
  return update();
}

std::string WebFrontend::setHidden(bool hidden) {
  if (hidden == hidden_) return update();
  hidden_ = hidden;
  pressed_.clear();
  fraction_ = 0;
  guarded(hidden ? "pausing failed" : "resuming failed", [&] { session_->pause(hidden); });
  return update();
}

}  // namespace knobless
