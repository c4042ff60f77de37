// The save file: its encoding, damaged files kept aside, and commits that survive being killed
// at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/save_keys.h"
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
// carried along, and one that holds no JSON value is left out on its own; anything that is not
// one JSON object is damaged.
TEST(StoreEncoding, ChecksTheGamesKeysAndCarriesEveryOtherKey) {
  struct Case {
    std::string text;
    bool valid;
    std::size_t own = 0, foreign = 0, unreadable = 0;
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
      {R"({"x": 1e400, "hatu00": 1})", true, 1, 0, 1},
      {R"({"x": "\ud800", "y": 2, "item2[0]": 1})", true, 1, 1, 1},
      {"{\"x\": \"\xff\", \"hatu00\": 1}", true, 1, 0, 1},
      {"{\"x\xff\": 1, \"hatu00\": 1}", true, 1, 0, 1},
      {R"({"x": [1}, "hatu00": 1})", true, 1, 0, 1},
      {R"({"hatu\u0030\u0030": 1.5})", false},
      {R"({"hatu\u0030\u0030": 7})", true, 1},
      {std::string(100000, '[') + std::string(100000, ']'), false},
      {R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + "}", true, 0, 1},
      {R"({"x": )" + std::string(100000, '[') + "}", false},
      {R"({"a": 1,})", false},
      {R"({"a" 1})", false},
      {R"({"a": })", false},
      {R"({"hatu00": 01})", false},
      {R"({"hatu00": -0})", true, 1},
      {R"([1, 2])", false},
      {R"(7)", false},
      {R"({"hatu00": 1)", false},
      {R"({"hatu00": 1} {})", false},
      {"", false},
      {R"({"x": 2147483648, "hatu00": 1})", true, 1, 1},
      {R"({"ключ": 1, "": -1.5e300, "n": null})", true, 0, 3},
      {R"({"x": {"deep": [1, "t\"w}o", {"]": null}]}, "boxIN3": 4})", true, 1, 1},
      {R"({"x": 1, "x": [2]})", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    try {
      const SaveContents save = parseSave(c.text);
      EXPECT_TRUE(c.valid);
      EXPECT_EQ(save.entries.size(), c.own);
      EXPECT_EQ(save.foreign.size(), c.foreign);
      EXPECT_EQ(save.unreadable.size(), c.unreadable);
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
  FileStorage storage(dir.file("sub/prefs.json"));
  const PreferenceEntries entries = {
      {"item2[0]", 1}, {"boxIN17", 25}, {"hatu00", INT32_MIN}, {"stYYY", INT32_MAX}};
  storage.write(entries);
  const StoreLoad loaded = storage.load();
  EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(loaded.entries, entries);
  for (const auto& entry : fs::directory_iterator(dir.file("sub")))
    EXPECT_TRUE(entry.path().filename() == "prefs.json" ||
                entry.path().filename() == "prefs.json.bak" ||
                entry.path().filename() == "prefs.json.lock")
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

std::vector<std::string> namesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.file(""))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kDamaged = R"({"hatu00": 1, garbage)";
const std::string kCopy = R"({"hatu00": 1, "item2[0]": 1, "item2[4]": 1, "boxIN0": 5})";
const PreferenceEntries kCopyEntries = {
    {"hatu00", 1}, {"item2[0]", 1}, {"item2[4]", 1}, {"boxIN0", 5}};

// The copy takes the damaged save's place before the launch returns, so that no kill after it
// leaves a launch without a save; the next launch reads it as a clean save.
TEST(StoreLaunch, ARestoredSaveStandsBeforeTheFirstCommit) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  std::ofstream(path) << kDamaged;
  std::ofstream(path + ".bak") << kCopy;
  {
    FileStorage storage(path);
    const StoreLoad loaded = storage.load();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Restored);
    EXPECT_EQ(loaded.entries, kCopyEntries);
    EXPECT_EQ(loaded.keptAs, path + ".damaged");
    EXPECT_FALSE(loaded.unwritten);
    EXPECT_EQ(readText(path + ".damaged"), kDamaged);
    EXPECT_EQ(parseSave(readText(path)).entries, kCopyEntries) << "written before any commit";
  }
  const StoreLoad next = FileStorage(path).load();
  EXPECT_EQ(next.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(next.entries, kCopyEntries);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak",
                                                    "prefs.json.damaged", "prefs.json.lock"}));
}

