// Commands of the harness, one table row each. Bad input gets {"ok":false,"error":...} naming what
// was wrong and changes nothing; a fault inside the game is reported the same way rather than
// crashing.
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
#include "core/move_code.h"
#include "core/session.h"
#include "frontends/command_line.h"
#include "frontends/headless/recording_services.h"
#include "frontends/tap_answer.h"
#include "io/file_store.h"
#include "io/scene_loader.h"
#include "io/settings_loader.h"

namespace knobless {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Runs the game from text commands and answers in JSON. Harness::execute() passes a line to the
// rows of State::commandTable(), which act on the current session, scene and recording services
// and fill in the answer or throw a CommandError. The services write to one shared event log,
// which the events command turns into JSON. launch() replaces the scene and session, while the
// device settings, store and log in State carry over. A relaunch the game asks for is done only
// after the command has returned.
ordered_json eventJson(const PlatformEvent& e) {
  ordered_json j;
  // Event times are kept in milliseconds and told in seconds: 1500 becomes 1.5.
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
      // For other operations the value is left out of the answer.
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
    case EventKind::Notice:
      j["kind"] = "notice";
      j["notice"] = e.notice;
      j["detail"] = e.detail;
      break;
    case EventKind::Copy:
      j["kind"] = "copy";
      // The copied text travels in the event's url member.
      j["text"] = e.url;
      break;
    case EventKind::Ripple:
      j["kind"] = "ripple";
      j["object"] = e.object;
      j["x"] = e.x;
      j["y"] = e.y;
      break;
  }
  return j;
}

PlatformEvent noticeEvent(const Notice& n) {
  PlatformEvent e;
  e.kind = EventKind::Notice;
  e.notice = noticeName(n.kind);
  e.detail = n.detail;
  return e;
}

bool validLanguageCode(const std::string& code) {
  return languageCode(code).has_value();
}

}  // namespace

// The order of members matters. The log comes before the services that hold a reference to it, the
// storage before the preferences that point at it, and the scene before the session, so that the
// session is destroyed first. The commands hold the address of this state, so it must stay where
// it was built.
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
  NoticeBoard notices;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Session> session;
  std::vector<Command> commands = commandTable();

  State(HarnessOptions o, std::string temp, SceneDescription d, GameSettings g,
        std::string prefsPath)
      : options(std::move(o)),
        tempDir(std::move(temp)),
        description(std::move(d)),
        settings(std::move(g)),
        storage(std::move(prefsPath)) {
    prefs.setNotices(&notices);
    // Notices join the same log as sounds, clips and ads, so they appear in order with them.
    notices.listener = [this](const Notice& n) { log.add(noticeEvent(n)); };
  }

  // A tap as a finger's at (x, y): a tap that answered nothing gets the game's word for it and
  // leaves a ripple in the log. Sounds, clips, ads and links the tap asked for answer it too.
  TapResult tapAt(const SceneObject& o, int x, int y) {
    // The lambda reports how many events were added since this count, which lets tapAnswering()
    // see whether the tap produced any. The log must not shrink during the tap, or the unsigned
    // difference would wrap. The ripple is added afterwards and so is not counted as an answer.
    const std::size_t logged = log.events().size();
    const TapAnswer answer =
        tapAnswering(*session, o, [&] { return log.events().size() - logged; });
    if (answer.quiet) ripple(o, x, y);
    return answer.result;
  }
  void ripple(const SceneObject& o, int x, int y) {
    PlatformEvent e;
    e.kind = EventKind::Ripple;
    e.object = o.name();
    e.x = x;
    e.y = y;
    log.add(std::move(e));
  }

  // `readSave` off: on the store as it stands, after a move code replaced it.
  void launch(bool readSave = true) {
    // The old session was built on the old scene, so it goes first. The log still points at that
    // session's scheduler until its clock is cleared below, so nothing may be logged in between.
    session.reset();
    scene = description.takeScene();
    scene->connect(&audio, &animation);
    log.setClock(nullptr);  // what the launch finds is told at time 0 of the new session
    // The save is opened before the session is built on prefs. After a move code the preferences
    // in memory are already the wanted ones, and this step is skipped.
    if (readSave)
      openSave(storage, prefs, notices, [](const std::string& message) {
        std::cerr << "knobless-cli: " << message << "\n";
      });
    session = std::make_unique<Session>(*scene, prefs, device, ads, settings);
    // The hook and the clock are both in place before session->launch(), so whatever the launch
    // runs already has them.
    session->afterHandler = [this] { ads.deliverCallbacks(); };
    log.setClock(&session->scheduler());
    session->launch();
  }

 private:
  // Every command the harness takes; each row works on this state.
  std::vector<Command> commandTable();
};

