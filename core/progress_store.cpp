// The save: 68 integer keys holding the whole progress, written together on every save, and
// the stored slot codes that turn slot contents into integers and back.
#include <string>
#include <unordered_set>

#include "core/game_director.h"
#include "core/save_keys.h"

namespace knobless {

namespace {

// Slot contents that are not in the catalogue but may still be saved, with their codes.
constexpr std::array<const char*, 3> kExtraSlotNames = {"ポンプ", "ストロー", "コルク"};
constexpr std::int32_t kFirstExtraCode = kCatalogueSize + 1;  // 23
constexpr std::int32_t kUnknownSlotCode = 99;

struct SavedFlag {
  const char* key;
  std::int32_t GameDirector::*field;
};

// The single flags in the order they follow "item2[25]" in every save.
constexpr SavedFlag kSavedFlags[] = {
    {"itemboxABC", &GameDirector::itemboxABC}, {"LANtoJE", &GameDirector::LANtoJE},
    {"hatu00", &GameDirector::hatu00},         {"HINTdoco", &GameDirector::HINTdoco},
    {"HINTdoco2", &GameDirector::HINTdoco2},   {"HINTdoco3", &GameDirector::HINTdoco3},
    {"HINTdoco4", &GameDirector::HINTdoco4},   {"HINT3", &GameDirector::HINT3},
    {"HINT4", &GameDirector::HINT4},           {"hako2KAI", &GameDirector::hako2KAI},
    {"tobira4KAI", &GameDirector::tobira4KAI}, {"toile5KAI", &GameDirector::toile5KAI},
    {"kinko5KAI", &GameDirector::kinko5KAI},   {"jyaSET", &GameDirector::jyaSET},
    {"yokusouM", &GameDirector::yokusouM},     {"stYYY", &GameDirector::stYYY},
    {"saku6KAI", &GameDirector::saku6KAI},     {"TORI", &GameDirector::TORI},
    {"hako6KAI", &GameDirector::hako6KAI},     {"boxS6KAI", &GameDirector::boxS6KAI},
    {"sou6KAI", &GameDirector::sou6KAI},       {"Lbox6KAI", &GameDirector::Lbox6KAI},
    {"reiIRE", &GameDirector::reiIRE},         {"CALL00", &GameDirector::CALL00},
};

// Keys built once: every view change writes all of them.
const std::string& acquiredKey(int code) {
  static const auto keys = [] {
    std::array<std::string, kAcquiredFlagCount> k;
    for (int i = 0; i < kAcquiredFlagCount; ++i) k[i] = "item2[" + std::to_string(i) + "]";
    return k;
  }();
  return keys[code];
}

const std::string& slotKey(int slot) {
  static const auto keys = [] {
    std::array<std::string, kSlotCount> k;
    for (int i = 0; i < kSlotCount; ++i) k[i] = "boxIN" + std::to_string(i);
    return k;
  }();
  return keys[slot];
}

}  // namespace

bool isSavedKey(std::string_view key) {
  static const auto keys = [] {
    std::unordered_set<std::string_view> k;
    for (int code = 0; code < kAcquiredFlagCount; ++code) k.insert(acquiredKey(code));
    for (const SavedFlag& f : kSavedFlags) k.insert(f.key);
    for (int i = 0; i < kSlotCount; ++i) k.insert(slotKey(i));
    return k;
  }();
  return keys.contains(key);
}

std::array<std::int32_t*, kSlotCount> GameDirector::storedSlotCodes() {
  return {&boxIN0, &boxIN1,  &boxIN2,  &boxIN3,  &boxIN4,  &boxIN5,  &boxIN6,  &boxIN7,  &boxIN8,
          &boxIN9, &boxIN10, &boxIN11, &boxIN12, &boxIN13, &boxIN14, &boxIN15, &boxIN16, &boxIN17};
}

std::int32_t GameDirector::boxINhe(const std::string& boxNKAMI) const {
  if (boxNKAMI == kEmptySlot) return 0;
  for (int code = 0; code < kCatalogueSize; ++code)
    if (boxNKAMI == item[code]) return code + 1;
  for (std::size_t i = 0; i < kExtraSlotNames.size(); ++i)
    if (boxNKAMI == kExtraSlotNames[i]) return kFirstExtraCode + static_cast<std::int32_t>(i);
  return kUnknownSlotCode;
}

std::string GameDirector::boxINkara(std::int32_t boxINdore) const {
  if (boxINdore >= 1 && boxINdore <= kCatalogueSize) return item[boxINdore - 1];
  // Compared before subtracting: a stored code can be anything down to INT32_MIN.
  if (boxINdore >= kFirstExtraCode &&
      boxINdore < kFirstExtraCode + static_cast<std::int32_t>(kExtraSlotNames.size()))
    return kExtraSlotNames[boxINdore - kFirstExtraCode];
  return kEmptySlot;
}

void GameDirector::SAVE() {
  auto codes = storedSlotCodes();
  for (int i = 0; i < kSlotCount; ++i) *codes[i] = boxINhe(box[i]);

  PreferenceStore& prefs = platform_.prefs;
  for (int code = 0; code < kAcquiredFlagCount; ++code) prefs.set(acquiredKey(code), item2[code]);
  for (const SavedFlag& f : kSavedFlags) prefs.set(f.key, this->*f.field);
  for (int i = 0; i < kSlotCount; ++i) prefs.set(slotKey(i), *codes[i]);
}

void GameDirector::loadProgress() {
  const PreferenceStore& prefs = platform_.prefs;
  for (int code = 0; code < kAcquiredFlagCount; ++code) item2[code] = prefs.get(acquiredKey(code));
  auto codes = storedSlotCodes();
  for (int i = 0; i < kSlotCount; ++i) *codes[i] = prefs.get(slotKey(i));
  for (const SavedFlag& f : kSavedFlags)
    if (f.field != &GameDirector::LANtoJE) this->*f.field = prefs.get(f.key);
}

}  // namespace knobless
