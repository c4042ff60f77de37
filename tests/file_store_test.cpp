// The save file: its encoding, damaged files kept aside, and commits that survive being killed
// at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "io/file_store.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

// Gives one test a directory of its own and deletes it with everything inside, so backups and
// kept-aside copies never reach another test. Declare it first in a test: locals are destroyed in
// reverse order, so the directory then outlives the objects that use it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs this writable string and not a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "knobless-store-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Keys of the game's own, which a save checks and keeps in the order written.
const std::vector<std::string>& ownKeys() {
  // Built on the first call and shared afterwards: 26 item2 keys, then 18 boxIN keys, 44 in all.
  static const auto keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < 26; ++i) k.push_back("item2[" + std::to_string(i) + "]");
    for (int i = 0; i < 18; ++i) k.push_back("boxIN" + std::to_string(i));
    return k;
  }();
  return keys;
}

// Returns the whole file as text; a file that cannot be opened reads as an empty string.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's own keys must hold 32-bit integers; any other key may hold any JSON value and is
// carried along; anything that is not one JSON object is damaged.
TEST(StoreEncoding, ChecksTheGamesKeysAndCarriesEveryOtherKey) {
  struct Case {
    const char* text;
    bool valid;
    // Expected numbers of the game's keys and of other keys. Rejected rows leave them at 0, since
    // parseSave throws before they are compared.
    std::size_t own = 0, foreign = 0;
  } cases[] = {
      {R"({"hatu00": -2147483648, "stYYY": 2147483647, "item2[0]": 0})", true, 3, 0},
      {R"({})", true},
      {R"({"hatu00": 2147483648})", false},
      {R"({"hatu00": -2147483649})", false},
      {R"({"hatu00": 18446744073709551615})", false},
      {R"({"hatu00": 1.5})", false},
      {R"({"hatu00": "1"})", false},
      {R"({"hatu00": true})", false},
      {R"({"hatu00": null})", false},
      {R"({"hatu00": {"b": 1}})", false},
      {R"({"hatu00": [1]})", false},
      {R"({"hatu00": 1, "stYYY": 1e400})", false},
      {R"({"x": 1e400})", false},
      {R"([1, 2])", false},
      {R"(7)", false},
      {R"({"hatu00": 1)", false},
      {R"({"hatu00": 1} {})", false},
      {"{\"x\xff\": 1}", false},
      {"", false},
      {R"({"x": 2147483648, "hatu00": 1})", true, 1, 1},
      {R"({"ключ": 1, "": -1.5e300, "n": null})", true, 0, 3},
      {R"({"x": {"deep": [1, "t\"w}o", {"]": null}]}, "boxIN3": 4})", true, 1, 1},
      {R"({"x": 1, "x": [2]})", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      const SaveContents save = parseSave(c.text);
      // Reached only when parseSave did not throw, so a bad text that gets through fails here,
      // while a good one that is refused fails in the catch below.
      EXPECT_TRUE(c.valid);
      EXPECT_EQ(save.entries.size(), c.own);
      EXPECT_EQ(save.foreign.size(), c.foreign);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.valid) << e.what();
    }
  }
}

TEST(StoreEncoding, OtherKeysAreWrittenBackExactlyAsTheyStood) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the storage loads it.
  std::ofstream(path) << R"({"x": 2147483648, "hatu00": 1, "deep": {"a": [1, "t\"w}o"]},)"
                         R"( "x": "last", "ключ": -1.5e300})";
  FileStorage storage(path);
  StoreLoad loaded = storage.load();
  ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded) << loaded.problem;
  EXPECT_EQ(loaded.entries, (PreferenceEntries{{"hatu00", 1}}));
  // Only the game's own entries are passed in; the other keys have to be carried over by the
  // storage itself.
  storage.write({{"hatu00", 1}, {"stYYY", 2}});
  const SaveContents again = parseSave(readText(path));
  EXPECT_EQ(again.entries, (PreferenceEntries{{"hatu00", 1}, {"stYYY", 2}}));
  using Texts = std::vector<std::pair<std::string, std::string>>;
  // Keys and values are compared as raw JSON text, quotes and number spelling included. The
  // repeated "x" keeps its first place but takes its last value, so it comes before "deep" and
  // holds "last".
  EXPECT_EQ(again.foreign, (Texts{{R"("x")", R"("last")"},
                                  {R"("deep")", R"({"a": [1, "t\"w}o"]})"},
                                  {R"("ключ")", "-1.5e300"}}));
}

TEST(StoreEncoding, WritesAndReadsBackInKeyOrder) {
  TempDir dir;
  // The folder "sub" does not exist yet, so the write has to create it.
  FileStorage storage(dir.file("sub/prefs.json"));
  // The keys are not in alphabetical order, so the comparison after loading also proves that the
  // order is kept; the values include both ends of the 32-bit range.
  const PreferenceEntries entries = {
      {"item2[0]", 1}, {"boxIN17", 25}, {"hatu00", INT32_MIN}, {"stYYY", INT32_MAX}};
  storage.write(entries);
  const StoreLoad loaded = storage.load();
  EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(loaded.entries, entries);
  // Nothing but the save and its backup may remain once a write is done.
  for (const auto& entry : fs::directory_iterator(dir.file("sub")))
    EXPECT_TRUE(entry.path().filename() == "prefs.json" ||
                entry.path().filename() == "prefs.json.bak")
        << "left behind: " << entry.path();
}

TEST(StoreEncoding, MissingFileIsAFirstRun) {
  TempDir dir;
  const StoreLoad loaded = FileStorage(dir.file("prefs.json")).load();
  EXPECT_TRUE(loaded.entries.empty());
  EXPECT_TRUE(loaded.problem.empty());
}

