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

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "knobless-store-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StoreEncoding, AcceptsOnlyAnObjectOfAsciiKeysToThirtyTwoBitIntegers) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {R"({"a": -2147483648, "b": 2147483647, "item2[0]": 0})", true},
      {R"({})", true},
      {R"({"a": 2147483648})", false},
      {R"({"a": -2147483649})", false},
      {R"({"a": 18446744073709551615})", false},
      {R"({"a": 1.5})", false},
      {R"({"a": "1"})", false},
      {R"({"a": true})", false},
      {R"({"a": null})", false},
      {R"({"a": {"b": 1}})", false},
      {R"([1, 2])", false},
      {R"({"ключ": 1})", false},
      {R"({"": 1})", false},
      {R"({"a": 1)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    bool parsed = true;
    try {
      parsePreferences(c.text);
    } catch (const std::runtime_error&) {
      parsed = false;
    }
    EXPECT_EQ(parsed, c.valid) << c.text;
  }
}

TEST(StoreEncoding, WritesAndReadsBackInKeyOrder) {
  TempDir dir;
  FileStorage storage(dir.file("sub/prefs.json"));
  const PreferenceEntries entries = {
      {"item2[0]", 1}, {"boxIN17", 25}, {"low", INT32_MIN}, {"high", INT32_MAX}};
  storage.write(entries);
  const StoreLoad loaded = storage.load();
  EXPECT_TRUE(loaded.problem.empty());
  EXPECT_EQ(loaded.entries, entries);
  EXPECT_FALSE(fs::exists(dir.file("sub/prefs.json.tmp")));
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
  for (const char* suffix : {".damaged", ".damaged-2"}) {
    std::ofstream(path) << "{\"hatu00\": 1, garbage";
    FileStorage storage(path);
    const StoreLoad loaded = storage.load();
    EXPECT_FALSE(loaded.problem.empty());
    EXPECT_EQ(loaded.keptAs, path + suffix);
    EXPECT_EQ(readText(path + suffix), "{\"hatu00\": 1, garbage");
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
  EXPECT_EQ(store.get("never written"), 0);
}

// A child commits whole saves in a loop, each with every value equal to its round number; it is
// killed at an arbitrary point. The file must then hold one complete save, never a torn one.
TEST(StoreCommit, KilledMidCommitLeavesThePreviousOrTheNewSave) {
  TempDir dir;
  const std::string path = dir.file("prefs.json");
  std::mt19937 random(20261223);
  int previous = 0;
  for (int attempt = 0; attempt < 150; ++attempt) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      FileStorage storage(path);
      const StoreLoad start = storage.load();
      int round = start.entries.empty() ? 0 : start.entries.front().second;
      bool told = false;
      for (;;) {
        ++round;
        PreferenceEntries entries;
        for (int k = 0; k < 68; ++k) entries.emplace_back("key" + std::to_string(k), round);
        storage.write(entries);
        if (!told) {
          const char c = 1;
          (void)!::write(ready[1], &c, 1);
          told = true;
        }
      }
    }
    ::close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);  // at least one full commit happened
    ::close(ready[0]);
    // Spin for a random while so that the kill lands anywhere in the commit loop.
    volatile unsigned spin = 0;
    const auto n = static_cast<unsigned>(random() % 400000);
    for (unsigned i = 0; i < n; ++i) spin = spin + i;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const StoreLoad loaded = FileStorage(path).load();
    ASSERT_TRUE(loaded.problem.empty())
        << "torn save after attempt " << attempt << ": " << loaded.problem;
    ASSERT_EQ(loaded.entries.size(), 68u);
    const int round = loaded.entries.front().second;
    for (const auto& [key, value] : loaded.entries) ASSERT_EQ(value, round) << key;
    ASSERT_GT(round, previous) << "a completed commit was lost";
    previous = round;
  }
}

}  // namespace
}  // namespace knobless