// What a launch killed while restoring may leave: no save beside the damaged one kept aside
// and the copy, or the damaged save in place with its second name already given.
TEST(StoreLaunch, ALaunchKilledWhileRestoringLosesNothingAtTheNext) {
  {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    std::ofstream(path + ".damaged") << kDamaged;
    std::ofstream(path + ".bak") << kCopy;
    const StoreLoad loaded = FileStorage(path).load();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Recovered);
    EXPECT_EQ(loaded.entries, kCopyEntries);
    EXPECT_EQ(parseSave(readText(path)).entries, kCopyEntries);
    EXPECT_EQ(readText(path + ".damaged"), kDamaged) << "left as it was";
  }
  {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    std::ofstream(path) << kDamaged;
    std::ofstream(path + ".bak") << kCopy;
    ASSERT_EQ(::link(path.c_str(), (path + ".damaged").c_str()), 0);
    const StoreLoad loaded = FileStorage(path).load();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Restored);
    EXPECT_EQ(loaded.keptAs, path + ".damaged") << "the name given before the kill";
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak",
                                                      "prefs.json.damaged", "prefs.json.lock"}));
  }
  {
    TempDir dir;  // no save and no copy: a first run, whatever else lies there
    const std::string path = dir.file("prefs.json");
    std::ofstream(path + ".damaged") << kDamaged;
    EXPECT_EQ(FileStorage(path).load().outcome, LoadOutcome::FirstRun);
  }
}

// The copy is replaced at a clean launch only by a game as far on or further: a save with less
// progress (a new game, a game moved here over this one) leaves it as the safety net it is.
TEST(StoreLaunch, TheCopyIsNeverReplacedByLessProgress) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  const std::string fresh = R"({"hatu00": 1, "boxIN0": 0})";
  std::ofstream(path) << fresh;
  std::ofstream(path + ".bak") << kCopy;
  {
    FileStorage storage(path);
    EXPECT_EQ(storage.load().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(readText(path + ".bak"), kCopy) << "a game further on stays the copy";
    storage.write({{"hatu00", 1}, {"item2[0]", 0}});
    EXPECT_EQ(readText(path + ".bak"), kCopy) << "commits leave the copy alone";
  }
  const std::string asFar = R"({"hatu00": 1, "item2[1]": 1, "item2[2]": 1})";
  std::ofstream(path) << asFar;
  EXPECT_EQ(FileStorage(path).load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(readText(path + ".bak"), asFar) << "a game as far on replaces it";
}

// Only regular files of exactly the commits' own pattern go; links, folders and lookalikes stay.
TEST(StoreLaunch, RemovesOnlyTheTemporariesOfItsOwnKilledCommits) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  std::ofstream(path) << kCopy;
  for (const char* gone :
       {"prefs.json.tmp-0123456789abcdef", "prefs.json.bak.tmp-fedcba9876543210"})
    std::ofstream(dir.file(gone)) << "torn";
  for (const char* kept :
       {"prefs.json.tmp-0123456789ABCDEF", "prefs.json.tmp-0123456789abcde",
        "prefs.json.tmp-0123456789abcdef0", "other.json.tmp-0123456789abcdef", "prefs.json.tmp"})
    std::ofstream(dir.file(kept)) << "not ours";
  std::ofstream(dir.file("victim")) << "not ours";
  fs::create_symlink("victim", dir.file("prefs.json.tmp-aaaaaaaaaaaaaaaa"));
  fs::create_directory(dir.file("prefs.json.tmp-bbbbbbbbbbbbbbbb"));
  ASSERT_EQ(FileStorage(path).load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{
                "other.json.tmp-0123456789abcdef", "prefs.json", "prefs.json.bak",
                "prefs.json.lock", "prefs.json.tmp", "prefs.json.tmp-0123456789ABCDEF",
                "prefs.json.tmp-0123456789abcde", "prefs.json.tmp-0123456789abcdef0",
                "prefs.json.tmp-aaaaaaaaaaaaaaaa", "prefs.json.tmp-bbbbbbbbbbbbbbbb", "victim"}));
  EXPECT_EQ(readText(dir.file("victim")), "not ours");
}

