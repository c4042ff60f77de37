// The goals of the walkthrough, in its order, each played from wall 1 with taps and waits.
// Lock answers are read from assets/puzzles.json; locks are pressed until they show them.
#include "solution.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace knobless::testing {

using nlohmann::json;

namespace {

std::string n(int k) {
  return std::to_string(k);
}

// Takes digits off the low end and inserts each at the front, so the most significant comes first:
// 5021 gives 5, 0, 2, 1. Zero or a negative value gives an empty list, and leading zeros cannot be
// represented.
std::vector<int> digitsOf(long long value) {
  std::vector<int> out;
  for (; value > 0; value /= 10) out.insert(out.begin(), static_cast<int>(value % 10));
  return out;
}

// The safe's fourteen turns: the checkpoints and the final value without their tokens.
std::vector<int> safeTurns() {
  const json& safe = puzzles()["safe_dial"];
  // The first checkpoint is kept whole, while the later two values lose their leading digit below.
  // With made-up values 12, 921, 812 and direction 1, the turns are 1, 2, then 2, 1, then 1, 2,
  // then 1.
  std::vector<int> turns = digitsOf(safe["first_checkpoint"].get<long long>());
  const std::vector<int> second = digitsOf(safe["second_checkpoint"].get<long long>());
  const std::vector<int> last = digitsOf(safe["final_value"].get<long long>());
  // Skipping one digit needs both lists to be non-empty, so the values in the puzzle file must be
  // positive.
  turns.insert(turns.end(), second.begin() + 1, second.end());
  turns.insert(turns.end(), last.begin() + 1, last.end());
  turns.push_back(safe["last_direction"].get<int>());
  return turns;
}

// The one test for which half of the game is on; the second confinement is what turns it to 1.
bool evening(Player& p) {
  return p.number("stYYY") == 1;
}

// Picks the expected picture by the half in progress, so that walks such as toBathroom and
// toKnobHole can be shared by goals before and after the second confinement.
void checkMain(Player& p, const std::string& day, const std::string& dusk) {
  const std::string expected = evening(p) ? dusk : day;
  p.check(p.picture("ga001") == expected, "the view shows " + expected);
}

// Both conditions count: an overlay with the right picture still fails when it is hidden.
void checkOverlay(Player& p, const std::string& overlay, const std::string& picture) {
  p.check(p.visible(overlay) && p.picture(overlay) == picture, overlay + " shows " + picture);
}

// Reads the store, not the running game's field, so it shows that progress was written out. A
// missing key counts as 0 and therefore fails a check for 1.
void checkSaved(Player& p, const std::string& key, int value) {
  p.check(p.store().value(key, 0) == value, "the store holds " + key + " = " + n(value));
}

// Digit locks whose labels count up from 0.
void setDigits(Player& p, const json& target, const std::vector<std::string>& buttons,
               const std::vector<std::string>& labels) {
  // Buttons, labels and target are matched by position: the target needs at least as many numbers
  // as there are buttons, and each button needs its own label.
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const std::string digit = n(target[k].get<int>());
    p.pressUntil(
        buttons[k], [&] { return p.text(labels[k]) == digit; }, 10);
  }
}

// Expects the door lock to be open already. While it is locked the same taps lead to the digit
// panel, which is why openDoorLock repeats them without the picture check.
void toBathroom(Player& p) {
  p.home();
  p.face(4);
  p.tap("tobira4");
  p.tap("nobu4");
  checkMain(p, "ga05A", "ga05AY");
}

// Serves both knob scenes, the second confinement by day and the final escape in the evening;
// checkMain accepts the picture that fits the half.
void toKnobHole(Player& p) {
  p.home();
  p.face(3);
  checkMain(p, "ga03A", "ga03AY");
  p.tap("hidari3");
  p.tap("tobira3");
  p.tap("nobu3");
}

// No wall is chosen after home() because the window door is on wall 1, where home() leaves the
// player.
void toFence(Player& p) {
  p.home();
  p.tap("tobira1");
  p.check(p.picture("ga001") == "ga06soto", "the window door leads outside");
  p.tap("Soku6");
  p.tap("Sokuoku6");
}

