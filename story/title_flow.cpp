// The title screen's two start buttons, the new-game reset, the four-picture opening with its
// monologue and the room reveal, and the wipe steps that other sequences reuse.
#include <array>

#include "core/director_tables.h"

namespace knobless {

namespace {

// Two caption lines per language: 0 Japanese, 1 English, 2 Chinese, 3 Korean.
struct OpeningLines {
  std::array<std::array<const char*, 2>, 4> text;
};

// The door close-up's first remark (gameSTART1) and the two steps after the room reveal.
constexpr OpeningLines kNoKnobLines = {{{
    {"ドアノブが無くて外に出れない・・・", "やっぱり訳ありだな、このホテル・・・"},
    {"I can't go out because there is no door knob...", "This hotel is not normal..."},
    {"没有门把手，出不去……", "这家酒店果然有点古怪……"},
    {"문손잡이가 없어서 밖으로 나갈 수 없어……", "역시 뭔가 사연이 있는 호텔이야……"},
}}};

constexpr OpeningLines kPlentyOfTimeLines = {{{
    {"でも、目的のクルーズは夕暮れ時だし、", "まだまだ時間はたっぷりあるな！"},
    {"However, the cruise is at dusk", "There is still plenty of time!"},
    {"不过，要坐的游轮傍晚才出发，", "时间还多得很呢！"},
    {"하지만 타려는 크루즈는 해 질 녘에 출발하니까,", "아직 시간은 충분히 있어!"},
}}};

constexpr OpeningLines kLetsEscapeLines = {{{
    {"ここは焦らず、ドアノブを探すとするか・・・", "夕暮れまでには見つかるよね！いざ脱出！！"},
    {"Let's slowly find the door knob ...", "I will find it by dusk! Let's escape!"},
    {"别着急，慢慢找门把手吧……", "傍晚之前总能找到吧！开始逃脱！！"},
    {"서두르지 말고 문손잡이를 찾아볼까……", "해 질 녘까지는 찾을 수 있겠지! 자, 탈출이다!!"},
}}};

constexpr std::array<const char*, 4> kFromTheBeginning = {
    "初めから遊びますか？", "From the beginning?", "要从头开始玩吗？", "처음부터 하시겠습니까?"};

// The step button waits this long between two opening steps, so a double tap advances once.
constexpr double kStepPause = 0.6;

constexpr TimedStep kRoomReveal[] = {{0.7, stepOf<&G::TAIkesi>},   {1.2, stepOf<&G::ST2>},
                                     {1.3, stepOf<&G::ST3>},       {2.3, stepOf<&G::ST4>},
                                     {0.6, stepOf<&G::gameSTART>}, {0.6, stepOf<&G::gameSTART0>},
                                     {1.6, stepOf<&G::gameSTART1>}};

}  // namespace

namespace {

void showCaptionLines(GameDirector& g, const OpeningLines& lines) {
  const auto& pair = lines.text[g.lanColumn()];
  g.xSERIHU->setText(pair[0]);
  g.xSERIHU2->setText(pair[1]);
  for (SceneObject* o : {g.SERIHU, g.SERIHU2, g.wSERIHU, g.wSERIHU2}) o->show();
}

void playPrelude(GameDirector& g) {
  g.viewIDO = 1;
  g.boxjo.fill(0);
  g.boxjo2.fill(0);
  g.boxsentakuC();
  g.onitem = kNothingSelected;
}

}  // namespace

// A start, once chosen, takes the title buttons away at once: a second press before the title
// is hidden would run a new game over the continued one.
void GameDirector::xstart() {
  TAIboOFF();
  playPrelude(*this);
  if (hatu00 != 1) {
    newGameStart(false);
    return;
  }
  www->show();
  wwwA->play("www3");
  play(startXPlayer);
  boxsentakuC();
  invoke(stepOf<&G::gameSTART22>, 0.6);
  invoke(stepOf<&G::TAIkesi>, 0.7);
  invoke(stepOf<&G::ST2>, 1.2);
  invoke(stepOf<&G::ST4>, 1.5);
  boON();
}

void GameDirector::Hazimekara() {
  playPrelude(*this);
  if (hatu00 != 1) {
    newGameStart(false);
    return;
  }
  TAIboOFF();
  askQuestion(kFromTheBeginning[lanColumn()]);
  play(QPlayer);
}

void GameDirector::newGameStart(bool throughQuestion) {
  TAIboOFF();
  if (throughQuestion) hideQuestion();
  bokesi();
  www->show();
  wwwA->play("www1");
  if (!throughQuestion) audioSourceW->stop();
  play(startXPlayer);
  HAT = 0;
  Hst00 = 0;
  // No step of the last game runs into this one (a safe still opening would draw itself over
  // the opening and hand its knob over again); the ad of the return to the title still plays.
  for (const PendingCall& call : platform_.scheduler.pending())
    if (call.method != stepOf<&G::BANAzen>.name) platform_.scheduler.cancel(call.method);
  invoke(stepOf<&G::Hst1>, 0.6);
  invoke(stepOf<&G::TAIkesi>, 0.7);
  hazi();
  // The bar is empty now: an item's close-up left up from the last game would show over the
  // opening, and its close button would give the room's buttons back beneath it.
  closeUpCleared();
}

void GameDirector::hazi() {
  // Every field that core/state.def marks Reset goes back to its creation value.
#define KN_RESET_Reset(name, creation) name = creation;
#define KN_RESET_Kept(name, creation)
#define KN_STATE(type, name, creation, saved, newGame, ...) KN_RESET_##newGame(name, creation)
#include "core/state.def"
#undef KN_RESET_Reset
#undef KN_RESET_Kept
  for (SceneObject* slot : {box0, box1, box2, box3, box4, box5}) slot->setPicture(kara);
  boxONOFF();
}

void GameDirector::Hst1() {
  op1->show();
  xopBO->setInteractable(true);
  opBO->show();
}

void GameDirector::opBOon() {
  xopBO->setInteractable(true);
}

void GameDirector::OpBO() {
  xopBO->setInteractable(false);
  if (lastDES == 1) {
    lastXstep();
    return;
  }
  switch (Hst00) {
    case 0:
      op2->show();
      op1->hide();
      Hst00 = 1;
      invoke(stepOf<&G::opBOon>, kStepPause);
      break;
    case 1:
      op3->show();
      op2->hide();
      opGA->show();
      Hst00 = 2;
      invoke(stepOf<&G::opBOon>, kStepPause);
      break;
    case 2:
      op4->show();
      op3->hide();
      Hst00 = 3;
      invoke(stepOf<&G::opBOon>, kStepPause);
      break;
    case 3:
      op4->hide();
      opGA->hide();
      boOFF();
      play(startXPlayer);
      schedule(*this, kRoomReveal);
      Hst00 = 4;
      break;
    case 4:
      gameSTART();
      boOFF();
      play(idoPlayer);
      showCaptionLines(*this, kPlentyOfTimeLines);
      Hst00 = 45;
      invoke(stepOf<&G::opBOon>, kStepPause);
      break;
    case 45:
      SERIHU->hide();
      showCaptionLines(*this, kLetsEscapeLines);
      Hst00 = 6;
      invoke(stepOf<&G::opBOon>, kStepPause);
      break;
    case 6: {
      for (SceneObject* o : {SERIHU, SERIHU2, wSERIHU, wSERIHU2, opBO}) o->hide();
      play(HOWPlayer);
      hA->play("howA");
      GAHOWgame->show();
      RheBO->setPicture(LANtoJE == 0 ? gaOheBO : gaOheBOE);
      RheBO->show();
      SoundChannel* music = halfMusic();
      music->setVolume(0.3);
      music->play();
      Hst00 = 7;
      break;
    }
    default:
      break;
  }
}

void GameDirector::gameSTART0() {
  ga001->setPicture(ga03nobuA);
  ga001->show();
}

void GameDirector::gameSTART1() {
  showCaptionLines(*this, kNoKnobLines);
  boOFF();
  opBOon();
}

namespace {

// The room reveal shared by the opening and by continuing: wall 1 with the bar and page A.
void revealRoom(GameDirector& g, Picture wall1) {
  g.ga001->setPicture(wall1);
  g.tukue1->show();
  g.tobira1->show();
  g.xbox6->setInteractable(false);
  for (int i = 6; i < 12; ++i)
    if (g.box[i] != kEmptySlot) g.xbox6->setInteractable(true);
  for (SceneObject* o : {g.menu, g.MUSICoffon, g.ga001, g.boR, g.boL}) o->show();
  g.itemboxABC = 0;
  g.box6->setPicture(g.iconA);
  SceneObject* const slots[] = {g.box0, g.box1, g.box2, g.box3, g.box4, g.box5};
  SceneObject* const marks[] = {g.boxha0, g.boxha1, g.boxha2, g.boxha3, g.boxha4, g.boxha5};
  for (int i = 0; i < 6; ++i) slots[i]->setShown(g.box[i] != kEmptySlot);
  g.boxsentakuC();
  for (int i = 0; i < 6; ++i)
    if (g.boxjo[i] == 1) marks[i]->show();
  for (int i = 0; i < 6; ++i) g.sitem(i, slots[i]);
  g.boxENon();
}

}  // namespace

void GameDirector::gameSTART() {
  MUSICoffon->setPicture(BGMon);
  viewIDO = 1;
  revealRoom(*this, half(*this) == Half::Second ? ga01AY : ga01A);
}

void GameDirector::gameSTART22() {
  MUSICoffon->setPicture(BGMon);
  audioSourceW->setVolume(0.03);
  audioSourceW->setLoop(true);
  audioSourceW->play();
  audioSourceM->stop();
  audioSourceM2->stop();
  SoundChannel* music = halfMusic();
  music->setVolume(0.3);
  music->setLoop(true);
  music->play();
  revealRoom(*this, half(*this) == Half::Second ? ga01AY : ga01A);
}

void GameDirector::TAIboON() {
  for (Button* b : {xLANGE, xMORE, xREVIEW, xhazimekara, xSTART}) b->setInteractable(true);
}

void GameDirector::TAIboOFF() {
  for (Button* b : {xLANGE, xMORE, xREVIEW, xhazimekara, xSTART}) b->setInteractable(false);
}

void GameDirector::TAIkesi() {
  for (SceneObject* o : {LANGE, MORE, REVIEW, GAstart, GAstart2, START, hazimekara, boS}) o->hide();
}

void GameDirector::GASTARTdas() {
  GAstart->show();
  GAstart2->show();
}

void GameDirector::ST2() {}

void GameDirector::ST3() {
  wwwA->play("www2");
}

void GameDirector::ST4() {
  www->hide();
}

}  // namespace knobless
