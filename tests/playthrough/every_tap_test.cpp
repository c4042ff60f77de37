// Every tappable object of every view answers a tap: along the whole game's solution, and two
// taps away from each screen it shows, every object a finger can reach is tapped from that very
// state, and the tap must change what is on screen, play a sound or a clip, or show a caption.
// The ripple a quiet tap leaves does not count: it is what the exceptions below get.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explore/explorer.h"
#include "frontends/hit_areas.h"
#include "frontends/tap_answer.h"
#include "solution.h"

namespace knobless::testing {
namespace {

// The taps that may answer nothing, and why. Each row must still be met, so the table cannot
// outlive what it excuses.
struct Exception {
  const char* object;
  const char* why;
};
const Exception kExceptions[] = {
    {"tZEN",
     "the second confinement's tap-to-go-on, between two of its timed steps: the story goes on "
     "by itself"},
    {"nobuSET",
     "the knob hole without a knob: its line (\"I need to find a doorknob\") already stands on "
     "screen in every language, left up by the view, and a word over it would clear it"},
    {"TAIcode",
     "the title's code entry stays pressable while the title's own buttons are off (the wipe "
     "after START, its questions) and ignores the tap there"},
};

struct Quiet {
  std::string object;
  std::string screen;
  std::vector<std::string> route;  // harness lines from a new game
};

// What identifies a screen for this search: the room's pictures and what a finger can reach,
// without texts (lock digits, captions) so that a lock's entries are one screen.
std::string screenOf(Scene& scene) {
  std::ostringstream key;
  for (const char* layer : {"ga001", "ga001F1", "ga001F2", "itemgazou"}) {
    const SceneObject* o = scene.find(layer);
    if (o && o->visible() && o->image && o->image->picture.valid())
      key << layer << '=' << o->image->picture.name() << ' ';
  }
  const HitMap map = HitMap::of(scene);
  for (const HitArea& a : map.areas()) {
    key << a.object->name();
    if (a.object->image && a.object->image->picture.valid())
      key << '=' << a.object->image->picture.name();
    key << ' ';
  }
  return key.str();
}

// How many taps away from the solution's screens the search goes on tapping.
constexpr int kBranches = 2;

class EveryTap {
 public:
  explicit EveryTap(const std::string& language) : game_({}, options(language)) {}

  // Plays the solution, probing each new screen and the screens a tap or two from it.
  void run(const std::string& language) {
    for (const std::string& line : solutionTranscript(language)) {
      game_.run(line);
      route_.push_back(line);
      probe(kBranches);
    }
  }

  std::vector<Quiet> quiet;
  std::set<std::string> tapped;
  std::set<std::string> byWord;  // answered by the game's word for a quiet tap
  std::size_t screens = 0, taps = 0;

 private:
  static ExploreOptions options(const std::string& language) {
    ExploreOptions o;
    o.language = language;
    o.wholeDisplay = true;
    return o;
  }

  // Taps every reachable object of the screen, and from each tap's screen onwards while
  // `branches` allows; a screen already tapped through as far is not tapped again.
  void probe(int branches) {
    Scene& scene = game_.scene();
    const std::string screen = screenOf(scene);
    auto [at, fresh] = seen_.try_emplace(screen, branches);
    if (!fresh && at->second >= branches) return;
    at->second = branches;
    ++screens;
    const std::string here = game_.snapshot();
    std::vector<std::string> names;
    const HitMap map = HitMap::of(scene);
    for (const HitArea& a : map.areas()) names.push_back(a.object->name());
    for (const std::string& name : names) {
      game_.restore(here);
      const SceneObject& o = *scene.find(name);
      bool answered = false;
      {
        const std::size_t logged = game_.eventsLogged();
        const auto outside = [&] { return game_.eventsLogged() - logged; };
        TapWitness witness(scene, outside);
        const TapAnswer a = tapAnswering(game_.session(), o, outside);
        if (a.result != TapResult::Tapped)
          ADD_FAILURE() << name << " was reachable but " << describe(a.result);
        answered = witness.answered();
        if (a.quiet && answered) byWord.insert(name);
      }
      ++taps;
      tapped.insert(name);
      if (!answered) quiet.push_back({name, screen, route_});
      if (branches > 0) {
        // One tap away, and what that tap's timed steps then show (a close-up that opens after
        // its sound, a sequence's next picture).
        route_.push_back("tap " + name);
        probe(branches - 1);
        const std::size_t depth = route_.size();
        for (int step = 0; step < 4 && waitForNext(); ++step) probe(branches - 1);
        route_.resize(depth - 1);
      }
    }
    game_.restore(here);
  }

  // Lets the clock run to the next timed step that changes the game (not a caption's clearing);
  // false when none is pending.
  bool waitForNext() {
    const Scheduler& clock = game_.session().scheduler();
    for (const PendingCall& c : clock.pending()) {
      if (c.method == "SERIHUkesi" || c.method == "ST2" || c.method == "ST4" ||
          c.method == "BANAzen")
        continue;
      char line[48];
      std::snprintf(line, sizeof line, "wait %.3f", static_cast<double>(c.at - clock.now()) / 1000);
      game_.run(line);
      route_.push_back(line);
      return true;
    }
    return false;
  }

  RouteReplayer game_;
  std::vector<std::string> route_;
  std::map<std::string, int> seen_;  // screen -> how many taps further it was tapped through
};

std::string describe(const Quiet& q) {
  std::string out = q.object + " on " + q.screen + "\n  route:";
  const std::size_t from = q.route.size() > 12 ? q.route.size() - 12 : 0;
  if (from) out += " ...";
  for (std::size_t i = from; i < q.route.size(); ++i) out += " | " + q.route[i];
  return out;
}

void checkEveryTapAnswers(const std::string& language) {
  EveryTap search(language);
  search.run(language);
  std::map<std::string, std::size_t> excused;
  for (const Exception& e : kExceptions) excused[e.object] = 0;
  std::string unexcused;
  for (const Quiet& q : search.quiet) {
    auto it = excused.find(q.object);
    if (it != excused.end()) {
      ++it->second;
    } else {
      unexcused += describe(q) + "\n";
    }
  }
  EXPECT_TRUE(unexcused.empty()) << "taps that answer nothing in " << language << ":\n"
                                 << unexcused;
  for (const auto& [object, met] : excused)
    EXPECT_GT(met, 0u) << object << " answers everywhere now: drop it from the exceptions";
  EXPECT_GT(search.screens, 300u) << "the search reached too few screens to say much";
  // Every room hotspot and prop of the scene was tapped somewhere, but the one no view shows.
  std::string untapped;
  const std::unique_ptr<Scene> scene = realScene().build();
  for (const SceneObject& o : scene->objects())
    if (o.button && o.drawOrder >= 200 && o.drawOrder < 400 && o.name() != "CM2" &&
        !search.tapped.count(o.name()))
      untapped += " " + o.name();
  EXPECT_TRUE(untapped.empty()) << "never tapped:" << untapped;
  std::cout << "[ every tap ] " << language << ": " << search.screens << " screens, " << search.taps
            << " taps, " << search.quiet.size() << " excused; by the word:";
  for (const std::string& name : search.byWord) std::cout << ' ' << name;
  std::cout << "\n";
}

TEST(EveryTap, AnswersAlongTheSolutionAndTwoTapsAwayInEnglish) {
  checkEveryTapAnswers("en");
}

TEST(EveryTap, AnswersAlongTheSolutionAndTwoTapsAwayInJapanese) {
  checkEveryTapAnswers("ja");
}

}  // namespace
}  // namespace knobless::testing
