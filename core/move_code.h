// The move code: the whole save (its 68 keys) as a short text a player can read out, type on a
// phone or scan, so that a game moves between devices with no account and no server.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace knobless {

class PreferenceStore;

inline constexpr std::size_t kStoreValueCount = 68;
// The saved keys' values in the order every save writes them; a missing key is 0.
using StoreValues = std::array<std::int32_t, kStoreValueCount>;

StoreValues storeValuesOf(const PreferenceStore& prefs);
// Writes all 68 keys, as a save does.
void writeStoreValues(PreferenceStore& prefs, const StoreValues& values);

// The codes this game writes; a code of a later one is refused as newer.
inline constexpr int kMoveCodeVersion = 1;

// Why a text is not a code this game can take.
enum class MoveCodeFault {
  None,
  Empty,         // nothing typed
  BadCharacter,  // a character no code holds
  BadLength,     // too short or too long for a code: characters missing or added
  Mistyped,      // the check characters disagree: a typing mistake, or no code of this game
  Newer,         // made by a later version of the game
  Unreadable,    // checks out, yet holds what this version never writes
};

// What is wrong, in English, for logs and the harness (players read their own language).
const char* describe(MoveCodeFault fault);

struct MoveCodeRead {
  MoveCodeFault fault = MoveCodeFault::None;
  StoreValues values{};
  int version = 0;  // the code's version, once its checks agree
};

// The code of a store, in groups of four characters joined by '-'.
std::string encodeMoveCode(const StoreValues& values);
// The same code with another version number, for tests of what a later game writes.
std::string encodeMoveCodeAsVersion(const StoreValues& values, int version);

// Any characters of the alphabet (an even number) with the two check symbols written after
// them: what a writer that gets the checks right but the contents wrong would make.
std::string sealMoveCode(std::string_view payload);

// Reads a typed, pasted or scanned code: case, spaces and dashes do not matter, O reads as 0
// and I or L as 1, and a whole link is read from its fragment.
MoveCodeRead decodeMoveCode(std::string_view text);

// The characters a code is written in: digits and capitals, with no O, I, L or U.
inline constexpr std::string_view kMoveCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// What a player is shown before a code replaces their progress.
struct MoveCodeSummary {
  bool begun = false;    // a game has been begun
  bool evening = false;  // the second half
  int itemsFound = 0;
};
MoveCodeSummary summarise(const StoreValues& values);

}  // namespace knobless
