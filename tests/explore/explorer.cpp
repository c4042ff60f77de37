// The exhaustive player. One game is kept and put back into each state from the state's own
// record (store, controller fields, scene, sound channels, pending calls), which is also what
// two states are compared by; the search is breadth-first, then backwards from the end screen.
#include "explore/explorer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "core/field_table.h"
#include "monkey/monkey.h"

namespace knobless::testing {

namespace {

using Words = std::vector<std::uint32_t>;

// Captions take no touch and nothing reads them back: what they show and when they clear is
// left out of a state.
constexpr std::string_view kCaptionClear = "SERIHUkesi";

class Interner {
 public:
  std::uint32_t id(std::string_view s) {
    auto it = ids_.find(std::string(s));
    if (it != ids_.end()) return it->second;
    const auto n = static_cast<std::uint32_t>(names_.size());
    names_.emplace_back(s);
    ids_.emplace(names_.back(), n);
    return n;
  }
  const std::string& name(std::uint32_t id) const { return names_.at(id); }

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::deque<std::string> names_;
};

}  // namespace

// The names the words of a record stand for (texts, pending calls, pictures), one numbering for
// every game of a search, so that a record means the same in each of them.
class SharedNames {
 public:
  std::uint32_t id(std::string_view s) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return names_.id(s);
  }
  std::string name(std::uint32_t id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return names_.name(id);
  }

 private:
  std::mutex mutex_;
  Interner names_;
};

namespace {

// A game's own copy of the shared names it has used, so that it seldom waits for the others.
class NameCache {
 public:
  explicit NameCache(std::shared_ptr<SharedNames> shared) : shared_(std::move(shared)) {}
  std::uint32_t id(std::string_view s) {
    auto it = ids_.find(s);
    if (it != ids_.end()) return it->second;
    const std::uint32_t n = shared_->id(s);
    remember(n, std::string(s));
    return n;
  }
  const std::string& name(std::uint32_t id) {
    auto it = names_.find(id);
    if (it != names_.end()) return *it->second;
    return remember(id, shared_->name(id));
  }
  SharedNames& shared() { return *shared_; }
  const std::shared_ptr<SharedNames>& sharedPointer() const { return shared_; }

 private:
  const std::string& remember(std::uint32_t id, std::string name) {
    kept_.push_back(std::move(name));
    ids_.emplace(kept_.back(), id);
    names_.emplace(id, &kept_.back());
    return kept_.back();
  }
  std::shared_ptr<SharedNames> shared_;
  std::deque<std::string> kept_;
  std::unordered_map<std::string_view, std::uint32_t> ids_;
  std::unordered_map<std::uint32_t, const std::string*> names_;
};

std::uint32_t packColour(Colour c) {
  return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
}
Colour unpackColour(std::uint32_t w) {
  return {std::uint8_t(w >> 24), std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w)};
}

// A record kept while its state waits to be expanded, most of its words being small numbers:
// seven bits a byte.
std::string pack(const Words& words) {
  std::string out;
  out.reserve(words.size() + words.size() / 4);
  for (std::uint32_t w : words) {
    while (w >= 0x80) {
      out.push_back(static_cast<char>(w | 0x80));
      w >>= 7;
    }
    out.push_back(static_cast<char>(w));
  }
  return out;
}

void unpack(const std::string& bytes, Words& words) {
  words.clear();
  std::uint32_t w = 0;
  int shift = 0;
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    w |= std::uint32_t(b & 0x7f) << shift;
    if (b & 0x80) {
      shift += 7;
      continue;
    }
    words.push_back(w);
    w = 0;
    shift = 0;
  }
}

std::vector<int> digitsOf(std::int64_t v) {
  std::vector<int> d;
  for (const char c : std::to_string(v)) d.push_back(c - '0');
  return d;
}

}  // namespace

class ExploreWorld;

// The headless device, telling whether the game asked for the network: a move that asked is
// played once with the network on and once with it off.
class ProbedDevice : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  bool networkReachable() const override {
    asked = true;
    return HeadlessDevice::networkReachable();
  }
  mutable bool asked = false;
};

// What a state leaves out of each object, and whether the game read any of it before setting
// it: a move that does so, or that shows a picture the game reads back without setting it, acted
// on a value the state does not hold, and the fold that left it out is reported as a fault.
class FoldWatch : public SceneWatch {
 public:
  static std::uint8_t bit(Facet f) { return static_cast<std::uint8_t>(1u << static_cast<int>(f)); }
  void read(const SceneObject& o, Facet f) override {
    if (!listening || !(left(o) & bit(f)) || !misread.empty()) return;
    if (f == Facet::Artwork && soundOnly.count(o.name())) return;
    static constexpr const char* kNames[] = {"shown flag", "interactable flag", "picture", "colour",
                                             "text"};
    misread = "the game read the " + std::string(kNames[static_cast<int>(f)]) + " of " + o.name() +
              ", which the state leaves out";
  }
  void written(const SceneObject& o, Facet f) override {
    if (listening) left(o) &= static_cast<std::uint8_t>(~bit(f));
  }
  std::uint8_t& left(const SceneObject& o) { return leftOut[index->at(&o)]; }

  const std::unordered_map<const SceneObject*, std::uint32_t>* index = nullptr;
  std::vector<std::uint8_t> leftOut;  // by object, a bit a facet
  bool listening = false;
  std::string misread;
  // Pictures the game reads only to choose a sound: whether a tapped slot holds anything.
  std::set<std::string, std::less<>> soundOnly = {"box0", "box1", "box2", "box3", "box4", "box5"};
};

// The game's own code runs while the watch listens.
class Listening {
 public:
  explicit Listening(FoldWatch& w) : watch_(w) { watch_.listening = true; }
  ~Listening() { watch_.listening = false; }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  FoldWatch& watch_;
};

// A code lock: its entry buttons, the entry it keeps in fields and shows on cells (both dead
// while the lock is closed, since every opening starts the entry afresh), and how its target is
// entered from a fresh opening.
struct LockSpec {
  std::string name;
  std::vector<std::string> buttons;
  std::vector<std::string> fields;
  std::vector<std::string> cells;
  std::function<void(ExploreWorld&, const PuzzleTargets&)> enter;
};

class ExploreWorld {
 public:
  explicit ExploreWorld(const ExploreOptions& options,
                        std::shared_ptr<SharedNames> names = std::make_shared<SharedNames>());
  const std::shared_ptr<SharedNames>& names() const { return texts_.sharedPointer(); }

  void boot(const PreferenceEntries& store);
  void relaunch();
  void setNetwork(bool on) {
    device_.setNetwork(on);
    say(on ? "network on" : "network off");
  }
  // Whether the game asked for the network since the last call.
  bool networkAsked() {
    const bool asked = device_.asked;
    device_.asked = false;
    return asked;
  }

  Session& session() { return *session_; }
  Scene& scene() { return *scene_; }
  SceneObject& object(const std::string& name) {
    SceneObject* o = scene_->find(name);
    if (!o) throw std::runtime_error("no scene object " + name);
    return *o;
  }
  std::uint32_t indexOf(const SceneObject& o) const { return objectIndex_.at(&o); }
  SceneObject& objectAt(std::uint32_t i) { return scene_->objects()[i]; }

