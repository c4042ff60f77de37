// The controller: every field of the game's state and every handler, in the game's own
// vocabulary. Member functions are defined in one source file per subsystem.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_settings.h"
#include "platform/audio.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace knobless {

// The services the controller talks to; the front end owns them.
struct Platform {
  Scene& scene;
  Scheduler& scheduler;
  PreferenceStore& prefs;
  DeviceServices& device;
  AdService& ads;
  const GameSettings& settings;
};

inline constexpr int kSlotCount = 18;
inline constexpr int kCatalogueSize = 22;
inline constexpr int kAcquiredFlagCount = 26;
inline constexpr const char* kEmptySlot = "空";
inline constexpr const char* kNothingSelected = "なし";

class GameDirector {
 public:
  // Gives every field its creation value and binds the scene references by name; throws
  // std::invalid_argument naming the first element the scene lacks.
  explicit GameDirector(Platform platform);
  GameDirector(const GameDirector&) = delete;
  GameDirector& operator=(const GameDirector&) = delete;

  // ---- Launch and lifecycle (core/launch.cpp) ----
  void launch();
  void onAppPause(bool paused);

  // ---- Progress store (core/progress_store.cpp) ----
  void SAVE();
  std::int32_t boxINhe(const std::string& boxNKAMI) const;
  std::string boxINkara(std::int32_t boxINdore) const;
  void loadProgress();

  // ---- Language (core/language.cpp) ----
  void dressForLanguage(int language);

  // ---- View reset and control bar (views/view_reset.cpp) ----
  void bokesi();
  void gazouKESI();
  void idoRLkesi();
  void idoSkesi();
  void boOFF();
  void boON();
  void boxEN();
  void boxENon();
  void boxONOFF();
  void VIEWstart();

  // ---- Room turning and back navigation (views/room_turning.cpp) ----
  void BoL();
  void BoR();
  void BoS();
  void boRLseniGO();

  // ---- Captions (views/captions.cpp) ----
  void SERIHUx(std::string_view suzi);
  void SERIHU2x(std::string_view suzi2);
  void SERIHUkesi();

  // ---- Inventory: slots and giving (inventory/item_slots.cpp) ----
  void itemire(int suzi, Picture itemban);
  void itemireA();
  void itemireB();
  void itemireC();
  void sitem(int suu, SceneObject* boxz);
  void itemhiyo();
  void boxsentakuC();
  // The giving sequence every giver follows: the new item selected, its two captions
  // (Japanese only), its close-up opened (which saves), the item stored, saved once more.
  void giveItem(int code, std::string_view caption1, std::string_view caption2);

  // ---- Inventory: selection and use (inventory/item_selection.cpp) ----
  void Box0();
  void Box1();
  void Box2();
  void Box3();
  void Box4();
  void Box5();
  void Box6();
  void Batu();
  void itemsentaku(int su);
  void itemkesi();
  void itemgousei();

  // ---- Inventory: close-up actions and transformations (inventory/item_closeup.cpp) ----
  void ItemZEN();
  void image9AC1();
  void image9AC2();
  void image9AC3();
  void image9AC4();
  int itemhenka();
  void itemhenka2(int dore, Picture r);

  // ---- Guest room and its locks (rooms/guest_room.cpp, rooms/box_lock.cpp,
  //      rooms/door_lock.cpp) ----

  // ---- Bathroom and its devices (rooms/bathroom.cpp, rooms/bathroom_locks.cpp) ----

  // ---- Rooftop and its locks (rooms/rooftop.cpp, rooms/rooftop_locks.cpp) ----

  // ---- Title, opening and wipes (story/title_flow.cpp) ----

  // ---- Language panel (core/language.cpp) ----

  // ---- Menu, confirmations, review dialog and links (story/menu.cpp) ----

  // ---- Front desk and hints (story/front_desk.cpp) ----

  // ---- Second confinement (story/confinement.cpp) ----

  // ---- Final escape and ending (story/ending.cpp) ----
  // The step button's ending branch, run by OpBO while lastDES is 1.
  void lastXstep();
  void lastXXX();
  void LASTxAC1();
  void LASTxAC2();
  void LASTxAC2x();
  void LASTxAC4();
  void LASTkesi();

  // ---- Advertising hooks (story/ad_hooks.cpp) ----
  void MOVEst();
  void BANAzen();
  void cmBO();
  void ShowIntersAd(int index);
  void onStartPlaying(std::string_view arg1, std::string_view arg2);

