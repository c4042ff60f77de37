// The language dressing: the pictures and labels that change with the display language, as one
// table with a column per language (0 Japanese, 1 English, 2 Chinese, 3 Korean); and the title's
// language panel.
#include "core/director_tables.h"

namespace knobless {

namespace {

// Both sides are member pointers, so a row names fields of the controller, and dressForLanguage
// reads the element and picture through them each time it runs. The array index is the language
// number.
struct PictureRow {
  ObjectField element;
  std::array<PictureField, 4> picture;
};

struct TextRow {
  LabelField label;
  std::array<const char*, 4> text;
};

// A row needs all four columns even where languages share a picture: FRONTboO repeats its English
// one for Chinese and Korean. A null member pointer left in a column would be dereferenced when
// that language is chosen.
constexpr PictureRow kPictureRows[] = {
    {&G::GAstart2, {&G::gaSTART2J, &G::gaSTART2E, &G::gaSTART2C, &G::gaSTART2K}},
    {&G::GAlastW, {&G::GAlastWJ, &G::GAlastWE, &G::GAlastWC, &G::GAlastWK}},
    {&G::op1, {&G::GAop1, &G::opE1, &G::opC1, &G::opK1}},
    {&G::op2, {&G::GAop2, &G::opE2, &G::opC2, &G::opK2}},
    {&G::op3, {&G::GAop3, &G::opE3, &G::opC3, &G::opK3}},
    {&G::op4, {&G::GAop4, &G::opE4, &G::opC4, &G::opK4}},
    {&G::GAHOWgame, {&G::howJ, &G::howE, &G::howC, &G::howK}},
    {&G::GAendBO, {&G::LASTbo, &G::LASTboE, &G::LASTboC, &G::LASTboK}},
    {&G::GAmenu, {&G::gaMENU, &G::gaMENUE, &G::gaMENUC, &G::gaMENUK}},
    {&G::FRONTboO, {&G::gaFRONTboO, &G::gaFRONTboOE, &G::gaFRONTboOE, &G::gaFRONTboOE}},
    {&G::FboYES, {&G::gaFyes, &G::gaFyesE, &G::gaFyesC, &G::gaFyesK}},
    {&G::FboNO, {&G::gaFno, &G::gaFnoE, &G::gaFnoC, &G::gaFnoK}},
};

constexpr TextRow kTextRows[] = {
    {&G::titemYES, {"はい", "YES", "是", "예"}},
    {&G::titemNO, {"いいえ", "NO", "否", "아니요"}},
    {&G::n1, {"【確認】", "Confirmation", "提示", "알림"}},
    {&G::n2,
     {"ネットワーク接続に失敗しました。", "Could not connect to the network.", "网络连接失败。",
      "네트워크에 연결하지 못했습니다."}},
    {&G::n3,
     {"接続環境が良好な状態で再度お試しください。", "", "请在网络连接良好时再试一次。",
      "연결 상태가 좋은 곳에서 다시 시도해 주십시오."}},
    {&G::n4, {"閉じる", "CLOSE", "关闭", "닫기"}},
    {&G::xFRONTnamae, {"オーナー", "Owner", "老板", "사장"}},
};

// Words on the interface's own buttons, found by their label fields in the scene.
struct ButtonWordRow {
  // The name of a label field, passed to findByComponentField as a string, unlike the member
  // pointers of the tables above; a misspelling is therefore not caught by the compiler.
  std::string_view field;
  std::array<const char*, 4> text;
};

constexpr ButtonWordRow kButtonWords[] = {
    {"tmenu", {"メニュー", "MENU", "菜单", "메뉴"}},
    {"titemZEN", {"使う", "USE", "使用", "사용"}},
    {"tFRONTboS", {"ヒント", "HINT", "提示", "힌트"}},
    {"tFRONTboL", {"他のプラン", "OTHER PLANS", "其他方案", "다른 플랜"}},
    {"tFRONTboR", {"レビュー", "REVIEW", "评价", "리뷰"}},
    {"tGATAP", {"タップ ▼", "TAP ▼", "点击 ▼", "탭 ▼"}},
};

}  // namespace

// Any value other than 0, 2 or 3 gives the English column, so the result is always a valid index
// into the four-column tables: 7 and -1 both give 1.
int GameDirector::lanColumn() const {
  return LANtoJE == 0 || LANtoJE == 2 || LANtoJE == 3 ? LANtoJE : 1;
}

void GameDirector::dressForLanguage(int language) {
  const int column = language >= 0 && language < 4 ? language : 1;
  for (const PictureRow& row : kPictureRows)
    (this->*row.element)->setPicture(this->*row.picture[column]);
  for (const TextRow& row : kTextRows) (this->*row.label)->setText(row.text[column]);
  for (const ButtonWordRow& row : kButtonWords)
    if (SceneObject* o = platform_.scene.findByComponentField(row.field); o && o->label)
      o->label->setText(row.text[column]);
  dressMoveScreens(column);
}

// Opens the language panel. chooseLanguage closes it by hiding the same six objects and calling
// TAIboON, the counterpart of the TAIboOFF here, so an object added to one list belongs in the
// other too.
void GameDirector::lange() {
  TAIboOFF();
  for (SceneObject* o : {LANboE, LANboC, LANboK, LANboJ}) o->show();
  xitemLA->setText("Language?/言語は?");
  itemLA->show();
  witemLA->show();
  play(QPlayer);
}

// The review dialog's answers read in Japanese or English as the launch set them (the device's
// language); a Chinese or Korean player gets their own words, and a later choice of Japanese or
// English gives the launch's back.
void GameDirector::setReviewAnswers(int language) {
  const bool deviceJapanese = platform_.device.language() == kLanguageCodes[0];
  static constexpr std::array<std::array<const char*, 2>, 4> kAnswers = {
      {{"はい", "いいえ"}, {"YES", "NO"}, {"是", "否"}, {"예", "아니요"}}};
  const int column = language == 2 || language == 3 ? language : deviceJapanese ? 0 : 1;
  rYES->setText(kAnswers[column][0]);
  rNO->setText(kAnswers[column][1]);
}

// The dressing includes the title logo.
void GameDirector::chooseLanguage(int language) {
  LANtoJE = language;
  for (SceneObject* o : {LANboE, LANboJ, LANboC, LANboK, itemLA, witemLA}) o->hide();
  play(YESPlayer);
  TAIboON();
  dressForLanguage(language);
  setReviewAnswers(language);
}

}  // namespace knobless