// Goes on from the fence by the ladder, so the fence lock has to be solved first; openTheFence
// checks that the ladder has appeared.
void toRooftop(Player& p) {
  toFence(p);
  p.tap("hasigo6");
  p.tap("hasiUE6");
  p.check(p.picture("ga001") == "ga06ue", "on the rooftop");
}

void toPoolSide(Player& p) {
  toRooftop(p);
  p.tap("ueL6");
}

void toFarRooftop(Player& p) {
  toRooftop(p);
  p.tap("ueR6");
}

// ---- The first half ----

void takeIceCream(Player& p) {
  p.home();
  p.face(3);
  p.tap("rei3");
  p.tap("reiUa");
  checkOverlay(p, "ga001F1", "ga03rei1X");
  // The same spot is tapped twice: the first tap brings up the overlay checked above, the second
  // takes the ice cream and opens its close-up.
  p.tap("reiUa");
  p.check(p.holds("アイス"), "the ice cream is in the bar");
  p.check(p.picture("itemgazou") == "image0", "its close-up is open");
}

void eatIceCream(Player& p) {
  // Straight after takeIceCream the close-up is still open. On a game resumed from a store it is
  // not, so it is then opened from the bar.
  if (!(p.visible("itemgazou") && p.picture("itemgazou") == "image0")) p.inspect("アイス");
  // Three taps eat the ice cream, each with its own picture, and the last one turns the item into
  // the stick. A fourth tap, below, turns the stick over.
  for (const char* bite : {"image0x2", "image0x3", "image1"}) {
    p.tap("itemZEN");
    p.check(p.picture("itemgazou") == bite, std::string("the close-up shows ") + bite);
  }
  p.check(p.holds("アイス棒") && !p.holds("アイス"), "the ice cream became its stick");
  p.tap("itemZEN");
  p.check(p.picture("itemgazou") == "image1x1", "the stick's back shows the pattern");
}

void openBoxLock(Player& p) {
  p.home();
  p.face(2);
  p.tap("tana2");
  p.tap("hako2");
  p.tap("pass2");
  const json& pattern = puzzles()["box_lock"];
  // Cells and buttons are named from 1 while the pattern counts from 0, so pattern[0] sets P2bo1
  // and is read from P2la1. Any entry other than "black" is taken as white.
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const std::string cell = "P2la" + n(static_cast<int>(k + 1));
    const std::string colour = pattern[k] == "black" ? "#000000ff" : "#ffffffff";
    p.pressUntil(
        "P2bo" + n(static_cast<int>(k + 1)),
        [&] { return p.query("object " + cell)["colour"] == colour; }, 2);
  }
  // No confirming tap is made: the lock opens on the press that completes the pattern. The flag is
  // checked at once, the picture after the animation has settled.
  p.check(p.number("hako2KAI") == 1, "the box lock opened");
  p.settle();
  checkOverlay(p, "ga001F1", "ga02hakoX");
  checkSaved(p, "hako2KAI", 1);
}

void takePaper1(Player& p) {
  // Right after the lock opens, the box is still in view and can be used directly; otherwise the
  // walk to it is made again.
  if (!(p.visible("hakoAKE2") && p.picture("ga001F1") == "ga02hakoX")) {
    p.home();
    p.face(2);
    p.tap("tana2");
    p.tap("hako2");
  }
  p.pressUntil(
      "hakoAKE2", [&] { return p.holds("紙１"); }, 2);
  p.check(p.picture("itemgazou") == "image2", "the memo's close-up is open");
}

void paper1InTheSun(Player& p) {
  p.home();
  p.tap("tobira1");
  p.select("紙１");
  p.tap("sun1");
  checkOverlay(p, "ga001F1", "kamiX1");
  // The exact stage holds only at this moment, as later goals raise it to 3 and 4. The goal's own
  // done test therefore asks for 2 or more.
  p.check(p.number("HINTdoco") == 2, "the hint stage moved on");
}

