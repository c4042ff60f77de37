// The final escape: the second knob in the door, the closing monologue on the step button,
// the fade to the last and end pictures, and the end screen's three buttons.
#include <array>
#include <string_view>

#include "core/director_tables.h"

namespace knobless {

namespace {

// Columns: Japanese, English, Chinese, Korean.
using Line = std::array<std::string_view, 4>;

// lastX is the value at which this step is shown and next is the value stored after it, so the
// steps form a chain through numbers that need not rise.
struct MonologueStep {
  std::int32_t lastX;
  Line line1;
  Line line2;
  std::int32_t next;
};

// This pair is shown by lastD2ac() as the door opens, before the first tap. The lines in
// kMonologue follow it.
constexpr Line kDoorOpen1 = {"よし！開いたぞ！", "All right! It's opened!", "好！打开了！",
                             "좋아! 열렸다!"};
constexpr Line kDoorOpen2 = {"今度こそ本当に脱出だ！！", "This time it is really an escape!!",
                             "这次真的要逃出去了！！", "이번에야말로 진짜 탈출이다!!"};

// Seconds for which the step button rests after a tap, so that each pair of lines stays up at
// least that long.
constexpr double kStepButtonRest = 0.6;

// Scheduled in this order: the review dialog comes before the end buttons.
constexpr TimedStep kClosingPictures[] = {
    {1.0, stepOf<&G::lastXXX>},  {2.5, stepOf<&G::LASTxAC1>},  {6.5, stepOf<&G::LASTxAC2>},
    {7.0, stepOf<&G::ST3>},      {7.1, stepOf<&G::LASTxAC2x>}, {7.5, stepOf<&G::ST4>},
    {11.6, stepOf<&G::LASTrev>}, {11.7, stepOf<&G::LASTxAC4>},
};
// Run by endboTAI(). LASTkesi, at 0.7, is the step that takes down the end pictures.
constexpr TimedStep kBackToTitle[] = {
    {0.7, stepOf<&G::GASTARTdas>}, {0.7, stepOf<&G::menuKARA>}, {0.7, stepOf<&G::LASTkesi>},
    {1.2, stepOf<&G::ST2>},        {1.5, stepOf<&G::ST4>},
};
// Marks the end of the chain. No step may use it as its lastX, because the closing starts as soon
// as it is reached.
constexpr std::int32_t kMonologueDone = 3;

// The chain runs 0, 1, 15, 2 and then 3, which is kMonologueDone: four taps, four pairs of lines.
constexpr MonologueStep kMonologue[] = {
    {0,
     {"さて・・・今ならまだ、", "Well ... now,", "好了……现在的话，", "자…… 지금이라면 아직,"},
     {"ギリギリ船出の時間に間に合いそうだ！", "Be on time for sailing!!",
      "应该还勉强赶得上开船的时间！", "아슬아슬하게 출항 시간에 맞출 수 있겠어!"},
     1},
    {1,
     {"まさか２回も閉じ込められるとは、", "But I was trapped twice...", "没想到竟然被关了两次，",
      "설마 두 번이나 갇히게 될 줄이야,"},
     {"何事も油断大敵だなぁ・・・", "Carelessness is not a good thing.", "做什么事都不能大意啊……",
      "무슨 일이든 방심은 금물이구나……"},
     15},
    {15,
     {"さぁ、反省はここまでにしておいて、", "Well, enough of that...", "好了，反省就到此为止，",
      "자, 반성은 이쯤 해 두고,"},
     {"船着き場まで急ごう！！", "Let's go to the ship soon!!", "赶快去码头吧！！",
      "선착장까지 서두르자!!"},
     2},
    {2,
     {"今は、クルーズを全力で楽しまなきゃ！", "Now, let's enjoy my cruise with full power!",
      "现在，一定要尽情享受这次游轮之旅！", "지금은 크루즈를 마음껏 즐겨야지!"},
     {"何と言っても・・・・・", "Because.....", "毕竟……", "뭐니 뭐니 해도……"},
     kMonologueDone},
};

}  // namespace

// Shared start of the ending for wnobuSET() and nobuT3(), which differ in the picture they pass.
// The seven box buttons go off first so that the held item cannot be changed while the two timers
// run.
void GameDirector::fitLastKnob(Picture fitted) {
  boOFF();
  boxEN();
  ga001F1->setPicture(fitted);
  ga001F1->show();
  play(CHAPlayer);
  for (Button* b : {xbox0, xbox1, xbox2, xbox3, xbox4, xbox5, xbox6}) b->setInteractable(false);
  invoke(stepOf<&G::nobuAC1>, 1.6);
  invoke(stepOf<&G::lastD2ac>, 3.0);
}

// Either knob fits here, unlike in wnobuSET(), where the first one starts the confinement instead.
void GameDirector::nobuT3() {
  if (onitem == nameOf(Item::Doorknob) || onitem == nameOf(Item::SecondDoorknob))
    fitLastKnob(ga03nobuB);
}

void GameDirector::nobuAC1() {
  bokesi();
  ga001F1->setPicture(ga03tobira2Y);
  ga001F1->show();
  ga001->setPicture(ga03tobiraY);
}

void GameDirector::lastD2ac() {
  ga001F1->setPicture(ga03LLL);
  play(key02Player);
  const auto lang = static_cast<std::size_t>(lanColumn());
  xSERIHU->setText(kDoorOpen1[lang]);
  xSERIHU2->setText(kDoorOpen2[lang]);
  for (SceneObject* o : {SERIHU, SERIHU2, wSERIHU, wSERIHU2}) o->show();
  // Set before the button is enabled, so the first tap finds the step for 0.
  lastX = 0;
  opBO->show();
  xopBO->setInteractable(true);
  lastDES = 1;
}

// Shows one pair of lines per tap. With lastX at 1 it shows the second pair, stores 15 and calls
// the button back after 0.6 seconds. With lastX at 2 it shows the last pair, stores 3, hides the
// button and starts the closing pictures.
void GameDirector::lastXstep() {
  const MonologueStep* step = nullptr;
  for (const MonologueStep& s : kMonologue)
    if (s.lastX == lastX) step = &s;
  if (!step) return;  // the button stays non-interactable

  const auto lang = static_cast<std::size_t>(lanColumn());
  xSERIHU->setText(step->line1[lang]);
  xSERIHU2->setText(step->line2[lang]);
  for (SceneObject* o : {SERIHU, SERIHU2, wSERIHU, wSERIHU2}) o->show();
  lastX = step->next;

  if (step->next != kMonologueDone) {
    invoke(stepOf<&G::opBOon>, kStepButtonRest);
    return;
  }
  opBO->hide();
  lastDES = 0;
  schedule(*this, kClosingPictures);
}

void GameDirector::lastXXX() {
  bokesi();
  www->show();
  wwwA->play("www1");
}

// GAend goes up together with GAlastW although its turn comes later, so that it is already in
// place when LASTxAC2x() hides GAlastW.
void GameDirector::LASTxAC1() {
  GAlastW->show();
  GAend->show();
  lastWA->play("lastW1");
}

void GameDirector::LASTxAC2() {
  lastWA->play("lastW2");
}

void GameDirector::LASTxAC2x() {
  GAlastW->hide();
}

// The end buttons appear here, last in the closing sequence. endboTAI() cancels this step so that
// it cannot fire over the title.
void GameDirector::LASTxAC4() {
  GAendBO->show();
  endA->play("endA1");
  play(owariPlayer);
  for (SceneObject* o : {ENDboRE, ENDboTAI, ENDboHOKA}) o->show();
}

void GameDirector::LASTkesi() {
  GAend->hide();
  GAendBO->hide();
}

void GameDirector::endboRE() {
  for (SceneObject* o : {ENDboRE, ENDboTAI, ENDboHOKA}) o->hide();
  alYOU = 4;
  ALartOP();
}

void GameDirector::endboTAI() {
  // The end screen goes wholly: the buttons come with the review dialog still asking, and an
  // answer shows them, as does the last step when the dialog was answered before it; either
  // would leave them over the title.
  cancelInvoke(stepOf<&G::LASTxAC4>);
  closeReviewDialog();
  bokesi();
  audioSourceM->stop();
  audioSourceM2->stop();
  www->show();
  wwwA->play("www3");
  play(startXPlayer);
  // Both arrays and the selection are reset, so the next game does not begin with an item from
  // this one.
  boxjo.fill(0);
  boxjo2.fill(0);
  boxsentakuC();
  onitem = kNothingSelected;
  schedule(*this, kBackToTitle);
}

// Japanese opens the panel inside the game and hides the end buttons under it. The other languages
// open the developer page and leave the buttons where they are.
void GameDirector::endboHOKA() {
  if (lanColumn() != 0) {
    openDeveloperPage();
    return;
  }
  for (SceneObject* o : {ENDboRE, ENDboTAI, ENDboHOKA}) o->hide();
  play(HOWPlayer);
  openMorePanel();
}

}  // namespace knobless