  void tap(SceneObject& o) {
    say("tap " + o.name());
    const TapResult r = [&] {
      Listening l(watch_);
      return session_->tap(o);
    }();
    if (r != TapResult::Tapped)
      throw std::runtime_error("cannot tap " + o.name() + ": " + describe(r));
  }
  void tap(const std::string& name) { tap(object(name)); }
  // Calls a state leaves out: the captions' clearing, and the calls taken as changing nothing.
  bool leftOut(std::string_view method) const {
    return method == kCaptionClear ||
           std::find(inertCalls_.begin(), inertCalls_.end(), method) != inertCalls_.end();
  }
  bool somethingPending() const {
    for (const PendingCall& c : session_->scheduler().pending())
      if (!leftOut(c.method)) return true;
    return false;
  }
  // Runs each call taken as changing nothing in the state the world is in, and names the first
  // that changed its record; the world is left in an unknown state when one did.
  std::string inertCallThatActs();
  // Lets the clock run to the next pending call that does something and runs every call due
  // by then.
  void waitForNext() {
    const std::vector<PendingCall> pending = session_->scheduler().pending();
    auto next = std::find_if(pending.begin(), pending.end(),
                             [this](const PendingCall& c) { return !leftOut(c.method); });
    if (next == pending.end()) throw std::runtime_error("nothing is pending to wait for");
    const Millis wait = next->at - session_->scheduler().now();
    char buf[48];
    std::snprintf(buf, sizeof buf, "wait %lld.%03lld", static_cast<long long>(wait / 1000),
                  static_cast<long long>(wait % 1000));
    say(buf);
    advance(wait);
  }
  void advance(Millis wait) {
    Listening l(watch_);
    session_->advance(wait);
  }
  std::vector<std::int32_t> ints(const char* field) const {
    return std::get<std::vector<std::int32_t>>(*readField(session_->director(), field));
  }
  std::vector<std::string> texts(const char* field) const {
    return std::get<std::vector<std::string>>(*readField(session_->director(), field));
  }
  const PuzzleTargets& puzzles() const { return realSettings().puzzles; }

  const std::vector<LockSpec>& locks() const { return locks_; }
  // A lock is open while a finger could see one of its buttons.
  bool lockOpen(std::size_t lock) const;

  // The state's record: the store, the controller's fields, what differs from the scene as
  // loaded, the sound channels and the pending calls. Entries of closed locks are written as a
  // fresh controller holds them.
  void encode(Words& out);
  void decode(const Words& in);
  // Whether the review dialog is up without a purpose: see reviewPurpose_.
  bool reviewWithoutPurpose() const;

  // After each move: a planted fault, then the event log emptied.
  void afterMove() {
    if (plant) plant(session_->director());
    log_.drain();
  }
  // What the last moves read of what their states left out; empty when nothing.
  const std::string& misread();
  std::function<void(GameDirector&)> plant;
  const PreferenceEntries& stored() const { return storage_.written; }
  // What the platform was asked since the last move (sounds, clips, ads, links).
  std::size_t logged() const { return log_.events().size(); }
  // Harness commands of what was done, when someone listens.
  std::vector<std::string>* script = nullptr;

 private:
  struct ObjectState {
    bool shown = false, interactable = false;
    std::uint32_t picture = 0, colour = 0, text = 0;
  };
  struct FieldShape {
    std::string_view name;
    std::size_t index = 0;  // the FieldValue alternative
    std::size_t size = 1;
  };
  struct ChannelState {
    bool loop, playing;
    double volume;
  };

  void say(const std::string& command) {
    if (script) script->push_back(command);
  }
  void launchSession();
  bool reviewUp() const;
  Picture pictureOf(std::uint32_t id) {
    auto it = pictures_.find(id);
    if (it != pictures_.end()) return it->second;
    const std::string& name = texts_.name(id);
    const Picture p = name.size() > 1 ? scene_->findPicture(name.substr(1)) : Picture();
    if (name.size() > 1 && !p.valid()) throw std::logic_error("no picture " + name.substr(1));
    pictures_.emplace(id, p);
    pictureIds_.emplace(p.valid() ? p.name().data() : nullptr, id);
    return p;
  }
  std::size_t fieldIndex(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldShape& s) { return s.name == name; });
    if (it == fields_.end())
      throw std::logic_error("the controller has no field " + std::string(name));
    return static_cast<std::size_t>(it - fields_.begin());
  }
  ObjectState stateOf(const SceneObject& o);
  void apply(SceneObject& o, const ObjectState& s);
  void encodeField(Words& out, const FieldValue& v);
  // What a state leaves out of each object as the scene stands, a bit a facet.
  std::vector<std::uint8_t> leftOutNow() const;
  FieldValue decodeField(const FieldShape& shape, const Words& in, std::size_t& at);

  EventLog log_;
  RecordingAudio audio_{log_};
  RecordingAnimation animation_{log_};
  ProbedDevice device_{log_};
  RecordingAdService ads_{log_};
  MemoryStorage storage_;
  PreferenceStore prefs_{&storage_};
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Session> session_;
  std::function<void(PreferenceEntries&)> tamper_;

  std::unordered_map<const SceneObject*, std::uint32_t> objectIndex_;
  std::vector<ObjectState> pristine_;
  std::vector<ChannelState> pristineChannels_;
  std::vector<FieldShape> fields_;
  std::vector<Words> freshFields_;  // each field as a fresh controller holds it
  std::vector<LockSpec> locks_;
  std::vector<std::vector<std::size_t>> lockFields_;  // indices into fields_
  std::vector<std::vector<std::uint32_t>> lockCells_, lockButtons_;
  std::vector<std::uint32_t> captions_;
  // The review dialog's purpose is read only while the dialog is up (by its answers) or right
  // after each opener sets it (by its wording), so while the dialog is down it is written as a
  // fresh controller holds it. Every opener sets a purpose other than that one, so a dialog up
  // with it is a reading of a value the fold forgot, and is reported as a fault.
  std::size_t reviewPurpose_ = 0;
  std::vector<std::uint32_t> reviewAnswers_;
  // What the game reads back of the scene: a picture on these objects, a colour on those.
  // Everything else an object shows is for the eye only and left out of a state.
  std::vector<bool> readsPicture_, readsColour_;
  std::vector<std::uint32_t> readBack_;  // the objects with either
  std::vector<bool> displayOnly_;
  FoldWatch watch_;
  bool wholeDisplay_ = false;
  std::vector<std::string> inertCalls_;
  NameCache texts_;
  // Pictures by their shared number and back, by the name this scene interned.
  std::unordered_map<std::uint32_t, Picture> pictures_;
  std::unordered_map<const char*, std::uint32_t> pictureIds_;
};