// A second storage on the same save, as a second window would be: it reads and touches nothing,
// whatever the save needs, and writes nothing until the first is gone and it loads again.
TEST(StoreLaunch, OneStorageAtATimeHoldsTheSave) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  std::ofstream(path) << kCopy;
  auto first = std::make_unique<FileStorage>(path);
  ASSERT_EQ(first->load().outcome, LoadOutcome::Loaded);
  std::ofstream(path) << kDamaged;
  std::ofstream(dir.file("prefs.json.tmp-0123456789abcdef")) << "a commit under way";
  FileStorage second(path);
  const StoreLoad waiting = second.load();
  EXPECT_TRUE(waiting.inUse);
  EXPECT_FALSE(waiting.writable);
  EXPECT_EQ(waiting.outcome, LoadOutcome::Restored) << "played from the copy, unsaved";
  EXPECT_EQ(readText(path), kDamaged) << "left for the holder";
  EXPECT_FALSE(fs::exists(path + ".damaged"));
  EXPECT_TRUE(fs::exists(dir.file("prefs.json.tmp-0123456789abcdef")));

  first->write(kCopyEntries);
  first.reset();
  const StoreLoad taken = second.load();
  EXPECT_FALSE(taken.inUse);
  EXPECT_TRUE(taken.writable);
  EXPECT_EQ(taken.outcome, LoadOutcome::Loaded) << "the newest save, read again";
  EXPECT_EQ(taken.entries, kCopyEntries);
  EXPECT_FALSE(fs::exists(dir.file("prefs.json.tmp-0123456789abcdef")));
}

// Whatever the other keys, the game's own 68 at their longest still fit in what a launch reads:
// other keys that would crowd them out are kept aside with the file, and said so.
TEST(StoreLaunch, OtherKeysThatLeaveNoRoomForTheGamesOwnAreKeptAside) {
  PreferenceEntries longest;
  for (const std::string& key : savedKeyNames()) longest.emplace_back(key, INT32_MIN);
  ASSERT_EQ(longest.size(), 68u);
  // The largest other key that fits, by bisection over its length.
  const auto foreignOf = [](std::size_t length) {
    return ForeignKeys{{R"("x")", '"' + std::string(length, 'a') + '"'}};
  };
  std::size_t fits = 0, fails = kMaxSaveBytes;
  while (fails - fits > 1) {
    const std::size_t mid = (fits + fails) / 2;
    (fitsBesideTheGamesKeys(foreignOf(mid)) ? fits : fails) = mid;
  }
  EXPECT_EQ(formatSave(longest, foreignOf(fits)).size(), kMaxSaveBytes) << "exactly the limit";

  TempDir dir;
  const std::string path = dir.file("prefs.json");
  const std::string crowded = formatSave({}, foreignOf(fits + 1));
  ASSERT_LT(crowded.size(), kMaxSaveBytes);
  std::ofstream(path) << crowded;
  {
    FileStorage storage(path);
    const StoreLoad loaded = storage.load();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(loaded.setAside);
    EXPECT_EQ(loaded.keptAs, path + ".kept");
    EXPECT_EQ(readText(path + ".kept"), crowded);
    storage.write(longest);
    EXPECT_LE(fs::file_size(path), kMaxSaveBytes);
  }
  const StoreLoad next = FileStorage(path).load();
  EXPECT_EQ(next.outcome, LoadOutcome::Loaded);
  EXPECT_FALSE(next.setAside);
  EXPECT_EQ(next.entries, longest);
}

// An unreadable value under a key the game never reads costs that key alone: the file is kept
// aside whole and the save goes on with the game's keys and the other readable ones.
TEST(StoreLaunch, AnUnreadableValueUnderAnotherKeyCostsThatKeyAlone) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  const std::string text =
      "{\"x\": 1e400, \"hatu00\": 1, \"y\": \"\\ud800\", \"z\": [\"\xff\"],"
      " \"item2[0]\": 1, \"kept\": {\"a\": 1}}";
  std::ofstream(path) << text;
  const StoreLoad loaded = FileStorage(path).load();
  EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
  EXPECT_TRUE(loaded.setAside);
  EXPECT_EQ(loaded.entries, (PreferenceEntries{{"hatu00", 1}, {"item2[0]", 1}}));
  EXPECT_EQ(loaded.keptAs, path + ".damaged");
  EXPECT_EQ(readText(path + ".damaged"), text);
  const SaveContents now = parseSave(readText(path));
  EXPECT_TRUE(now.unreadable.empty());
  EXPECT_EQ(now.foreign, (ForeignKeys{{R"("kept")", R"({"a": 1})"}}));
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
