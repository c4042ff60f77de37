// The controller: every field of the game's state and every handler, in the game's own
// vocabulary. Member functions are defined in one source file per subsystem.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_settings.h"
#include "core/move_code.h"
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

// The view reset hides every room object; boOFF and boON switch the control bar's five buttons,
// the room hotspots and the guidebook's two. Counted from core/scene_refs.def.
inline constexpr std::size_t kRoomObjectCount = 0
#define KN_ROOM_OBJECT(n) +1
#define KN_ROOM_HOTSPOT(n) +1
#include "core/scene_refs.def"
    ;
inline constexpr std::size_t kRoomHotspotCount = 0
#define KN_ROOM_HOTSPOT(n) +1
#include "core/scene_refs.def"
    ;
inline constexpr std::size_t kPropCount = 0
#define KN_PROP_HOTSPOT(n) +1
#include "core/scene_refs.def"
    ;
inline constexpr std::size_t kBarButtonCount = 5;
inline constexpr std::size_t kGuidebookButtonCount = 2;
inline constexpr std::size_t kHotspotButtonCount =
    kBarButtonCount + kRoomHotspotCount + kGuidebookButtonCount + kPropCount;
static_assert(kRoomObjectCount == 159 && kHotspotButtonCount - kPropCount == 110,
              "the room objects and the hotspot set are fixed lists of the game");

// The column types of core/state.def.
template <std::size_t N>
using Ints = std::array<std::int32_t, N>;
template <std::size_t N>
using Texts = std::array<std::string, N>;
template <std::size_t N>
Texts<N> filledTexts(const char* text) {
  Texts<N> texts;
  texts.fill(text);
  return texts;
}
// The item catalogue: an item's code is its place in this list (and its slot in item2, the
// flags of items ever obtained), its name what a slot holds; names.json glosses each name.
enum class Item : std::uint8_t {
  IceCream,
  IceCreamStick,
  Note,
  WetNote,
  Tap,
  Doorknob,
  FishingSpear,
  Coin,
  BathBomb,
  SmallBox,
  EmptySmallBox,
  Key,
  SmallBoxOfWater,
  IceKey,
  SecondDoorknob,
  Apple,
  GoldenApple,
  GoldenApple2,
  HalfApple,
  HalfApple2,
  SmartDrone,
  ThirdDoorknob,
};
inline constexpr std::array<std::string_view, kCatalogueSize> kItemNames = {
    "アイス",   "アイス棒", "紙１",       "紙２",      "蛇口",     "ドアノブ",
    "モリ",     "コイン",   "バスボール", "小箱",      "空小箱",   "鍵１",
    "小箱水",   "鍵２",     "ドアノブ２", "りんごS3",  "りんごG1", "りんごG2",
    "りんごH1", "りんごH2", "スマドロ２", "ドアノブ３"};
static_assert(static_cast<std::size_t>(Item::ThirdDoorknob) + 1 == kItemNames.size());
constexpr std::size_t code(Item item) {
  return static_cast<std::size_t>(item);
}
constexpr std::string_view nameOf(Item item) {
  return kItemNames[code(item)];
}
// The item catalogue's names in code order.
Texts<kCatalogueSize> catalogueNames();

// The game's languages by index (LANtoJE, and the column of every four-language table): their
// codes, as the device and the page name them.
inline constexpr std::array<std::string_view, 4> kLanguageCodes = {"ja", "en", "zh", "ko"};

class GameDirector;
// A parameterless controller method: every handler and timed step is one.
using Handler = void (GameDirector::*)();
struct Step;

class GameDirector {
 public:
  // Gives every field its creation value and binds the scene references by name; throws
  // std::invalid_argument naming the first element the scene lacks.
  explicit GameDirector(Platform platform);
  GameDirector(const GameDirector&) = delete;
  GameDirector& operator=(const GameDirector&) = delete;

  // ---- Handlers and timed steps: a method each, and a registry row (core/handlers.def) ----
#define KN_HANDLER(name, ...) void name();
#include "core/handlers.def"

  // ---- Launch and lifecycle (core/launch.cpp) ----
  void launch();
  void onAppPause(bool paused);

  // ---- Progress store (core/progress_store.cpp) ----
  void SAVE();
  std::int32_t boxINhe(const std::string& boxNKAMI) const;
  std::string boxINkara(std::int32_t boxINdore) const;
  void loadProgress();
  void restoreKnobBeingFitted();
  void restorePaperBeingSoaked();
  // Puts the item back in the first empty slot unless a slot holds it.
  void returnToBar(Item item);