namespace {

// Presses a button until its cell shows the target, a whole lock after another.
void pressUntil(ExploreWorld& w, const std::string& button, const std::function<bool()>& done,
                int most) {
  for (int n = 0; n < most && !done(); ++n) w.tap(button);
  if (!done()) throw std::runtime_error(button + " never reached its target");
}

std::vector<LockSpec> lockTable() {
  std::vector<LockSpec> locks;
  auto numbered = [](const char* stem, int n) {
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k) out.push_back(stem + std::to_string(k));
    return out;
  };
  auto digitLock = [](const char* field, std::array<std::int32_t, 6> PuzzleTargets::*target,
                      std::vector<std::string> buttons) {
    return [=](ExploreWorld& w, const PuzzleTargets& p) {
      for (std::size_t k = 0; k < buttons.size(); ++k)
        pressUntil(
            w, buttons[k], [&] { return w.ints(field)[k + 1] == (p.*target)[k]; }, 10);
    };
  };
  locks.push_back({"box lock",
                   numbered("P2bo", 8),
                   {},
                   numbered("P2la", 8),
                   [](ExploreWorld& w, const PuzzleTargets& p) {
                     for (std::size_t k = 0; k < 8; ++k) {
                       const Colour want = p.boxLockBlack[k] ? kBlack : kWhite;
                       const std::string cell = "P2la" + std::to_string(k + 1);
                       pressUntil(
                           w, "P2bo" + std::to_string(k + 1),
                           [&] { return w.object(cell).colour() == want; }, 2);
                     }
                   }});
  locks.push_back({"door lock",
                   numbered("P4bo", 4),
                   {"P4num"},
                   numbered("P4la", 4),
                   [](ExploreWorld& w, const PuzzleTargets& p) {
                     for (std::size_t k = 0; k < 4; ++k)
                       pressUntil(
                           w, "P4bo" + std::to_string(k + 1),
                           [&] { return w.ints("P4num")[k + 1] == p.doorLock[k]; }, 10);
                   }});
  locks.push_back({"meter lock",
                   numbered("T5bo", 5),
                   {"hariNUM"},
                   {},
                   [](ExploreWorld& w, const PuzzleTargets& p) {
                     for (std::size_t k = 0; k < 5; ++k)
                       pressUntil(
                           w, "T5bo" + std::to_string(k + 1),
                           [&] { return w.ints("hariNUM")[k + 1] == p.meterLock[k]; }, 5);
                   }});
  locks.push_back({"safe dial",
                   {"KboR", "KboL"},
                   {"gamePdoko", "gamePnum"},
                   {},
                   [](ExploreWorld& w, const PuzzleTargets& p) {
                     const SafeDialTarget& s = p.safeDial;
                     std::vector<int> turns = digitsOf(s.firstCheckpoint);
                     for (auto part : {s.secondCheckpoint, s.finalValue}) {
                       const std::vector<int> d = digitsOf(part);
                       turns.insert(turns.end(), d.begin() + 1, d.end());
                     }
                     turns.push_back(s.lastDirection);
                     for (int turn : turns) w.tap(turn == 1 ? "KboR" : "KboL");
                   }});
  const std::vector<std::string> fencePlaces = {"U1", "U2", "U3", "S1", "S2", "S3"};
  std::vector<std::string> fenceButtons, fenceCells;
  for (const std::string& p : fencePlaces) {
    fenceButtons.push_back("S6bo" + p);
    fenceCells.push_back("S6la" + p);
  }
  locks.push_back({"fence lock",
                   fenceButtons,
                   {"S6passnum"},
                   fenceCells,
                   [fenceButtons](ExploreWorld& w, const PuzzleTargets& p) {
                     for (std::size_t k = 0; k < fenceButtons.size(); ++k)
                       pressUntil(
                           w, fenceButtons[k],
                           [&] { return w.texts("S6passnum")[k] == p.fenceLock[k]; }, 8);
                   }});
  const std::vector<std::string> boxButtons = {"HP6A1", "HP6A2", "HP6B1",
                                               "HP6B2", "HP6C1", "HP6C2"};
  locks.push_back({"rooftop box lock",
                   boxButtons,
                   {"HP6num"},
                   {"HP6laA1", "HP6laA2", "HP6laB1", "HP6laB2", "HP6laC1", "HP6laC2"},
                   digitLock("HP6num", &PuzzleTargets::rooftopBoxLock, boxButtons)});
  locks.push_back({"lid lock",
                   numbered("SB6bo", 6),
                   {"huta6num"},
                   numbered("SB6la", 6),
                   digitLock("huta6num", &PuzzleTargets::lidLock, numbered("SB6bo", 6))});
  return locks;
}

}  // namespace

ExploreWorld::ExploreWorld(const ExploreOptions& options, std::shared_ptr<SharedNames> names)
    : plant(options.plant),
      tamper_(options.tamperStore),
      wholeDisplay_(options.wholeDisplay),
      inertCalls_(options.inertCalls),
      texts_(std::move(names)) {
  const std::string& language = options.language;
  device_.setLanguage(language);
  scene_ = realScene().build();
  scene_->connect(&audio_, &animation_);
  std::uint32_t i = 0;
  for (SceneObject& o : scene_->objects()) {
    objectIndex_.emplace(&o, i++);
    pristine_.push_back(stateOf(o));
  }
  for (const SoundChannel& c : scene_->channels())
    pristineChannels_.push_back({c.looping(), c.isPlaying(), c.volume()});

  launchSession();
  const GameDirector fresh(
      Platform{*scene_, session_->scheduler(), prefs_, device_, ads_, realSettings()});
  for (std::string_view name : stateFieldNames()) {
    const FieldValue v = *readField(fresh, name);
    FieldShape shape{name, v.index(), 1};
    if (auto* a = std::get_if<std::vector<std::int32_t>>(&v)) shape.size = a->size();
    if (auto* a = std::get_if<std::vector<std::string>>(&v)) shape.size = a->size();
    fields_.push_back(shape);
    Words w;
    encodeField(w, v);
    freshFields_.push_back(std::move(w));
  }
  for (const char* name : {"SERIHU", "SERIHU2", "wSERIHU", "wSERIHU2"})
    captions_.push_back(indexOf(object(name)));
  for (const char* name : {"RheYES", "RheNO"}) reviewAnswers_.push_back(indexOf(object(name)));
  reviewPurpose_ = fieldIndex("alYOU");
  readsPicture_.assign(pristine_.size(), wholeDisplay_);
  readsColour_.assign(pristine_.size(), wholeDisplay_);
  for (const char* name : {"ga001", "ga001F1", "ga001F2", "itemgazou"})
    readsPicture_[indexOf(object(name))] = true;
  for (int k = 1; k <= 8; ++k) readsColour_[indexOf(object("P2la" + std::to_string(k)))] = true;
  for (std::uint32_t k = 0; k < pristine_.size(); ++k)
    if (readsPicture_[k] || readsColour_[k]) readBack_.push_back(k);
  displayOnly_.assign(pristine_.size(), false);
  for (const std::string& name : options.displayOnly) {
    const SceneObject& o = object(name);
    bool parent = false;
    for (const SceneObject& c : scene_->objects()) parent = parent || c.parent == &o;
    if (o.button || o.blocksInput || parent)
      throw std::logic_error(name + " takes touches or holds others, so its shown flag counts");
    displayOnly_[indexOf(o)] = true;
  }
  watch_.index = &objectIndex_;
  watch_.leftOut.assign(pristine_.size(), 0);
  for (SceneObject& o : scene_->objects()) o.watch = &watch_;
  locks_ = lockTable();
  for (const LockSpec& lock : locks_) {
    std::vector<std::size_t> f;
    for (const std::string& name : lock.fields) {
      f.push_back(fieldIndex(name));
    }
    lockFields_.push_back(f);
    std::vector<std::uint32_t> cells, buttons;
    for (const std::string& name : lock.cells) cells.push_back(indexOf(object(name)));
    for (const std::string& name : lock.buttons) buttons.push_back(indexOf(object(name)));
    lockCells_.push_back(cells);
    lockButtons_.push_back(buttons);
  }
}

void ExploreWorld::launchSession() {
  session_.reset();
  session_ = std::make_unique<Session>(*scene_, prefs_, device_, ads_, realSettings());
  session_->afterHandler = [this] { ads_.deliverCallbacks(); };
  log_.setClock(&session_->scheduler());
}

void ExploreWorld::boot(const PreferenceEntries& store) {
  storage_.written = store;
  prefs_.load(store);
  for (std::size_t i = 0; i < pristine_.size(); ++i) apply(scene_->objects()[i], pristine_[i]);
  std::size_t c = 0;
  for (SoundChannel& ch : scene_->channels()) {
    const ChannelState& s = pristineChannels_[c++];
    ch.configure(s.loop, s.volume, s.playing);
  }
  launchSession();
  std::fill(watch_.leftOut.begin(), watch_.leftOut.end(), 0);
  watch_.misread.clear();
  {
    Listening l(watch_);
    session_->launch();
  }
  log_.drain();
}

const std::string& ExploreWorld::misread() {
  if (!watch_.misread.empty()) return watch_.misread;
  // A picture or colour the game reads back, shown while the state still leaves it out, would be
  // written into the next state from the value decode guessed.
  for (const std::uint32_t i : readBack_) {
    const std::uint8_t left = watch_.leftOut[i];
    const bool picture = readsPicture_[i] && (left & FoldWatch::bit(SceneWatch::Facet::Artwork));
    const bool colour = readsColour_[i] && (left & FoldWatch::bit(SceneWatch::Facet::Colour));
    if ((picture || colour) && scene_->objects()[i].visible())
      watch_.misread = scene_->objects()[i].name() + " was shown with a " +
                       (picture ? "picture" : "colour") + " the state leaves out";
  }
  return watch_.misread;
}

std::string ExploreWorld::inertCallThatActs() {
  Words record, after;
  encode(record);
  // All of them at once, the record compared once; only a change is looked into call by call.
  for (const bool oneByOne : {false, true}) {
    for (const std::string& method : inertCalls_) {
      {
        Listening l(watch_);
        if (!session_->director().callByName(method))
          return method + ", taken as changing nothing, is no step of the game";
      }
      if (!oneByOne) continue;
      encode(after);
      if (after != record) return method + ", taken as changing nothing, changed the state";
    }
    encode(after);
    if (after == record) return {};
    decode(record);
  }
  return "the calls taken as changing nothing changed the state together";
}

