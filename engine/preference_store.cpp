// In-memory preference map with first-write key order, change tracking for commits, and the
// account of a commit that failed.
#include "engine/preference_store.h"

#include <cerrno>
#include <stdexcept>

#include "engine/notices.h"

namespace knobless {

// Keeps preferences as a list in first-write order plus an index from key to place in it, and
// hands the whole list to storage on commit. A change stays pending until a write succeeds, while
// the notice board hears only of the first failure in a row. System error numbers become faults a
// player can be told about.
StorageFault storageFaultOf(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM:
      return StorageFault::NoPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StorageFault::DiskFull;
    case EROFS:
      return StorageFault::ReadOnly;
    case EISDIR:
      return StorageFault::IsFolder;
    case EIO:
      return StorageFault::DiskError;
    default:
      return StorageFault::Other;
  }
}

bool isValidPreferenceKey(std::string_view key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

void PreferenceStore::load(const PreferenceEntries& entries) {
  entries_.clear();
  index_.clear();
  for (const auto& [key, value] : entries) set(key, value);
  // set() marked each loaded key as a change; clearing this keeps the load from being written
  // back.
  changed_ = false;
}

std::int32_t PreferenceStore::get(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? 0 : entries_[it->second].second;
}

void PreferenceStore::set(std::string_view key, std::int32_t value) {
  if (!isValidPreferenceKey(key))
    throw std::invalid_argument("preference key '" + std::string(key) +
                                "' must be printable ASCII");
  // The list's size is the place the new key is about to take. Entries are never removed singly,
  // so stored places stay right.
  auto [it, added] = index_.try_emplace(std::string(key), entries_.size());
  if (added) {
    entries_.emplace_back(std::string(key), value);
    // A new key counts as a change even at 0, which get() answers for it anyway.
    changed_ = true;
  } else if (entries_[it->second].second != value) {
    entries_[it->second].second = value;
    changed_ = true;
  }
}

void PreferenceStore::failed(const std::string& what, StorageFault fault) {
  commitError_ = what;
  if (!failing_ && notices_) notices_->post({NoticeKind::SaveFailed, fault, what, {}});
  failing_ = true;
}

void PreferenceStore::commitIfChanged() {
  if (!changed_) return;
  if (!storage_ || !writable_) {
    changed_ = false;
    return;
  }
  try {
    storage_->write(entries_);
  } catch (const StorageError& e) {
    failed(e.what(), e.fault);
    // Returns with changed_ still set, so the next commit tries again.
    return;
  } catch (const std::exception& e) {
    failed(e.what(), StorageFault::Other);
    return;
  }
  changed_ = false;
  failing_ = false;
  commitError_.reset();
}

void PreferenceStore::keepAsLastGoodCopy() {
  if (!writable_) throw StorageError("the save is not being written", StorageFault::Other);
  // A store without storage keeps nothing and reports no error.
  if (storage_) storage_->keepCopy(entries_);
}

std::optional<std::string> PreferenceStore::takeCommitError() {
  std::optional<std::string> e;
  e.swap(commitError_);
  return e;
}

}  // namespace knobless