void openDoorLock(Player& p) {
  p.home();
  p.face(4);
  p.tap("tobira4");
  p.tap("nobu4");
  setDigits(p, puzzles()["door_lock"], {"P4bo1", "P4bo2", "P4bo3", "P4bo4"},
            {"P4la1", "P4la2", "P4la3", "P4la4"});
  p.settle();
  // The day picture is named directly, without checkMain, because this lock has to be opened
  // before the evening can begin.
  p.check(p.picture("ga001") == "ga05A", "the door opened into the bathroom");
  checkSaved(p, "tobira4KAI", 1);
}

void takeTheTap(Player& p) {
  toBathroom(p);
  p.tap("oku5");
  p.tap("toileH5");
  // The meter panel may not come up, for instance when its lock was opened before a restart. The
  // taps above must then have given the item, which the last check confirms.
  if (p.visible("T5bo1")) {
    const json& meters = puzzles()["meter_lock"];
    for (std::size_t k = 0; k < meters.size(); ++k) {
      const int target = meters[k].get<int>();
      // The needle positions are read one place further on than the targets: meters[0] is set with
      // T5bo1 and compared with hariNUM[1].
      p.pressUntil(
          "T5bo" + n(static_cast<int>(k + 1)), [&] { return p.get("hariNUM")[k + 1] == target; },
          5);
    }
    p.settle();
  }
  p.check(p.holds("蛇口"), "the tank gave the tap");
}

void fitTheTap(Player& p) {
  toBathroom(p);
  p.tap("huro5");
  p.select("蛇口");
  p.tap("jyagu5");
  checkOverlay(p, "ga001F2", "ga05huroB");
  p.check(!p.holds("蛇口"), "the tap left the bar");
}

// Taps the same spot as fitTheTap but with no item selected, which now runs the water. The tap
// must therefore be fitted first.
void fillTheBath(Player& p) {
  toBathroom(p);
  p.tap("huro5");
  p.tap("jyagu5");
  p.settle();
  checkOverlay(p, "ga001F1", "ga05huroX3X");
}

// Needs the filled bath and the first memo. The paper is exchanged, not added, so both the gain
// and the loss are checked.
void wetThePaper(Player& p) {
  toBathroom(p);
  p.tap("huro5");
  p.select("紙１");
  p.tap("yokusou5");
  p.settle();
  p.check(p.holds("紙２") && !p.holds("紙１"), "the memo became the wet paper");
  p.check(p.number("HINTdoco") == 3, "the hint stage moved on");
}

void paper2InTheSun(Player& p) {
  p.home();
  p.tap("tobira1");
  p.select("紙２");
  p.tap("sun1");
  checkOverlay(p, "ga001F1", "kamiX2");
}

void openTheSafe(Player& p) {
  toBathroom(p);
  p.tap("tana5");
  p.tap("tanaT5");
  p.tap("kinko5");
  p.tap("kinkoT5");
  p.check(p.picture("ga001") == "ga05KpassA", "the dial is in view");
  // A turn of 1 presses KboR and any other value KboL. The order is the whole answer, and the safe
  // opens on the last turn with no confirming tap.
  for (int turn : safeTurns()) p.tap(turn == 1 ? "KboR" : "KboL");
  p.check(p.number("kinko5KAI") == 1, "the safe opened");
  p.settle();
  checkOverlay(p, "ga001F2", "ga05kinkoX");
}

void takeTheFirstKnob(Player& p) {
  // Skips the walk when openTheSafe has just left the open safe in view; a resumed game has to
  // come back to it from wall 1.
  if (!(p.visible("kinkoT5") && p.picture("ga001F2") == "ga05kinkoX")) {
    toBathroom(p);
    p.tap("tana5");
    p.tap("tanaT5");
    p.tap("kinko5");
  }
  p.pressUntil(
      "kinkoT5", [&] { return p.holds("ドアノブ"); }, 2);
  p.check(p.number("HINTdoco") == 4, "the hint stage reached the knob");
}

