// The hotel front desk reached by the room's telephone: the call sequence, the clerk's speech,
// the first-call introduction, the service buttons, the hint offer and the network alert,
// leaving, the guidebook and the phone remark.
#include <array>

#include "core/director_tables.h"
#include "story/hint_table.h"

namespace knobless {

namespace {

// One thing the clerk says: line 1 and line 2 in Japanese, English, Chinese, Korean.
struct Speech {
  // Indexed first by language column and then by line, so text[1][0] is the first English line.
  std::array<std::array<const char*, 2>, 4> text;
};

// For a caller who has not finished the introduction, that is, while CALL00 is 0. Later calls open
// with kGreeting.
constexpr Speech kWelcome = {{{
    {"当ホテルをご利用いただきありがとうございます。", "こちらは、ホテルのフロントでございます。"},
    {"Thank you for using our hotel.", "This place is a front desk."},
    {"感谢您光临本酒店。", "这里是酒店前台。"},
    {"저희 호텔을 이용해 주셔서 감사합니다.", "이곳은 호텔 프런트입니다."},
}}};

constexpr Speech kGreeting = {{{
    {"こちらはフロントでございます、", "いかがされましたでしょうか？？"},
    {"This place is a front desk.", "What are you going to do?"},
    {"这里是前台，", "请问有什么可以帮您的吗？"},
    {"프런트입니다.", "무엇을 도와드릴까요?"},
}}};

// The introduction, one entry per tap (TAPnum 0, 1, 2; the greeting follows at 3).
constexpr Speech kIntroduction[] = {
    {{{
        {"こちらでは、お客様のご要望を承っております。", "現状のお困り事を打開する助言、"},
        {"Here, we will respond to our guests' requests.", "'Escape Tips'"},
        {"我们在这里为客人处理各种需求。", "无论是帮您摆脱眼前困境的建议，"},
        {"이곳에서는 고객님의 요청을 받고 있습니다.", "지금의 곤란한 상황을 타개할 조언,"},
    }}},
    {{{
        {"別のツアープランのご紹介や、", "当ホテルへのご意見など、"},
        {"'Other plan'", "'Review'"},
        {"还是其他旅游方案的介绍，", "或是对本酒店的意见，"},
        {"다른 투어 플랜 소개나,", "저희 호텔에 대한 의견 등,"},
    }}},
    {{{
        {"何なりとお申し付けいただければと思います。", "・・・・・では、改めまして、"},
        {"You can do these.", "Well then, again"},
        {"都请尽管吩咐。", "……那么，言归正传，"},
        {"무엇이든 말씀해 주십시오.", "……그럼, 다시 한번,"},
    }}},
};

constexpr Speech kHintOffer = {{{
    {"助言をお聞きになられますか？？", "大変申し訳ございませんが、広告付きとなっております。"},
    {"Do you want to hear the hint?", "It comes with an advertisement."},
    {"需要为您提供建议吗？", "非常抱歉，这项服务需要先观看广告。"},
    {"조언을 들으시겠습니까?", "대단히 죄송하지만, 광고를 보셔야 합니다."},
}}};

constexpr Speech kAdFirst = {{{
    {"承知致しました、", "先ずは広告をご覧下さい。"},
    {"Understood.", "First, please watch the advertisement."},
    {"明白了，", "请先观看广告。"},
    {"알겠습니다.", "먼저 광고를 시청해 주십시오."},
}}};

constexpr std::array<const char*, 4> kGoodbye = {
    "それでは、良い休日を。", "Well then, have a nice holiday.", "那么，祝您假期愉快。",
    "그럼, 즐거운 휴가 보내십시오."};

constexpr std::array<const char*, 4> kCallQuestion = {"フロントへ電話しますか？",
                                                      "Call the front desk?", "要给前台打电话吗？",
                                                      "프런트에 전화하시겠습니까?"};

// The first-call introduction's prompt comes 0.7 s after each speech, with line 2.
constexpr double kLineGap = 0.7;

// The call connects in stages: the ringing stops at 1.5, the desk and its music come at 1.7, the
// clerk's name and the buttons at 1.9, and the first words at 2.2.
constexpr TimedStep kCallRings[] = {{0.05, stepOf<&G::bookGO1>}, {0.5, stepOf<&G::bookGO2>},
                                    {1.5, stepOf<&G::bookGO3>},  {1.7, stepOf<&G::bookGO4>},
                                    {1.9, stepOf<&G::bookGO5>},  {2.2, stepOf<&G::bookGO6>}};

}  // namespace

namespace {

// lanColumn() picks the language without a check and must lie within 0 to 3.
void say(GameDirector& g, const Speech& speech) {
  const auto& lines = speech.text[g.lanColumn()];
  g.FnoSERIHU(lines[0], lines[1]);
}

}  // namespace

void GameDirector::tcall() {
  play(tell1Player);
  boOFF();
  boxEN();
  askQuestion(kCallQuestion[lanColumn()]);
}

void GameDirector::callFrontDesk() {
  hideQuestion();
  BACKkuro->show();
  GAFRONT->setPicture(FRONTcall);
  audioSourceC->play();
  schedule(*this, kCallRings);
}

void GameDirector::bookGO1() {
  GAFRONT->show();
  CallA->play("callA");
  boOFF();
  boxEN();
}

// GAFRONT is already up from bookGO1(), so showing it again changes nothing unless something hid
// it in between.
void GameDirector::bookGO2() {
  GAFRONT->show();
}

void GameDirector::bookGO3() {
  audioSourceC->stop();
  GAFRONT->hide();
}

// Both room tracks are stopped, so it does not matter which half of the game is running. FboOac()
// asks halfMusic() which one to start again.
void GameDirector::bookGO4() {
  GAFRONT2->setPicture(FRONT);
  audioSourceT->setVolume(0.3);
  audioSourceT->play();
  audioSourceM->stop();
  audioSourceM2->stop();
  GAFRONT2->show();
  FrontA->play("frontA");
}

void GameDirector::bookGO5() {
  GAFRONTw->show();
  FRONTnamae->show();
  FwA->play("FwA1");
  FnA->play("FnA1");
  // On a first call the service buttons stay away here, because the introduction brings them in
  // one at a time as the clerk names them.
  if (CALL00 == 0) return;
  for (SceneObject* o : {FRONTboS, FRONTboL, FRONTboR, FRONTboO}) o->show();
  // Hanging up left xFRONTboO disabled, and a service used before may have left its own button so.
  // They are enabled again on arrival.
  for (Button* b : {xFRONTboS, xFRONTboL, xFRONTboR, xFRONTboO, xFboYES, xFboNO})
    b->setInteractable(true);
  FrA->play("FrA1");
  FsA->play("FsA1");
  FlA->play("FlA1");
  FoA->play("FoA1");
}

void GameDirector::bookGO6() {
  if (CALL00 != 0) {
    say(*this, kGreeting);
    return;
  }
  say(*this, kWelcome);
  // A call made while CALL00 is still 0 starts the introduction from its first speech.
  TAPnum = 0;
  invoke(stepOf<&G::TAPon>, kLineGap);
}

void GameDirector::FnoSERIHU(std::string_view suzi, std::string_view suzi2) {
  FRONTs1->hide();
  FRONTs2->hide();
  xFRONTs1->setText(suzi);
  FRONTs1->show();
  Fs1A->play("Fs1A1");
  xFRONTs2->setText(suzi2);
  invoke(stepOf<&G::FnoAC>, kLineGap);
}

void GameDirector::FnoAC() {
  FRONTs2->show();
  Fs2A->play("Fs2A1");
}

void GameDirector::TAPon() {
  TAP->show();
  GATAP->show();
}

// One button with two jobs. Once the introduction is done, a tap closes a hint and returns to the
// greeting and the service buttons. Before that, it moves the introduction on by one speech.
void GameDirector::tAP() {
  play(PPPPlayer);
  if (CALL00 == 1) {
    for (SceneObject* o : {FboNO, FboYES, TAP, GATAP}) o->hide();
    say(*this, kGreeting);
    for (SceneObject* o : {FRONTboS, FRONTboL, FRONTboR, FRONTboO}) o->show();
    FrA->play("FrA1");
    FsA->play("FsA1");
    FlA->play("FlA1");
    FoA->play("FoA1");
    for (Button* b : {xFRONTboR, xFRONTboS, xFRONTboL}) b->setInteractable(true);
    return;
  }
  if (CALL00 != 0) return;
  // The prompt goes away with the tap and returns through TAPon(), in most steps after the line
  // gap, so the speech can be read before the next tap.
  TAP->hide();
  // TAPnum runs 0, 1, 2, 3, 4. Values 0 to 2 play the three speeches, 3 gives the greeting and
  // opens the services by setting CALL00 to 1, and 4 has no case.
  switch (TAPnum) {
    case 0:
      say(*this, kIntroduction[0]);
      TAPnum = 1;
      invoke(stepOf<&G::TAPacA0>, kLineGap);
      break;
    case 1:
      say(*this, kIntroduction[1]);
      TAPacA1();
      TAPnum = 2;
      invoke(stepOf<&G::TAPacA2>, kLineGap);
      break;
    case 2:
      say(*this, kIntroduction[2]);
      TAPnum = 3;
      invoke(stepOf<&G::TAPon>, kLineGap);
      break;
    case 3:
      say(*this, kGreeting);
      TAP->hide();
      GATAP->hide();
      CALL00 = 1;
      FRONTboO->show();
      // A hang-up in an earlier game of this run left the button off; it is the only way out.
      xFRONTboO->setInteractable(true);
      FoA->play("FoA1");
      TAPnum = 4;
      break;
    default:
      break;
  }
}

void GameDirector::TAPacA0() {
  FRONTboS->show();
  FsA->play("FsA1");
  TAPon();
}

void GameDirector::TAPacA1() {
  FRONTboL->show();
  FlA->play("FlA1");
  TAPon();
}

void GameDirector::TAPacA2() {
  FRONTboR->show();
  FrA->play("FrA1");
  TAPon();
}

void GameDirector::frontboS() {
  // The service buttons are already visible during the introduction; this test keeps them without
  // effect until CALL00 is 1.
  if (CALL00 != 1) return;
  play(CALLboPlayer);
  for (SceneObject* o : {FRONTboO, FRONTboL, FRONTboR}) o->hide();
  xFRONTboS->setInteractable(false);
  FsA->play("FsA2");
  say(*this, kHintOffer);
  invoke(stepOf<&G::FboSac>, 1.0);
}

void GameDirector::frontboL() {
  if (CALL00 != 1) return;
  play(CALLboPlayer);
  // This way out leaves the desk as it was, with the other buttons still up, because nothing has
  // been hidden yet.
  if (LANtoJE != 0) {
    openDeveloperPage();
    return;
  }
  for (SceneObject* o : {FRONTboO, FRONTboS, FRONTboR}) o->hide();
  xFRONTboL->setInteractable(false);
  FlA->play("FlA2");
  play(HOWPlayer);
  openMorePanel();
}

void GameDirector::frontboR() {
  if (CALL00 != 1) return;
  play(CALLboPlayer);
  FrA->play("FrA2");
  openStorePage();
}

void GameDirector::frontboO() {
  for (SceneObject* o : {FRONTboR, FRONTboS, FRONTboL}) o->hide();
  play(itemCPlayer);
  xFRONTboO->setInteractable(false);
  FoA->play("FoA2");
  xFRONTs1->setText(kGoodbye[lanColumn()]);
  FRONTs2->hide();
  invoke(stepOf<&G::FboOac>, 1.0);
}

void GameDirector::FboSac() {
  FboYES->show();
  FboNO->show();
  xFboYES->setInteractable(true);
  xFboNO->setInteractable(true);
}

void GameDirector::fboNO() {
  play(itemCPlayer);
  // Both answers go off at once, so a second tap cannot start another reply while FboZENon() is
  // pending.
  xFboNO->setInteractable(false);
  xFboYES->setInteractable(false);
  FnoA->play("FnoA1");
  say(*this, kGreeting);
  invoke(stepOf<&G::FboZENon>, 1.0);
}

void GameDirector::fboYES() {
  // Checked before anything else happens: without a network no ad is started and no hint is given.
  // The answers are disabled under the alert, and wnetwakubo() enables them again so the player
  // can retry or decline.
  if (!platform_.device.networkReachable()) {
    netwaku->show();
    xFboNO->setInteractable(false);
    xFboYES->setInteractable(false);
    return;
  }
  play(YESYESPlayer);
  xFboNO->setInteractable(false);
  xFboYES->setInteractable(false);
  FyesA->play("FyesA1");
  say(*this, kAdFirst);
  // The hint does not depend on the ad. Counted from the tap, the ad is asked for at 1.8 seconds,
  // the hint's first line comes at 2.5, its second at 3.2, and the tap prompt at 5.0.
  invoke(stepOf<&G::MOVEst>, 1.8);
  invoke(stepOf<&G::HINTxx>, 2.5);
}

// When hintFor() has nothing to offer, the clerk's last words stay up. The prompt is scheduled
// either way, so the player can still get back to the services.
void GameDirector::HINTxx() {
  if (const auto hint = hintFor(*this)) FnoSERIHU(hint->line1, hint->line2);
  invoke(stepOf<&G::TAPon>, 2.5);
}

void GameDirector::wnetwakubo() {
  netwaku->hide();
  xFboNO->setInteractable(true);
  xFboYES->setInteractable(true);
}

// Restores the desk after a refusal. The answer buttons are hidden but enabled again, ready for
// the next offer.
void GameDirector::FboZENon() {
  FboNO->hide();
  FboYES->hide();
  for (SceneObject* o : {FRONTboS, FRONTboL, FRONTboR, FRONTboO}) o->show();
  for (Button* b : {xFRONTboS, xFRONTboL, xFRONTboR, xFRONTboO, xFboYES, xFboNO})
    b->setInteractable(true);
}

// Returns to the room. The desk music stops before the track for the current half of the game
// starts, so the two do not overlap.
void GameDirector::FboOac() {
  audioSourceT->stop();
  SoundChannel* music = halfMusic();
  music->setVolume(0.3);
  music->play();
  // The tap prompt goes too: a prompt the introduction still had coming when the player hung
  // up would otherwise stay in the room and call the desk's buttons back over it.
  for (SceneObject* o : {BACKkuro, GAFRONT, GAFRONT2, GAFRONTw, FRONTboS, FRONTboL, FRONTboR,
                         FRONTboO, FRONTs1, FRONTs2, FRONTnamae, FboNO, TAP, GATAP})
    o->hide();
  boON();
  boxENon();
}

void GameDirector::TBOOK1() {
  play(page09Player);
  tBOOK1->hide();
  tBOOKzen->show();
  // TORI counts only once HINTdoco3 is 1. Until then the remark is the question about the bird,
  // even if the bird has already taken the key.
  SERIHU2x(HINTdoco3 != 1 ? "この鳥、この辺にいるのかな？"
           : TORI == 1    ? "とんでもない鳥だったな・・・"
                          : "そんなに悪い鳥には見えないけど・・");
  // In the column order of lanColumn(): Japanese, English, Chinese, Korean. The book itself is the
  // first overlay and the page in the player's language lies over it as the second.
  const std::array<Picture, 4> page = {ga01tBOOKj, ga01tBOOKe, ga01tBOOKc, ga01tBOOKk};
  ga001F1->setPicture(ga01tBOOK);
  ga001F2->setPicture(page[lanColumn()]);
  ga001F1->show();
  ga001F2->show();
}

// Undoes TBOOK1(): the two buttons change places again and both overlays go.
void GameDirector::TBOOKzen() {
  tBOOK1->show();
  tBOOKzen->hide();
  ga001F1->hide();
  ga001F2->hide();
}

void GameDirector::Tellbo() {
  bokesi();
  idoRLkesi();
  play(idoPlayer);
  SERIHUx("部屋から出られないし、苦情・・・");
  SERIHU2x("いやいや！「相談」してみようかな・・・");
}

}  // namespace knobless
