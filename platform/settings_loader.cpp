// puzzles.json: one key per lock, each holding that lock's fixed target.
#include "platform/settings_loader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace knobless {

using nlohmann::json;

namespace {

// Reads the lock targets from the puzzles file into PuzzleTargets. readJson opens and parses it,
// fixedArray checks each list's length and converts its elements, and loadPuzzleTargets fills the
// fields key by key. Failures leave as a std::runtime_error that starts with the path, and no
// partly filled result is returned.
json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

// A list must have exactly N elements, neither fewer nor more. A missing key or an element of the
// wrong type throws a json exception without the path, which the caller has to add.
template <std::size_t N, class T>
std::array<T, N> fixedArray(const json& doc, const char* key, const std::string& path) {
  const json& a = doc.at(key);
  if (!a.is_array() || a.size() != N)
    throw std::runtime_error(path + ": \"" + key + "\" must be an array of " + std::to_string(N));
  std::array<T, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = a[i].get<T>();
  return out;
}

}  // namespace

PuzzleTargets loadPuzzleTargets(const std::string& path) {
  const json doc = readJson(path);
  PuzzleTargets t;
  try {
    const auto colours = fixedArray<8, std::string>(doc, "box_lock", path);
    for (std::size_t i = 0; i < 8; ++i) {
      if (colours[i] != "white" && colours[i] != "black")
        throw std::runtime_error(path + ": \"box_lock\" cells are \"white\" or \"black\"");
      // The test above leaves only two spellings, so anything not "black" is "white" and gives
      // false.
      t.boxLockBlack[i] = colours[i] == "black";
    }
    t.doorLock = fixedArray<4, std::int32_t>(doc, "door_lock", path);
    t.meterLock = fixedArray<5, std::int32_t>(doc, "meter_lock", path);
    const json& safe = doc.at("safe_dial");
    // The order of the values must match the order of the fields in SafeDialTarget, because the
    // braces fill them by position.
    t.safeDial = {safe.at("first_checkpoint").get<std::int32_t>(),
                  safe.at("first_token").get<std::int32_t>(),
                  safe.at("second_checkpoint").get<std::int32_t>(),
                  safe.at("second_token").get<std::int32_t>(),
                  safe.at("final_value").get<std::int32_t>(),
                  safe.at("last_direction").get<std::int32_t>()};
    t.fenceLock = fixedArray<6, std::string>(doc, "fence_lock", path);
    t.rooftopBoxLock = fixedArray<6, std::int32_t>(doc, "rooftop_box_lock", path);
    t.lidLock = fixedArray<6, std::int32_t>(doc, "lid_lock", path);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return t;
}

GameSettings loadGameSettings(const std::string& assetsDir) {
  GameSettings s;
  s.puzzles = loadPuzzleTargets(assetsDir + "/puzzles.json");
  return s;
}

}  // namespace knobless