  // ---- Language (core/language.cpp) ----
  void dressForLanguage(int language);
  void setReviewAnswers(int language);

  // ---- Views as data (views/view_record.h): a close-up, a view outside, a back-map row ----
  struct View;
  // Draws the view after the view reset: its picture, overlays, hotspots, sound, captions,
  // control bar, back-button state and mark.
  void showView(const View& view);

  // ---- Captions (views/captions.cpp) ----
  void SERIHUx(std::string_view suzi);
  void SERIHU2x(std::string_view suzi2);
  // One line on caption line 2 in the player's language (ja, en, zh, ko), line 1 hidden, cleared
  // with the captions: what a prop says, and the word for a tap that changed nothing.
  void remark(const std::array<const char*, 4>& lines);

  // ---- Quiet taps (views/quiet_taps.cpp) ----
  // A tap on the object changed nothing the player could see or hear (or it landed on a dimmed
  // button): says the game's word for it, when it has one. Saves nothing, changes no field.
  void answerQuietTap(const SceneObject& tapped);

  // ---- Inventory: slots and giving (inventory/item_slots.cpp) ----
  void itemire(int suzi, Picture itemban);
  void sitem(int suu, SceneObject* boxz);
  // The giving sequence every giver follows: the new item selected, its two captions from the
  // gift table (Japanese only), its close-up opened (which saves), the item stored, saved once
  // more.
  void giveItem(Item item);

  // ---- Inventory: selection and use (inventory/item_selection.cpp) ----
  void itemsentaku(int su);
  // The item close-up hidden and every mark and the selection cleared, the buttons left as
  // they are.
  void closeUpCleared();

  // ---- Inventory: close-up actions and transformations (inventory/item_closeup.cpp) ----
  int itemhenka();
  void itemhenka2(int dore, Picture r);

  // ---- Guest room and its locks (rooms/guest_room.cpp, rooms/box_lock.cpp,
  //      rooms/door_lock.cpp) ----
  // Ends the opening of a close-up drawn by a room table: its sound, close-up mode, boSjo.
  void enterCloseUp(SoundClip sound, int backState);
  // Every code lock but the safe's dial (rooms/code_lock.h): its close-up and one press.
  struct CodeLock;
  void enterCodeLock(const CodeLock& lock);
  void pressCodeLock(const CodeLock& lock, int entry);
  void hako2PASS(int doko);
  void tobira4PASS(int suzi);

  // ---- Bathroom and its devices (rooms/bathroom.cpp, rooms/bathroom_locks.cpp) ----
  void hariPASS(int suzi);
  void gamePCounter(int suzi);

  // ---- Props (rooms/props.cpp) ----
  // Shows each prop's hotspot while the picture that draws it is on screen, hides the others;
  // run after every handler and timed step.
  void dressProps();

  // ---- Rooftop and its locks (rooms/rooftop.cpp, rooms/rooftop_locks.cpp) ----
  void S6passGO(int suzi);
  void hako6PASS(int suzi);
  void huta6PASS(int suzi);

  // ---- Title, opening and wipes (story/title_flow.cpp) ----
  // The new-game start; through the title's question the ambient loop is left playing.
  void newGameStart(bool throughQuestion);

  // ---- Language panel (core/language.cpp) ----
  void chooseLanguage(int language);
  // The column of a four-language table for LANtoJE: 0, 2 and 3 as they are, any other English.
  int lanColumn() const;

  // ---- Menu, confirmations, review dialog and links (story/menu.cpp) ----
  // Shows itemYES, itemNO, itemLA and witemLA with the question on xitemLA.
  void askQuestion(std::string_view question);
  void hideQuestion();
  // Hides the review dialog and blanks its three lines, as both answers do first.
  void closeReviewDialog();
  // The other-games panel with its close button.
  void openMorePanel();
  // The three outbound links of assets/links.json.
  void openStorePage();
  void openDeveloperPage();
  void openSocialPage();

  // ---- Front desk and hints (story/front_desk.cpp) ----
  // The call after YES on the call question: ringing, then the desk.
  void callFrontDesk();
  void FnoSERIHU(std::string_view suzi, std::string_view suzi2);

