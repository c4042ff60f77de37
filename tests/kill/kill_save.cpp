// The save killed at random moments: a child launches on a save (damaged beside a sound copy,
// so that the launch restores, or clean) and then commits without end, telling the parent of
// every commit that returned; the parent kills it at a random moment of its launch or of its
// commits and launches again. That launch must hold every commit that returned (and, after a
// restoring launch, at least the copy's progress), and leave nothing of the killed child behind.
//   knobless_kill_test [--kills N] [--seed S]    (`make test-kill`)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "io/file_store.h"

namespace {

namespace fs = std::filesystem;
using namespace knobless;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kLaunched = -1;  // told by the child once its launch has returned

// The keys a save writes, as the game writes them.
const std::vector<std::string>& savedKeys() {
  static const auto keys = [] {
    testing::Game game;
    game.g().SAVE();
    std::vector<std::string> k;
    for (const auto& [key, value] : game.prefs.entries()) k.push_back(key);
    return k;
  }();
  return keys;
}

// A save whose every key holds its round: the round is how far the game has come.
PreferenceEntries saveOfRound(std::int32_t round) {
  PreferenceEntries e;
  for (const std::string& key : savedKeys()) e.emplace_back(key, round);
  return e;
}

std::int32_t roundOf(const PreferenceEntries& entries) {
  return entries.empty() ? 0 : entries.front().second;
}

void tell(int fd, std::int32_t what) {
  (void)!::write(fd, &what, sizeof what);
}

[[noreturn]] void child(const std::string& path, int report) {
  FileStorage storage(path);
  PreferenceStore prefs(&storage);
  NoticeBoard notices;
  openSave(storage, prefs, notices, [](const std::string&) {});
  std::int32_t round = prefs.get("hatu00");
  tell(report, kLaunched);
  for (;;) {
    for (const auto& [key, value] : saveOfRound(++round)) prefs.set(key, value);
    prefs.commitIfChanged();
    if (prefs.takeCommitError()) std::_Exit(3);
    tell(report, round);
  }
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct Figures {
  int kills = 0, inLaunch = 0, inRestoringLaunch = 0, inCommits = 0, restoring = 0;
  int progressLost = 0, filesLeft = 0, badLaunches = 0;
  std::map<std::string, int> nextLaunch;  // what the launch after a kill made of the save
};

std::string outcomeName(LoadOutcome o) {
  if (o == LoadOutcome::FirstRun) return "first run";
  if (o == LoadOutcome::Loaded) return "loaded";
  if (o == LoadOutcome::Restored) return "restored";
  if (o == LoadOutcome::Damaged) return "damaged";
  if (o == LoadOutcome::Unreadable) return "unreadable";
  return "recovered";
}

// Prepares the folder for a child: a restoring one finds its save damaged and the copy holding
// the latest round; a clean one finds the latest round as its save.
void arrange(const std::string& path, bool restoring, std::int32_t round) {
  if (!restoring) return;
  writeFileAtomically(path + ".bak", formatSave(saveOfRound(round)));
  std::ofstream(path, std::ios::trunc) << "{\"hatu00\": " << round << ", torn";
}

struct ChildRun {
  bool endedByItself = false;
  bool launched = false;
  std::int32_t lastCommit = 0;
  double micros = 0;          // from the fork to the kill
  double launchedMicros = 0;  // from the fork to the launch's return being told
};

// Forks a child on the save and kills it `micros` after the fork, or once it has told of
// `commits` commits when `micros` is negative.
ChildRun runChild(const std::string& path, double micros, int commits) {
  ChildRun run;
  int report[2];
  if (::pipe(report) != 0) std::exit(2);
  const auto started = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) std::exit(2);
  if (pid == 0) {
    ::close(report[0]);
    child(path, report[1]);
  }
  ::close(report[1]);
  std::vector<std::int32_t> told;
  if (micros >= 0) {
    const auto at = started + std::chrono::nanoseconds(static_cast<long>(micros * 1000));
    while (Clock::now() < at) {
    }
  } else {
    for (std::int32_t v;
         static_cast<int>(told.size()) <= commits && ::read(report[0], &v, sizeof v) == sizeof v;) {
      if (v == kLaunched)
        run.launchedMicros =
            std::chrono::duration<double, std::micro>(Clock::now() - started).count();
      told.push_back(v);
    }
  }
  ::kill(pid, SIGKILL);
  run.micros = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (std::int32_t v; ::read(report[0], &v, sizeof v) == sizeof v;) told.push_back(v);
  ::close(report[0]);
  run.endedByItself = WIFEXITED(status);
  for (std::int32_t v : told) {
    if (v == kLaunched) run.launched = true;
    run.lastCommit = std::max(run.lastCommit, v);
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = 20260102;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--kills") kills = std::atoi(argv[i + 1]);
    if (arg == "--seed") seed = static_cast<unsigned>(std::atoll(argv[i + 1]));
  }
  std::string pattern = (fs::temp_directory_path() / "knobless-kill-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 2;
  const fs::path folder = pattern;
  const std::string path = (folder / "prefs.json").string();
  std::mt19937 random(seed);
  Figures f;
  std::int32_t round = 1;
  writeFileAtomically(path, formatSave(saveOfRound(round)));

  // How long a restoring launch and its first three commits take here: half of the kills fall
  // in the launch, half in the commits after it.
  std::vector<double> launches, commitTimes;
  for (int k = 0; k < 7; ++k) {
    arrange(path, true, round);
    const ChildRun run = runChild(path, -1, 3);
    launches.push_back(run.launchedMicros);
    commitTimes.push_back(run.micros - run.launchedMicros);
    round = std::max(round, run.lastCommit) + 1;
    writeFileAtomically(path, formatSave(saveOfRound(round)));
    std::error_code ec;
    fs::remove(path + ".damaged", ec);
  }
  std::sort(launches.begin(), launches.end());
  std::sort(commitTimes.begin(), commitTimes.end());
  const double launch = launches[launches.size() / 2],
               commits = commitTimes[commitTimes.size() / 2];
  std::uniform_real_distribution<double> inLaunch(0, launch), inCommits(launch, launch + commits);

  for (int kill = 0; kill < kills; ++kill) {
    const bool restoring = kill % 2 == 0;
    arrange(path, restoring, round);
    const ChildRun run =
        runChild(path, (kill / 2) % 2 == 0 ? inLaunch(random) : inCommits(random), 0);
    if (run.endedByItself) {
      std::fprintf(stderr, "kill %d: the child ended by itself\n", kill);
      ++f.badLaunches;
      continue;
    }
    ++f.kills;
    ++(run.launched ? f.inCommits : f.inLaunch);
    if (restoring) ++f.restoring;
    if (restoring && !run.launched) ++f.inRestoringLaunch;
    // The copy's round when restoring, else the clean save's, or a later commit that returned.
    const std::int32_t committed = std::max(round, run.lastCommit);

    std::int32_t now = 0;
    {
      FileStorage next(path);
      const StoreLoad loaded = next.load();
      ++f.nextLaunch[outcomeName(loaded.outcome)];
      now = roundOf(loaded.entries);
      if (loaded.outcome != LoadOutcome::Loaded && loaded.outcome != LoadOutcome::Restored)
        ++f.badLaunches;
    }
    if (now < committed) {
      ++f.progressLost;
      std::fprintf(stderr, "kill %d (%s, %s): round %d after the kill, %d had been committed\n",
                   kill, restoring ? "restoring" : "clean",
                   run.launched ? "committing" : "launching", now, committed);
    }
    // What may stand beside the save: its copy, its lock, and the damaged save kept aside once.
    std::vector<std::string> expected = {"prefs.json", "prefs.json.bak", "prefs.json.lock"};
    if (restoring) expected.push_back("prefs.json.damaged");
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> names = namesIn(folder);
    if (names != expected) {
      ++f.filesLeft;
      std::string list;
      for (const std::string& n : names) list += " " + n;
      std::fprintf(stderr, "kill %d: the folder holds%s\n", kill, list.c_str());
    }
    std::error_code ec;
    fs::remove(path + ".damaged", ec);
    round = std::max(now, round) + 1;
    writeFileAtomically(path, formatSave(saveOfRound(round)));
  }
  fs::remove_all(folder);
  std::printf(
      "%d kills (%d during a launch, %d of them one restoring the save; %d during commits; %d on "
      "a save the launch had to restore): %d with progress lost, %d with files left after the "
      "next launch, %d next launches neither loading nor restoring\n",
      f.kills, f.inLaunch, f.inRestoringLaunch, f.inCommits, f.restoring, f.progressLost,
      f.filesLeft, f.badLaunches);
  std::printf("the launches after the kills:");
  for (const auto& [what, count] : f.nextLaunch) std::printf(" %s %d;", what.c_str(), count);
  std::printf("\n");
  return f.progressLost == 0 && f.filesLeft == 0 && f.badLaunches == 0 ? 0 : 1;
}