void ExploreWorld::relaunch() {
  say("restart");
  prefs_.commitIfChanged();
  PreferenceEntries stored = storage_.written;
  if (tamper_) tamper_(stored);
  boot(stored);
}

bool ExploreWorld::lockOpen(std::size_t lock) const {
  for (std::uint32_t b : lockButtons_[lock])
    if (scene_->objects()[b].visible()) return true;
  return false;
}

ExploreWorld::ObjectState ExploreWorld::stateOf(const SceneObject& o) {
  ObjectState s;
  s.shown = o.shown();
  if (o.button) s.interactable = o.button->interactable();
  if (o.image) {
    const Picture p = o.image->picture;
    const char* interned = p.valid() ? p.name().data() : nullptr;
    auto it = pictureIds_.find(interned);
    if (it == pictureIds_.end()) {
      // A picture's number is that of its name with a mark no text has; no picture has none.
      const std::uint32_t n = texts_.id(p.valid() ? "\x01" + std::string(p.name()) : "\x01");
      it = pictureIds_.emplace(interned, n).first;
      pictures_.emplace(n, p);
    }
    s.picture = it->second;
    s.colour = packColour(o.image->colour);
  }
  if (o.label && wholeDisplay_) s.text = texts_.id(o.label->text());
  return s;
}

void ExploreWorld::apply(SceneObject& o, const ObjectState& s) {
  o.setShown(s.shown);
  if (o.button) o.button->setInteractable(s.interactable);
  if (o.image) {
    o.image->picture = pictureOf(s.picture);
    o.image->colour = unpackColour(s.colour);
  }
  if (o.label && wholeDisplay_) o.label->setText(texts_.name(s.text));
}

void ExploreWorld::encodeField(Words& out, const FieldValue& v) {
  if (auto* n = std::get_if<std::int32_t>(&v)) {
    out.push_back(static_cast<std::uint32_t>(*n));
  } else if (auto* t = std::get_if<std::string>(&v)) {
    out.push_back(texts_.id(*t));
  } else if (auto* a = std::get_if<std::vector<std::int32_t>>(&v)) {
    for (std::int32_t x : *a) out.push_back(static_cast<std::uint32_t>(x));
  } else {
    for (const std::string& x : std::get<std::vector<std::string>>(v)) out.push_back(texts_.id(x));
  }
}

FieldValue ExploreWorld::decodeField(const FieldShape& shape, const Words& in, std::size_t& at) {
  switch (shape.index) {
    case 0:
      return static_cast<std::int32_t>(in.at(at++));
    case 1:
      return texts_.name(in.at(at++));
    case 2: {
      std::vector<std::int32_t> a;
      for (std::size_t k = 0; k < shape.size; ++k)
        a.push_back(static_cast<std::int32_t>(in.at(at++)));
      return a;
    }
    default: {
      std::vector<std::string> a;
      for (std::size_t k = 0; k < shape.size; ++k) a.push_back(texts_.name(in.at(at++)));
      return a;
    }
  }
}

bool ExploreWorld::reviewUp() const {
  for (std::uint32_t o : reviewAnswers_)
    if (scene_->objects()[o].shown()) return true;
  return false;
}

bool ExploreWorld::reviewWithoutPurpose() const {
  const auto purpose = std::get<std::int32_t>(*readField(session_->director(), "alYOU"));
  return reviewUp() && static_cast<std::uint32_t>(purpose) == freshFields_[reviewPurpose_][0];
}

std::vector<std::uint8_t> ExploreWorld::leftOutNow() const {
  using F = SceneWatch::Facet;
  std::vector<std::uint8_t> left(pristine_.size(), 0);
  auto leave = [&](std::size_t i, F f) { left[i] |= FoldWatch::bit(f); };
  for (std::size_t i = 0; i < pristine_.size(); ++i) {
    const SceneObject& o = scene_->objects()[i];
    if (o.image && (!readsPicture_[i] || !o.visible())) leave(i, F::Artwork);
    if (o.image && !readsColour_[i]) leave(i, F::Colour);
    if (o.label && !wholeDisplay_) leave(i, F::Text);
    if (displayOnly_[i]) leave(i, F::Shown);
  }
  // Captions take no touch and nothing reads them back.
  for (std::uint32_t c : captions_) {
    leave(c, F::Shown);
    leave(c, F::Text);
    leave(c, F::Artwork);
    leave(c, F::Colour);
  }
  for (std::size_t l = 0; l < locks_.size(); ++l) {
    if (lockOpen(l)) continue;
    for (std::uint32_t c : lockCells_[l])
      if (!scene_->objects()[c].visible()) {
        leave(c, F::Text);
        leave(c, F::Colour);
      }
  }
  return left;
}

void ExploreWorld::encode(Words& out) {
  out.clear();
  std::vector<bool> fieldMasked(fields_.size());
  fieldMasked[reviewPurpose_] = !reviewUp();
  for (std::size_t l = 0; l < locks_.size(); ++l) {
    if (lockOpen(l)) continue;
    for (std::size_t f : lockFields_[l]) fieldMasked[f] = true;
  }
  using F = SceneWatch::Facet;
  const std::vector<std::uint8_t> left = leftOutNow();
  for (const std::string& key : savedKeys())
    out.push_back(static_cast<std::uint32_t>(prefs_.get(key)));
  const GameDirector& d = session_->director();
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    if (fieldMasked[f]) {
      out.insert(out.end(), freshFields_[f].begin(), freshFields_[f].end());
    } else {
      encodeField(out, *readField(d, fields_[f].name));
    }
  }
  const std::size_t countAt = out.size();
  out.push_back(0);
  std::uint32_t i = 0;
  for (const SceneObject& o : scene_->objects()) {
    const ObjectState& p = pristine_[i];
    ObjectState s = stateOf(o);
    if (left[i] & FoldWatch::bit(F::Shown)) s.shown = p.shown;
    if (left[i] & FoldWatch::bit(F::Artwork)) s.picture = p.picture;
    if (left[i] & FoldWatch::bit(F::Colour)) s.colour = p.colour;
    if (left[i] & FoldWatch::bit(F::Text)) s.text = p.text;
    if (s.shown != p.shown || s.interactable != p.interactable || s.picture != p.picture ||
        s.colour != p.colour || s.text != p.text) {
      out.insert(out.end(), {i, std::uint32_t(s.shown) | std::uint32_t(s.interactable) << 1,
                             s.picture, s.colour, s.text});
      ++out[countAt];
    }
    ++i;
  }
  for (const SoundChannel& c : scene_->channels()) {
    if (!wholeDisplay_) break;
    const float volume = static_cast<float>(c.volume());
    std::uint32_t bits;
    std::memcpy(&bits, &volume, sizeof bits);
    out.push_back(std::uint32_t(c.looping()) | std::uint32_t(c.isPlaying()) << 1);
    out.push_back(bits);
  }
  const std::vector<PendingCall> pending = session_->scheduler().pending();
  const std::size_t pendingAt = out.size();
  out.push_back(0);
  const Millis now = session_->scheduler().now();
  for (const PendingCall& c : pending) {
    if (leftOut(c.method)) continue;
    ++out[pendingAt];
    out.push_back(texts_.id(c.method));
    out.push_back(static_cast<std::uint32_t>(c.at - now));
  }
}