Harness::Harness(HarnessOptions options) {
  const std::string assets = options.assetsDir.empty() ? KNOBLESS_ASSETS : options.assetsDir;
  std::string tempDir;
  std::string prefsPath = options.prefsPath;
  // Without a path of its own each harness gets a fresh folder, which the destructor removes. A
  // path given by the caller is left alone.
  if (prefsPath.empty()) {
    std::string pattern = (fs::temp_directory_path() / "knobless-cli-XXXXXX").string();
    // mkdtemp() writes the chosen name over the X's in place, so the folder's name is taken from
    // pattern afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary store");
    tempDir = pattern;
    prefsPath = tempDir + "/prefs.json";
  }
  // The options are moved away here; the assets folder and the save path were copied out
  // beforehand, and later code reads state_->options.
  state_ = std::make_unique<State>(std::move(options), tempDir,
                                   SceneDescription::fromFile(assets + "/scene.json"),
                                   loadGameSettings(assets), prefsPath);
  // Set before the launch so that the first session already starts with this language, network and
  // ad setting.
  state_->device.setLanguage(state_->options.language);
  state_->device.setNetwork(state_->options.network);
  state_->ads.setEnabled(state_->options.ads);
  state_->launch();
}

Harness::~Harness() {
  if (!state_) return;
  // The name is copied because the state that holds it is destroyed before the folder is removed.
  // Removal reports through an error code, so a failure does not throw out of the destructor.
  const std::string temp = state_->tempDir;
  state_.reset();
  if (!temp.empty()) {
    std::error_code ec;
    fs::remove_all(temp, ec);
  }
}

std::optional<std::string> Harness::execute(std::string_view line) {
  std::optional<std::string> answer =
      runCommandLine(state_->commands, line, lastFailed_, &state_->prefs);
  // The request is looked at only here because launch() destroys the session, and a command may
  // still be running inside it before this point. The store has just been replaced, so it is not
  // read again. The answer was made before the relaunch and does not describe the new session.
  if (state_->session->relaunchWanted()) state_->launch(false);
  return answer;
}

std::string Harness::refuse(const std::string& why) {
  // The command body does nothing but throw, so a refusal takes the same path as a failed command
  // and updates lastFailed_ as well.
  return answerCommand([&](ordered_json&) { throw CommandError(why); }, lastFailed_);
}

