// assets/puzzles.json with targets no lock can show: each refused with the file and the key
// named, as a fault of the scene file is; the real file loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "io/settings_loader.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsed afresh for each case, so a document carries one bad value and the refusal can only be
// about that one.
json realTargets() {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/puzzles.json");
  return json::parse(in);
}

TEST(PuzzleTargets, ATargetNoLockCanShowIsRefusedNamingFileAndKey) {
  struct Case {
    json::json_pointer at;
    // Some values are chosen for their low 32 bits: 1099511627776 is 2^40 and 4294967296 is 2^32,
    // and both would narrow to 0. The range has to be tested before the number is cut to 32 bits.
    json value;
    const char* named;
  } cases[] = {
      {json::json_pointer("/door_lock/3"), 1099511627776LL, "\"door_lock\"[3]"},
      {json::json_pointer("/door_lock/0"), -1, "\"door_lock\"[0]"},
      {json::json_pointer("/door_lock/1"), 10, "\"door_lock\"[1]"},
      {json::json_pointer("/door_lock/1"), 2.5, "\"door_lock\"[1]"},
      {json::json_pointer("/meter_lock/2"), 99, "\"meter_lock\"[2]"},
      {json::json_pointer("/meter_lock/2"), 0, "\"meter_lock\"[2]"},
      {json::json_pointer("/rooftop_box_lock/5"), 10, "\"rooftop_box_lock\"[5]"},
      {json::json_pointer("/lid_lock/0"), 18446744073709551615ULL, "\"lid_lock\"[0]"},
      {json::json_pointer("/fence_lock/4"), "", "\"fence_lock\""},
      {json::json_pointer("/fence_lock/4"), "♦", "\"fence_lock\""},
      {json::json_pointer("/safe_dial/first_checkpoint"), 123112, "\"first_checkpoint\""},
      {json::json_pointer("/safe_dial/first_token"), 10, "\"first_token\""},
      {json::json_pointer("/safe_dial/second_checkpoint"), 3212, "\"second_checkpoint\""},
      {json::json_pointer("/safe_dial/final_value"), 8112, "\"final_value\""},
      {json::json_pointer("/safe_dial/last_direction"), 3, "\"last_direction\""},
      {json::json_pointer("/safe_dial/second_token"), 4294967296LL, "\"second_token\""},
  };
  std::string pattern = (fs::temp_directory_path() / "knobless-puzzles-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
  const fs::path dir = ::mkdtemp(pattern.data());
  const std::string path = (dir / "puzzles.json").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.to_string() + " = " + c.value.dump());
    json doc = realTargets();
    doc[c.at] = c.value;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << doc.dump();
    try {
      loadPuzzleTargets(path);
      // This failure is recorded without throwing, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // rfind from position 0 can match only at the start, so this means "begins with the path".
      EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
  }
  fs::remove_all(dir);
  // Without this, a loader that refused everything would pass the cases above.
  EXPECT_NO_THROW(loadPuzzleTargets(std::string(KNOBLESS_ASSETS) + "/puzzles.json"));
}

}  // namespace
}  // namespace knobless
