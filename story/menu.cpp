// The in-game menu, the shared yes/no confirmation and the dispatch of its answers, the review
// dialog, the other-games panel, the overlay close button, the music switch and the links.
#include <algorithm>
#include <array>

#include "core/director_tables.h"

namespace knobless {

namespace {

constexpr std::array<const char*, 4> kGoToTitle = {"タイトルへ戻りますか？", "Go to the title?",
                                                   "要返回标题画面吗？",
                                                   "타이틀 화면으로 돌아가시겠습니까?"};

// The review dialog's three lines by language column and purpose (alYOU).
struct ReviewWording {
  int language;
  std::array<int, 4> purposes;  // the alYOU values this row serves; 0 pads
  std::array<const char*, 3> lines;
};

constexpr ReviewWording kReviewWordings[] = {
    {0,
     {1},
     {"脱出おめでとうございます!", "よろしければレビューを書いて頂けませんか？",
      "今後の開発の参考に致します。"}},
    {0, {2, 3, 4}, {"レビュー画面に飛びますか？？", "ご意見・ご感想", "いただけると嬉しいです。"}},
    {0, {10}, {"Google Playに移動しますか？？", "", "他の作成アプリをご紹介"}},
    {1, {1, 2, 3, 4}, {"Write a review?", "I am glad if ", "you write your thoughts"}},
    {1, {10}, {"Going to Google Play?", "", "Introducing our other apps"}},
    {2,
     {1},
     {"恭喜您成功逃脱！", "方便的话，能否为我们写一条评价？",
      "您的意见将作为我们今后开发的参考。"}},
    {2, {2, 3, 4}, {"要前往评价页面吗？", "期待您的意见和感想，", "如能留下，我们将不胜感激。"}},
    {2, {10}, {"要去Google Play吗？", "", "为您介绍我们的其他应用"}},
    {3,
     {1},
     {"탈출을 축하합니다!", "괜찮으시다면 리뷰를 작성해 주시겠습니까?",
      "앞으로의 개발에 참고하겠습니다."}},
    {3,
     {2, 3, 4},
     {"리뷰 화면으로 이동하시겠습니까?", "의견이나 감상을", "남겨 주시면 기쁘겠습니다."}},
    {3, {10}, {"Google Play로 이동하시겠습니까?", "", "저희가 만든 다른 앱 소개"}},
};

const ReviewWording* reviewWording(int language, int purpose) {
  for (const ReviewWording& w : kReviewWordings)
    if (w.language == language && purpose != 0 &&
        std::find(w.purposes.begin(), w.purposes.end(), purpose) != w.purposes.end())
      return &w;
  return nullptr;
}

// What the review dialog's answers lead to, by purpose.
enum class ReviewLink { None, StorePage, DeveloperPage };
enum class ReviewReturn { None, EndScreen, TitleButtons, MenuButtons };

struct ReviewAnswer {
  int purpose;
  ReviewLink yesLink;
  ReviewReturn back;
};

constexpr ReviewAnswer kReviewAnswers[] = {
    {1, ReviewLink::StorePage, ReviewReturn::EndScreen},
    {2, ReviewLink::StorePage, ReviewReturn::TitleButtons},
    {3, ReviewLink::StorePage, ReviewReturn::MenuButtons},
    {4, ReviewLink::StorePage, ReviewReturn::EndScreen},
    {10, ReviewLink::DeveloperPage, ReviewReturn::TitleButtons},
};

void answerReview(GameDirector& g, bool yes) {
  const auto* answer = std::find_if(std::begin(kReviewAnswers), std::end(kReviewAnswers),
                                    [&](const ReviewAnswer& a) { return a.purpose == g.alYOU; });
  if (answer == std::end(kReviewAnswers)) return;
  if (yes && answer->yesLink == ReviewLink::StorePage) g.openStorePage();
  if (yes && answer->yesLink == ReviewLink::DeveloperPage) g.openDeveloperPage();
  switch (answer->back) {
    case ReviewReturn::EndScreen:
      for (SceneObject* o : {g.ENDboRE, g.ENDboTAI, g.ENDboHOKA}) o->show();
      break;
    case ReviewReturn::TitleButtons:
      g.TAIboON();
      break;
    case ReviewReturn::MenuButtons:
      g.MENUboON();
      break;
    case ReviewReturn::None:
      break;
  }
}

bool onPhoneCloseUp(const GameDirector& g) {
  const Picture p = g.ga001->picture();
  return p == g.ga02tell || p == g.ga02tellY;
}

void hideMorePanel(GameDirector& g) {
  for (SceneObject* o : {g.gaMORE, g.RheBO, g.MOREbo, g.MOREbo2}) o->hide();
}

// Whoever opened the other-games panel gets its buttons back.
void restoreMoreCaller(GameDirector& g) {
  if (g.GAendBO->shown()) {
    for (SceneObject* o : {g.ENDboRE, g.ENDboTAI, g.ENDboHOKA}) o->show();
  } else if (g.FRONTboL->shown()) {
    g.FboZENon();
  } else {
    g.TAIboON();
  }
}

constexpr TimedStep kBackToTitle[] = {{0.7, stepOf<&G::GASTARTdas>},
                                      {0.7, stepOf<&G::menuKARA>},
                                      {1.2, stepOf<&G::ST2>},
                                      {1.5, stepOf<&G::ST4>},
                                      {1.9, stepOf<&G::BANAzen>}};

}  // namespace

void GameDirector::Menu() {
  // The bar can be on under the open menu (the first how-to's close turns it on), but its menu
  // button opens nothing more: a second opening over the title question put the menu's buttons
  // beside it, so that the menu could be closed on the way back to the title, which then left
  // the room with nothing to tap and nothing pending.
  if (GAmenu->shown()) return;
  MENUboON();
  boOFF();
  boxEN();
  GAmenu->show();
  play(itemBPlayer);
}

void GameDirector::MENUboON() {
  for (SceneObject* o : {menuTAI, menuASO, menuREV, menuTOZI}) o->show();
}

void GameDirector::MENUboOFF() {
  for (SceneObject* o : {menuTAI, menuASO, menuREV, menuTOZI}) o->hide();
}

void GameDirector::MenuTAI() {
  MENUboOFF();
  askQuestion(kGoToTitle[lanColumn()]);
  play(QPlayer);
}

void GameDirector::MenuASO() {
  MENUboOFF();
  play(HOWPlayer);
  GAHOWgame->show();
  RheBO->setPicture(LANtoJE == 0 ? gaOheBO : gaOheBOE);
  RheBO->show();
  hA->play("howA");
  play(HOWPlayer);
}

void GameDirector::MenuREV() {
  play(QPlayer);
  MENUboOFF();
  alYOU = 3;
  ALartOP();
}

void GameDirector::MenuTOZI() {
  MENUboOFF();
  boxENon();
  boON();
  play(itemCPlayer);
  GAmenu->hide();
}

void GameDirector::menuKARA() {
  GAmenu->hide();
  for (SceneObject* o : {START, REVIEW, hazimekara, MORE}) o->show();
  TAIboON();
  LANGE->show();
}

void GameDirector::askQuestion(std::string_view question) {
  itemYES->show();
  itemNO->show();
  xitemLA->setText(question);
  itemLA->show();
  witemLA->show();
}

void GameDirector::hideQuestion() {
  for (SceneObject* o : {itemYES, itemNO, itemLA, witemLA}) o->hide();
}

void GameDirector::ItemYES() {
  hideQuestion();
  if (GAmenu->shown()) {
    bokesi();
    // The room's controls stay off under the title and through a new game's opening, even when
    // the how-to closed from the menu turned them on; START or the how-to's close gives them back.
    boOFF();
    audioSourceM->stop();
    audioSourceM2->stop();
    www->show();
    play(startXPlayer);
    boxsentakuC();
    wwwA->play("www3");
    schedule(*this, kBackToTitle);
  } else if (!GAstart->shown()) {
    if (onPhoneCloseUp(*this)) callFrontDesk();
  } else {
    newGameStart(true);
  }
}

void GameDirector::ItemNO() {
  hideQuestion();
  if (GAmenu->shown()) {
    MENUboON();
  } else if (GAstart->shown()) {
    TAIboON();
  } else {
    boON();
    boxENon();
  }
  play(itemCPlayer);
}

void GameDirector::ALartOP() {
  const ReviewWording* w = reviewWording(lanColumn(), alYOU);
  const std::array<const char*, 3> lines = w ? w->lines : std::array<const char*, 3>{" ", " ", " "};
  xRnoLA1->setText(lines[0]);
  xRnoLA2->setText(lines[1]);
  xRnoLA3->setText(lines[2]);
  for (SceneObject* o : {RheYES, RheNO, Rwaku, RnoLA1, RnoLA2, RnoLA3}) o->show();
}

void GameDirector::review() {
  TAIboOFF();
  alYOU = 2;
  ALartOP();
  play(QPlayer);
}

void GameDirector::more() {
  TAIboOFF();
  alYOU = 10;
  ALartOP();
  play(QPlayer);
}

void GameDirector::LASTrev() {
  alYOU = 1;
  ALartOP();
}

void GameDirector::closeReviewDialog() {
  for (SceneObject* o : {RheYES, RheNO, Rwaku, RnoLA1, RnoLA2, RnoLA3}) o->hide();
  for (Label* l : {xRnoLA1, xRnoLA2, xRnoLA3}) l->setText(" ");
}

void GameDirector::rheYES() {
  closeReviewDialog();
  answerReview(*this, true);
}

void GameDirector::rheNO() {
  play(itemCPlayer);
  closeReviewDialog();
  answerReview(*this, false);
}

void GameDirector::openMorePanel() {
  gaMORE->show();
  RheBO->setPicture(gaOheBO);
  RheBO->show();
  MOREbo->show();
  MOREbo2->show();
}

void GameDirector::mOREbo() {
  restoreMoreCaller(*this);
  hideMorePanel(*this);
  openDeveloperPage();
}

void GameDirector::mOREbo2() {
  restoreMoreCaller(*this);
  hideMorePanel(*this);
  openSocialPage();
}

void GameDirector::rheBO() {
  play(PapPlayer);
  if (GAendBO->shown()) {
    for (SceneObject* o : {ENDboRE, ENDboTAI, ENDboHOKA}) o->show();
    hideMorePanel(*this);
  } else if (FRONTboL->shown() && gaMORE->shown()) {
    // Only the other-games panel goes back to the desk; a how-to overlay closes as below.
    FboZENon();
    hideMorePanel(*this);
  } else if (!gaMORE->shown()) {
    if (HAT == 0) {
      GAHOWgame->hide();
      RheBO->hide();
      boON();
      HAT = 1;
    }
    if (GAmenu->shown()) {
      GAHOWgame->hide();
      RheBO->hide();
      MENUboON();
    }
  } else {
    TAIboON();
    hideMorePanel(*this);
  }
}

void GameDirector::musicOFFON() {
  SoundChannel* current = halfMusic();
  if (current->isPlaying()) {
    audioSourceM->stop();
    audioSourceM2->stop();
    MUSICoffon->setPicture(BGMoff);
  } else {
    current->setVolume(0.3);
    current->play();
    MUSICoffon->setPicture(BGMon);
  }
}

void GameDirector::openStorePage() {
  platform_.device.openLink(platform_.settings.links.storePage);
}

void GameDirector::openDeveloperPage() {
  platform_.device.openLink(platform_.settings.links.developerPage);
}

void GameDirector::openSocialPage() {
  platform_.device.openLink(platform_.settings.links.socialPage);
}

}  // namespace knobless