void secondConfinement(Player& p) {
  toKnobHole(p);
  p.select("ドアノブ");
  p.tap("nobuSET");
  p.settle();
  p.check(p.visible("tZEN"), "the tap area carries the story on");
  // The story is tapped on until its tap area disappears, so its length need not be known.
  // Settling before each look keeps an animation from being mistaken for the end, and the limit of
  // 40 makes a stuck scene fail the checks below instead of looping forever.
  for (int taps = 0; taps < 40 && p.visible("tZEN"); ++taps) {
    p.tap("tZEN");
    p.settle();
  }
  p.check(p.number("stYYY") == 1 && p.number("viewIDO") == 1, "the evening began at wall 1");
  p.check(p.picture("ga001") == "ga01AY", "wall 1 in its evening picture");
  for (const char* b : {"boL", "boR", "tukue1", "tobira1"})
    p.check(p.interactable(b), std::string(b) + " is usable in the evening");
  // With the first knob gone from the bar, the final escape depends on finding the second one.
  p.check(!p.holds("ドアノブ"), "the first knob stays in the window door");
  checkSaved(p, "stYYY", 1);
}

// ---- The second half ----

void openTheFence(Player& p) {
  toFence(p);
  p.tap("sakuP6");
  const json& symbols = puzzles()["fence_lock"];
  // The order must match the symbols in the puzzle file, where symbols[0] belongs to U1 and
  // symbols[3] to S1. The list there can hold at most these six.
  const char* const places[] = {"U1", "U2", "U3", "S1", "S2", "S3"};
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    const std::string symbol = symbols[k].get<std::string>();
    p.pressUntil(
        std::string("S6bo") + places[k],
        [&] { return p.text(std::string("S6la") + places[k]) == symbol; }, 8);
  }
  p.settle();
  checkOverlay(p, "ga001F1", "ga06sakuB");
  p.check(p.visible("hasigo6"), "the ladder is there");
  checkSaved(p, "saku6KAI", 1);
}

void takeTheHarpoon(Player& p) {
  toPoolSide(p);
  p.tap("hako6");
  // The panels are offered while the box is locked. If it is already open, one tap on the box
  // takes the harpoon instead.
  if (p.visible("hakoR6")) {
    // A detour to look at the letter panel: boS leaves it again before the digits are entered on
    // the other side.
    p.tap("hakoL6");
    p.check(p.picture("ga001") == "ga06hakoPL", "the letter panel is in view");
    p.tap("boS");
    p.tap("hakoR6");
    setDigits(p, puzzles()["rooftop_box_lock"],
              {"HP6A1", "HP6A2", "HP6B1", "HP6B2", "HP6C1", "HP6C2"},
              {"HP6laA1", "HP6laA2", "HP6laB1", "HP6laB2", "HP6laC1", "HP6laC2"});
    p.settle();
  } else {
    p.tap("hako6ZEN");
  }
  p.check(p.holds("モリ"), "the harpoon is in the bar");
  checkSaved(p, "hako6KAI", 1);
}

void fishTheCoin(Player& p) {
  p.home();
  p.face(3);
  p.tap("hidari3");
  p.tap("bed3");
  p.tap("sita3");
  checkMain(p, "ga03coin", "ga03coinY");
  // The harpoon has to be selected before the coin is tapped, and unlike most used items it must
  // still be in the bar afterwards.
  p.select("モリ");
  p.tap("coinHE3");
  p.settle();
  p.check(p.holds("コイン") && p.holds("モリ"), "the coin came up and the harpoon stayed");
}

void coinInTheBinoculars(Player& p) {
  toFarRooftop(p);
  p.tap("sou6");
  p.tap("souS6");
  p.select("コイン");
  p.tap("souK6");
  p.settle();
  p.check(!p.holds("コイン"), "the coin is in the slot");
  checkOverlay(p, "ga001F1", "ga06souKon");
}

void lookAtTheShip(Player& p) {
  toFarRooftop(p);
  p.tap("sou6");
  p.tap("souU6");
  p.check(p.picture("ga001") == "ga06shipXX", "the binoculars show the ship");
  p.tap("ship6");
  p.check(p.picture("ga001") == "ga06shipPX", "the ship close up");
}