std::vector<Command> Harness::State::commandTable() {
  using Words = std::vector<std::string>;
  State& s = *this;
  // The object row captures this helper by value, since the local one is gone once the table has
  // been returned. An object's own name is tried before a component field's.
  auto needObject = [&s](const std::string& name) -> SceneObject& {
    SceneObject* o = s.scene->find(name);
    if (!o) o = s.scene->findByComponentField(name);
    if (!o) throw CommandError("no scene object or component field named '" + name + "'");
    return *o;
  };
  return {
      {"tap", 1, "tap NAME",
       [&s](const Words& w, ordered_json&) {
         // Only an object's own name works here; component fields are not tried, unlike in the
         // object command.
         SceneObject* o = s.scene->find(w[1]);
         if (!o) throw CommandError("no scene object named '" + w[1] + "'");
         // The centre is only where a ripple would be shown; the object to tap is already chosen.
         // A box at x 10 with width 5 gives 12.
         const TapResult r = s.tapAt(*o, o->rect.x + o->rect.w / 2, o->rect.y + o->rect.h / 2);
         // The tap has been made by now, so a refused one can still leave events in the log.
         if (r != TapResult::Tapped)
           throw CommandError("cannot tap '" + w[1] + "': it " + describe(r));
       }},
      {"touch", 2, "touch X Y",
       [&s](const Words& w, ordered_json& answer) {
         // Points off the canvas are allowed: they simply hit nothing.
         const int x = parseCoordinate(w[1], "X", -100000, 100000);
         const int y = parseCoordinate(w[2], "Y", -100000, 100000);
         const SceneObject* hit = s.scene->touchTargetAt(x, y);
         // Three cases follow. A target with a handler is tapped. A target without one takes the
         // touch and nothing happens. With no target at all, a dimmed button at the point may
         // answer, which is why the target is looked up again below.
         if (hit && (!hit->button || hit->button->handler().empty())) hit = nullptr;
         if (hit) {
           s.tapAt(*hit, x, y);
         } else if (!s.scene->touchTargetAt(x, y)) {
           // A dimmed button answers with a ripple and the game's word for it.
           if (const SceneObject* dimmed = dimmedButtonAt(*s.scene, x, y)) {
             s.session->director().answerQuietTap(*dimmed);
             s.ripple(*dimmed, x, y);
           }
         }
         // Names the target even if the tap itself was refused, as the result of tapAt() is not
         // used. A dimmed button that answered is still told as null.
         answer["hit"] = hit ? ordered_json(hit->name()) : ordered_json(nullptr);
       }},
      {"call", 1, "call METHOD",
       [&s](const Words& w, ordered_json&) {
         if (!s.session->call(w[1]))
           throw CommandError("no parameterless controller method named '" + w[1] + "'");
       }},
      {"wait", 1, "wait SECONDS",
       [&s](const Words& w, ordered_json& answer) {
         answer["ran"] = s.session->advance(secondsToMillis(parseSeconds(w[1], 1e9)));
       }},
      {"pause", 0, "pause", [&s](const Words&, ordered_json&) { s.session->pause(true); }},
      {"resume", 0, "resume", [&s](const Words&, ordered_json&) { s.session->pause(false); }},
      {"export", 0, "export",
       [&s](const Words&, ordered_json& answer) {
         answer["code"] = s.session->director().moveCode();
         answer["link"] = s.session->director().moveLink();
       }},
      {"import", 1, "import CODE",
       [&s](const Words& w, ordered_json& answer) {
         // As a link with the code opened in this window: the code panel checks it and, when
         // it is sound, asks (tap codeYES to take it).
         s.session->offerMoveCode(w[1]);
         // Decoded here only to fill in the answer or the error; the values read are not stored by
         // this command.
         const MoveCodeRead read = decodeMoveCode(w[1]);
         if (read.fault != MoveCodeFault::None)
           throw CommandError(std::string("import refused: ") + describe(read.fault));
         const MoveCodeSummary holds = summarise(read.values);
         answer["holds"] = {{"begun", holds.begun},
                            {"half", holds.evening ? "evening" : "first"},
                            {"items", holds.itemsFound}};
       }},
      {"restart", 0, "restart",
       [&s](const Words&, ordered_json&) {
         // launch() reads the save again, so changes still held in memory have to be written first
         // or the restart would lose them.
         s.prefs.commitIfChanged();
         s.launch();
       }},
      {"lang", 1, "lang CODE",
       [&s](const Words& w, ordered_json&) {
         // Checked before the device is touched, so a refused code leaves the language as it was.
         // The device outlives the session, and an accepted language therefore lasts through a
         // restart.
         if (!validLanguageCode(w[1]))
           throw CommandError("lang needs a language code such as ja, en, zh or ko, got '" + w[1] +
                              "'");
         s.device.setLanguage(w[1]);
       }},
      {"network", 1, "network on|off",
       [&s](const Words& w, ordered_json&) {
         if (w[1] != "on" && w[1] != "off")
           throw CommandError("network takes on or off, got '" + w[1] + "'");
         s.device.setNetwork(w[1] == "on");
       }},
      {"get", 1, "get FIELD",
       [&s](const Words& w, ordered_json& answer) {
         auto v = readField(s.session->director(), w[1]);
         if (!v) throw CommandError("no controller field named '" + w[1] + "'");
         answer["value"] = fieldJson(*v);
       }},
      {"object", 1, "object NAME",
       [needObject](const Words& w, ordered_json& answer) {
         const SceneObject& o = needObject(w[1]);
         answer["name"] = o.name();
         answer["shown"] = o.shown();
         answer["visible"] = o.visible();
         // The image is tested first because picture() is only asked for when there is a valid
         // one. Null here means no picture, and in the fields below it means the object has no
         // such component: interactable is false for a disabled button but null for an object
         // without a button.
         answer["picture"] = o.image && o.image->picture.valid() ? ordered_json(o.picture().name())
                                                                 : ordered_json();
         answer["colour"] = o.image ? ordered_json(hexOf(o.colour())) : ordered_json();
         answer["text"] = o.label ? ordered_json(o.label->text()) : ordered_json();
         answer["interactable"] =
             o.button ? ordered_json(o.button->interactable()) : ordered_json();
       }},
      {"screen", 0, "screen",
       [&s](const Words&, ordered_json& answer) {
         ordered_json list = ordered_json::array();
         // The array keeps the draw order, so a script can tell which objects are drawn later than
         // others.
         for (const SceneObject* o : s.scene->visibleInDrawOrder()) {
           ordered_json j;
           j["name"] = o->name();
           j["picture"] = o->image && o->image->picture.valid() ? ordered_json(o->picture().name())
                                                                : ordered_json();
           j["text"] = o->label ? ordered_json(o->label->text()) : ordered_json();
           j["interactable"] = o->button ? ordered_json(o->button->interactable()) : ordered_json();
           list.push_back(std::move(j));
         }
         answer["objects"] = std::move(list);
       }},
      {"events", 0, "events",
       [&s](const Words&, ordered_json& answer) {
         ordered_json list = ordered_json::array();
         for (const PlatformEvent& e : s.log.drain()) list.push_back(eventJson(e));
         answer["events"] = std::move(list);
       }},
      {"pending", 0, "pending",
       [&s](const Words&, ordered_json& answer) {
         ordered_json list = ordered_json::array();
         // Times are told in seconds here as in the time command: a call at 2500 milliseconds
         // reads 2.5.
         for (const PendingCall& c : s.session->scheduler().pending())
           list.push_back({{"at", static_cast<double>(c.at) / 1000.0}, {"method", c.method}});
         answer["pending"] = std::move(list);
       }},
      {"prefs", 0, "prefs",
       [&s](const Words&, ordered_json& answer) {
         // Read from the storage's path and not from the preferences in memory, so the answer
         // shows what was saved.
         setRawField(answer, "store", storedSave(s.storage.path()));
       }},
      {"time", 0, "time",
       [&s](const Words&, ordered_json& answer) {
         answer["time"] = static_cast<double>(s.session->scheduler().now()) / 1000.0;
       }},
  };
}

}  // namespace knobless
