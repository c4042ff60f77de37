// The hotspots of the guest room's four walls: desk and window, shelf and telephone, entrance
// door, bed, wall decoration and fridge, bathroom door and mirror, in both halves of the game.
#include <array>

#include "rooms/close_up.h"

namespace knobless {

using namespace rooms;

namespace {

bool boxOpenOrEvening(const G& g) {
  return secondHalf(g) || g.hako2KAI == 1;
}
bool boxShut(const G& g) {
  return !boxOpenOrEvening(g);
}

// Wall 1.
constexpr CloseUpView kDesk{
    .day = &G::ga01tukue, .evening = &G::ga01tukueY, .hotspots = {{{&G::tBOOK1}}}};
constexpr CloseUpView kWindow{.day = &G::ga01mado,
                              .evening = &G::ga06soto,
                              .hotspots = {{{&G::sun1, firstHalf},
                                            {&G::nobu1, firstHalf},
                                            {&G::boxS6, secondHalf},
                                            {&G::Soku6, secondHalf}}}};
constexpr CloseUpView kWindowDoor{
    .day = &G::ga01nobuA,
    .evening = &G::ga01nobuA,
    .captions = {{{"取っ手が無くて開かない、、", "どうなってるんだこのホテル・・・"}}},
    .backState = 1};
// Wall 2.
constexpr CloseUpView kShelf{.day = &G::ga02tana,
                             .evening = &G::ga02tanaY,
                             .overlays = {{{Overlay::F1, &G::ga02tanaB, shelfBoxOpenByDay}}},
                             .hotspots = {{{&G::CMtana2}, {&G::tell2}, {&G::hako2}}}};
// Once opened the box shows itself open, with the memo until it is taken.
constexpr CloseUpView kShelfBox{
    .day = &G::ga02hako,
    .evening = &G::ga02hakoY,
    .overlays = {{{Overlay::F1, &G::ga02hakoX, memoInOpenBox},
                  {Overlay::F1, &G::ga02hako2, memoTakenFromBox},
                  {Overlay::F1, &G::ga02hako2Y, secondHalf}}},
    .hotspots = {{{&G::hakoAKE2, boxOpenOrEvening}, {&G::pass2, boxShut}}},
    .backState = 1};
constexpr CloseUpView kPhone{
    .day = &G::ga02tell, .evening = &G::ga02tellY, .hotspots = {{{&G::call2}}}, .backState = 1};
// Wall 3.
constexpr CloseUpView kWall3Left{.day = &G::ga03hidari,
                                 .evening = &G::ga03hidariY,
                                 .hotspots = {{{&G::tobira3}, {&G::bed3}, {&G::eH3}}}};
// Reached from the left part of the wall, yet back leads to the wall itself.
constexpr CloseUpView kDecoration{.day = &G::ga03kabe,
                                  .evening = &G::ga03kabeY,
                                  .captions = {{{nullptr, "おしゃれな壁飾りだな〜"}}}};
constexpr CloseUpView kClock{
    .day = &G::ga03tokei,
    .evening = &G::ga03tokei,
    .captions = {{{"まだ夕焼けには時間があるな、", "焦らず脱出しよう！"}}}};
constexpr CloseUpView kEntranceDoor{
    .day = &G::ga03tobira, .evening = &G::ga03tobiraY, .hotspots = {{{&G::nobu3}}}, .backState = 1};
constexpr CloseUpView kBed{
    .day = &G::ga03sita, .evening = &G::ga03sitaY, .hotspots = {{{&G::sita3}}}, .backState = 1};
constexpr CloseUpView kUnderBed{
    .day = &G::ga03coin,
    .evening = &G::ga03coinY,
    .hotspots = {{{&G::coinHE3}}},
    .captions = {{{"ベッドの下に何かあるぞ、", "でも、手は届かないな・・・"}}},
    .backState = 2};
constexpr CloseUpView kKnobHole{
    .day = &G::ga03nobuA, .evening = &G::ga03nobuAY, .hotspots = {{{&G::nobuSET}}}, .backState = 3};
constexpr CloseUpView kFridge{
    .day = &G::ga03rei, .evening = &G::ga03reiY, .hotspots = {{{&G::reiUa}, {&G::reiSa}}}};
// Wall 4.
constexpr CloseUpView kBathroomDoor{
    .day = &G::ga04tobiraA,
    .evening = &G::ga04tobiraAY,
    .overlays = {{{Overlay::F1, &G::ga04tobiraB, bathDoorOpenByDay}}},
    .hotspots = {{{&G::nobu4}}}};
constexpr CloseUpView kWall4Right{
    .day = &G::ga04migiA, .evening = &G::ga04migiAY, .hotspots = {{{&G::mira4}, {&G::bike4}}}};

// Lines written straight into caption line 2 or the confirmation, by language column.
using FourLanguages = std::array<const char*, 4>;
constexpr FourLanguages kFindTheKnob = {"ドアノブ見つけなきゃな・・・",
                                        "Let's do our best and escape!", "得先找到门把手才行……",
                                        "문손잡이를 찾아야겠어……"};
constexpr FourLanguages kCallTheDesk = {"フロントへ電話しますか？", "Call the front desk?",
                                        "要给前台打电话吗？", "프런트에 전화하시겠습니까?"};

const char* inLanguage(const G& g, const FourLanguages& lines) {
  return lines[static_cast<std::size_t>(g.lanColumn())];
}

}  // namespace

// ---- Wall 1 ----

void GameDirector::Tukue1() {
  openCloseUp(*this, kDesk);
}

void GameDirector::Tobira1() {
  openCloseUp(*this, kWindow);
  if (secondHalf(*this))
    audioSourceW->setVolume(0.05);
  else
    SERIHU2x("太陽が・・眩しい・・！！");
}

void GameDirector::wnobu1() {
  openCloseUp(*this, kWindowDoor);
}

// A paper held up to the sun shows what is written through it; the paper stays.
void GameDirector::wsun1() {
  const bool paper1 = onitem == nameOf(Item::Note);
  if (!paper1 && onitem != nameOf(Item::WetNote)) return;
  play(page09Player);
  SERIHU2x("あっ・・文字が！");
  nobu1->hide();
  sun1->hide();
  showOverlay(ga001F1, paper1 ? kamiX1 : kamiX2);
  if (paper1) HINTdoco = 2;
}

// ---- Wall 2 ----

void GameDirector::wtana2() {
  openCloseUp(*this, kShelf);
}

void GameDirector::whako2() {
  openCloseUp(*this, kShelfBox);
}

void GameDirector::wtell2() {
  openCloseUp(*this, kPhone);
}

// Only asks; the shared confirmation's answers decide (the yes answer calls the desk while the
// phone close-up is on screen).
void GameDirector::wcall2() {
  play(tell1Player);
  boOFF();
  itemYES->show();
  itemNO->show();
  xitemLA->setText(inLanguage(*this, kCallTheDesk));
  itemLA->show();
  witemLA->show();
}

void GameDirector::wCM2() {}

void GameDirector::CMhe() {
  SERIHU2x("えっ？CM！！？");
}

// ---- Wall 3 ----

void GameDirector::Hidari3() {
  openCloseUp(*this, kWall3Left);
}

void GameDirector::E3() {
  openCloseUp(*this, kDecoration);
}

void GameDirector::weH3() {
  openCloseUp(*this, kDecoration);
}

void GameDirector::wtokei3() {
  openCloseUp(*this, kClock);
}

void GameDirector::wtobira3() {
  openCloseUp(*this, kEntranceDoor);
}

void GameDirector::wbed3() {
  openCloseUp(*this, kBed);
}

void GameDirector::wsita3() {
  openCloseUp(*this, kUnderBed);
  if (secondHalf(*this) && item2[code(Item::Coin)] == 1) {
    SERIHUkesi();
    showOverlay(ga001F1, ga03coinYn);
  }
}

// Written straight into line 2 in every language, and left standing.
void GameDirector::wnobu3() {
  openCloseUp(*this, kKnobHole);
  xSERIHU2->setText(inLanguage(*this, kFindTheKnob));
  SERIHU2->show();
  wSERIHU2->show();
}

void GameDirector::Rei3() {
  openCloseUp(*this, kFridge);
}

namespace {

// The freezer drawn open without the ice cream: empty, or holding the box of water.
void showFreezerEmptied(G& g) {
  if (secondHalf(g)) {
    g.ga001F1->setPicture(g.reiIRE == 1 || g.reiIRE == 2 ? g.ga03rei3YXX : g.ga03rei2Y);
    g.reiX6->show();
  } else {
    g.ga001F1->setPicture(g.ga03rei2);
  }
  g.reiUa->hide();
  g.reiUs->show();
}

}  // namespace

void GameDirector::wreiUa() {
  reiSa->show();
  SERIHUkesi();
  play(tanaOPPlayer);
  SERIHU2x("キンキンに冷えてるなぁ");
  reiSs->hide();
  if (ga001F1->shown() && ga001F1->picture() == ga03rei1X) {
    showFreezerEmptied(*this);
    giveItem(Item::IceCream);
    return;
  }
  play(tanaOPPlayer);
  if (item2[code(Item::IceCream)] != 0) {
    showFreezerEmptied(*this);
    ga001F1->show();
  } else {
    // The freezer door stays a hotspot: its next tap takes the ice cream. It waits in the
    // evening too: a player who opened the box lock without the stick needs it for key 1.
    showOverlay(ga001F1, ga03rei1X);
    reiUs->show();
  }
}

void GameDirector::wreiSa() {
  play(tanaOPPlayer);
  SERIHUkesi();
  SERIHUx("ひんやりだ");
  SERIHU2x("今は・・喉乾いてないな");
  reiSa->hide();
  reiSs->show();
  reiUa->show();
  reiUs->hide();
  reiX6->hide();
  showOverlay(ga001F1, forHalf(*this, &G::ga03rei3, &G::ga03rei3Y));
}

// Either compartment's door closes the whole fridge.
void GameDirector::wreiUs() {
  SERIHUkesi();
  play(tanaOPPlayer);
  reiUa->show();
  reiSa->show();
  reiUs->hide();
  reiSs->hide();
  reiX6->hide();
  ga001F1->hide();
}

void GameDirector::wreiSs() {
  wreiUs();
}

// The box of water freezes while the player is away (the back button moves reiIRE 1 to 2).
void GameDirector::wreiX6() {
  if (reiIRE == 2) {
    boOFF();
    boxEN();
    SERIHUkesi();
    ga001F1->setPicture(ga03rei2Y);
    showOverlay(itemgazou, image9X2);
    play(CHAPlayer);
    waku->show();
    invoke(stepOf<&G::reiXAC1>, 2.0);
    reiIRE = 3;
  } else if (reiIRE == 0 && onitem == nameOf(Item::SmallBoxOfWater)) {
    reiX6->hide();
    play(CHAPlayer);
    SERIHUx("こうやって冷やせば・・・");
    SERIHU2x("もしかして・・・・・");
    itemgousei();
    ga001F1->setPicture(ga03rei3YXX);
    reiIRE = 1;
  }
}

void GameDirector::reiXAC1() {
  boxENon();
  itemire(code(Item::EmptySmallBox), simage10);
  item2[code(Item::EmptySmallBox)] = 1;
  giveItem(Item::IceKey);
}

// ---- Wall 4 ----

void GameDirector::wtobira4() {
  openCloseUp(*this, kBathroomDoor);
}

void GameDirector::wmigi4() {
  openCloseUp(*this, kWall4Right);
}

void GameDirector::wbike4() {
  SERIHU2x(secondHalf(*this) ? "ドアノブ見つけたらコイツで急ごう！"
                             : "船乗り場まで乗って行こうかな");
}

// The first tap shows something in the mirror; the second looks closer.
void GameDirector::wmira4() {
  if (!ga001F1->shown()) {
    SERIHU2x("ん！？");
    play(conPlayer);
    showOverlay(ga001F1, forHalf(*this, &G::ga04migiA2, &G::ga04migiA2Y));
    return;
  }
  bokesi();
  SERIHUx("これは！？何か意味がありそうだぞ！");
  SERIHU2x("・・・多分だけどね");
  ga001->setPicture(forHalf(*this, &G::ga04kabe, &G::ga04kabeY));
  enterCloseUp(idoPlayer, 1);
}

}  // namespace knobless
