// Moving a game between devices through knobless-cli: a store exported on one and imported on
// another comes back whole (the replaced one kept as the last good copy) and plays on; a code
// that is refused, or not confirmed, changes nothing; and the menu's and title's entries open
// their panels in every language without touching the buttons beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/move_code.h"
#include "core/save_keys.h"
#include "explore/explorer.h"
#include "frontends/headless/harness.h"
#include "game_fixture.h"
#include "playthrough/solution.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Device {
 public:
  explicit Device(const PreferenceEntries& store, const char* language = "en") {
    std::string pattern = (fs::temp_directory_path() / "knobless-move-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    json j = json::object();
    for (const auto& [key, value] : store) j[key] = value;
    std::ofstream(path()) << j.dump();
    HarnessOptions o;
    o.prefsPath = path();
    o.language = language;
    harness_ = std::make_unique<Harness>(o);
  }
  ~Device() {
    harness_.reset();
    fs::remove_all(dir_);
  }
  json run(const std::string& command) { return json::parse(*harness_->execute(command)); }
  json ok(const std::string& command) {
    json a = run(command);
    EXPECT_TRUE(a.value("ok", false)) << command << " -> " << a.dump();
    return a;
  }
  std::string text(const std::string& object) { return ok("object " + object)["text"]; }
  bool visible(const std::string& object) { return ok("object " + object)["visible"]; }
  std::string path() const { return (dir_ / "prefs.json").string(); }
  std::string file(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  fs::path dir_;
  std::unique_ptr<Harness> harness_;
};

// The display language as a player picks it on the title (a launch knows only ja and en).
void pickLanguage(Device& d, const std::string& language) {
  const std::map<std::string, std::string> buttons = {
      {"ja", "LANboJ"}, {"en", "LANboE"}, {"zh", "LANboC"}, {"ko", "LANboK"}};
  d.ok("tap LANGE");
  d.ok("tap " + buttons.at(language));
}

// The 68 saved values a store holds, a missing key as 0.
StoreValues valuesOf(const json& store) {
  PreferenceEntries entries;
  for (const auto& [key, value] : store.items())
    if (isSavedKey(key)) entries.emplace_back(key, value.get<std::int32_t>());
  PreferenceStore prefs;
  prefs.load(entries);
  return storeValuesOf(prefs);
}

PreferenceEntries solutionStoreAfter(std::size_t lines) {
  ExploreOptions none;
  RouteReplayer game({}, none);
  const std::vector<std::string>& all = solutionTranscript("ja");
  for (std::size_t k = 0; k < lines && k < all.size(); ++k) game.run(all[k]);
  return game.store();
}

const PreferenceEntries kOtherGame = {{"hatu00", 1}, {"item2[0]", 1}, {"boxIN0", 1}};

// Export on one device, import and confirm on another: the same store, the replaced one kept.
void moveAndCheck(const PreferenceEntries& from) {
  Device source(from);
  const json exported = source.ok("export");
  const std::string code = exported["code"];
  EXPECT_NE(exported["link"].get<std::string>().find("#move="), std::string::npos);
  Device target(kOtherGame);
  const std::string before = target.file("prefs.json");
  target.ok("import " + code);
  EXPECT_TRUE(target.visible("codeYES")) << "asked first";
  EXPECT_EQ(target.file("prefs.json"), before) << "nothing replaced before the answer";
  target.ok("tap codeYES");
  EXPECT_EQ(valuesOf(target.ok("prefs")["store"]), valuesOf(source.ok("prefs")["store"])) << code;
  EXPECT_EQ(valuesOf(json::parse(target.file("prefs.json.bak"))), valuesOf(json::parse(before)))
      << "the replaced store is the last good copy";
  EXPECT_TRUE(target.visible("START")) << "launched again, on the title";
  EXPECT_FALSE(target.visible("GAcode"));
}

// Every store the solution writes, replayed line by line.
TEST(MoveGame, EveryStoreOfTheSolutionMovesWholeThroughTheHarness) {
  ExploreOptions none;
  RouteReplayer game({}, none);
  std::set<StoreValues> moved;
  for (const std::string& line : solutionTranscript("ja")) {
    game.run(line);
    PreferenceStore store;
    store.load(game.store());
    if (!moved.insert(storeValuesOf(store)).second) continue;
    SCOPED_TRACE(line);
    moveAndCheck(game.store());
  }
  EXPECT_GT(moved.size(), 30u);
}

TEST(MoveGame, HostileStoresMoveWhole) {
  const std::vector<PreferenceEntries> hostile = hostileStores();
  for (std::size_t i = 0; i < hostile.size(); i += 37) moveAndCheck(hostile[i]);
  moveAndCheck(hostile.back());
}

// After the move the game goes on where the code left it: the same wall, the same items.
TEST(MoveGame, TheMovedGamePlaysOnFromTheSameItems) {
  const PreferenceEntries store = solutionStoreAfter(200);
  Device source(store);
  source.ok("tap START");
  source.ok("wait 2");
  const json box = source.ok("get box")["value"];
  Device target({});
  target.ok("import " + source.ok("export")["code"].get<std::string>());
  target.ok("tap codeYES");
  target.ok("tap START");
  target.ok("wait 2");
  EXPECT_EQ(target.ok("get box")["value"], box);
  EXPECT_EQ(target.ok("object ga001")["picture"], source.ok("object ga001")["picture"]);
}

TEST(MoveGame, ACodeRefusedOrNotConfirmedChangesNothing) {
  PreferenceStore store;
  store.load(solutionStoreAfter(300));
  const StoreValues values = storeValuesOf(store);
  std::string code = encodeMoveCode(values);
  std::string mistyped = code;
  mistyped[7] = mistyped[7] == 'A' ? 'B' : 'A';
  std::string swapped = code;
  std::swap(swapped[2], swapped[3]);
  const struct {
    std::string code;
    const char* refusal;
  } refused[] = {
      {mistyped, "typing mistake"},
      {swapped, "typing mistake"},
      {encodeMoveCodeAsVersion(values, kMoveCodeVersion + 1), "newer version"},
      {code.substr(0, 20), "too short"},
      {code + "U", "character"},
  };
  for (const char* language : {"ja", "en", "zh", "ko"}) {
    Device d(kOtherGame, language);
    pickLanguage(d, language);
    const std::string before = d.file("prefs.json");
    std::set<std::string> messages;
    for (const auto& r : refused) {
      const json a = d.run("import " + r.code);
      EXPECT_FALSE(a.value("ok", true)) << r.code;
      EXPECT_NE(a.value("error", "").find(r.refusal), std::string::npos) << a.dump();
      EXPECT_TRUE(d.visible("GAcode")) << "the player is told on screen";
      EXPECT_FALSE(d.visible("codeYES"));
      messages.insert(d.text("codeSAYS"));
    }
    EXPECT_EQ(messages.size(), 4u) << language << ": a message of its own for each fault";
    for (const std::string& m : messages) EXPECT_FALSE(m.empty());
    d.ok("tap codeNO");
    // A sound code, but the player says no.
    d.ok("import " + code);
    d.ok("tap codeNO");
    EXPECT_FALSE(d.visible("GAcode"));
    EXPECT_EQ(d.file("prefs.json"), before) << language;
    EXPECT_FALSE(fs::exists(fs::path(d.path() + ".bak")) && d.file("prefs.json.bak") != before)
        << "no copy made for nothing";
  }
}

// The Japanese wording is not the English one, and the newer-version refusal says so.
TEST(MoveGame, RefusalsAreInThePlayersLanguage) {
  const std::string newer = encodeMoveCodeAsVersion(StoreValues{}, kMoveCodeVersion + 1);
  std::set<std::string> seen;
  for (const char* language : {"ja", "en", "zh", "ko"}) {
    Device d(kOtherGame, language);
    pickLanguage(d, language);
    d.run("import " + newer);
    seen.insert(d.text("codeSAYS"));
    d.ok("tap codeNO");
    d.ok("tap TAIcode");
    seen.insert(d.text("codeTITLE"));
  }
  EXPECT_EQ(seen.size(), 8u);
}

// A link opened while a game plays: the panel comes up over the room and asks; no sends the
// player back to the room as it was.
TEST(MoveGame, ALinkOpenedMidGameAsksOverTheRoom) {
  Device d(solutionStoreAfter(200));
  d.ok("tap START");
  d.ok("wait 2");
  const json picture = d.ok("object ga001")["picture"];
  d.ok("import " + encodeMoveCode(StoreValues{}));
  EXPECT_TRUE(d.visible("codeYES"));
  EXPECT_TRUE(d.ok("touch 30 500")["hit"].is_null()) << "the room's turn button is covered";
  d.ok("tap codeNO");
  EXPECT_FALSE(d.visible("GAcode"));
  d.ok("touch 30 500");
  EXPECT_NE(d.ok("object ga001")["picture"], picture) << "the room answers again";
}

TEST(MoveGame, TheMenuShowsTheCodeItsPictureAndTheLink) {
  Device d(solutionStoreAfter(200), "ja");
  d.ok("tap START");
  d.ok("wait 2");
  d.ok("tap menu");
  ASSERT_TRUE(d.visible("menuMOVE"));
  d.ok("tap menuMOVE");
  const json exported = d.ok("export");
  EXPECT_TRUE(d.visible("GAmove"));
  EXPECT_FALSE(d.visible("menuTAI")) << "the menu's buttons wait under the panel";
  std::string shown = d.text("moveCODE");
  std::string code = exported["code"];
  for (char& c : shown)
    if (c == ' ' || c == '\n') c = '-';
  EXPECT_EQ(shown, code);
  EXPECT_EQ(d.ok("object moveQR")["picture"], "qr:" + exported["link"].get<std::string>());
  EXPECT_EQ(d.text("moveLINK"), exported["link"]);
  d.ok("events");
  d.ok("tap moveCOPY");
  const json events = d.ok("events")["events"];
  bool copied = false;
  for (const json& e : events) copied |= e["kind"] == "copy" && e["text"] == exported["link"];
  EXPECT_TRUE(copied) << events.dump();
  d.ok("tap moveTOZI");
  EXPECT_FALSE(d.visible("GAmove"));
  EXPECT_TRUE(d.visible("menuTAI"));
  EXPECT_TRUE(d.visible("menuMOVE"));
  d.ok("tap menuTOZI");
  EXPECT_FALSE(d.visible("menuMOVE")) << "the entry goes with the menu's buttons";
}

// The title's entry answers only while the title's own buttons do: not under its question.
TEST(MoveGame, TheTitlesEntryWaitsForTheTitlesQuestions) {
  Device d(kOtherGame);
  d.ok("tap hazimekara");
  d.ok("tap TAIcode");
  EXPECT_FALSE(d.visible("GAcode"));
  d.ok("tap itemNO");
  d.ok("tap TAIcode");
  EXPECT_TRUE(d.visible("GAcode"));
  EXPECT_EQ(d.run("tap codeOK").value("ok", false), true);
  EXPECT_FALSE(d.text("codeSAYS").empty()) << "an empty field is answered";
}

// One step back: after a move, the title's code panel offers the progress it replaced, and asks.
TEST(MoveGame, TheReplacedProgressComesBackInOneStep) {
  Device source(solutionStoreAfter(300));
  const std::string code = source.ok("export")["code"];
  Device target(kOtherGame);
  const json before = target.ok("prefs")["store"];
  target.ok("tap TAIcode");
  EXPECT_FALSE(target.visible("codeBACK")) << "nothing replaced yet";
  target.ok("tap codeNO");
  target.ok("import " + code);
  target.ok("tap codeYES");
  target.ok("tap TAIcode");
  ASSERT_TRUE(target.visible("codeBACK"));
  target.ok("tap codeBACK");
  EXPECT_TRUE(target.visible("codeYES")) << "asked first";
  EXPECT_EQ(valuesOf(target.ok("prefs")["store"]), valuesOf(source.ok("prefs")["store"]));
  target.ok("tap codeYES");
  EXPECT_EQ(valuesOf(target.ok("prefs")["store"]), valuesOf(before));
  EXPECT_TRUE(target.visible("START"));
}

// A store that cannot keep its copy replaces nothing.
TEST(MoveGame, NoCopyKeptNothingReplaced) {
  Game game("en", kOtherGame);
  game.prefs.setWritable(false);
  game.session->offerMoveCode(encodeMoveCode(StoreValues{}));
  ASSERT_TRUE(game.object("codeYES").visible());
  game.tap("codeYES");
  EXPECT_FALSE(game.session->relaunchWanted());
  EXPECT_EQ(game.prefs.get("item2[0]"), 1);
  EXPECT_NE(game.object("codeSAYS").label->text().find("backup"), std::string::npos);
}

}  // namespace
}  // namespace knobless::testing
