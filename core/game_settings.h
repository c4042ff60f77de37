// Fixed game data that comes from asset files rather than code: the lock targets (the clue
// pictures are drawn from the same file) and the outbound links.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace knobless {

// What the locks can show, so that a target file asking for anything else is refused.
inline constexpr std::int32_t kLockDigitMax = 9;    // door, rooftop box and lid: digits 0 to 9
inline constexpr std::int32_t kMeterPositions = 5;  // each meter's needle: 1 to 5
// The fence lock's symbols in cycling order; "-" is where every position starts.
// The diamond is U+2666 followed by variation selector 15 (text presentation).
inline constexpr std::string_view kFenceSymbols[] = {"★", "●", "×", "▲", "＊", "\u2666\ufe0e",
                                                     "-", "■"};

struct SafeDialTarget {
  std::int32_t firstCheckpoint = 0;
  std::int32_t firstToken = 0;
  std::int32_t secondCheckpoint = 0;
  std::int32_t secondToken = 0;
  std::int32_t finalValue = 0;
  std::int32_t lastDirection = 0;  // 1 right, 2 left
};

struct PuzzleTargets {
  std::array<bool, 8> boxLockBlack{};  // cell k is black (true) or white
  std::array<std::int32_t, 4> doorLock{};
  std::array<std::int32_t, 5> meterLock{};
  SafeDialTarget safeDial;
  std::array<std::string, 6> fenceLock;
  std::array<std::int32_t, 6> rooftopBoxLock{};
  std::array<std::int32_t, 6> lidLock{};
};

// Checked when loaded: each is one URL of the expected scheme made only of plain URL
// characters, so the device is never handed anything but a link.
struct OutboundLinks {
  std::string storePage;      // market://details?id=<the app's package identifier>
  std::string developerPage;  // https address of the maker's page on the app store
  std::string socialPage;     // https address of the maker's social-media page
  // The web build's address: a move code's link opens it with the code in its fragment. Empty:
  // codes go without a link.
  std::string playPage;
};

struct GameSettings {
  PuzzleTargets puzzles;
  OutboundLinks links;
};

}  // namespace knobless
