// Preferences in one JSON file of key -> integer, replaced atomically on every commit so that
// a crash leaves the previous or the new save, never a torn one.
#pragma once

#include <string>

#include "engine/preference_store.h"

namespace knobless {

struct StoreLoad {
  PreferenceEntries entries;
  // Set when the file could not be read as a save: it was renamed to `keptAs`.
  std::string problem;
  std::string keptAs;
};

class FileStorage : public PreferenceStorage {
 public:
  explicit FileStorage(std::string path) : path_(std::move(path)) {}

  // Reads the file; a missing file is an empty store. A damaged one is moved aside (never
  // overwritten) and reported in the result.
  StoreLoad load() const;
  void write(const PreferenceEntries& entries) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Parses the file's text; throws std::runtime_error saying what is wrong with it.
PreferenceEntries parsePreferences(const std::string& text);
std::string formatPreferences(const PreferenceEntries& entries);

}  // namespace knobless