  // ---- Second confinement (story/confinement.cpp) ----
  // One row of the tap-by-tap step table.
  struct ConfinementStep;
  void runConfinementStep(const ConfinementStep& step);

  // ---- Final escape and ending (story/ending.cpp) ----
  // The step button's ending branch, run by OpBO while lastDES is 1.
  void lastXstep();
  // Fits a knob in the entrance door: the shared start of the final escape.
  void fitLastKnob(Picture fitted);

  // ---- Moving the game to another device (story/move_game.cpp) ----
  // The store's move code and the link that opens the web build with it.
  std::string moveCode() const;
  std::string moveLink() const;
  // What the front end's text field holds, as the player types or pastes it.
  void typeMoveCode(std::string_view text);
  // A code that came with a link: the code panel opens over whatever is on screen and checks
  // it at once, so the player sees what it holds and confirms before anything is replaced.
  void offerMoveCode(std::string_view text);
  // The move screens' words in a language column.
  void dressMoveScreens(int column);

  // ---- Advertising hooks (story/ad_hooks.cpp) ----
  void ShowIntersAd(int index);
  void onStartPlaying(std::string_view arg1, std::string_view arg2);

  // ---- Timed steps, named by member pointer and scheduled by their registered name ----
  // `invoke(stepOf<&G::souAC1>, 1.5)`: the step falls due that long after this call. The handle
  // cancels exactly that call (cancelInvoke drops every pending call of the step).
  ScheduledCalls invoke(Step step, double seconds);
  void cancelInvoke(Step step);
  // Runs a registered handler by name (a step declared with a view is skipped outside it);
  // false when no handler has that name.
  bool callByName(std::string_view method);

  // ======== State: one row each in core/state.def ========
#define KN_STATE(type, name, creation, saved, newGame, ...) type name = creation;
#include "core/state.def"

  // ======== Scene references, bound by name at creation ========
#define KN_OBJECT(n) SceneObject* n = nullptr;
#define KN_ROOM_OBJECT(n) SceneObject* n = nullptr;
#define KN_ROOM_HOTSPOT(n)  \
  SceneObject* n = nullptr; \
  Button* x##n = nullptr;
#define KN_PROP_HOTSPOT(n)  \
  SceneObject* n = nullptr; \
  Button* x##n = nullptr;
#define KN_BUTTON(n) Button* x##n = nullptr;
#define KN_LABEL(field, object) Label* field = nullptr;
#define KN_SOUND(n) SoundClip n;
#define KN_PICTURE(n) Picture n;
#include "core/scene_refs.def"

  // The room objects the view reset hides, and the hotspot set that boOFF/boON switch,
  // both in their fixed order.
  std::array<SceneObject*, kRoomObjectCount> roomObjects{};
  std::array<Button*, kHotspotButtonCount> hotspotButtons{};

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
  // The music of the half of the game that is on.
  SoundChannel* halfMusic() const;
  void play(SoundClip clip) {
    audioSource->playOnce(clip);
  }
};

// Which half of the game is on: stYYY is 0 until the second confinement ends and 1 after it
// (the evening, when every room picture is its evening version). A save the game never wrote
// may hold anything else: that is neither half, drawn as the first.
enum class Half { First, Second, Neither };
inline Half half(const GameDirector& g) {
  return g.stYYY == 1 ? Half::Second : g.stYYY == 0 ? Half::First : Half::Neither;
}

// A timed step: a method listed in core/handlers.def, named by member pointer as
// stepOf<&G::souAC1>, with the name the scheduler keys it by. RegisteredStep is defined for the
// listed methods only, so a misspelling, or a method that is no registered step, does not
// compile.
struct Step {
  std::string_view name;
  Handler method;
};
template <Handler method>
struct RegisteredStep;
#define KN_HANDLER(name, ...)                       \
  template <>                                       \
  struct RegisteredStep<&GameDirector::name> {      \
    static constexpr std::string_view text = #name; \
  };
#include "core/handlers.def"
template <Handler method>
inline constexpr Step stepOf{RegisteredStep<method>::text, method};

// Every registered step, for the tests that hold the two lists together.
namespace steps {
inline constexpr Step kRows[] = {
#define KN_HANDLER(name, ...) stepOf<&GameDirector::name>,
#include "core/handlers.def"
};
}  // namespace steps

}  // namespace knobless
