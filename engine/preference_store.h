// The preference store: ASCII keys to signed 32-bit integers, a missing key reading 0.
// Values change in memory; commitIfChanged() hands the whole map to its storage.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace knobless {

class NoticeBoard;

using PreferenceEntries = std::vector<std::pair<std::string, std::int32_t>>;

// Why storage refused, in terms a player can be told in any language.
enum class StorageFault {
  NoPermission,
  DiskFull,
  ReadOnly,
  IsFolder,
  NotAFile,
  DiskError,
  BrowserRefused,
  BrowserFull,
  Other
};
StorageFault storageFaultOf(int errorNumber);

// A commit or a read that did not reach storage.
struct StorageError : std::runtime_error {
  StorageError(const std::string& what, StorageFault why) : std::runtime_error(what), fault(why) {}
  StorageFault fault;
};

// Where committed preferences go: a file, the browser's local storage, or nowhere.
class PreferenceStorage {
 public:
  virtual ~PreferenceStorage() = default;
  // Throws (StorageError, ideally) when the save did not reach storage.
  virtual void write(const PreferenceEntries& entries) = 0;
  // Keeps `entries` as the last good copy, the one a damaged save is restored from (a save
  // about to be replaced by the player's choice). Throws when it could not be kept; storage
  // that keeps no copy does nothing.
  virtual void keepCopy(const PreferenceEntries& entries) { (void)entries; }
  // The game's keys of the last good copy, when there is a sound one.
  virtual std::optional<PreferenceEntries> readCopy() const { return std::nullopt; }
};

bool isValidPreferenceKey(std::string_view key);

class PreferenceStore {
 public:
  explicit PreferenceStore(PreferenceStorage* storage = nullptr) : storage_(storage) {}

  // Takes what storage held at start-up; nothing is written back for it.
  void load(const PreferenceEntries& entries);

  std::int32_t get(std::string_view key) const;
  void set(std::string_view key, std::int32_t value);

  bool changed() const { return changed_; }
  // The next commit writes even though nothing changed (a save restored from its copy).
  void markChanged() { changed_ = true; }
  // A failed write keeps the change pending, so the next commit tries again; the player is told
  // once through the notice board, again only after a write has succeeded in between.
  void commitIfChanged();

  // Off: commits are dropped, for a save on disk that could not be read and must stay as it is.
  void setWritable(bool writable) { writable_ = writable; }
  bool writable() const { return writable_; }
  void setNotices(NoticeBoard* notices) { notices_ = notices; }
  // What the latest commit since the last call failed with; empty when it succeeded.
  std::optional<std::string> takeCommitError();
  bool failing() const { return failing_; }

  // The store as it stands becomes the last good copy; throws StorageError when it cannot be
  // kept, or when the store is not being written at all.
  void keepAsLastGoodCopy();
  std::optional<PreferenceEntries> lastGoodCopy() const {
    return storage_ ? storage_->readCopy() : std::nullopt;
  }

  // Keys in the order they were first written.
  const PreferenceEntries& entries() const { return entries_; }

 private:
  void failed(const std::string& what, StorageFault fault);

  PreferenceStorage* storage_;
  NoticeBoard* notices_ = nullptr;
  PreferenceEntries entries_;
  std::unordered_map<std::string, std::size_t> index_;
  bool changed_ = false;
  bool writable_ = true;
  bool failing_ = false;
  std::optional<std::string> commitError_;
};

}  // namespace knobless
