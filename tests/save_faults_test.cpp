// What becomes of a save that an unlucky player or an attacker left behind, played through the
// real knobless-cli: every case keeps the player's progress or the file as it was, never stops
// the game, and tells the player. The program runs as an ordinary user (nobody) when the tests
// run as root, so that file permissions mean what they mean on a player's machine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/harness.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr uid_t kPlayer = 65534;  // nobody

// A path that cannot be opened gives an empty string rather than an error, so a check that a file
// lacks something would also pass on a missing file. The checks here therefore compare whole texts
// or sizes, or look for text that must be present.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A folder for one case: the save lives in save/, anything else beside it.
struct Folder {
  Folder() {
    // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a string
    // with writable storage. root must be set before save() is called, because save() is built
    // from it.
    std::string pattern = (fs::temp_directory_path() / "knobless-faults-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    fs::create_directory(save());
  }
  ~Folder() {
    std::error_code ec;
    // Some cases take permissions away, and an ordinary user cannot delete from a folder without
    // its write bit. The loop body restores an entry's bits before the iterator steps into it, so
    // a locked folder can be listed by the time it is entered.
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(save(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }
  fs::path save() const { return root / "save"; }
  fs::path prefs() const { return save() / "prefs.json"; }
  std::string prefsWith(const char* suffix) const { return prefs().string() + suffix; }
  // Lists names only, whatever each entry is: file, link or folder. A directory is read in no
  // particular order, so the names are sorted and a check must write its expected list in the same
  // order, as in prefs.json, prefs.json.bak, prefs.json.lock.
  std::vector<std::string> saveFolder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(save())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root;
  // A shared_ptr<void> still destroys the object as the type it was made with, so Folder needs to
  // know nothing about it. The case that fills it casts it back to that type in its check.
  std::shared_ptr<void> holder;  // something a case keeps alive while the program runs
};

// The result of one program run. After play an answer is a parsed JSON object; after runCli it is
// a JSON string holding the raw line. notices() asks for a member by name, which throws on a
// string, so it fits only the results of play.
struct CliRun {
  int status = -1;
  std::vector<json> answers;
  std::string log;  // standard error
  // The notices among the events answers, by name.
  std::vector<json> notices() const {
    std::vector<json> out;
    for (const json& a : answers)
      for (const json& e : a.value("events", json::array()))
        if (e["kind"] == "notice") out.push_back(e);
    return out;
  }
};

// knobless-cli --strict on the folder's save, as the player when the tests run as root.
CliRun play(const Folder& folder, const std::vector<std::string>& commands) {
  std::string script;
  for (const std::string& c : commands) script += c + "\n";
  // The script goes beside save/, not into it, so it does not appear in the lists that
  // saveFolder() returns.
  writeText(folder.root / "script", script);
  std::string command;
  if (::geteuid() == 0) {
    // The player owns the folders; the modes each case set stay as they are.
    std::error_code ec;
    // Whatever arrange made as root belongs to root until this loop runs, so it has to come after
    // arrange and before the launch. lchown changes a link itself and not what it points to.
    for (const auto& e : fs::recursive_directory_iterator(folder.root, ec))
      if (::lchown(e.path().c_str(), kPlayer, kPlayer) != 0) ADD_FAILURE() << e.path();
    EXPECT_EQ(::chown(folder.root.c_str(), kPlayer, kPlayer), 0);
    // The numbers in this text must equal kPlayer: the files are handed to that user, and the
    // program has to run as their owner for the owner's permission bits to decide what it may do.
    // Root would pass most permission checks, and the unwritable folders would be no obstacle.
    command = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const std::string out = (folder.root / "out").string(), err = (folder.root / "err").string();
  command += std::string(KNOBLESS_CLI) + " --strict --prefs '" + folder.prefs().string() +
             "' --script '" + (folder.root / "script").string() + "' >'" + out + "' 2>'" + err +
             "'";
  CliRun run;
  const int status = std::system(command.c_str());
  // system() returns a wait status, not an exit code. If the shell did not exit normally the
  // result is -1, which no check here expects.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(readText(out));
  // One line of output is one answer, in the order of the commands, so answers[k] belongs to
  // commands[k]. A line that is not JSON makes parse throw, which fails the test.
  for (std::string line; std::getline(lines, line);) run.answers.push_back(json::parse(line));
  run.log = readText(err);
  fs::remove(out);
  fs::remove(err);
  fs::remove(folder.root / "script");
  return run;
}

// Each name is followed by a space, the last one too, so one notice reads "save_damaged " and none
// at all reads "". Comparing the whole string checks names, order and number together.
std::string kindsOf(const std::vector<json>& notices) {
  std::string s;
  for (const json& n : notices) s += n["notice"].get<std::string>() + " ";
  return s;
}

// arrange gets a Folder it may change, so that it can fill holder; check gets a const one after
// the program has ended. Neither may capture anything that lives shorter than the table.
struct FaultCase {
  const char* name;
  std::function<void(Folder&)> arrange;
  std::vector<std::string> commands;
  std::function<void(const Folder&, CliRun)> check;
};

// The entry item2[0] is how the checks tell a continued game: "get item2" then answers an array
// whose first element is 1. The spaces after the colons matter as well, since some checks compare
// the file's text exactly.
const std::string kProgress = R"({"hatu00": 1, "item2[0]": 1, "boxIN0": 1})";

const FaultCase kCases[] = {
    {"a number out of range is a damaged save, kept aside for a new game",
     [](Folder& f) { writeText(f.prefs(), R"({"hatu00":1,"stYYY":1e400})"); },
     {"get hatu00", "events", "tap START", "wait 2", "prefs"},
     [](const Folder& f, CliRun r) {
       // The file said 1, yet 0 is expected: 1e400 is beyond the range of a double and here the
       // whole save is given up. A later case has the same number under a key the game does not
       // read, and there only that key is lost.
       EXPECT_EQ(r.answers[0]["value"], 0) << "a new game";
       EXPECT_EQ(kindsOf(r.notices()), "save_damaged ");
       EXPECT_EQ(readText(f.prefs().string() + ".damaged"), R"({"hatu00":1,"stYYY":1e400})");
       EXPECT_EQ(r.answers[4]["store"]["hatu00"], 1) << "the new game is saved";
     }},
    {"a save the player may not read is left as it is and nothing is saved",
     [](Folder& f) {
       writeText(f.prefs(), kProgress);
       // The text has to be written first, since an ordinary user could not open the file
       // afterwards.
       fs::permissions(f.prefs(), fs::perms::none);
     },
     {"get hatu00", "events", "tap START", "wait 2"},
     [](const Folder& f, CliRun r) {
       ASSERT_EQ(r.notices().size(), 1u);
       EXPECT_EQ(r.notices()[0]["notice"], "save_unreadable");
       EXPECT_NE(r.notices()[0]["detail"].get<std::string>().find("Permission denied"),
                 std::string::npos);
       EXPECT_FALSE(r.answers[2].contains("save_error")) << "not saving is no failure";
       // The test itself needs read permission to compare the text when it does not run as root.
       // The folder list below then shows that the save was neither copied to .bak nor moved to
       // .damaged.
       fs::permissions(f.prefs(), fs::perms::owner_read);
       EXPECT_EQ(readText(f.prefs()), kProgress);
       EXPECT_EQ(f.saveFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.lock"}));
     }},
    {"a key the game never reads keeps its value and spoils nothing",
     [](Folder& f) { writeText(f.prefs(), R"({"x":2147483648,"hatu00":1,"item2[0]":1})"); },
     {"get hatu00", "events", "tap START", "wait 2", "prefs"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"], 1);
       EXPECT_TRUE(r.notices().empty()) << kindsOf(r.notices());
       // 2147483648 is 2^31, one more than a signed 32-bit integer can hold, so a store that
       // squeezed each value into such an integer would change it. The file's text is checked too,
       // because the answer alone would not show what was written.
       EXPECT_EQ(r.answers[4]["store"]["x"], 2147483648LL);
       EXPECT_EQ(r.answers[4]["store"]["item2[0]"], 1);
       EXPECT_NE(readText(f.prefs()).find(R"("x":2147483648)"), std::string::npos);
     }},
    {"a save over 1 MiB is damaged before it is read",
     [](Folder& f) {
       // Spaces between members are valid JSON, so size is the one thing wrong with this save. The
       // text before the spaces has 12 bytes and the text after them 6, which is the 18 added to 1
       // MiB in the check below.
       writeText(f.prefs(), R"({"hatu00":1,)" + std::string(1 << 20, ' ') + R"("x":0})");
     },
     {"get hatu00", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"], 0);
       EXPECT_EQ(kindsOf(r.notices()), "save_damaged ");
       EXPECT_EQ(readText(f.prefs().string() + ".damaged").size(), (1u << 20) + 18);
     }},
    {"a temporary name linked elsewhere is never followed",
     [](Folder& f) {
       writeText(f.prefs(), R"({"hatu00":1})");
       writeText(f.root / "victim", "not the game's");
       // A relative link is resolved from the folder that holds it, so ../victim leads from save/
       // to the file in root. Writing through either link would change that file's text.
       fs::create_symlink("../victim", f.save() / "prefs.json.tmp");
       fs::create_symlink("../victim", f.save() / "prefs.json.bak.tmp");
     },
     {"tap START", "wait 2", "tap boL"},
     [](const Folder& f, CliRun) {
       EXPECT_EQ(readText(f.root / "victim"), "not the game's");
       EXPECT_TRUE(fs::is_symlink(f.save() / "prefs.json.tmp"));
       // Had the planted link been renamed onto the save, the save would now be a link itself.
       // CALL00 is absent from the arranged save, so finding it proves that play was written to
       // disk.
       EXPECT_FALSE(fs::is_symlink(f.prefs()));
       EXPECT_NE(readText(f.prefs()).find("CALL00"), std::string::npos) << "saved";
       EXPECT_EQ(f.saveFolder(),
                 (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.bak.tmp",
                                           "prefs.json.lock", "prefs.json.tmp"}));
     }},
    {"a save linked into a synced folder keeps the link and updates its target",
     [](Folder& f) {
       fs::create_directory(f.root / "synced");
       writeText(f.root / "synced/prefs.json", R"({"hatu00":1})");
       fs::create_symlink("../synced/prefs.json", f.prefs());
     },
     {"tap START", "wait 2", "tap boL"},
     [](const Folder& f, CliRun) {
       // Renaming a new file onto the link's own path would put a plain file there and leave the
       // synced one behind. The count of 1 is the target alone, so no temporary file, copy or lock
       // may stay in the synced folder.
       EXPECT_TRUE(fs::is_symlink(f.prefs()));
       EXPECT_NE(readText(f.root / "synced/prefs.json").find("CALL00"), std::string::npos);
       EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "synced"), {}), 1)
           << "nothing left beside the target";
     }},
    {"a folder in the save's place is named and left alone",
     [](Folder& f) {
       fs::create_directory(f.prefs());
       // With a file inside, removing or replacing the folder would be noticed: the check reads
       // this text back.
       writeText(f.prefs() / "keep", "mine");
     },
     {"get hatu00", "events", "tap START", "wait 2"},
     [](const Folder& f, CliRun r) {
       ASSERT_EQ(r.notices().size(), 1u);
       EXPECT_EQ(r.notices()[0]["notice"], "save_unreadable");
       EXPECT_EQ(r.notices()[0]["detail"], f.prefs().string() + " is a folder, not a save file");
       EXPECT_FALSE(r.answers[2].contains("save_error"));
       EXPECT_EQ(readText(f.prefs() / "keep"), "mine");
       EXPECT_EQ(f.saveFolder(), std::vector<std::string>{"prefs.json"});
     }},
    {"a folder the player may not write: the game goes on and says so once, and of its copy",
     [](Folder& f) {
       writeText(f.prefs(), R"({"hatu00":1})");
       // Without the write bit the player can still list the folder and open its files, but cannot
       // create, rename or remove a name in it. The save file keeps its own write bit; the folder
       // alone is what makes saving fail here.
       fs::permissions(f.save(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     {"tap START", "wait 2", "tap boL", "tap boL", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.status, 0) << "--strict stops only on commands that failed";
       // Answers 2 and 3 belong to the two boL taps. Both carry save_error while remaining ok, yet
       // the notices below hold a single save_failed: the error is repeated with each answer, the
       // notice is not.
       for (int k : {2, 3}) {
         EXPECT_TRUE(r.answers[k]["ok"].get<bool>()) << r.answers[k];
         EXPECT_NE(r.answers[k].value("save_error", "").find("Permission denied"),
                   std::string::npos)
             << r.answers[k];
       }
       EXPECT_EQ(kindsOf(r.notices()), "backup_failed save_failed ");
       EXPECT_EQ(readText(f.prefs()), R"({"hatu00":1})");
     }},
    {"a damaged save with a sound copy continues from the copy",
     [](Folder& f) {
       writeText(f.prefs(), R"({"hatu00": 1, garbage)");
       writeText(f.prefs().string() + ".bak", kProgress);
     },
     {"get item2", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"][0], 1) << "the copy's progress";
       EXPECT_EQ(kindsOf(r.notices()), "save_restored ");
       EXPECT_EQ(readText(f.prefs().string() + ".damaged"), R"({"hatu00": 1, garbage)");
       // The pattern has a space after the colon, as kProgress does, so it matches the copy's own
       // spelling. No tap comes before this check, which means the restoring itself must have
       // written the file.
       EXPECT_NE(readText(f.prefs()).find(R"("item2[0]": 1)"), std::string::npos)
           << "the save itself is written again at once";
     }},
    {"a damaged save with a sound copy in a folder the player may not write: the copy goes on, "
     "unsaved, and the damaged save stays as it was",
     [](Folder& f) {
       writeText(f.prefs(), R"({"hatu00": 1, garbage)");
       writeText(f.prefsWith(".bak"), kProgress);
       fs::permissions(f.save(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     {"get item2", "events", "tap START", "wait 2", "tap boL", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"][0], 1) << "the copy's progress";
       EXPECT_EQ(kindsOf(r.notices()), "save_restored_unsaved ");
       EXPECT_NE(r.notices()[0]["detail"].get<std::string>().find("Permission denied"),
                 std::string::npos);
       // Answer 4 is the boL tap. In the unwritable folder above, the save was sound and each tap
       // reported an error; here the one notice has already said that play goes unsaved, so taps
       // report none. The second "events" must add no notice either.
       EXPECT_FALSE(r.answers[4].contains("save_error")) << "not saving is no failure";
       EXPECT_EQ(readText(f.prefs()), R"({"hatu00": 1, garbage)");
       EXPECT_EQ(f.saveFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
     }},
    {"a damaged save with no sound copy in a folder the player may not write: a new game, "
     "unsaved, and the damaged save stays as it was",
     [](Folder& f) {
       writeText(f.prefs(), R"({"hatu00": 1, garbage)");
       fs::permissions(f.save(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     {"get hatu00", "events", "tap START", "wait 2"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"], 0) << "a new game";
       EXPECT_EQ(kindsOf(r.notices()), "save_damaged_unsaved ");
       EXPECT_FALSE(r.answers[2].contains("save_error")) << "not saving is no failure";
       EXPECT_EQ(readText(f.prefs()), R"({"hatu00": 1, garbage)");
       // Neither a lock, a copy nor a .damaged file can be made in this folder, so the save has to
       // remain the sole entry.
       EXPECT_EQ(f.saveFolder(), std::vector<std::string>{"prefs.json"});
     }},
    {"no save beside its copy and the damaged one kept aside (a launch killed while restoring): "
     "the copy goes on, is the save before any tap, and is told",
     [](Folder& f) {
       writeText(f.prefsWith(".damaged"), R"({"hatu00": 1, garbage)");
       // There is deliberately no prefs.json. "prefs" is the first command, so the store it
       // answers with comes from the launch and not from anything played.
       writeText(f.prefsWith(".bak"), kProgress);
     },
     {"prefs", "get item2", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["store"]["item2[0]"], 1) << "on disk already";
       EXPECT_EQ(r.answers[1]["value"][0], 1);
       EXPECT_EQ(kindsOf(r.notices()), "save_missing ");
       EXPECT_EQ(readText(f.prefsWith(".damaged")), R"({"hatu00": 1, garbage)");
     }},
    {"the copy cannot be written: told like a save that cannot be",
     [](Folder& f) {
       writeText(f.prefs(), kProgress);
       // A file cannot be renamed onto a folder, so writing the copy fails even though save/ is
       // writable. The file inside shows that the folder was not emptied to make room.
       fs::create_directory(f.prefsWith(".bak"));
       writeText(f.prefsWith(".bak") + "/keep", "mine");
     },
     {"get item2", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"][0], 1);
       ASSERT_EQ(kindsOf(r.notices()), "backup_failed ");
       EXPECT_NE(r.notices()[0]["detail"].get<std::string>().find("prefs.json.bak"),
                 std::string::npos);
       EXPECT_EQ(readText(f.prefsWith(".bak") + "/keep"), "mine");
     }},
    {"a save just under 1 MiB of other keys: kept aside, and every save after it is one the "
     "next launch reads without a word",
     [](Folder& f) {
       // The fixed text is 26 bytes, 24 before the filler and 2 after it. With 2^20 - 40 letters
       // the file has 2^20 - 14 bytes, just within the limit and with little room for what play
       // adds. The .kept file must have exactly that size, so nothing was cut from it.
       writeText(f.prefs(),
                 R"({"hatu00": 1, "other": ")" + std::string((1 << 20) - 40, 'a') + R"("})");
     },
     {"events", "tap START", "wait 2", "tap boL", "restart", "events", "tap START", "wait 2",
      "tap boR", "restart", "events", "get hatu00"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(kindsOf(r.notices()), "save_trimmed ") << "told once, at the first launch";
       EXPECT_EQ(r.notices()[0]["t"], 0);
       EXPECT_EQ(readText(f.prefsWith(".kept")).size(), (1u << 20) - 14);
       // A save over 1 MiB would count as damaged at the next launch, as an earlier case shows, so
       // what the game writes must stay within the limit. The two restarts among the commands read
       // such saves back and must add no notice.
       EXPECT_LE(readText(f.prefs()).size(), 1u << 20);
       EXPECT_EQ(r.answers[11]["value"], 1) << "the game went on";
       EXPECT_EQ(f.saveFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak",
                                                           "prefs.json.kept", "prefs.json.lock"}));
     }},
    {"an unreadable value under a key the game never reads costs that key, not the game",
     [](Folder& f) {
       writeText(f.prefs(), R"({"x":1e400,"hatu00":1,"item2[0]":1,"y":"\ud800","boxIN0":1})");
     },
     {"get item2", "events", "prefs"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"][0], 1) << "the game's keys kept";
       EXPECT_EQ(kindsOf(r.notices()), "save_trimmed ");
       EXPECT_EQ(readText(f.prefsWith(".damaged")),
                 R"({"x":1e400,"hatu00":1,"item2[0]":1,"y":"\ud800","boxIN0":1})");
       EXPECT_EQ(r.answers[2]["store"], json::parse(R"({"hatu00":1,"item2[0]":1,"boxIN0":1})"));
     }},
    {"the temporary files of commits that were killed go at the next launch, and nothing else",
     [](Folder& f) {
       writeText(f.prefs(), kProgress);
       writeText(f.save() / "prefs.json.tmp-0123456789abcdef", std::string(1000, 'x'));
       writeText(f.save() / "prefs.json.bak.tmp-0123456789abcdef", "torn");
       // This name has the same ending but not the save's own name in front, so a sweep that went
       // by the ending alone would delete it.
       writeText(f.save() / "notes.tmp-0123456789abcdef", "mine");
     },
     {"get hatu00"},
     [](const Folder& f, CliRun) {
       EXPECT_EQ(f.saveFolder(),
                 (std::vector<std::string>{"notes.tmp-0123456789abcdef", "prefs.json",
                                           "prefs.json.bak", "prefs.json.lock"}));
     }},
    {"a second game on a save in use: it plays, tells the player, and writes nothing",
     [](Folder& f) {
       writeText(f.prefs(), kProgress);
       HarnessOptions o;
       o.prefsPath = f.prefs().string();
       // This game runs inside the test process and stays open while play starts the second one as
       // a process of its own, so the two meet only through the files.
       f.holder = std::make_shared<Harness>(o);  // the first window, still open
     },
     {"get item2", "events", "tap START", "wait 2", "tap boL", "tap boR"},
     [](const Folder& f, CliRun r) {
       EXPECT_EQ(r.answers[0]["value"][0], 1) << "played from the save";
       EXPECT_EQ(kindsOf(r.notices()), "save_in_use ");
       for (const json& a : r.answers) EXPECT_FALSE(a.contains("save_error")) << a;
       // This must come before the taps below: they make the first game save, after which the file
       // no longer equals kProgress.
       EXPECT_EQ(readText(f.prefs()), kProgress) << "the first window's save, untouched";
       auto& first = *std::static_pointer_cast<Harness>(f.holder);
       EXPECT_EQ(json::parse(*first.execute("tap START"))["ok"], true);
       first.execute("wait 2");
       EXPECT_EQ(json::parse(*first.execute("tap boL")).value("save_error", ""), "");
       EXPECT_NE(readText(f.prefs()).find("CALL00"), std::string::npos) << "the first saves";
     }},
    {"a clean launch keeps a copy of what it loaded",
     [](Folder& f) { writeText(f.prefs(), kProgress); },
     {"get hatu00", "events"},
     [](const Folder& f, CliRun r) {
       EXPECT_TRUE(r.notices().empty()) << kindsOf(r.notices());
       EXPECT_EQ(readText(f.prefs().string() + ".bak"), kProgress);
     }},
};

TEST(SaveFaults, EachCaseKeepsTheProgressOrTheFileAndTellsThePlayer) {
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    c.arrange(folder);
    const CliRun run = play(folder, c.commands);
    // ASSERT returns from the function it stands in. Inside this lambda it ends one case and the
    // loop goes on. The count of answers is asserted before check runs, so the fixed indexes used
    // there are in range.
    [&] {
      ASSERT_EQ(run.status, 0) << run.log;
      ASSERT_EQ(run.answers.size(), c.commands.size()) << run.log;
      c.check(folder, run);
    }();
  }
}

// knobless-cli with `arguments` and standard input from `input`, as the player, given a minute
// at most (a hang fails the case rather than the whole run).
CliRun runCli(const Folder& folder, const std::string& arguments, const std::string& input) {
  // timeout ends a hanging program and exits with 124, which none of the status checks accept. It
  // stands before setpriv so that it covers the whole command.
  std::string command = "timeout 60 ";
  if (::geteuid() == 0) {
    std::error_code ec;
    // One case links the save to /dev/zero; lchown changes that link, where chown would change the
    // device's owner.
    for (const auto& e : fs::recursive_directory_iterator(folder.root, ec))
      if (::lchown(e.path().c_str(), kPlayer, kPlayer) != 0) ADD_FAILURE() << e.path();
    EXPECT_EQ(::chown(folder.root.c_str(), kPlayer, kPlayer), 0);
    command += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const std::string out = (folder.root / "out").string(), err = (folder.root / "err").string();
  // arguments and input go into the shell command as they are, so callers put their own quotes
  // around paths.
  command += std::string(KNOBLESS_CLI) + " " + arguments + " <" + input + " >'" + out + "' 2>'" +
             err + "'";
  CliRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(readText(out));
  // The line is stored as a string and not parsed, because --help prints text that is not JSON and
  // one case compares a line byte for byte. Callers parse the answers they need.
  for (std::string line; std::getline(lines, line);) run.answers.push_back(json(line));
  run.log = readText(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

// The harness takes what the game takes: a save it keeps, however deep or wide, is printed
// whole on one line; what is no file is refused without a wait; no input line grows without end.
TEST(SaveFaults, TheHarnessTakesWhatTheGameTakes) {
  // Each case is a function of its own: one that fails stops there, the next still runs.
  [&] {
    SCOPED_TRACE("a save 100,000 brackets deep under a key the game never reads");
    Folder f;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    writeText(f.prefs(), R"({"hatu00":1,"x":)" + deep + "}");
    writeText(f.root / "in", "prefs\n");
    const CliRun r =
        runCli(f, "--prefs '" + f.prefs().string() + "'", "'" + (f.root / "in").string() + "'");
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(r.answers.size(), 1u);
    // Comparing the raw line shows that all 200,000 brackets come back on one line. Code that
    // called itself once per level could run out of stack at such a depth.
    EXPECT_EQ(r.answers[0].get<std::string>(),
              R"({"ok":true,"store":{"hatu00":1,"x":)" + deep + "}}");
  }();
  [&] {
    SCOPED_TRACE("a save of 100,000 keys");
    Folder f;
    std::string text = "{";
    // Builds {"0":0,"1":1, and so on, with a comma before every key but the first. The value is k
    // % 7, so the last key, 99999, holds 4.
    for (int k = 0; k < 100000; ++k)
      text += (k ? ",\"" : "\"") + std::to_string(k) + "\":" + std::to_string(k % 7);
    writeText(f.prefs(), text + "}");
    writeText(f.root / "in", "prefs\n");
    const CliRun r =
        runCli(f, "--prefs '" + f.prefs().string() + "'", "'" + (f.root / "in").string() + "'");
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(r.answers.size(), 1u);
    const json store = json::parse(r.answers[0].get<std::string>())["store"];
    EXPECT_EQ(store.size(), 100000u);
    EXPECT_EQ(store["99999"], 99999 % 7);
  }();
  for (const char* kind : {"a pipe", "a device"}) {
    [&] {
      SCOPED_TRACE(std::string(kind) + " in the save's place");
      Folder f;
      // Opening a pipe to read normally waits for a writer, and none ever comes; /dev/zero can be
      // read without end. A program that tried either would run into the timeout instead of
      // exiting with 0.
      if (std::string(kind) == "a pipe")
        ASSERT_EQ(::mkfifo(f.prefs().c_str(), 0644), 0);
      else
        fs::create_symlink("/dev/zero", f.prefs());
      writeText(f.root / "in", "prefs\nevents\n");
      const CliRun r =
          runCli(f, "--prefs '" + f.prefs().string() + "'", "'" + (f.root / "in").string() + "'");
      ASSERT_EQ(r.status, 0) << r.log;
      ASSERT_EQ(r.answers.size(), 2u);
      EXPECT_EQ(json::parse(r.answers[0].get<std::string>())["error"],
                "the save cannot be read: " + f.prefs().string() + " is not a plain file");
      EXPECT_NE(r.answers[1].get<std::string>().find("save_unreadable"), std::string::npos);
      EXPECT_EQ(f.saveFolder(), std::vector<std::string>{"prefs.json"}) << "nothing beside it";
    }();
  }
  for (const bool script : {true, false}) {
    [&] {
      SCOPED_TRACE(script ? "--script /dev/zero" : "standard input from /dev/zero");
      Folder f;
      // /dev/zero gives no line break, so its first line has no end and the program must give up
      // by length. --strict turns that one failed line into exit status 1.
      const CliRun r = runCli(f, script ? "--strict --script /dev/zero" : "--strict", "/dev/zero");
      EXPECT_EQ(r.status, 1) << "stopped at the first line, which is too long";
      ASSERT_EQ(r.answers.size(), 1u) << r.log;
      EXPECT_EQ(json::parse(r.answers[0].get<std::string>())["error"],
                "a line longer than 65536 bytes, skipped to its end");
    }();
  }
  [&] {
    SCOPED_TRACE("a line too long between two commands");
    Folder f;
    // Without --strict a refused line does not end the run. The 200,000 letters exceed the limit
    // of 65,536 bytes and still count as one line with one answer, so the command after them has
    // index 2.
    writeText(f.root / "in", "get hatu00\n" + std::string(200000, 'x') + "\nget stYYY\n");
    const CliRun r = runCli(f, "", "'" + (f.root / "in").string() + "'");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 3u);
    EXPECT_EQ(json::parse(r.answers[1].get<std::string>())["ok"], false);
    EXPECT_EQ(json::parse(r.answers[2].get<std::string>())["value"], 0) << "the next line runs";
  }();
  [&] {
    SCOPED_TRACE("--help");
    Folder f;
    const CliRun r = runCli(f, "--help", "/dev/null");
    EXPECT_EQ(r.status, 0);
    ASSERT_GE(r.answers.size(), 4u);
    EXPECT_NE(r.answers[3].get<std::string>().find("usage: knobless-cli"), std::string::npos);
  }();
}

}  // namespace
}  // namespace knobless::testing