TEST(StoreEncoding, DamagedFileIsKeptAsideNeverOverwritten) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  // The second round damages the same path again while the first copy still exists, so it must get
  // the next free name and leave that copy alone.
  for (const char* suffix : {".damaged", ".damaged-2"}) {
    std::ofstream(path) << "{\"hatu00\": 1, garbage";
    FileStorage storage(path);
    const StoreLoad loaded = storage.load();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Damaged);
    EXPECT_EQ(loaded.keptAs, path + suffix);
    EXPECT_EQ(readText(path + suffix), "{\"hatu00\": 1, garbage");
    // The damaged file is moved, not copied, which leaves its path free for a new save.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(loaded.entries.empty());
  }
}

TEST(StoreEncoding, PreferenceKeysMustBePrintableAscii) {
  PreferenceStore store;
  EXPECT_THROW(store.set("ключ", 1), std::invalid_argument);
  EXPECT_THROW(store.set("", 1), std::invalid_argument);
  EXPECT_THROW(store.set("a\nb", 1), std::invalid_argument);
  store.set("item2[25]", 7);
  EXPECT_EQ(store.get("item2[25]"), 7);
  // Reading a key that was never set gives 0 and does not throw.
  EXPECT_EQ(store.get("never written"), 0);
}

// The folder's name taken by a plain file makes every write fail until it is moved away.
TEST(StoreCommit, AFailedWriteIsRetriedAtEachLaterSaveAndToldOnce) {
  TempDir dir;
  const std::string blocker = dir.file("saves");
  std::ofstream(blocker) << "in the way";
  FileStorage storage(blocker + "/prefs.json");
  NoticeBoard notices;
  std::vector<std::string> told;
  notices.listener = [&](const Notice& n) { told.emplace_back(noticeName(n.kind)); };
  PreferenceStore prefs(&storage);
  prefs.setNotices(&notices);

  prefs.set("hatu00", 1);
  prefs.commitIfChanged();
  EXPECT_TRUE(prefs.takeCommitError().has_value());
  prefs.set("stYYY", 1);
  prefs.commitIfChanged();
  EXPECT_TRUE(prefs.takeCommitError().has_value()) << "tried again";
  EXPECT_EQ(told, std::vector<std::string>{"save_failed"}) << "told once";

  fs::remove(blocker);
  prefs.commitIfChanged();
  EXPECT_FALSE(prefs.takeCommitError().has_value());
  EXPECT_EQ(storage.load().entries, (PreferenceEntries{{"hatu00", 1}, {"stYYY", 1}}))
      << "nothing changed since the failures, and still all of it was written";

  // The successful save turned the blocker's path into a folder with files in it, so it takes
  // remove_all to put a plain file there again.
  fs::remove_all(blocker);
  std::ofstream(blocker) << "in the way again";
  prefs.set("stYYY", 2);
  prefs.commitIfChanged();
  EXPECT_EQ(told, (std::vector<std::string>{"save_failed", "save_failed"}))
      << "a new failure after a save that worked is told again";
}

// A child commits whole saves in a loop, each with every value equal to its round number; it is
// killed at an arbitrary point. The file must then hold one complete save, never a torn one.
TEST(StoreCommit, KilledMidCommitLeavesThePreviousOrTheNewSave) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  // The fixed seed repeats the same spin lengths in every run, though where the kill lands still
  // depends on scheduling.
  std::mt19937 random(20261223);
  int previous = 0;
  for (int attempt = 0; attempt < 150; ++attempt) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this branch: it loops until killed, so it never runs the parent's
    // checks or deletes the shared directory.
    if (child == 0) {
      ::close(ready[0]);
      FileStorage storage(path);
      const StoreLoad start = storage.load();
      // Numbering continues from the save on disk, so rounds grow across attempts and a lost
      // commit shows as a smaller number.
      int round = start.entries.empty() ? 0 : start.entries.front().second;
      bool told = false;
      for (;;) {
        ++round;
        PreferenceEntries entries;
        for (const std::string& key : ownKeys()) entries.emplace_back(key, round);
        storage.write(entries);
        // One byte is enough. The parent closes its end after reading it, and another write would
        // then end the child with SIGPIPE before the intended kill.
        if (!told) {
          const char c = 1;
          (void)!::write(ready[1], &c, 1);
          told = true;
        }
      }
    }
    ::close(ready[1]);
    // With the parent's write end closed, a child that dies before its first commit makes the read
    // return 0 and fail the test instead of hanging it.
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);  // at least one full commit happened
    ::close(ready[0]);
    // Spin for a random while so that the kill lands anywhere in the commit loop.
    volatile unsigned spin = 0;
    const auto n = static_cast<unsigned>(random() % 400000);
    for (unsigned i = 0; i < n; ++i) spin = spin + i;
    ::kill(child, SIGKILL);
    // Waiting for the child to be gone ensures that nothing is still writing when the file is
    // loaded.
    int status = 0;
    ::waitpid(child, &status, 0);

    const StoreLoad loaded = FileStorage(path).load();
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded)
        << "torn save after attempt " << attempt << ": " << loaded.problem;
    ASSERT_EQ(loaded.entries.size(), ownKeys().size());
    const int round = loaded.entries.front().second;
    // A save mixing two rounds would show here as a value that differs from the first.
    for (const auto& [key, value] : loaded.entries) ASSERT_EQ(value, round) << key;
    // Strictly greater, because the child commits at least once before the kill: after a save of
    // round 12 it writes 13 before sending its byte, so 12 here would mean that 13 was lost.
    ASSERT_GT(round, previous) << "a completed commit was lost";
    previous = round;
  }
}

}  // namespace
}  // namespace knobless
