// knobless-soundgen: renders every recipe in a folder to a levelled WAV file in another,
// and prints what it measured. Used by the build; also handy to audition one recipe.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tools/sound/loudness.h"
#include "tools/sound/synth.h"
#include "tools/sound/wav.h"

namespace fs = std::filesystem;
using namespace knobless::sound;

namespace {

// Collects the recipes of a folder and lets a small pool of threads work through them, each taking
// the next file, rendering it, levelling it and writing its WAV. The shared instruments are read
// once beforehand and then only read by the threads. A recipe that fails is noted and the others
// carry on; the report and the errors come out after all threads have finished. The exit code is 0
// for success, 1 for any failure and 2 for wrong usage.
nlohmann::json readJson(const fs::path& path) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error("cannot open " + path.string());
  try {
    return nlohmann::json::parse(f);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path reportPath;
  // Recognised just as the first argument; both words are removed so the positions below hold with
  // and without it.
  if (args.size() >= 2 && args[0] == "--report") {
    reportPath = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) {
    std::cerr << "usage: knobless-soundgen [--report FILE] RECIPE_DIR OUT_DIR [NAME...]\n";
    return 2;
  }
  const fs::path recipes = args[0];
  const fs::path outDir = args[1];
  const std::vector<std::string> only(args.begin() + 2, args.end());
  try {
    const fs::path instrumentsFile = recipes / "instruments.json";
    const nlohmann::json instruments =
        fs::exists(instrumentsFile) ? readJson(instrumentsFile) : nlohmann::json::object();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(recipes)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".json" || p.filename() == "instruments.json") continue;
      if (!only.empty() && std::find(only.begin(), only.end(), p.stem().string()) == only.end())
        continue;
      files.push_back(p);
    }
    // Loops take longest: start them first so they do not hold up the end.
    const auto isLoop = [](const fs::path& p) {
      // A plain text search for this exact spelling, with one space. It affects nothing but the
      // order of work, so a loop written otherwise still renders correctly, only later.
      std::ifstream f(p);
      const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      return text.find("\"loop\": true") != std::string::npos;
    };
    // Directory order is unspecified, so sort first; the stable partition then keeps the names in
    // order within loops and one-shots.
    std::sort(files.begin(), files.end());
    std::stable_partition(files.begin(), files.end(), isLoop);
    fs::create_directories(outDir);

    // One slot per file, sized before the threads start, so each thread writes its own line
    // without a lock. The errors grow a shared list and need one.
    std::vector<std::string> lines(files.size());
    std::vector<std::string> errors;
    std::mutex errorLock;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      // The atomic increment hands each index to exactly one thread, and a thread ends once the
      // index passes the last file.
      for (std::size_t i; (i = next++) < files.size();) {
        const std::string name = files[i].stem().string();
        try {
          Clip clip = render(readJson(files[i]), instruments);
          const double gain = level(clip);
          writeWav(outDir / (name + ".wav"), Pcm{kRate, clip.samples});
          char line[160];
          std::snprintf(
              line, sizeof line,
              "%-16s %6.2f s  loudest %6.1f  mean %6.1f LUFS  peak %6.1f dBFS  gain %+6.1f dB%s",
              name.c_str(), static_cast<double>(clip.samples.size()) / kRate,
              loudestMoment(clip.samples, kRate), activeLoudness(clip.samples, kRate),
              toDb(peak(clip.samples)), toDb(gain), clip.loop ? "  loop" : "");
          lines[i] = line;
        } catch (const std::exception& e) {
          std::lock_guard lock(errorLock);
          errors.push_back(name + ": " + e.what());
        }
      }
    };
    // hardware_concurrency() may return 0 when the number is unknown; the clamp still gives one
    // worker.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(work);
    // Everything the workers refer to lives in this scope, so they must be joined before the lines
    // are read or the scope is left.
    for (auto& t : pool) t.join();
    std::ofstream reportFile;
    if (!reportPath.empty()) reportFile.open(reportPath, std::ios::trunc);
    std::ostream& report = reportPath.empty() ? std::cout : reportFile;
    std::vector<std::string> sorted = lines;
    // Brings the report into name order whatever order the work was done in; failed recipes left
    // an empty line, skipped below.
    std::sort(sorted.begin(), sorted.end());
    for (const auto& l : sorted)
      if (!l.empty()) report << l << '\n';
    for (const auto& e : errors) std::cerr << "knobless-soundgen: " << e << '\n';
    return errors.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "knobless-soundgen: " << e.what() << '\n';
    return 1;
  }
}
