// Preferences in one JSON file of key -> integer, replaced atomically on every commit so that
// a crash leaves the previous or the new save, never a torn one; a copy of the last save that
// loaded cleanly stands beside it, and a save that cannot be read is never written over.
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

// A save larger than this is damaged before it is parsed: the game's own keys take about 1 KiB.
inline constexpr std::size_t kMaxSaveBytes = 1 << 20;

// A save's contents: the game's own keys, checked, and every other key exactly as it stood.
struct SaveContents {
  PreferenceEntries entries;
  // Keys the game never reads, as their JSON texts: the key's literal and its value.
  std::vector<std::pair<std::string, std::string>> foreign;
};

// Parses a save in one pass; throws std::runtime_error saying what is wrong with it.
SaveContents parseSave(std::string_view text);
std::string formatSave(const PreferenceEntries& entries,
                       const std::vector<std::pair<std::string, std::string>>& foreign = {});

enum class LoadOutcome {
  FirstRun,    // no save yet
  Loaded,      // the save, without fault
  Restored,    // the save was damaged; its last good copy was loaded
  Damaged,     // the save and its copy were damaged: a new game
  Unreadable,  // the save could not be read at all: left as it is, nothing is written
};

// What a launch makes of a save's text and, only when that is damaged, of its last good copy.
struct SaveChoice {
  LoadOutcome outcome = LoadOutcome::FirstRun;
  SaveContents contents;
  std::string problem;  // what was wrong with the save
};
SaveChoice chooseSave(const std::optional<std::string>& text,
                      const std::function<std::optional<std::string>()>& lastGoodCopy);

struct StoreLoad {
  LoadOutcome outcome = LoadOutcome::FirstRun;
  PreferenceEntries entries;
  std::string problem;
  std::string keptAs;                        // where a damaged save was moved
  StorageFault fault = StorageFault::Other;  // Unreadable: why
  std::string backupProblem;                 // the copy of a clean save could not be written
};

class FileStorage : public PreferenceStorage {
 public:
  explicit FileStorage(std::string path) : path_(std::move(path)) {}

  // Reads the save. Only a missing file is a first run; a damaged one is moved aside (never
  // overwritten) and replaced by its last good copy when that is sound; any other failure to
  // read leaves the file as it is. A clean save is copied to backupPath().
  StoreLoad load();
  // Through a symbolic link to its target, so a linked save keeps being the one updated.
  void write(const PreferenceEntries& entries) override;
  // Writes backupPath() atomically, with the other keys the save carries.
  void keepCopy(const PreferenceEntries& entries) override;
  std::optional<PreferenceEntries> readCopy() const override;
  const std::string& path() const { return path_; }
  std::string backupPath() const { return path_ + ".bak"; }

 private:
  std::string path_;
  std::vector<std::pair<std::string, std::string>> foreign_;
};

// Writes `text` to a new exclusive file beside `target`, flushes it and renames it over the
// target; throws StorageError.
void writeFileAtomically(const std::string& target, std::string_view text);

// Loads the save into the store (writing switched off for a save that could not be read) and
// tells what went wrong: a notice for the player, a line for the log.
void openSave(FileStorage& storage, PreferenceStore& prefs, NoticeBoard& notices,
              const std::function<void(const std::string&)>& log);

}  // namespace knobless