void ExploreWorld::decode(const Words& in) {
  std::size_t at = 0;
  PreferenceEntries entries;
  for (const std::string& key : savedKeys())
    entries.emplace_back(key, static_cast<std::int32_t>(in.at(at++)));
  prefs_.load(entries);
  storage_.written = entries;
  GameDirector& d = session_->director();
  for (const FieldShape& shape : fields_)
    if (!writeField(d, shape.name, decodeField(shape, in, at)))
      throw std::logic_error("cannot write the controller field " + std::string(shape.name));
  std::size_t changed = in.at(at++);
  std::size_t next = changed ? in.at(at) : pristine_.size();
  for (std::size_t i = 0; i < pristine_.size(); ++i) {
    SceneObject& o = scene_->objects()[i];
    if (i != next) {
      apply(o, pristine_[i]);
      continue;
    }
    const std::uint32_t flags = in.at(at + 1);
    apply(o, {(flags & 1) != 0, (flags & 2) != 0, in.at(at + 2), in.at(at + 3), in.at(at + 4)});
    at += 5;
    next = --changed ? in.at(at) : pristine_.size();
  }
  std::size_t channel = 0;
  for (SoundChannel& c : scene_->channels()) {
    if (!wholeDisplay_) {
      const ChannelState& p = pristineChannels_[channel++];
      c.configure(p.loop, p.volume, p.playing);
      continue;
    }
    const std::uint32_t flags = in.at(at++);
    float volume;
    const std::uint32_t bits = in.at(at++);
    std::memcpy(&volume, &bits, sizeof volume);
    c.configure((flags & 1) != 0, volume, (flags & 2) != 0);
  }
  Scheduler& s = session_->scheduler();
  s.clear();
  const std::size_t pending = in.at(at++);
  for (std::size_t k = 0; k < pending; ++k) {
    const std::string& method = texts_.name(in.at(at++));
    s.schedule(method, static_cast<Millis>(in.at(at++)));
  }
  watch_.leftOut = leftOutNow();
  watch_.misread.clear();
}

std::vector<PreferenceEntries> hostileStores() {
  std::vector<PreferenceEntries> stores;
  for (const std::string& key : savedKeys())
    for (std::int32_t v : hostileValues()) {
      PreferenceEntries store = {{key, v}};
      if (key != "hatu00") store.emplace_back("hatu00", 1);
      stores.push_back(store);
    }
  for (std::int32_t v : hostileValues()) {
    PreferenceEntries store;
    for (const std::string& key : savedKeys()) store.emplace_back(key, v);
    stores.push_back(store);
  }
  return stores;
}

namespace {

// A move as one word: its kind in the top four bits, an object or lock below.
enum class MoveKind : std::uint32_t { Tap, Wait, Relaunch, LockTarget, LockWrong };
std::uint32_t moveWord(MoveKind k, std::uint32_t payload = 0) {
  return static_cast<std::uint32_t>(k) << 28 | payload;
}
MoveKind kindOf(std::uint32_t m) {
  return static_cast<MoveKind>(m >> 28);
}
constexpr std::uint32_t kOffline = 0x08000000u;  // played with the network off
std::uint32_t payloadOf(std::uint32_t m) {
  return m & 0x07ffffffu;
}

// The moves a player has in the state the world is in.
std::vector<std::uint32_t> movesNow(ExploreWorld& w, const std::vector<bool>& untouched,
                                    bool& frozen) {
  std::vector<std::uint32_t> moves;
  std::vector<bool> lockSeen(w.locks().size());
  for (const Reach& r : fingerReach(w.scene())) {
    if (untouched[w.indexOf(*r.object)]) continue;
    bool entry = false;
    for (std::size_t l = 0; l < w.locks().size() && !entry; ++l) {
      const auto& buttons = w.locks()[l].buttons;
      if (std::find(buttons.begin(), buttons.end(), r.object->name()) == buttons.end()) continue;
      entry = true;
      if (!lockSeen[l]) moves.push_back(moveWord(MoveKind::LockTarget, std::uint32_t(l)));
      lockSeen[l] = true;
      moves.push_back(moveWord(MoveKind::LockWrong, w.indexOf(*r.object)));
    }
    if (!entry) moves.push_back(moveWord(MoveKind::Tap, w.indexOf(*r.object)));
  }
  const bool pending = w.somethingPending();
  frozen = moves.empty() && !pending;
  if (pending) moves.push_back(moveWord(MoveKind::Wait));
  moves.push_back(moveWord(MoveKind::Relaunch));
  return moves;
}

bool hasPending(ExploreWorld& w, std::string_view method) {
  for (const PendingCall& c : w.session().scheduler().pending())
    if (c.method == method) return true;
  return false;
}

void playOnline(ExploreWorld& w, std::uint32_t move);

void play(ExploreWorld& w, std::uint32_t move) {
  if (!(move & kOffline)) return playOnline(w, move);
  w.setNetwork(false);
  playOnline(w, move & ~kOffline);
  w.setNetwork(true);
}

void playOnline(ExploreWorld& w, std::uint32_t move) {
  switch (kindOf(move)) {
    case MoveKind::Tap:
      w.tap(w.objectAt(payloadOf(move)));
      break;
    case MoveKind::Wait:
      w.waitForNext();
      break;
    case MoveKind::Relaunch:
      w.relaunch();
      break;
    case MoveKind::LockTarget: {
      const LockSpec& lock = w.locks().at(payloadOf(move));
      lock.enter(w, w.puzzles());
      if (!w.somethingPending())
        throw std::runtime_error("entering the target of the " + lock.name + " did not open it");
      break;
    }
    case MoveKind::LockWrong: {
      w.tap(w.objectAt(payloadOf(move)));
      for (const Reach& r : fingerReach(w.scene()))
        if (r.object->name() == "boS") {
          w.tap(w.object("boS"));
          break;
        }
      break;
    }
  }
  w.afterMove();
}

// One line of a knobless-cli script: tap NAME, wait S, restart, network on|off.
void runCommand(ExploreWorld& w, const std::string& command) {
  std::istringstream in(command);
  std::string verb, arg;
  in >> verb >> arg;
  if (verb.empty() || verb[0] == '#') return;
  if (verb == "tap") {
    w.tap(arg);
  } else if (verb == "wait") {
    w.advance(secondsToMillis(std::stod(arg)));
  } else if (verb == "restart") {
    w.relaunch();
  } else if (verb == "network") {
    w.setNetwork(arg == "on");
  } else {
    throw std::runtime_error("a route has no command '" + command + "'");
  }
  w.afterMove();
}

struct Key {
  std::uint64_t a, b;
  friend bool operator==(const Key&, const Key&) = default;
};
struct KeyHash {
  std::size_t operator()(const Key& k) const { return static_cast<std::size_t>(k.a); }
};

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

Key keyOf(const Words& w) {
  std::uint64_t a = 0x9e3779b97f4a7c15ull ^ w.size(), b = 0xc2b2ae3d27d4eb4full + w.size();
  for (std::uint32_t x : w) {
    a = mix(a ^ x) + 0x632be59bd9b4e019ull;
    b = mix(b + x * 0x9e3779b1u) ^ (b >> 17);
  }
  return {a, b};
}

constexpr std::uint32_t kNone = 0xffffffffu;
constexpr std::uint32_t kStartOver = 0x80000000u;

bool atEnd(ExploreWorld& w, const ExploreOptions& options) {
  return options.isEnd ? options.isEnd(w.session().director(), w.scene())
                       : w.object("GAendBO").visible();
}

// What one state leads to, worked out on any game of the search.
struct Successor {
  std::string packed;
  Key key;
  std::uint32_t move = 0;
  bool startOver = false, atEnd = false;
  PreferenceEntries launchStore;  // of a relaunch: the store it launched from
};
struct Expansion {
  bool frozen = false;
  std::vector<Successor> next;
  std::string fault;  // a move the game refused, the last of next's moves
  std::uint32_t failing = 0;
};

// How many slots hold each catalogue item, and whether the game had handed each over before.
struct Holdings {
  std::vector<std::size_t> copies;
  std::vector<bool> given;
};
Holdings holdingsOf(const GameDirector& g) {
  Holdings h{std::vector<std::size_t>(g.item.size()), std::vector<bool>(g.item.size())};
  for (const std::string& held : g.box)
    for (std::size_t c = 0; c < g.item.size(); ++c)
      if (held == g.item[c]) ++h.copies[c];
  for (std::size_t c = 0; c < g.item.size() && c < g.item2.size(); ++c)
    h.given[c] = g.item2[c] == 1;
  return h;
}
// A move that adds a second copy of an item the game had already handed over has handed it over
// twice. A save the game never wrote may hold copies, or an item the game has not given yet,
// which its own giving then doubles: neither is the game's doing.
bool handedOverTwice(const Holdings& before, const GameDirector& after) {
  const Holdings now = holdingsOf(after);
  for (std::size_t c = 0; c < now.copies.size(); ++c)
    if (now.copies[c] >= 2 && now.copies[c] > before.copies[c] && before.given[c]) return true;
  return false;
}

Expansion expand(ExploreWorld& w, const std::string& packed, const std::vector<bool>& untouched,
                 const ExploreOptions& options) {
  Expansion out;
  Words current, record;
  unpack(packed, current);
  w.decode(current);
  const std::string acting = w.inertCallThatActs();
  if (!acting.empty()) {
    out.fault = acting;
    out.failing = kNone;  // the state itself shows it
    return out;
  }
  w.decode(current);
  std::vector<std::uint32_t> moves = movesNow(w, untouched, out.frozen);
  // Every move starts from the same state.
  const bool progressAtStake = w.session().director().hatu00 == 1;
  const bool opening = hasPending(w, "Hst1");
  const Holdings held = holdingsOf(w.session().director());
  for (std::size_t k = 0; k < moves.size(); ++k) {
    if (k) w.decode(current);
    w.networkAsked();
    try {
      play(w, moves[k]);
    } catch (const std::exception& e) {
      out.fault = e.what();
      out.failing = moves[k];
      break;
    }
    if (w.networkAsked() && !(moves[k] & kOffline)) moves.push_back(moves[k] | kOffline);
    if (!w.misread().empty()) {
      out.fault = w.misread();
      out.failing = moves[k];
      break;
    }
    // A relaunch reads the slots back from the store, which may hold a copy the game lost.
    if (kindOf(moves[k]) != MoveKind::Relaunch && handedOverTwice(held, w.session().director())) {
      out.fault = "an item was handed over twice";
      out.failing = moves[k];
      break;
    }
    if (w.reviewWithoutPurpose()) {
      out.fault = "the review dialog is up without a purpose";
      out.failing = moves[k];
      break;
    }
    Successor next;
    next.move = moves[k];
    next.startOver = progressAtStake && !opening && hasPending(w, "Hst1");
    next.atEnd = atEnd(w, options);
    w.encode(record);
    next.key = keyOf(record);
    next.packed = pack(record);
    if (kindOf(moves[k]) == MoveKind::Relaunch) next.launchStore = w.stored();
    out.next.push_back(std::move(next));
  }
  return out;
}

std::string storeJson(const PreferenceEntries& store) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : store) j[k] = v;
  return j.dump();
}

}  // namespace

