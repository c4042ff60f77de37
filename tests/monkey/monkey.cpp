// The random player and its world. Its touches land where a finger would: on a point of the
// object that no object drawn above it takes, found with the scene's own hit rule.
#include "monkey.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/handler_registry.h"

namespace knobless::testing {

namespace {

// Everything a slot may hold: the empty marker, the 22 catalogue names and the three extras.
const std::set<std::string>& slotNames() {
  // Lookup compares whole strings, so the full-width digits in names such as 紙１ and the ASCII ones
  // in りんごS3 have to stay exactly as the game writes them.
  static const std::set<std::string> names = {
      "空",         "アイス",     "アイス棒",   "紙１",     "紙２",     "蛇口",     "ドアノブ",
      "モリ",       "コイン",     "バスボール", "小箱",     "空小箱",   "鍵１",     "小箱水",
      "鍵２",       "ドアノブ２", "りんごS3",   "りんごG1", "りんごG2", "りんごH1", "りんごH2",
      "スマドロ２", "ドアノブ３", "ポンプ",     "ストロー", "コルク"};
  return names;
}

// Counts the entries that are not zero, whatever their value, for an array of any length.
template <std::size_t N>
int marks(const std::array<std::int32_t, N>& a) {
  return static_cast<int>(std::count_if(a.begin(), a.end(), [](std::int32_t v) { return v != 0; }));
}

// The scene's hit rule over a list drawn once: the topmost object taking touches at a point.
const SceneObject* hitAt(const std::vector<const SceneObject*>& drawn, int x, int y) {
  // The list is in draw order, so walking it backwards meets the topmost object first.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const SceneObject* o = *it;
    // An object that is neither a button nor blocks input lets the touch through to what lies
    // under it.
    if (!(o->button || o->blocksInput) || !o->rect.contains(x, y)) continue;
    // A button that is switched off is passed over too, even when it also blocks input.
    if (o->button && !o->button->interactable()) continue;
    return o;
  }
  return nullptr;
}

// Three decimals is one millisecond, the unit the waits are drawn in, so the script's text loses
// nothing: 0.001 * 1234 is written 1.234.
std::string secondsText(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  return buf;
}

}  // namespace

// Store, language and network are set before launch(), so the first session already starts with
// them.
MonkeyWorld::MonkeyWorld(const std::string& language, bool network,
                         const PreferenceEntries& saved) {
  prefs_.load(saved);
  device_.setLanguage(language);
  device_.setNetwork(network);
  launch();
}

MonkeyWorld::~MonkeyWorld() = default;

// Serves the first start and each restart: a new scene and session over the same store, device and
// log.
void MonkeyWorld::launch() {
  // The old session was built on the old scene, so it goes before that scene is replaced.
  session_.reset();
  scene_ = realScene().build();
  scene_->connect(&audio_, &animation_);
  session_ = std::make_unique<Session>(*scene_, prefs_, device_, ads_, realSettings());
  // Set before the session launches, so that handlers run during the launch have it too.
  session_->afterHandler = [this] { ads_.deliverCallbacks(); };
  // The previous scheduler went with its session, so the log needs the new one as its clock.
  log_.setClock(&session_->scheduler());
  session_->launch();
}

// Words left out stay empty strings. An unknown verb, an unknown object or a refused tap throws,
// which runMonkey turns into a failed run.
void MonkeyWorld::run(const std::string& command) {
  std::istringstream in(command);
  std::string verb, a, b;
  in >> verb >> a >> b;
  if (verb == "tap") {
    const SceneObject* o = scene_->find(a);
    if (!o) throw std::runtime_error("no scene object " + a);
    const TapResult r = session_->tap(*o);
    if (r != TapResult::Tapped) throw std::runtime_error("cannot tap " + a + ": " + describe(r));
  } else if (verb == "touch") {
    // Unlike tap, a touch that lands on nothing is no error; it leaves lastHit_ empty.
    const SceneObject* hit = session_->touch(std::stoi(a), std::stoi(b));
    lastHit_ = hit ? hit->name() : "";
  } else if (verb == "wait") {
    session_->advance(secondsToMillis(std::stod(a)));
  } else if (verb == "pause" || verb == "resume") {
    session_->pause(verb == "pause");
  } else if (verb == "restart") {
    // Unsaved changes are committed first, because the relaunch reads back what the storage holds
    // and not what was in memory.
    prefs_.commitIfChanged();
    prefs_.load(storage_.written);
    launch();
  } else {
    throw std::runtime_error("the monkey does not know '" + command + "'");
  }
  log_.drain();  // nobody listens; keep the log from growing
}

std::vector<Reach> fingerReach(const Scene& scene) {
  const std::vector<const SceneObject*> drawn = scene.visibleInDrawOrder();
  std::vector<Reach> out;
  for (const SceneObject* o : drawn) {
    // A button with no handler does nothing when tapped, so it does not count as a way on.
    if (!o->button || !o->button->interactable() || o->button->handler().empty()) continue;
    const Rect& r = o->rect;
    if (r.w <= 0 || r.h <= 0) continue;
    bool found = false;
    // Tries the centre first, then the other quarter points, nine in all. For x = 100 and w = 80
    // the columns are 140, 120 and 160. An object covered at all nine is left out, even if a
    // sliver of it shows elsewhere.
    for (int fy : {2, 1, 3}) {
      for (int fx : {2, 1, 3}) {
        const int x = r.x + r.w * fx / 4, y = r.y + r.h * fy / 4;
        if (hitAt(drawn, x, y) != o) continue;
        out.push_back({o, x, y});
        found = true;
        break;
      }
      if (found) break;
    }
  }
  return out;
}

