// The save: 68 integer keys holding the whole progress, written together on every save in the
// order of core/state.def, and the stored slot codes that turn slot contents into integers and
// back.
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/game_director.h"
#include "core/move_code.h"
#include "core/save_keys.h"

namespace knobless {

namespace {

// Slot contents that are not in the catalogue but may still be saved, with their codes.
constexpr std::array<const char*, 3> kExtraSlotNames = {"ポンプ", "ストロー", "コルク"};
// Codes 1 to kCatalogueSize belong to the catalogue, so the extras take 23, 24 and 25 by their
// place in kExtraSlotNames. Reordering that array would change what an already stored code means,
// and a fourth name would pass the highest slot code, 25, that the move code counts as in range.
constexpr std::int32_t kFirstExtraCode = kCatalogueSize + 1;  // 23
// Outside every code that boxINkara turns into a name, so a slot saved with it is empty after the
// next load.
constexpr std::int32_t kUnknownSlotCode = 99;

// The store keys of one saved field, built once: every view change writes all of them.
template <typename T>
struct SavedKeys;

template <>
struct SavedKeys<std::int32_t> {
  explicit SavedKeys(const char* name) : key(name) {}
  void write(PreferenceStore& prefs, std::int32_t value) const { prefs.set(key, value); }
  void read(const PreferenceStore& prefs, std::int32_t& value) const { value = prefs.get(key); }
  std::string key;
};

// An array is saved element by element, as name[0], name[1], ...
template <std::size_t N>
struct SavedKeys<Ints<N>> {
  explicit SavedKeys(const char* name) {
    for (std::size_t i = 0; i < N; ++i) keys[i] = std::string(name) + "[" + std::to_string(i) + "]";
  }
  void write(PreferenceStore& prefs, const Ints<N>& values) const {
    for (std::size_t i = 0; i < N; ++i) prefs.set(keys[i], values[i]);
  }
  void read(const PreferenceStore& prefs, Ints<N>& values) const {
    for (std::size_t i = 0; i < N; ++i) values[i] = prefs.get(keys[i]);
  }
  std::array<std::string, N> keys;
};

// A field counts as one key unless the specialisation below matches it, where an array counts one
// key per element.
template <typename T>
constexpr std::size_t kKeysOf = 1;
template <std::size_t N>
constexpr std::size_t kKeysOf<Ints<N>> = N;

// KN_STATE pastes the row's saved column onto KN_COUNT_, so a Key row adds its number of keys and
// a None row adds nothing. The leading 0 lets each row contribute a plain "+n" term.
constexpr std::size_t kSavedKeyCount = 0
#define KN_COUNT_Key(type) +kKeysOf<type>
#define KN_COUNT_None(type)
#define KN_STATE(type, name, creation, saved, newGame, ...) KN_COUNT_##saved(type)
#include "core/state.def"
#undef KN_COUNT_Key
#undef KN_COUNT_None
    ;
static_assert(kSavedKeyCount == 68, "a save holds 68 keys: the save format");
static_assert(kStoreValueCount == kSavedKeyCount, "a move code holds every saved key");

}  // namespace

namespace {

void addKeys(std::unordered_set<std::string>& to, const SavedKeys<std::int32_t>& keys) {
  to.insert(keys.key);
}
template <std::size_t N>
void addKeys(std::unordered_set<std::string>& to, const SavedKeys<Ints<N>>& keys) {
  to.insert(keys.keys.begin(), keys.keys.end());
}

}  // namespace

// The set is built on the first call from the same rows that SAVE writes. The match is exact: an
// array is known by its element keys such as "item2[0]", not by its bare name.
bool isSavedKey(std::string_view key) {
  static const auto keys = [] {
    std::unordered_set<std::string> k;
#define KN_KEYS_Key(type, name) addKeys(k, SavedKeys<type>(#name));
#define KN_KEYS_None(type, name)
#define KN_STATE(type, name, creation, saved, newGame, ...) KN_KEYS_##saved(type, name)
#include "core/state.def"
#undef KN_KEYS_Key
#undef KN_KEYS_None
    return k;
  }();
  return keys.contains(std::string(key));
}

namespace {

void appendKeys(std::vector<std::string>& to, const SavedKeys<std::int32_t>& keys) {
  to.push_back(keys.key);
}
template <std::size_t N>
void appendKeys(std::vector<std::string>& to, const SavedKeys<Ints<N>>& keys) {
  to.insert(to.end(), keys.keys.begin(), keys.keys.end());
}

}  // namespace

// The order is that of the rows in state.def, with each array expanded in place. The move code
// uses a key's index here as its digit position, so moving a row changes what existing codes
// decode to.
const std::array<std::string, 68>& savedKeyNames() {
  static const auto names = [] {
    std::vector<std::string> k;
#define KN_KEYS_Key(type, name) appendKeys(k, SavedKeys<type>(#name));
#define KN_KEYS_None(type, name)
#define KN_STATE(type, name, creation, saved, newGame, ...) KN_KEYS_##saved(type, name)
#include "core/state.def"
#undef KN_KEYS_Key
#undef KN_KEYS_None
    std::array<std::string, 68> a;
    // std::copy does not check the room in the target; the assertion that the rows give 68 keys is
    // what makes the list fit the array exactly.
    std::copy(k.begin(), k.end(), a.begin());
    return a;
  }();
  return names;
}

// Gathers the last value of each milestone key first and counts the non-zero ones afterwards. With
// hatu00 = 1, stYYY = 1 and then stYYY = 0 the result is 1, where counting during the loop would
// give 2.
int progressOf(const PreferenceEntries& entries) {
  static constexpr std::string_view kMilestones[] = {
      "hatu00",   "stYYY", "CALL00",   "hako2KAI", "tobira4KAI", "toile5KAI", "kinko5KAI",
      "saku6KAI", "TORI",  "hako6KAI", "boxS6KAI", "sou6KAI",    "Lbox6KAI"};
  // A key given twice counts by its last value, as the launch reads it.
  std::unordered_map<std::string_view, bool> passed;
  for (const auto& [key, value] : entries) {
    const std::string_view k = key;
    // The prefix alone would also accept an index beyond the end of item2; isSavedKey limits it to
    // elements the game really saves.
    const bool milestone =
        isSavedKey(k) &&
        (k.starts_with("item2[") ||
         std::find(std::begin(kMilestones), std::end(kMilestones), k) != std::end(kMilestones));
    if (milestone) passed[k] = value != 0;
  }
  return static_cast<int>(
      std::count_if(passed.begin(), passed.end(), [](const auto& p) { return p.second; }));
}

// Entry i points at the member that stores the code of box[i]. SAVE writes through these pointers
// and launch reads through them, so the order of the KN_SLOT_CODE rows is the order of the slots.
std::array<std::int32_t*, kSlotCount> GameDirector::storedSlotCodes() {
  return {
#define KN_SLOT_CODE(name, ...) &name,
#include "core/state.def"
  };
}
// With too few rows the remaining pointers would be null, and SAVE dereferences all of them.
static_assert(0
#define KN_SLOT_CODE(name, ...) +1
#include "core/state.def"
                  == kSlotCount,
              "one stored code per slot");

// The code is the catalogue position plus one, because 0 is kept for the empty slot: item[0] gives
// 1. The catalogue is searched before the extra names.
std::int32_t GameDirector::boxINhe(const std::string& boxNKAMI) const {
  if (boxNKAMI == kEmptySlot) return 0;
  for (int code = 0; code < kCatalogueSize; ++code)
    if (boxNKAMI == item[code]) return code + 1;
  for (std::size_t i = 0; i < kExtraSlotNames.size(); ++i)
    if (boxNKAMI == kExtraSlotNames[i]) return kFirstExtraCode + static_cast<std::int32_t>(i);
  return kUnknownSlotCode;
}

// The inverse of boxINhe: 24 is past the catalogue, and 24 - 23 = 1 picks the second extra name.
// Zero, negative codes and kUnknownSlotCode all fall through to the empty slot.
std::string GameDirector::boxINkara(std::int32_t boxINdore) const {
  if (boxINdore >= 1 && boxINdore <= kCatalogueSize) return item[boxINdore - 1];
  // Compared before subtracting: a stored code can be anything down to INT32_MIN.
  if (boxINdore >= kFirstExtraCode &&
      boxINdore < kFirstExtraCode + static_cast<std::int32_t>(kExtraSlotNames.size()))
    return kExtraSlotNames[boxINdore - kFirstExtraCode];
  return kEmptySlot;
}

// The slot codes are refreshed from box first because they are themselves among the saved fields;
// written the other way round, the store would get the codes of the previous save. The values go
// into the preference store here, and Session commits them once the handler has finished.
void GameDirector::SAVE() {
  auto codes = storedSlotCodes();
  for (int i = 0; i < kSlotCount; ++i) *codes[i] = boxINhe(box[i]);

  PreferenceStore& prefs = platform_.prefs;
// The braces give each row its own static keys object, so the key strings are built once per field
// and the repeated name does not clash.
#define KN_SAVE_Key(type, name)               \
  {                                           \
    static const SavedKeys<type> keys(#name); \
    keys.write(prefs, name);                  \
  }
#define KN_SAVE_None(type, name)
#define KN_STATE(type, name, creation, saved, newGame, ...) KN_SAVE_##saved(type, name)
#include "core/state.def"
#undef KN_SAVE_Key
#undef KN_SAVE_None
}

// Restores only the fields marked Key; a missing key reads as 0. The slot contents are not rebuilt
// here: launch does that afterwards from the loaded codes with boxINkara.
void GameDirector::loadProgress() {
  const PreferenceStore& prefs = platform_.prefs;
#define KN_LOAD_Key(type, name)               \
  {                                           \
    static const SavedKeys<type> keys(#name); \
    keys.read(prefs, name);                   \
  }
#define KN_LOAD_None(type, name)
#define KN_STATE(type, name, creation, saved, newGame, ...) KN_LOAD_##saved(type, name)
#include "core/state.def"
#undef KN_LOAD_Key
#undef KN_LOAD_None
}

}  // namespace knobless
