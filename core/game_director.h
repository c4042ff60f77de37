// The controller: every field of the game's state and every handler, in the game's own
// vocabulary. Member functions are defined in one source file per subsystem.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_settings.h"
#include "engine/audio.h"
#include "engine/preference_store.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/services.h"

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
  // Ends the opening of a close-up drawn by a room table: its sound, close-up mode, boSjo.
  void enterCloseUp(SoundClip sound, int backState);
  void Tukue1();
  void Tobira1();
  void wnobu1();
  void wsun1();
  void wtana2();
  void whako2();
  void wtell2();
  void wcall2();
  void wCM2();
  void CMhe();
  void Hidari3();
  void E3();
  void weH3();
  void wtokei3();
  void wtobira3();
  void wbed3();
  void wsita3();
  void wnobu3();
  void Rei3();
  void wreiUa();
  void wreiUs();
  void wreiSa();
  void wreiSs();
  void wreiX6();
  void reiXAC1();
  void wtobira4();
  void wmigi4();
  void wmira4();
  void wbike4();
  void wpass2();
  void wP2bo1();
  void wP2bo2();
  void wP2bo3();
  void wP2bo4();
  void wP2bo5();
  void wP2bo6();
  void wP2bo7();
  void wP2bo8();
  void hako2PASS(int doko);
  void hako2ac0W();
  void hako2ac0B();
  void hako2ac1();
  void hako2ac2();
  void hako2ac3();
  void whakoAKE2();
  void wnobu4();
  void wP4bo1();
  void wP4bo2();
  void wP4bo3();
  void wP4bo4();
  void tobira4PASS(int suzi);
  void TB5ac1();
  void TB5ac2();
  void TB5ac3();

  // ---- Bathroom and its devices (rooms/bathroom.cpp, rooms/bathroom_locks.cpp) ----
  void wtana5();
  void wtanaT5();
  void wkinko5();
  void woku5();
  void whuro5();
  void wtoileH5();
  void wT5bo1();
  void wT5bo2();
  void wT5bo3();
  void wT5bo4();
  void wT5bo5();
  void hariPASS(int suzi);
  void TB5acTT1();
  void TB5acTT2();
  void TB5acTT3();
  void wkinkoT5();
  void wKboR();
  void wKboL();
  void KboRac();
  void KboLac();
  void gamePCounter(int suzi);
  void gamePac1();
  void gamePac2();
  void wKboRESET();
  void KKKr();
  void wjyagu5();
  void jMac01();
  void jMac1();
  void jMac2();
  void jMac3();
  void jMac4();
  void wyokusou5();
  void yokuAC();
  void huroYac1();
  void huroYac2();
  void huroYac3();

  // ---- Rooftop and its locks (rooms/rooftop.cpp, rooms/rooftop_locks.cpp) ----
  // One view outside the room, drawn from its table row.
  struct OutsideView;
  void openOutsideView(const OutsideView& view);
  void wboxS6();
  void wSoku6();
  void wSokuoku6();
  void whasigo6();
  void whasiUE6();
  void wueR6();
  void wueL6();
  void wtori6();
  void whako6();
  void whakoL6();
  void whako6ZEN();
  void wsou6();
  void wsouU6();
  void wship6();
  void wsouS6();
  void wsouK6();
  void souAC1();
  void wLbox6();
  void wpool6();
  void PPPac1();
  void wcoinHE3();
  void coinAC1();
  void coinAC2();
  void wCMtana2();
  // The fence lock, the box lock by the pool, the lid lock and the clear case.
  struct DigitLock;
  void enterDigitLock(const DigitLock& lock);
  void pressDigitLock(const DigitLock& lock, int suzi);
  void wsakuP6();
  void S6passGO(int suzi);
  void wS6boU1();
  void wS6boU2();
  void wS6boU3();
  void wS6boS1();
  void wS6boS2();
  void wS6boS3();
  void T5AC1();
  void T5AC2();
  void T5AC3();
  void whakoR6();
  void hako6PASS(int suzi);
  void wHP6A1();
  void wHP6A2();
  void wHP6B1();
  void wHP6B2();
  void wHP6C1();
  void wHP6C2();
  void TB6ac1();
  void TB6ac2();
  void TB6ac3();
  void TB6ac4();
  void whuta6();
  void huta6PASS(int suzi);
  void wSB6bo1();
  void wSB6bo2();
  void wSB6bo3();
  void wSB6bo4();
  void wSB6bo5();
  void wSB6bo6();
  void SB6ac1();
  void SB6ac2();
  void SB6ac3();
  void SB6ac4();
  void wLHbo6();
  void LboxAC1();
  void LboxAC2();
  void LboxAC21();
  void LboxAC22();
  void LboxAC23();
  void LboxAC3();
  void LboxYAC1();
  void LboxYAC2();
  void LboxYAC25();
  void LboxYAC3();

  // ---- Title, opening and wipes (story/title_flow.cpp) ----
  void xstart();
  void Hazimekara();
  // The new-game start; through the title's question the ambient loop is left playing.
  void newGameStart(bool throughQuestion);
  void hazi();
  void Hst1();
  void OpBO();
  void opBOon();
  void gameSTART();
  void gameSTART0();
  void gameSTART1();
  void gameSTART22();
  void TAIboON();
  void TAIboOFF();
  void TAIkesi();
  void GASTARTdas();
  void ST2();
  void ST3();
  void ST4();

  // ---- Language panel (core/language.cpp) ----
  void lange();
  void lanboJ();
  void lanboE();
  void lanboC();
  void lanboK();
  void chooseLanguage(int language);
  // The column of a four-language table for LANtoJE: 0, 2 and 3 as they are, any other English.
  int lanColumn() const;

  // ---- Menu, confirmations, review dialog and links (story/menu.cpp) ----
  void Menu();
  void MENUboON();
  void MENUboOFF();
  void MenuTAI();
  void MenuASO();
  void MenuREV();
  void MenuTOZI();
  void menuKARA();
  // Shows itemYES, itemNO, itemLA and witemLA with the question on xitemLA.
  void askQuestion(std::string_view question);
  void hideQuestion();
  void ItemYES();
  void ItemNO();
  void ALartOP();
  void review();
  void more();
  void LASTrev();
  void rheYES();
  void rheNO();
  // The other-games panel with its close button.
  void openMorePanel();
  void mOREbo();
  void mOREbo2();
  void rheBO();
  void musicOFFON();
  // The three outbound links of assets/links.json.
  void openStorePage();
  void openDeveloperPage();
  void openSocialPage();

  // ---- Front desk and hints (story/front_desk.cpp) ----
  void tcall();
  // The call after YES on the call question: ringing, then the desk.
  void callFrontDesk();
  void bookGO1();
  void bookGO2();
  void bookGO3();
  void bookGO4();
  void bookGO5();
  void bookGO6();
  void FnoSERIHU(std::string_view suzi, std::string_view suzi2);
  void FnoAC();
  void TAPon();
  void tAP();
  void TAPacA0();
  void TAPacA1();
  void TAPacA2();
  void frontboS();
  void frontboL();
  void frontboR();
  void frontboO();
  void FboSac();
  void fboYES();
  void fboNO();
  void HINTxx();
  void wnetwakubo();
  void FboZENon();
  void FboOac();
  void TBOOK1();
  void TBOOKzen();
  void Tellbo();

  // ---- Second confinement (story/confinement.cpp) ----
  // One row of the tap-by-tap step table.
  struct ConfinementStep;
  void runConfinementStep(const ConfinementStep& step);
  void wnobuSET();
  void tAac1();
  void tAac2();
  void wtZEN();
  void tAac3();
  void tAac4();
  void tAac5();
  void tAac6();
  void tAac7();
  void tAac8();
  void tAac9();
  void tAac10();
  void tAac11();
  void tAac12();
  void tAac13();
  void tAacXXX();
  void tAac135();
  void tAac14();
  void tAac15();
  void tAac16();
  void tAac17();
  void tAac18();
  void tAac19();
  void tAac195();
  void tAac20();
  void tAac21();
  void tAac22();
  void tAac23();
  void tAac24();
  void tAac25();
  void tAac26();

  // ---- Final escape and ending (story/ending.cpp) ----
  // The step button's ending branch, run by OpBO while lastDES is 1.
  void lastXstep();
  void lastXXX();
  void LASTxAC1();
  void LASTxAC2();
  void LASTxAC2x();
  void LASTxAC4();
  void LASTkesi();
  // Fits a knob in the entrance door: the shared start of the final escape.
  void fitLastKnob(Picture fitted);
  void nobuT3();
  void nobuAC1();
  void lastD2ac();
  void endboRE();
  void endboTAI();
  void endboHOKA();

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
};

}  // namespace knobless
