// Preferences in one JSON file of key -> integer, replaced atomically on every commit so that
// a crash leaves the previous or the new save, never a torn one; a copy of the last save that
// loaded cleanly stands beside it, a save that cannot be read is never written over, and one
// process at a time writes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/notices.h"
#include "engine/preference_store.h"

namespace knobless {

// The largest save the game reads, and so the largest it ever writes: its own keys take about
// 1 KiB, the rest is other programs' keys.
inline constexpr std::size_t kMaxSaveBytes = 1 << 20;

// Keys the game never reads, as their JSON texts: the key's literal and its value.
using ForeignKeys = std::vector<std::pair<std::string, std::string>>;

// A save's contents: the game's own keys, checked, and every other key exactly as it stood.
struct SaveContents {
  PreferenceEntries entries;
  ForeignKeys foreign;
  // Members under keys the game never reads that are no JSON (a number no double holds, a lone
  // surrogate, bytes that are no UTF-8), each said in a few words: left out of `foreign`.
  std::vector<std::string> unreadable;
};

// Parses a save in one pass, in time linear in its length and with no recursion; throws
// std::runtime_error saying what is wrong with it when it is no object of the game's keys.
SaveContents parseSave(std::string_view text);
std::string formatSave(const PreferenceEntries& entries, const ForeignKeys& foreign = {});
// Whether every save the game may write with these other keys stays within kMaxSaveBytes,
// whatever values its own keys take.
bool fitsBesideTheGamesKeys(const ForeignKeys& foreign);

enum class LoadOutcome {
  FirstRun,    // no save yet, and no copy
  Loaded,      // the save, without fault to the game's keys
  Restored,    // the save was damaged; its last good copy was loaded
  Recovered,   // there was no save, but its last good copy: that was loaded
  Damaged,     // the save and its copy were damaged: a new game
  Unreadable,  // the save could not be read at all: left as it is, nothing is written
};

// What a launch makes of a save's text and, only when that is damaged or missing, of its last
// good copy.
struct SaveChoice {
  LoadOutcome outcome = LoadOutcome::FirstRun;
  SaveContents contents;
  std::string problem;  // what was wrong with the save
  // The save as it stands must be kept aside before it is written again: other keys of it were
  // unreadable, or too many to leave room for the game's own (they are left out of contents).
  bool setAside = false;
};
SaveChoice chooseSave(const std::optional<std::string>& text,
                      const std::function<std::optional<std::string>()>& lastGoodCopy);
// Whether a save that loaded cleanly becomes the last good copy: not while the copy holds a game
// further on (a new game, or a moved game the player took over this one), until the save has
// come as far.
bool replacesLastGoodCopy(const PreferenceEntries& save, const std::optional<std::string>& copy);

struct StoreLoad {
  LoadOutcome outcome = LoadOutcome::FirstRun;
  PreferenceEntries entries;
  std::string problem;
  std::string keptAs;      // where the save as it stood was kept
  bool setAside = false;   // Loaded: other keys of the save were left out, the file kept aside
  bool writable = true;    // false: this session must not write the save
  bool inUse = false;      // another process holds the save: nothing was touched
  bool unwritten = false;  // what was loaded could not take the save's place yet
  StorageFault fault = StorageFault::Other;  // Unreadable, or the save could not be kept aside
  std::string keepProblem;                   // the save could not be kept aside
  std::string backupProblem;                 // the copy of a clean save could not be written
  StorageFault backupFault = StorageFault::Other;
};

class FileStorage : public PreferenceStorage {
 public:
  explicit FileStorage(std::string path) : path_(std::move(path)) {}
  ~FileStorage() override;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  // Takes the save for this process (an advisory lock held until the storage is destroyed) and
  // reads it. Only a missing file with no sound copy is a first run. A damaged save gets a
  // second name before its copy is written in its place, so a kill at any moment loses
  // nothing; a save with other keys the game cannot keep is kept aside the same way. Any other
  // failure to read leaves the file as it is. A clean save is copied to backupPath(), unless
  // that copy holds a game further on. The temporary files of this storage's killed commits are
  // removed. When another process holds the save, it is only read and this session writes
  // nothing; a later load tries to take it again.
  StoreLoad load();
  // Through a symbolic link to its target, so a linked save keeps being the one updated; never
  // larger than a launch reads.
  void write(const PreferenceEntries& entries) override;
  // Writes backupPath() atomically, with the other keys the save carries.
  void keepCopy(const PreferenceEntries& entries) override;
  std::optional<PreferenceEntries> readCopy() const override;
  const std::string& path() const { return path_; }
  std::string backupPath() const { return path_ + ".bak"; }
  std::string lockPath() const { return path_ + ".lock"; }

 private:
  enum class Lock { Untried, Held, HeldElsewhere, Unavailable };
  Lock takeLock();
  void writeBackup(const std::string& text, StoreLoad& load);

  std::string path_;
  ForeignKeys foreign_;
  int lockFd_ = -1;
};

// A save file's text as a launch reads it: never blocking (a pipe or a device in its place is
// refused, not read), at most kMaxSaveBytes + 1 bytes. `missing` when there is none; nullopt
// text with `problem` when it cannot be read.
struct SaveFileText {
  bool missing = false;
  std::optional<std::string> text;
  std::string problem;
};
SaveFileText readSaveText(const std::string& path);

// Writes `text` to a new exclusive file beside `target`, flushes it and renames it over the
// target; throws StorageError.
void writeFileAtomically(const std::string& target, std::string_view text);

// The name pattern of writeFileAtomically's temporary files beside `target`.
bool isTemporaryNameOf(std::string_view name, std::string_view target);

// Loads the save into the store (writing switched off for a save that could not be read or that
// another process holds) and tells what went wrong: a notice for the player, a line for the log.
void openSave(FileStorage& storage, PreferenceStore& prefs, NoticeBoard& notices,
              const std::function<void(const std::string&)>& log);

}  // namespace knobless