void takeTheBathBall(Player& p) {
  p.home();
  p.tap("tobira1");
  p.tap("boxS6");
  p.tap("huta6");
  // As with the harpoon's box, the digits are entered only if the lock panel shows; either way the
  // ball must end up in the bar.
  if (p.visible("SB6bo1")) {
    setDigits(p, puzzles()["lid_lock"],
              {"SB6bo1", "SB6bo2", "SB6bo3", "SB6bo4", "SB6bo5", "SB6bo6"},
              {"SB6la1", "SB6la2", "SB6la3", "SB6la4", "SB6la5", "SB6la6"});
    p.settle();
  }
  p.check(p.holds("バスボール"), "the bath ball is in the bar");
  checkSaved(p, "boxS6KAI", 1);
}

void dissolveTheBathBall(Player& p) {
  toBathroom(p);
  p.tap("huro5");
  checkMain(p, "ga05huroA", "ga05huroAY");
  p.select("バスボール");
  p.tap("yokusou5");
  p.settle();
  p.check(p.holds("小箱"), "the small box was left in the bath");
}

void openTheSmallBox(Player& p) {
  p.inspect("小箱");
  p.check(p.picture("itemgazou") == "image9", "the small box's close-up");
  p.tap("itemZEN");
  // The stick is selected while the box's close-up is open, which changes the picture to image9A.
  // Only then does the next tap use the stick on the box.
  p.select("アイス棒");
  p.check(p.picture("itemgazou") == "image9A", "the box waits for the stick");
  p.tap("itemZEN");
  p.settle();
  p.check(p.holds("鍵１") && p.holds("空小箱") && !p.holds("小箱") && p.holds("アイス棒"),
          "the box gave key 1, stayed as the empty box, and the stick stayed");
}

// Losing the key is part of the route: its empty box is what carries the pool water for key 2,
// which is used at this same spot in takeTheSecondKnob.
void loseKey1ToTheBird(Player& p) {
  toFarRooftop(p);
  p.tap("Lbox6");
  p.select("鍵１");
  p.tap("LHbo6");
  p.settle();
  p.check(p.number("TORI") == 1 && !p.holds("鍵１"), "the bird flew off with key 1");
}

void fillTheBoxAtThePool(Player& p) {
  toPoolSide(p);
  p.select("空小箱");
  p.tap("pool6");
  p.settle();
  p.check(p.holds("小箱水") && !p.holds("空小箱"), "the box is full of pool water");
}

void freezeTheIceKey(Player& p) {
  p.home();
  p.face(3);
  p.tap("rei3");
  checkMain(p, "ga03rei", "ga03reiY");
  p.tap("reiUa");
  // A resumed game may be at either stage, so each is tested separately: at 0 the box of water
  // still has to go in, at 1 it is in but not yet frozen.
  if (p.number("reiIRE") == 0) {
    p.select("小箱水");
    p.tap("reiX6");
    p.check(p.number("reiIRE") == 1, "the box of water is in the freezer");
  }
  if (p.number("reiIRE") == 1) {
    p.tap("boS");  // the water freezes while nobody looks
    p.tap("rei3");
    p.tap("reiUa");
  }
  checkOverlay(p, "ga001F1", "ga03rei3YXX");
  p.tap("reiX6");
  p.settle();
  p.check(p.holds("鍵２") && p.holds("空小箱"), "the ice key and the empty box");
}

void takeTheSecondKnob(Player& p) {
  toFarRooftop(p);
  p.tap("Lbox6");
  p.select("鍵２");
  p.tap("LHbo6");
  p.settle();
  p.check(p.holds("ドアノブ２") && p.holds("鍵２"), "the case gave the second knob, the key stays");
  checkSaved(p, "item2[14]", 1);
}

void finalEscape(Player& p) {
  toKnobHole(p);
  p.select("ドアノブ２");
  p.tap("nobuSET");
  p.settle();
  // Ten steps are the ceiling, so an ending that stops moving is reported by checkEndScreen and
  // does not hang the run.
  for (int steps = 0; steps < 10 && p.visible("opBO"); ++steps) {
    p.tap("opBO");
    p.settle();
  }
  checkEndScreen(p);
}