std::vector<Reach> MonkeyWorld::reachable() const {
  return fingerReach(*scene_);
}

// Reports the first rule found broken, so one message may hide others.
std::string MonkeyWorld::brokenInvariant() const {
  const GameDirector& d = session_->director();
  for (std::size_t k = 0; k < d.box.size(); ++k)
    if (!slotNames().count(d.box[k]))
      return "slot " + std::to_string(k) + " holds '" + d.box[k] + "'";
  // No mark at all is fine; two at once are not.
  if (marks(d.boxjo) > 1) return std::to_string(marks(d.boxjo)) + " selection marks";
  if (marks(d.boxjo2) > 1) return std::to_string(marks(d.boxjo2)) + " close-up marks";
  if (d.viewIDO < 1 || d.viewIDO > 4) return "viewIDO " + std::to_string(d.viewIDO);
  if (d.LANtoJE < 0 || d.LANtoJE > 3) return "LANtoJE " + std::to_string(d.LANtoJE);
  // Delayed calls are kept by method name, so a bad name is caught here right after the step that
  // scheduled it, not when it falls due.
  for (const PendingCall& c : session_->scheduler().pending())
    if (!findHandler(c.method)) return "a delayed call of unknown method " + c.method;
  return {};
}

MonkeyResult runMonkey(const MonkeyOptions& options) {
  MonkeyResult result;
  // All choices come from this one generator, so adding, dropping or reordering a draw changes
  // what every seed plays.
  std::mt19937_64 rng(options.seed);
  auto uniform = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
  // n must be at least 1, since n - 1 would wrap round at zero; the draw from reach is guarded by
  // its empty() check.
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::string where = "prelude";
  auto fail = [&](const std::string& why) {
    result.ok = false;
    result.failure = where + ": " + why;
  };
  try {
    MonkeyWorld world(options.language, options.network, options.saved);
    auto step = [&](const std::string& command) {
      // Recorded before it runs, so a command that throws is still the last line of the script.
      result.script.push_back(command);
      world.run(command);
      result.stored = world.stored();
      const std::string broken = world.brokenInvariant();
      if (!broken.empty()) fail(broken);
      return broken.empty();
    };
    for (const std::string& command : options.prelude)
      if (!step(command)) return result;

    bool paused = false;
    std::vector<Reach> reach = world.reachable();
    for (int n = 0; n < options.steps; ++n) {
      where = "random step " + std::to_string(n + 1);
      // One roll picks the kind of step: below 0.62 an aimed touch, to 0.72 a touch anywhere, to
      // 0.975 a wait, to 0.99 a pause, else a restart. With nothing in reach, the aimed share
      // falls to touches anywhere.
      const double roll = uniform();
      const SceneObject* aimedAt = nullptr;
      std::string command;
      // While paused the player just resumes or waits, so touches and restarts come only in a
      // running game.
      if (paused) {
        command = roll < 0.6 ? "resume" : "wait " + secondsText(0.001 * double(pick(3000)));
        paused = command != "resume";
      } else if (roll < 0.62 && !reach.empty()) {
        const Reach& r = reach[pick(reach.size())];
        aimedAt = r.object;
        command = "touch " + std::to_string(r.x) + " " + std::to_string(r.y);
      } else if (roll < 0.72) {
        command = "touch " + std::to_string(pick(kCanvasWidth)) + " " +
                  std::to_string(pick(kCanvasHeight));
      } else if (roll < 0.975) {
        const double kind = uniform();
        // Waits are mostly short: 60% last up to 1 s, 30% up to 4 s and 10% up to 15 s. The 1
        // added below keeps them from being zero.
        const double limit = kind < 0.6 ? 1.0 : kind < 0.9 ? 4.0 : 15.0;
        command =
            "wait " + secondsText(0.001 * double(1 + pick(static_cast<std::size_t>(limit * 1000))));
      } else if (roll < 0.99) {
        command = "pause";
        paused = true;
      } else {
        command = "restart";
      }
      const std::string aimedName = aimedAt ? aimedAt->name() : "";
      if (!step(command)) return result;
      ++result.randomSteps;
      // Checks hitAt against the session's own touch: if the two disagree on what is on top, the
      // run fails.
      if (aimedAt && world.lastHit() != aimedName) {
        fail("the finger aimed at " + aimedName + " landed on '" + world.lastHit() + "'");
        return result;
      }
      // Worked out afresh because a step can change what is shown, and a restart replaces the
      // scene the old pointers lead into.
      reach = world.reachable();
      // An empty screen is no failure while paused or while a delayed call may still bring
      // something.
      if (!paused && reach.empty() && world.session().scheduler().empty()) {
        fail("stuck: nothing a finger can tap and no delayed call pending");
        result.stuck = true;
        return result;
      }
    }
  } catch (const std::exception& e) {
    // Catches a failed launch as well as a failed command; the text in where tells which step it
    // was.
    fail(std::string("the game failed: ") + e.what());
  }
  return result;
}

}  // namespace knobless::testing