ExploreResult explore(const ExploreOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  ExploreResult result;
  ExploreWorld world(options);

  std::unordered_map<Key, std::uint32_t, KeyHash> index;
  std::vector<std::uint32_t> parent, parentMove, depth;
  std::vector<std::uint16_t> rootOf;
  std::vector<std::uint8_t> isEnd, isFrozen, isExpanded;
  std::vector<std::uint8_t> launched;    // queued to be searched as a store's launch
  std::vector<std::uint64_t> edgeBegin;  // each expanded state's moves, edgeCount of them
  std::vector<std::uint16_t> edgeCount;
  std::vector<std::uint32_t> edges;
  std::deque<std::pair<std::uint32_t, std::string>> frontier;  // not yet expanded, in id order
  const SceneObject* endScreen = &world.object("GAendBO");
  std::vector<bool> untouched(world.scene().objects().size(), !options.onlyTapped.empty());
  for (const std::string& name : options.onlyTapped)
    untouched[world.indexOf(world.object(name))] = false;
  for (const std::string& name : options.untouched)
    untouched[world.indexOf(world.object(name))] = true;

  auto add = [&](const Key& key, std::string packed, bool atEnd, std::uint32_t from,
                 std::uint32_t move, std::size_t root) {
    auto [it, inserted] = index.emplace(key, static_cast<std::uint32_t>(parent.size()));
    if (!inserted) return it->second;
    parent.push_back(from);
    parentMove.push_back(move);
    depth.push_back(from == kNone ? 0 : depth[from] + 1);
    rootOf.push_back(static_cast<std::uint16_t>(root));
    isEnd.push_back(atEnd ? 1 : 0);
    isFrozen.push_back(0);
    isExpanded.push_back(0);
    launched.push_back(0);
    edgeBegin.push_back(0);
    edgeCount.push_back(0);
    frontier.emplace_back(it->second, std::move(packed));
    return it->second;
  };
  // The state the main game is in.
  Words record, current;
  auto addHere = [&](std::uint32_t from, std::uint32_t move, std::size_t root) {
    world.encode(record);
    return add(keyOf(record), pack(record), atEnd(world, options), from, move, root);
  };
  // The games that expand states side by side; the first is the main one.
  std::vector<ExploreWorld*> games = {&world};
  std::vector<std::unique_ptr<ExploreWorld>> helpers;
  for (std::size_t t = 1; t < std::max<std::size_t>(options.threads, 1); ++t) {
    helpers.push_back(std::make_unique<ExploreWorld>(options, world.names()));
    helpers.back()->boot({});  // a game has a controller once launched; decode sets the rest
    games.push_back(helpers.back().get());
  }

  // The route to a state as harness commands, replayed from its root.
  auto routeTo = [&](std::uint32_t state) {
    std::vector<std::uint32_t> moves;
    for (std::uint32_t s = state; parent[s] != kNone; s = parent[s]) moves.push_back(parentMove[s]);
    std::reverse(moves.begin(), moves.end());
    Finding f;
    f.state = state;
    f.root = rootOf[state];
    ExploreWorld replay(options);
    replay.boot(options.roots[f.root]);
    f.script.push_back("# knobless-cli --lang " + options.language + " --network on" +
                       (options.roots[f.root].empty() ? "" : " --prefs FILE") + " --script THIS");
    if (!options.roots[f.root].empty())
      f.script.push_back("# FILE holds " + storeJson(options.roots[f.root]));
    replay.script = &f.script;
    for (std::uint32_t m : moves) play(replay, m);
    return f;
  };

  std::size_t expanded = 0;
  // Launches of stores met by relaunching states left unexpanded, waiting for their own search,
  // with the store each launched from.
  std::deque<std::pair<std::uint32_t, std::string>> launches;
  std::vector<std::pair<std::uint32_t, PreferenceEntries>> launchStores;
  std::vector<std::uint32_t> rootStates;
  // Every launch a relaunch led to, with the store it launched from: the world just relaunched.
  std::vector<std::uint8_t> isLaunch;
  auto noteLaunch = [&](std::uint32_t state, const PreferenceEntries& store) {
    if (isLaunch.size() <= state) isLaunch.resize(parent.size());
    if (isLaunch[state]) return;
    isLaunch[state] = 1;
    launchStores.emplace_back(state, store);
  };
  // Breadth-first over what the frontier adds, up to a bound; what is left is relaunched.
  auto search = [&](std::size_t bound) {
    std::size_t used = 0;
    while (!frontier.empty() && !(bound && used >= bound)) {
      // A batch in frontier order, expanded side by side and added in that order, so that the
      // search numbers its states the same however many games it runs.
      std::size_t take = std::min<std::size_t>(frontier.size(), games.size() * 64);
      if (bound) take = std::min(take, bound - used);
      std::vector<std::pair<std::uint32_t, std::string>> batch;
      for (std::size_t i = 0; i < take; ++i) {
        batch.push_back(std::move(frontier.front()));
        frontier.pop_front();
      }
      std::vector<Expansion> out(take);
      auto work = [&](std::size_t t) {
        for (std::size_t i = t; i < take; i += games.size())
          out[i] = expand(*games[t], batch[i].second, untouched, options);
      };
      if (games.size() == 1 || take < games.size()) {
        work(0);
        for (std::size_t t = 1; t < games.size(); ++t) work(t);
      } else {
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < games.size(); ++t) threads.emplace_back(work, t);
        work(0);
        for (std::thread& thread : threads) thread.join();
      }
      for (std::size_t i = 0; i < take; ++i) {
        const std::uint32_t id = batch[i].first;
        ++used;
        ++expanded;
        isExpanded[id] = 1;
        isFrozen[id] = out[i].frozen;
        edgeBegin[id] = edges.size();
        for (Successor& next : out[i].next) {
          const std::uint32_t to =
              add(next.key, std::move(next.packed), next.atEnd, id, next.move, rootOf[id]);
          if (kindOf(next.move) == MoveKind::Relaunch) noteLaunch(to, next.launchStore);
          edges.push_back(to | (next.startOver ? kStartOver : 0));
          ++edgeCount[id];
        }
        if (out[i].fault.empty()) continue;
        result.fault = out[i].fault;
        result.faultScript = routeTo(id).script;
        ExploreWorld replay(options, world.names());
        replay.boot(options.roots[rootOf[id]]);
        unpack(batch[i].second, current);
        replay.decode(current);
        replay.script = &result.faultScript;
        if (out[i].failing == kNone) return;
        try {
          play(replay, out[i].failing);
        } catch (const std::exception&) {
          result.faultScript.push_back("# the last command failed");
        }
        return;
      }
    }
    if (frontier.empty()) return;
    result.complete = false;
    std::deque<std::pair<std::uint32_t, std::string>> cut;
    cut.swap(frontier);
    if (!options.maxStatesPerStore) return;
    // Each state left is given its one move that needs no search beyond it: the relaunch.
    for (const auto& [id, packed] : cut) {
      unpack(packed, current);
      world.decode(current);
      play(world, moveWord(MoveKind::Relaunch));
      const std::size_t before = parent.size();
      const std::uint32_t to = addHere(id, moveWord(MoveKind::Relaunch), rootOf[id]);
      edgeBegin[id] = edges.size();
      edges.push_back(to);
      edgeCount[id] = 1;
      if (parent.size() > before) frontier.pop_back();
      noteLaunch(to, world.stored());
      if (isExpanded[to] || launched[to]) continue;
      launched[to] = 1;
      launches.emplace_back(to, pack(record));
    }
  };

  for (std::size_t r = 0; r < options.roots.size() && result.fault.empty(); ++r) {
    world.boot(options.roots[r]);
    rootStates.push_back(addHere(kNone, 0, r));
    search(r < options.rootBounds.size() ? options.rootBounds[r]
           : r == 0                      ? options.maxStates
                                         : options.maxStatesPerOtherRoot);
  }
  while (!launches.empty() && result.fault.empty() && result.storesLaunched < options.maxStores) {
    ++result.storesLaunched;
    frontier.push_back(std::move(launches.front()));
    launches.pop_front();
    search(options.maxStatesPerStore);
  }
  if (!launches.empty()) result.complete = false;

  const std::size_t n = parent.size();
  result.states = n;
  result.expanded = expanded;
  for (std::uint32_t s = 0; s < n; ++s) {
    if (rootOf[s] != 0) continue;
    if (result.widths.size() <= depth[s]) result.widths.resize(depth[s] + 1);
    ++result.widths[depth[s]];
  }
  result.moves = edges.size();
  for (std::uint32_t s = 0; s < n; ++s) result.endStates += isEnd[s];

  // Routes to the end known from outside the search, by the states they start from: without
  // starting a new game over the save, and starting one.
  std::vector<std::uint32_t> known(n, kNone), knownStartingOver(n, kNone);
  // Backwards from the end screen (and from where a known route starts), without and then with
  // starting over. With unexpandedReach, states not expanded count as reaching it, so that only
  // dead ends whose whole future was searched are reported.
  auto distancesToEnd = [&](bool allowStartOver, bool unexpandedReach) {
    std::vector<std::uint64_t> revStart(n + 1, 0);
    for (std::uint32_t s = 0; s < n; ++s)
      for (std::uint64_t e = edgeBegin[s]; e < edgeBegin[s] + edgeCount[s]; ++e)
        if (allowStartOver || !(edges[e] & kStartOver)) ++revStart[(edges[e] & ~kStartOver) + 1];
    for (std::size_t s = 0; s < n; ++s) revStart[s + 1] += revStart[s];
    std::vector<std::uint32_t> rev(revStart[n]);
    std::vector<std::uint64_t> fill(revStart.begin(), revStart.end() - 1);
    for (std::uint32_t s = 0; s < n; ++s)
      for (std::uint64_t e = edgeBegin[s]; e < edgeBegin[s] + edgeCount[s]; ++e)
        if (allowStartOver || !(edges[e] & kStartOver)) rev[fill[edges[e] & ~kStartOver]++] = s;
    std::vector<std::uint32_t> dist(n, kNone);
    // By distance: a known route may be longer than a path the search found.
    std::map<std::uint32_t, std::vector<std::uint32_t>> buckets;
    for (std::uint32_t s = 0; s < n; ++s) {
      if (isEnd[s] || (unexpandedReach && !isExpanded[s])) buckets[0].push_back(s);
      if (known[s] != kNone) buckets[known[s]].push_back(s);
      if (allowStartOver && knownStartingOver[s] != kNone)
        buckets[knownStartingOver[s]].push_back(s);
    }
    while (!buckets.empty()) {
      auto [d, states] = std::move(*buckets.begin());
      buckets.erase(buckets.begin());
      for (std::uint32_t s : states) {
        if (dist[s] != kNone) continue;
        dist[s] = d;
        for (std::uint64_t e = revStart[s]; e < revStart[s + 1]; ++e)
          if (dist[rev[e]] == kNone) buckets[d + 1].push_back(rev[e]);
      }
    }
    return dist;
  };
  std::vector<std::uint32_t> proven = distancesToEnd(false, false);
  std::vector<std::uint32_t> provenAtAll = distancesToEnd(true, false);
  // Launches the search did not link to the end are given a route from outside, replayed here;
  // then those it still did not link even starting over, a route that starts over.
  std::vector<std::pair<std::uint32_t, PreferenceEntries>> asked;
  for (std::size_t r = 0; r < rootStates.size(); ++r)
    asked.emplace_back(rootStates[r], options.roots[r]);
  asked.insert(asked.end(), launchStores.begin(), launchStores.end());
  // The furthest stores first, so that a route from an earlier one soon meets a proven state.
  auto progress = [](const PreferenceEntries& store) {
    return std::count_if(store.begin(), store.end(), [](const auto& e) { return e.second != 0; });
  };
  std::stable_sort(asked.begin(), asked.end(), [&](const auto& x, const auto& y) {
    return progress(x.second) > progress(y.second);
  });
  auto replayRoutes = [&](bool startingOver) {
    const auto& routeOf = startingOver ? options.routeStartingOver : options.routeToEnd;
    if (!routeOf) return;
    std::vector<std::uint32_t>& shown = startingOver ? provenAtAll : proven;
    std::size_t replayed = 0;
    auto provenAt = [&](const Words& state) {
      auto it = index.find(keyOf(state));
      return it == index.end() ? kNone : shown[it->second];
    };
    // Routes are worked out several at once, for the next stores still waiting for one; those
    // a replay proves meanwhile are dropped, so the figures do not depend on how many.
    std::vector<std::optional<std::vector<std::string>>> fetched(asked.size());
    std::vector<std::uint8_t> unplayable(asked.size());
    auto fetchFrom = [&](std::size_t first) {
      std::vector<std::size_t> batch;
      for (std::size_t j = first; j < asked.size() && batch.size() < games.size(); ++j)
        if (!fetched[j] && shown[asked[j].first] == kNone) batch.push_back(j);
      auto one = [&](std::size_t j) {
        try {
          fetched[j] = routeOf(asked[j].second);
        } catch (const std::exception&) {
          fetched[j].emplace();
          unplayable[j] = 1;
        }
      };
      std::vector<std::thread> threads;
      for (std::size_t b = 1; b < batch.size(); ++b) threads.emplace_back(one, batch[b]);
      if (!batch.empty()) one(batch.front());
      for (std::thread& thread : threads) thread.join();
    };
    Words probe;
    for (std::size_t i = 0; i < asked.size(); ++i) {
      const auto& [state, store] = asked[i];
      if (shown[state] != kNone || result.routesAsked >= options.maxRoutesAsked) continue;
      ++result.routesAsked;
      if (!fetched[i]) fetchFrom(i);
      if (unplayable[i]) continue;
      const std::vector<std::string> route = std::move(*fetched[i]);
      fetched[i]->clear();
      // Played on the search's own game: it ends at the end screen, at a state already shown
      // to reach it, or where a relaunch leads to one.
      world.boot(store);
      for (std::size_t k = 0; k < route.size(); ++k) {
        const bool progressAtStake = world.session().director().hatu00 == 1;
        const bool opening = hasPending(world, "Hst1");
        try {
          runCommand(world, route[k]);
        } catch (const std::exception&) {
          break;
        }
        // Past a state's decoding the route plays on what that state holds: it proves nothing
        // once it reads what the state left out.
        if (!world.misread().empty()) break;
        // A route that starts a new game over the saved one proves nothing of the saved one,
        // unless it is one that is meant to.
        if (!startingOver && progressAtStake && !opening && hasPending(world, "Hst1")) break;
        const bool atEnd = options.isEnd ? options.isEnd(world.session().director(), world.scene())
                                         : endScreen->visible();
        const auto moves = static_cast<std::uint32_t>(k + 1);
        world.encode(record);
        std::uint32_t further = atEnd ? 0 : provenAt(record);
        if (further == kNone) {
          world.relaunch();
          world.afterMove();
          world.encode(probe);
          further = provenAt(probe);
          if (further != kNone) ++further;
          world.decode(record);
        }
        if (further == kNone) continue;
        (startingOver ? knownStartingOver : known)[state] = shown[state] = moves + further;
        ++replayed;
        break;
      }
    }
    result.routesReplayed += replayed;
    if (!replayed) return;
    if (!startingOver) proven = distancesToEnd(false, false);
    provenAtAll = distancesToEnd(true, false);
  };
  replayRoutes(false);
  replayRoutes(true);
  result.reachingEnd = static_cast<std::size_t>(
      std::count_if(proven.begin(), proven.end(), [](std::uint32_t d) { return d != kNone; }));
  result.reachingEndStartingOver = static_cast<std::size_t>(std::count_if(
      provenAtAll.begin(), provenAtAll.end(), [](std::uint32_t d) { return d != kNone; }));
  result.launches = launchStores.size();
  for (const auto& launch : launchStores)
    result.launchesReachingEnd += proven[launch.first] != kNone;
  const std::vector<std::uint32_t> dist = distancesToEnd(false, true);
  const std::vector<std::uint32_t> distAtAll = distancesToEnd(true, true);
  std::vector<std::uint32_t> deadRegions, frozenStates, unproven;
  std::uint32_t deepestState = 0;
  result.unprovenByRoot.assign(options.roots.size(), 0);
  result.unprovenStartingOverByRoot.assign(options.roots.size(), 0);
  for (std::uint32_t s = 0; s < n; ++s) {
    if (proven[s] == kNone) ++result.unprovenByRoot[rootOf[s]];
    if (provenAtAll[s] == kNone) ++result.unprovenStartingOverByRoot[rootOf[s]];
    if (proven[s] == kNone && dist[s] != kNone && unproven.size() < options.routesShown)
      unproven.push_back(s);
    if (dist[s] == kNone) {
      ++result.deadEnds;
      if (parent[s] == kNone || dist[parent[s]] != kNone) deadRegions.push_back(s);
    } else if (proven[s] != kNone) {
      result.longestToEnd = std::max<std::size_t>(result.longestToEnd, proven[s]);
    }
    if (distAtAll[s] == kNone) ++result.deadEndsEvenStartingOver;
    if (isFrozen[s]) {
      ++result.frozen;
      frozenStates.push_back(s);
    }
    if (rootOf[s] == 0 && depth[s] > depth[deepestState]) deepestState = s;
  }
  result.deepest = depth[deepestState];
  // The first root's search is breadth-first: below its shallowest unexpanded state every state
  // was met, and every one above it expanded.
  result.wholeDepth = kNone;
  for (std::uint32_t s = 0; s < n; ++s)
    if (rootOf[s] == 0 && !isExpanded[s])
      result.wholeDepth = std::min<std::size_t>(result.wholeDepth, depth[s]);
  if (result.wholeDepth == kNone) result.wholeDepth = result.deepest;
  for (std::size_t k = 0; k < deadRegions.size() && k < options.routesShown; ++k)
    result.deadEndRoutes.push_back(routeTo(deadRegions[k]));
  for (std::uint32_t s : unproven) result.unprovenRoutes.push_back(routeTo(s));
  for (std::size_t k = 0; k < frozenStates.size() && k < options.routesShown; ++k)
    result.frozenRoutes.push_back(routeTo(frozenStates[k]));
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