bool flag(Player& p, const char* field) {
  return p.number(field) != 0;
}
// The entry is expected to stay nonzero after the item is used up or exchanged. Otherwise playRest
// on a resumed game would go back for the ice cream after it was eaten.
bool acquired(Player& p, std::size_t code) {
  return p.get("item2")[code] != 0;
}

}  // namespace

// Built once and shared by every caller. The order matters, since goals use items and openings won
// by earlier ones. Each done test reads the game's state, so it also works on a game resumed from
// a store; the last goal has none and is therefore played every time.
const std::vector<Goal>& solution() {
  static const std::vector<Goal> goals = {
      {"ice cream", [](Player& p) { return acquired(p, 0); }, takeIceCream},
      {"ice-cream stick", [](Player& p) { return acquired(p, 1); }, eatIceCream},
      {"box lock", [](Player& p) { return flag(p, "hako2KAI"); }, openBoxLock},
      {"paper 1", [](Player& p) { return acquired(p, 2); }, takePaper1},
      {"paper 1 in the sun", [](Player& p) { return p.number("HINTdoco") >= 2; }, paper1InTheSun},
      {"door lock", [](Player& p) { return flag(p, "tobira4KAI"); }, openDoorLock},
      {"the tap", [](Player& p) { return acquired(p, 4); }, takeTheTap},
      {"tap fitted", [](Player& p) { return flag(p, "jyaSET"); }, fitTheTap},
      {"bath filled", [](Player& p) { return flag(p, "yokusouM"); }, fillTheBath},
      {"wet paper", [](Player& p) { return acquired(p, 3); }, wetThePaper},
      // Only a look at the clue: wanted until the safe is open.
      {"paper 2 in the sun", [](Player& p) { return flag(p, "kinko5KAI"); }, paper2InTheSun},
      {"safe", [](Player& p) { return flag(p, "kinko5KAI"); }, openTheSafe},
      {"first knob", [](Player& p) { return acquired(p, 5); }, takeTheFirstKnob},
      {"second confinement", [](Player& p) { return p.number("stYYY") == 1; }, secondConfinement},
      {"fence lock", [](Player& p) { return flag(p, "saku6KAI"); }, openTheFence},
      {"harpoon", [](Player& p) { return acquired(p, 6); }, takeTheHarpoon},
      {"coin", [](Player& p) { return acquired(p, 7); }, fishTheCoin},
      {"coin in the binoculars", [](Player& p) { return flag(p, "sou6KAI"); }, coinInTheBinoculars},
      {"the ship", [](Player& p) { return flag(p, "HINT3"); }, lookAtTheShip},
      {"bath ball", [](Player& p) { return acquired(p, 8); }, takeTheBathBall},
      {"small box", [](Player& p) { return acquired(p, 9); }, dissolveTheBathBall},
      {"key 1", [](Player& p) { return acquired(p, 11); }, openTheSmallBox},
      {"the bird", [](Player& p) { return flag(p, "TORI"); }, loseKey1ToTheBird},
      {"box of water", [](Player& p) { return acquired(p, 12); }, fillTheBoxAtThePool},
      {"ice key", [](Player& p) { return acquired(p, 13); }, freezeTheIceKey},
      {"second knob", [](Player& p) { return acquired(p, 14); }, takeTheSecondKnob},
      {"final escape", nullptr, finalEscape},
  };
  return goals;
}

