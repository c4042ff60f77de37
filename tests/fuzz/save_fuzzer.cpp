// libFuzzer target: any bytes as the save file, loaded as the game loads it, then launched and
// played a little by the random player seeded from the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/file_store.h"
#include "monkey/monkey.h"

namespace {

namespace fs = std::filesystem;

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
  {
    std::ofstream out(save, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const knobless::StoreLoad loaded = knobless::FileStorage(save.string()).load();
  // A damaged file must have been kept aside whole, never left in place; a clean one is copied.
  using knobless::LoadOutcome;
  if (loaded.outcome == LoadOutcome::Damaged &&
      (fs::exists(save) || loaded.keptAs.empty() || fs::file_size(loaded.keptAs) != size))
    std::abort();
  if (loaded.outcome == LoadOutcome::Loaded && fs::file_size(save.string() + ".bak") != size)
    std::abort();
  if (loaded.outcome != LoadOutcome::Loaded && loaded.outcome != LoadOutcome::Damaged) std::abort();
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());

  knobless::testing::MonkeyOptions options;
  options.seed = hashOf(data, size);
  options.steps = 25;
  options.language = options.seed % 2 ? "en" : "ja";
  options.saved = loaded.entries;
  options.prelude = {"tap START", "wait 2"};
  const knobless::testing::MonkeyResult result = knobless::testing::runMonkey(options);
  // Being left with nothing to do is the save's doing; a broken rule or a failed step is ours.
  if (!result.ok && !result.stuck) {
    std::fprintf(stderr, "%s\n", result.failure.c_str());
    std::abort();
  }
  return 0;
}
