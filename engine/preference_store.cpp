// In-memory preference map with first-write key order and change tracking for commits.
#include "engine/preference_store.h"

#include <stdexcept>

namespace knobless {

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
  auto [it, added] = index_.try_emplace(std::string(key), entries_.size());
  if (added) {
    entries_.emplace_back(std::string(key), value);
    changed_ = true;
  } else if (entries_[it->second].second != value) {
    entries_[it->second].second = value;
    changed_ = true;
  }
}

void PreferenceStore::commitIfChanged() {
  if (!changed_) return;
  if (storage_) storage_->write(entries_);
  changed_ = false;
}

}  // namespace knobless