std::string describe(const ExploreResult& r) {
  std::ostringstream out;
  out << (r.complete ? "complete search" : "search cut at its bound") << ": " << r.states
      << " states (" << r.expanded << " expanded), " << r.moves << " moves, " << r.endStates
      << " with the end screen\n"
      << "longest shortest route to the end" << (r.routesReplayed ? " (or a replayed one)" : "")
      << ": " << r.longestToEnd << " moves\n"
      << "states shown to reach the end: " << r.reachingEnd << " of " << r.states
      << (r.reachingEnd == r.states ? " (all)" : "") << "; starting a new game where need be "
      << r.reachingEndStartingOver << "\n"
      << "stores relaunched: " << r.launches << ", " << r.launchesReachingEnd
      << " of them shown to reach the end; " << r.storesLaunched
      << " searched from their launch; routes from a launch asked " << r.routesAsked
      << ", replayed to the end " << r.routesReplayed << "\n"
      << "deepest state: " << r.deepest << " moves from a fresh store; every state within "
      << r.wholeDepth << " moves of it met\n"
      << "dead ends: " << r.deadEnds << " (without starting a new game over the save; "
      << r.deadEndsEvenStartingOver << " even starting over)\n"
      << "frozen screens: " << r.frozen << "\n";
  out << "states by moves from a fresh store:";
  for (std::size_t d = 0; d < r.widths.size(); ++d) out << (d % 10 ? " " : "\n  ") << r.widths[d];
  out << "\n";
  char t[32];
  std::snprintf(t, sizeof t, "%.1f", r.seconds);
  out << "time: " << t << " s\n";
  auto routes = [&](const char* what, const std::vector<Finding>& found) {
    for (const Finding& f : found) {
      out << "\n# " << what << " (state " << f.state << ", " << f.script.size() << " lines)\n";
      for (const std::string& line : f.script) out << line << "\n";
    }
  };
  routes("dead end", r.deadEndRoutes);
  routes("frozen screen", r.frozenRoutes);
  routes("not shown to reach the end", r.unprovenRoutes);
  if (!r.fault.empty()) {
    out << "\nthe game failed: " << r.fault << "\n# route to the state it failed from\n";
    for (const std::string& line : r.faultScript) out << line << "\n";
  }
  return out.str();
}

RouteReplayer::RouteReplayer(const PreferenceEntries& root, const ExploreOptions& options)
    : world_(std::make_unique<ExploreWorld>(options)) {
  world_->boot(root);
}
RouteReplayer::~RouteReplayer() = default;

void RouteReplayer::run(const std::string& command) {
  runCommand(*world_, command);
}

ExploreWorld& RouteReplayer::world() {
  return *world_;
}
Session& RouteReplayer::session() {
  return world_->session();
}
Scene& RouteReplayer::scene() {
  return world_->scene();
}
const PreferenceEntries& RouteReplayer::store() const {
  return world_->stored();
}
std::string RouteReplayer::snapshot() {
  Words w;
  world_->encode(w);
  return pack(w);
}
void RouteReplayer::restore(const std::string& snapshot) {
  Words w;
  unpack(snapshot, w);
  world_->decode(w);
}
std::size_t RouteReplayer::eventsLogged() const {
  return world_->logged();
}

}  // namespace knobless::testing
