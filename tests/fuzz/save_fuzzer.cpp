// libFuzzer target: any bytes as the save file, loaded as the game loads it, then launched and
// played a little by the random player seeded from the same bytes; whatever the game then
// writes, with the other keys it kept, its next launch must read without a word to the player.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/save_keys.h"
#include "io/file_store.h"
#include "monkey/monkey.h"

namespace {

namespace fs = std::filesystem;
using knobless::LoadOutcome;

fs::path& folder() {
  static fs::path path;
  return path;
}

void removeFolder() {
  std::error_code ec;
  fs::remove_all(folder(), ec);
}

std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::size_t k = 0; k < size; ++k) h = (h ^ data[k]) * 1099511628211ull;
  return h;
}

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

void emptyFolder() {
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
}

// Writes `entries` as the launched storage would and launches again on it: a clean load of
// exactly those entries, told nothing.
void nextLaunchReadsWhatWasWritten(const fs::path& save, const std::string& data,
                                   const knobless::PreferenceEntries& entries) {
  {
    knobless::FileStorage storage(save.string());
    std::ofstream(save, std::ios::binary | std::ios::trunc) << data;
    storage.load();
    try {
      storage.write(entries);
    } catch (const std::exception& e) {
      finding(std::string("the game could not write its save: ") + e.what());
    }
  }
  for (const auto& entry : fs::directory_iterator(folder()))
    if (entry.path() != save) fs::remove_all(entry.path());
  knobless::FileStorage storage(save.string());
  knobless::PreferenceStore prefs(&storage);
  knobless::NoticeBoard notices;
  std::string told;
  notices.listener = [&](const knobless::Notice& n) {
    told += std::string(knobless::noticeName(n.kind)) + " (" + n.detail + ") ";
  };
  openSave(storage, prefs, notices, [](const std::string&) {});
  if (!told.empty()) finding("the next launch told " + told);
  knobless::PreferenceStore written;
  written.load(entries);  // a key given twice counts once, by its last value
  if (prefs.entries() != written.entries())
    finding("the next launch read other values than were written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "knobless-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  folder() = pattern;
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path save = folder() / "prefs.json";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(save, std::ios::binary | std::ios::trunc) << text;
  knobless::StoreLoad loaded;
  {
    knobless::FileStorage storage(save.string());
    loaded = storage.load();
  }
  // A damaged file must have been kept aside whole, never left in place; a clean one is copied;
  // one whose other keys the game cannot keep is kept aside whole and replaced at once.
  const auto sizeOf = [](const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? SIZE_MAX : static_cast<std::size_t>(n);
  };
  if (loaded.outcome == LoadOutcome::Damaged &&
      (fs::exists(save) || loaded.keptAs.empty() || sizeOf(loaded.keptAs) != size))
    finding("a damaged save was not kept aside whole");
  if (loaded.outcome == LoadOutcome::Loaded && !loaded.setAside &&
      sizeOf(save.string() + ".bak") != size)
    finding("a clean save was not copied");
  if (loaded.outcome == LoadOutcome::Loaded && loaded.setAside &&
      (loaded.keptAs.empty() || sizeOf(loaded.keptAs) != size ||
       sizeOf(save) > knobless::kMaxSaveBytes))
    finding("a save with keys the game cannot keep was not kept aside whole");
  if (loaded.outcome != LoadOutcome::Loaded && loaded.outcome != LoadOutcome::Damaged)
    finding("a save alone was neither loaded nor damaged");
  emptyFolder();

  knobless::testing::MonkeyOptions options;
  options.seed = hashOf(data, size);
  options.steps = 25;
  options.language = options.seed % 2 ? "en" : "ja";
  options.saved = loaded.entries;
  options.prelude = {"tap START", "wait 2"};
  const knobless::testing::MonkeyResult result = knobless::testing::runMonkey(options);
  // Being left with nothing to do is the save's doing; a broken rule or a failed step is ours.
  if (!result.ok && !result.stuck) finding(result.failure);

  // What the game wrote, and the longest its keys can be, beside the other keys it kept.
  nextLaunchReadsWhatWasWritten(save, text, result.stored.empty() ? loaded.entries : result.stored);
  knobless::PreferenceEntries longest;
  for (const std::string& key : knobless::savedKeyNames()) longest.emplace_back(key, INT_MIN);
  nextLaunchReadsWhatWasWritten(save, text, longest);
  emptyFolder();
  return 0;
}