  // ---- Delayed calls by name ----
  // Schedules a registered controller method; an unknown name throws std::invalid_argument.
  void invoke(std::string_view method, double seconds);
  void cancelInvoke(std::string_view method);
  // Runs a registered parameterless method by name; false when there is none of that name.
  bool callByName(std::string_view method);

  // ======== State (saved fields are written by SAVE and read at launch) ========

  // Inventory.
  std::array<std::string, kCatalogueSize> item;
  std::array<std::string, kSlotCount> box;
  std::array<std::int32_t, kSlotCount> boxjo{};
  std::array<std::int32_t, kSlotCount> boxjo2{};
  std::array<std::int32_t, kAcquiredFlagCount> item2{};
  std::int32_t itemboxABC = 0;
  std::string onitem = kEmptySlot;
  std::int32_t boxIN0 = 0, boxIN1 = 0, boxIN2 = 0, boxIN3 = 0, boxIN4 = 0, boxIN5 = 0, boxIN6 = 0,
               boxIN7 = 0, boxIN8 = 0, boxIN9 = 0, boxIN10 = 0, boxIN11 = 0, boxIN12 = 0,
               boxIN13 = 0, boxIN14 = 0, boxIN15 = 0, boxIN16 = 0, boxIN17 = 0;

  // Progress flags.
  std::int32_t hatu00 = 0, LANtoJE = 0, stYYY = 0;
  std::int32_t hako2KAI = 0, tobira4KAI = 0, toile5KAI = 0, kinko5KAI = 0;
  std::int32_t jyaSET = 0, yokusouM = 0, reiIRE = 0;
  std::int32_t saku6KAI = 0, TORI = 0, hako6KAI = 0, boxS6KAI = 0, sou6KAI = 0, Lbox6KAI = 0;
  std::int32_t CALL00 = 0;
  std::int32_t HINTdoco = 0, HINTdoco2 = 0, HINTdoco3 = 0, HINTdoco4 = 0, HINT3 = 0, HINT4 = 0;

  // Transient state.
  std::int32_t viewIDO = 1, boSjo = 0, HAT = 0, Hst00 = 0, alYOU = 0, lastX = 0, lastDES = 0;
  std::int32_t TAPnum = 0, gamePdoko = 0, gamePnum = 0, tZENcon = 0;

  // Code-lock entries, never saved.
  std::array<std::int32_t, 5> P4num{};
  std::array<std::int32_t, 6> hariNUM{};
  std::array<std::string, 6> S6passnum;
  std::array<std::int32_t, 7> HP6num{};
  std::array<std::int32_t, 7> huta6num{};

  // ======== Scene references, bound by name at creation ========
#define KN_OBJECT(n) SceneObject* n = nullptr;
#define KN_ROOM_OBJECT(n) SceneObject* n = nullptr;
#define KN_ROOM_HOTSPOT(n)  \
  SceneObject* n = nullptr; \
  Button* x##n = nullptr;
#define KN_BUTTON(n) Button* x##n = nullptr;
#define KN_LABEL(field, object) Label* field = nullptr;
#define KN_SOUND(n) SoundClip n;
#define KN_PICTURE(n) Picture n;
#include "core/scene_refs.def"

  // The room objects the view reset hides, and the hotspot set that boOFF/boON switch,
  // both in their fixed order.
  std::array<SceneObject*, 159> roomObjects{};
  std::array<Button*, 110> hotspotButtons{};

 private:
  Platform platform_;

  // Wired at launch.
  SoundChannel* audioSource = nullptr;    // effects, played once
  SoundChannel* audioSourceW = nullptr;   // ambient loop
  SoundChannel* audioSourceT = nullptr;   // front-desk music
  SoundChannel* audioSourceM = nullptr;   // first-half music
  SoundChannel* audioSourceC = nullptr;   // calling tone
  SoundChannel* audioSourceM2 = nullptr;  // second-half music
  Animator *wwwA = nullptr, *hA = nullptr, *lastWA = nullptr, *endA = nullptr;
  Animator *FrontA = nullptr, *CallA = nullptr, *Fs1A = nullptr, *Fs2A = nullptr;
  Animator *FsA = nullptr, *FrA = nullptr, *FoA = nullptr, *FwA = nullptr;
  Animator *FnA = nullptr, *FlA = nullptr, *FnoA = nullptr, *FyesA = nullptr;
  VideoAd* rewardUtility = nullptr;
  VideoAd* interstitialUtility = nullptr;

  std::array<std::int32_t*, kSlotCount> storedSlotCodes();
  void play(SoundClip clip) {
    audioSource->playOnce(clip);
  }

  friend struct GameDirectorInspector;  // read-only access for the harness and tests
};

}  // namespace knobless
