// Commands of the harness. Bad input gets {"ok":false,"error":...} naming what was wrong and
// changes nothing; a fault inside the game is reported the same way rather than crashing.
#include "frontends/headless/harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/field_table.h"
#include "core/handler_registry.h"
#include "core/session.h"
#include "frontends/command_line.h"
#include "frontends/headless/recording_services.h"
#include "io/file_store.h"
#include "io/scene_loader.h"
#include "io/settings_loader.h"

namespace knobless {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

std::string colourText(Colour c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buf;
}

ordered_json eventJson(const PlatformEvent& e) {
  ordered_json j;
  j["t"] = static_cast<double>(e.at) / 1000.0;
  switch (e.kind) {
    case EventKind::Sound:
      j["kind"] = "sound";
      j["channel"] = e.channel;
      j["clip"] = e.clip;
      break;
    case EventKind::Channel:
      j["kind"] = "channel";
      j["channel"] = e.channel;
      j["op"] = e.op;
      if (e.op == "volume" || e.op == "loop") j["value"] = e.value;
      break;
    case EventKind::Animation:
      j["kind"] = "animation";
      j["object"] = e.object;
      j["clip"] = e.clip;
      break;
    case EventKind::Ad:
      j["kind"] = "ad";
      j["ad"] = e.ad;
      if (e.index >= 0) j["index"] = e.index;
      break;
    case EventKind::Link:
      j["kind"] = "link";
      j["url"] = e.url;
      break;
  }
  return j;
}

bool validLanguageCode(const std::string& code) {
  return languageCode(code).has_value();
}

}  // namespace

struct Harness::State {
  HarnessOptions options;
  std::string tempDir;
  SceneDescription description;
  GameSettings settings;
  EventLog log;
  RecordingAudio audio{log};
  RecordingAnimation animation{log};
  HeadlessDevice device{log};
  RecordingAdService ads{log};
  FileStorage storage;
  PreferenceStore prefs{&storage};
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Session> session;

  State(HarnessOptions o, std::string temp, SceneDescription d, GameSettings g,
        std::string prefsPath)
      : options(std::move(o)),
        tempDir(std::move(temp)),
        description(std::move(d)),
        settings(std::move(g)),
        storage(std::move(prefsPath)) {}

  void launch() {
    session.reset();
    scene = description.build();
    scene->connect(&audio, &animation);
    StoreLoad loaded = storage.load();
    if (!loaded.problem.empty())
      std::cerr << "knobless-cli: the save " << storage.path() << " could not be read ("
                << loaded.problem << "); "
                << (loaded.keptAs.empty() ? "it could not be moved aside"
                                          : "it was kept as " + loaded.keptAs)
                << " and a new game begins\n";
    prefs.load(loaded.entries);
    session = std::make_unique<Session>(*scene, prefs, device, ads, settings);
    session->afterHandler = [this] { ads.deliverCallbacks(); };
    log.setClock(&session->scheduler());
    session->launch();
  }
};

Harness::Harness(HarnessOptions options) {
  const std::string assets = options.assetsDir.empty() ? KNOBLESS_ASSETS : options.assetsDir;
  std::string tempDir;
  std::string prefsPath = options.prefsPath;
  if (prefsPath.empty()) {
    std::string pattern = (fs::temp_directory_path() / "knobless-cli-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary store");
    tempDir = pattern;
    prefsPath = tempDir + "/prefs.json";
  }
  state_ = std::make_unique<State>(std::move(options), tempDir,
                                   SceneDescription::fromFile(assets + "/scene.json"),
                                   loadGameSettings(assets), prefsPath);
  state_->device.setLanguage(state_->options.language);
  state_->device.setNetwork(state_->options.network);
  state_->ads.setEnabled(state_->options.ads);
  state_->launch();
}

Harness::~Harness() {
  if (!state_) return;
  const std::string temp = state_->tempDir;
  state_.reset();
  if (!temp.empty()) {
    std::error_code ec;
    fs::remove_all(temp, ec);
  }
}

