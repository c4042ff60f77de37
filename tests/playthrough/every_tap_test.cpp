// Every tappable object of every view answers a tap: along the whole game's solution, and one
// tap away from each screen it shows, every object a finger can reach is tapped from that very
// state, and the tap must change what is on screen, play a sound or a clip, or show a caption.
// The ripple a quiet tap leaves does not count: it is what the exceptions below get.
#include <gtest/gtest.h>

#include <map>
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

class EveryTap {
 public:
  explicit EveryTap(const std::string& language) : game_({}, options(language)) {}

  // Plays the solution, probing each new screen and each screen one tap from it.
  void run(const std::string& language) {
    for (const std::string& line : solutionTranscript(language)) {
      game_.run(line);
      route_.push_back(line);
      probe(true);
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

  void probe(bool branch) {
    Scene& scene = game_.scene();
    const std::string screen = screenOf(scene);
    if (!seen_.insert(screen).second) return;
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
      if (branch) {
        route_.push_back("tap " + name);
        probe(false);
        route_.pop_back();
      }
    }
    game_.restore(here);
  }

  RouteReplayer game_;
  std::vector<std::string> route_;
  std::set<std::string> seen_;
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
  // Every room hotspot and prop of the scene was tapped somewhere, but the one no view shows and
  // the guidebook page's close, two taps off the solution's way (the desk, then the guidebook).
  std::string untapped;
  const auto scene = realScene().build();
  for (const SceneObject& o : scene->objects())
    if (o.button && o.drawOrder >= 200 && o.drawOrder < 400 && o.name() != "CM2" &&
        o.name() != "tBOOKzen" && !search.tapped.count(o.name()))
      untapped += " " + o.name();
  EXPECT_TRUE(untapped.empty()) << "never tapped:" << untapped;
  std::cout << "[ every tap ] " << language << ": " << search.screens << " screens, " << search.taps
            << " taps, " << search.quiet.size() << " excused; by the word:";
  for (const std::string& name : search.byWord) std::cout << ' ' << name;
  std::cout << "\n";
}

TEST(EveryTap, AnswersAlongTheSolutionAndOneTapAwayInEnglish) {
  checkEveryTapAnswers("en");
}

TEST(EveryTap, AnswersAlongTheSolutionAndOneTapAwayInJapanese) {
  checkEveryTapAnswers("ja");
}

}  // namespace
}  // namespace knobless::testing
