// The preference store: ASCII keys to signed 32-bit integers, a missing key reading 0.
// Values change in memory; commitIfChanged() hands the whole map to its storage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace knobless {

using PreferenceEntries = std::vector<std::pair<std::string, std::int32_t>>;

// Where committed preferences go: a file, the browser's local storage, or nowhere.
class PreferenceStorage {
 public:
  virtual ~PreferenceStorage() = default;
  virtual void write(const PreferenceEntries& entries) = 0;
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
  void commitIfChanged();

  // Keys in the order they were first written.
  const PreferenceEntries& entries() const { return entries_; }

 private:
  PreferenceStorage* storage_;
  PreferenceEntries entries_;
  std::unordered_map<std::string, std::size_t> index_;
  bool changed_ = false;
};

}  // namespace knobless