std::optional<std::string> Harness::execute(std::string_view line) {
  const std::vector<std::string> words = commandWords(line);
  if (words.empty()) return std::nullopt;

  State& s = *state_;
  const std::string& command = words[0];
  auto needArgs = [&](std::size_t n, const char* usage) { needArguments(words, n, usage); };
  auto needObject = [&](const std::string& name) -> SceneObject& {
    SceneObject* o = s.scene->find(name);
    if (!o) o = s.scene->findByComponentField(name);
    if (!o) throw CommandError("no scene object or component field named '" + name + "'");
    return *o;
  };

  return answerCommand(
      [&](ordered_json& answer) {
        if (command == "tap") {
          needArgs(1, "tap NAME");
          tapByName(*s.session, *s.scene, words[1]);
        } else if (command == "touch") {
          needArgs(2, "touch X Y");
          // Points off the canvas are allowed: they simply hit nothing.
          const int x = parseCoordinate(words[1], "X", -100000, 100000);
          const int y = parseCoordinate(words[2], "Y", -100000, 100000);
          const SceneObject* hit = s.session->touch(x, y);
          answer["hit"] = hit ? ordered_json(hit->name()) : ordered_json(nullptr);
        } else if (command == "call") {
          needArgs(1, "call METHOD");
          if (!s.session->call(words[1]))
            throw CommandError("no parameterless controller method named '" + words[1] + "'");
        } else if (command == "wait") {
          needArgs(1, "wait SECONDS");
          answer["ran"] = s.session->advance(secondsToMillis(parseSeconds(words[1], 1e9)));
        } else if (command == "pause" || command == "resume") {
          needArgs(0, command == "pause" ? "pause" : "resume");
          s.session->pause(command == "pause");
        } else if (command == "restart") {
          needArgs(0, "restart");
          s.prefs.commitIfChanged();
          s.launch();
        } else if (command == "lang") {
          needArgs(1, "lang CODE");
          if (!validLanguageCode(words[1]))
            throw CommandError("lang needs a language code such as ja, en, zh or ko, got '" +
                               words[1] + "'");
          s.device.setLanguage(words[1]);
        } else if (command == "network") {
          needArgs(1, "network on|off");
          if (words[1] != "on" && words[1] != "off")
            throw CommandError("network takes on or off, got '" + words[1] + "'");
          s.device.setNetwork(words[1] == "on");
        } else if (command == "get") {
          needArgs(1, "get FIELD");
          auto v = readField(s.session->director(), words[1]);
          if (!v) throw CommandError("no controller field named '" + words[1] + "'");
          answer["value"] = fieldJson(*v);
        } else if (command == "object") {
          needArgs(1, "object NAME");
          const SceneObject& o = needObject(words[1]);
          answer["name"] = o.name();
          answer["shown"] = o.shown();
          answer["visible"] = o.visible();
          answer["picture"] = o.image && o.image->picture.valid() ? ordered_json(o.picture().name())
                                                                  : ordered_json();
          answer["colour"] = o.image ? ordered_json(colourText(o.colour())) : ordered_json();
          answer["text"] = o.label ? ordered_json(o.label->text()) : ordered_json();
          answer["interactable"] =
              o.button ? ordered_json(o.button->interactable()) : ordered_json();
        } else if (command == "screen") {
          needArgs(0, "screen");
          ordered_json list = ordered_json::array();
          for (const SceneObject* o : s.scene->visibleInDrawOrder()) {
            ordered_json j;
            j["name"] = o->name();
            j["picture"] = o->image && o->image->picture.valid() ? ordered_json(o->picture().name())
                                                                 : ordered_json();
            j["text"] = o->label ? ordered_json(o->label->text()) : ordered_json();
            j["interactable"] =
                o->button ? ordered_json(o->button->interactable()) : ordered_json();
            list.push_back(std::move(j));
          }
          answer["objects"] = std::move(list);
        } else if (command == "events") {
          needArgs(0, "events");
          ordered_json list = ordered_json::array();
          for (const PlatformEvent& e : s.log.drain()) list.push_back(eventJson(e));
          answer["events"] = std::move(list);
        } else if (command == "pending") {
          needArgs(0, "pending");
          ordered_json list = ordered_json::array();
          for (const PendingCall& c : s.session->scheduler().pending())
            list.push_back({{"at", static_cast<double>(c.at) / 1000.0}, {"method", c.method}});
          answer["pending"] = std::move(list);
        } else if (command == "prefs") {
          needArgs(0, "prefs");
          ordered_json store = ordered_json::object();
          std::ifstream file(s.storage.path());
          if (file) {
            std::stringstream text;
            text << file.rdbuf();
            for (const auto& [key, value] : parsePreferences(text.str())) store[key] = value;
          }
          answer["store"] = std::move(store);
        } else if (command == "time") {
          needArgs(0, "time");
          answer["time"] = static_cast<double>(s.session->scheduler().now()) / 1000.0;
        } else {
          throw CommandError(
              "unknown command '" + command +
              "' (tap, touch, call, wait, pause, resume, restart, lang, network, get, "
              "object, screen, events, pending, prefs, time)");
        }
      },
      lastFailed_);
}

}  // namespace knobless
