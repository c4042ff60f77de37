// tools/art/views.json against what the game shows: every view it lists (a room picture with its
// overlays, the hotspots a finger can tap on it and the lock labels shown) is a screen the game
// reaches along the whole game's solution, or one or two taps away from a screen on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "explore/explorer.h"
#include "frontends/hit_areas.h"
#include "playthrough/solution.h"

namespace knobless::testing {
namespace {

struct Screen {
  std::string picture;
  std::vector<std::string> overlays, hotspots, labels;
  auto key() const { return std::tie(picture, overlays, hotspots, labels); }
  bool operator<(const Screen& o) const { return key() < o.key(); }
};

// The room's part of the screen: its picture and overlays, the room objects a finger can tap
// there (hotspots, props, the guidebook's two buttons) and the other room objects shown. The
// second confinement's screen-wide tap and its curtain belong to the sequence, not to a view.
Screen screenOf(const GameDirector& g, const Scene& scene) {
  Screen s;
  if (g.ga001->visible()) s.picture = g.ga001->picture().name();
  for (const SceneObject* o : {g.ga001F1, g.ga001F2})
    if (o->visible()) s.overlays.emplace_back(o->picture().name());
  std::set<std::string> room = {"tBOOK1", "tBOOKzen"};
#define KN_ROOM_HOTSPOT(n) room.insert(#n);
#define KN_PROP_HOTSPOT(n) room.insert(#n);
#define KN_ROOM_OBJECT(n) \
  if (g.n->visible()) s.labels.emplace_back(#n);
#include "core/scene_refs.def"
  const HitMap map = HitMap::of(scene);
  for (const HitArea& a : map.areas())
    if (room.count(a.object->name()) && a.object->name() != "tZEN")
      s.hotspots.emplace_back(a.object->name());
  std::erase(s.labels, "gaWWW");
  for (auto* list : {&s.overlays, &s.hotspots, &s.labels}) std::sort(list->begin(), list->end());
  return s;
}

// Plays the solution, and from each new screen taps everything a finger can reach, and again
// from the screens those taps show.
class ScreensMet {
 public:
  explicit ScreensMet(const std::string& language) : game_({}, options(language)) {
    for (const std::string& line : solutionTranscript(language)) {
      game_.run(line);
      probe(3);
    }
  }
  std::set<Screen> met;

 private:
  static ExploreOptions options(const std::string& language) {
    ExploreOptions o;
    o.language = language;
    o.wholeDisplay = true;
    return o;
  }

  void probe(int depth) {
    const Screen screen = screenOf(game_.session().director(), game_.scene());
    met.insert(screen);
    // A screen met before on the same progress, with as many taps left to try, is not tried
    // again.
    int& tried = depthTried_[{screen, game_.store()}];
    if (depth == 0 || tried >= depth) return;
    tried = depth;
    const std::string here = game_.snapshot();
    std::vector<std::string> names;
    const HitMap map = HitMap::of(game_.scene());
    for (const HitArea& a : map.areas()) names.push_back(a.object->name());
    for (const std::string& name : names) {
      game_.restore(here);
      game_.run("tap " + name);
      probe(depth - 1);
    }
    game_.restore(here);
  }

  RouteReplayer game_;
  std::map<std::pair<Screen, PreferenceEntries>, int> depthTried_;
};

std::vector<std::string> sortedStrings(const nlohmann::json& list) {
  std::vector<std::string> out = list.get<std::vector<std::string>>();
  std::sort(out.begin(), out.end());
  return out;
}

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return "[" + out + "]";
}

TEST(ViewsTable, EveryViewIsAScreenTheGameShows) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/../tools/art/views.json");
  ASSERT_TRUE(in) << "tools/art/views.json is missing";
  const nlohmann::json views = nlohmann::json::parse(in);
  // The guidebook's page is the language's own: English shows one the Japanese game does not.
  std::set<Screen> met = ScreensMet("ja").met;
  met.merge(ScreensMet("en").met);
  // KNOBLESS_VIEWS_DUMP=1 lists every screen met, for whoever mends the table.
  if (std::getenv("KNOBLESS_VIEWS_DUMP"))
    for (const Screen& s : met)
      std::cout << s.picture << " " << listed(s.overlays) << " " << listed(s.hotspots) << " "
                << listed(s.labels) << "\n";
  for (const nlohmann::json& v : views) {
    const Screen wanted{v["picture"], sortedStrings(v["overlays"]), sortedStrings(v["hotspots"]),
                        sortedStrings(v["labels"])};
    if (met.count(wanted)) continue;
    std::string near;
    for (const Screen& s : met)
      if (s.picture == wanted.picture && s.overlays == wanted.overlays)
        near += "\n  the game: hotspots " + listed(s.hotspots) + " labels " + listed(s.labels);
    ADD_FAILURE() << v["view"].get<std::string>() << ": " << wanted.picture << " with "
                  << listed(wanted.overlays) << ", hotspots " << listed(wanted.hotspots)
                  << " labels " << listed(wanted.labels)
                  << (near.empty() ? "\n  the game never shows it" : near);
  }
}

}  // namespace
}  // namespace knobless::testing