namespace {

// Through the opening, when one is showing, into the room at wall 1.
void playOpening(Player& p) {
  // A continued game shows no opening and goes directly to the last check, so both kinds of start
  // must end at wall 1.
  if (p.visible("opBO")) {
    for (int steps = 0; steps < 12 && !p.visible("GAHOWgame"); ++steps) {
      p.check(p.interactable("opBO"), "the opening's step button is usable");
      p.tap("opBO");
      p.settle();
    }
    p.check(p.visible("GAHOWgame"), "the opening ends with how to play");
    p.tap("RheBO");
  }
  p.check(p.number("viewIDO") == 1 && p.interactable("boL"), "play begins at wall 1");
}

// The game played from a store by `start`, from the title through the ending.
std::vector<std::string> routeFrom(const PreferenceEntries& store, const std::string& language,
                                   const std::function<void(Player&)>& start) {
  // mkdtemp replaces the X's inside this string, so the path is made from it only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "knobless-from-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for a store");
  const std::filesystem::path dir = pattern;
  // Starting from an object makes an empty store come out as {} and not as null.
  json saved = json::object();
  for (const auto& [key, value] : store) saved[key] = value;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the Player is created on it.
  std::ofstream(dir / "prefs.json") << saved.dump();
  HarnessOptions options;
  options.language = language;
  options.prefsPath = (dir / "prefs.json").string();
  std::vector<std::string> route;
  try {
    // The Player lives inside the try block and is gone before the folder is removed on either way
    // out. Its transcript is copied to route for that reason.
    Player p(options);
    start(p);
    playRest(p);
    route = p.transcript();
  } catch (...) {
    std::filesystem::remove_all(dir);
    // Rethrows the same exception, so callers can still catch a PlayError after the folder is
    // deleted.
    throw;
  }
  std::filesystem::remove_all(dir);
  return route;
}

}  // namespace

void startFromTitle(Player& p) {
  p.check(p.interactable("START"), "the title's START is usable");
  p.tap("START");
  p.settle();
  playOpening(p);
}

// Each done test is asked just before its goal's turn, not once at the start. With the safe
// already open, for example, both "paper 2 in the sun" and "safe" are skipped. The names come back
// in playing order, including a goal being played for the first time or again.
std::vector<std::string> playRest(Player& p, const std::function<void(const char*)>& starting) {
  std::vector<std::string> played;
  for (const Goal& goal : solution()) {
    if (goal.done && goal.done(p)) continue;
    played.emplace_back(goal.name);
    if (starting) starting(goal.name);
    try {
      goal.play(p);
    } catch (const PlayError& e) {
      // Puts the goal's name in front of the message, as the checks inside a goal do not mention
      // it.
      throw PlayError(std::string("goal '") + goal.name + "': " + e.what());
    }
  }
  return played;
}

// Plays the game once per language and keeps the result. The returned reference stays valid when
// other languages are added, because std::map does not move its entries. A failed run throws
// before anything is cached, so the next call plays again.
const std::vector<std::string>& solutionTranscript(const std::string& language) {
  static std::map<std::string, std::vector<std::string>> cache;
  auto it = cache.find(language);
  if (it != cache.end()) return it->second;
  HarnessOptions options;
  options.language = language;
  Player p(options);
  startFromTitle(p);
  playRest(p);
  return cache.emplace(language, p.transcript()).first->second;
}

std::vector<std::string> solutionFrom(const PreferenceEntries& store, const std::string& language) {
  return routeFrom(store, language, startFromTitle);
}

std::vector<std::string> solutionStartingOver(const PreferenceEntries& store,
                                              const std::string& language) {
  return routeFrom(store, language, [](Player& p) {
    p.check(p.interactable("hazimekara"), "the title's new game button is usable");
    p.tap("hazimekara");
    p.settle();
    // The question is answered only if it appears, so the same route works whether or not the game
    // asks before starting over.
    if (p.visible("itemYES")) {
      p.tap("itemYES");
      p.settle();
    }
    playOpening(p);
  });
}

void checkEndScreen(Player& p) {
  p.settle();
  p.check(p.visible("GAend") && p.visible("GAendBO"), "the end picture and the end screen");
  p.check(p.visible("RheNO"), "the review request is asked");
  // The review request is answered with no before the end screen's buttons are checked.
  p.tap("RheNO");
  for (const char* b : {"ENDboRE", "ENDboTAI", "ENDboHOKA"})
    p.check(p.interactable(b), std::string("the end screen's ") + b + " is usable");
  // Reaching the end includes getting back to a usable title, so a transcript stops there and not
  // on the end screen.
  p.tap("ENDboTAI");
  p.settle();
  p.check(p.interactable("START") && !p.visible("GAendBO"), "back at the title");
}

}  // namespace knobless::testing
