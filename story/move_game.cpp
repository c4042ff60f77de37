// Moving the game to another device: the menu's move panel shows the store's code, a picture of
// its link to scan and the link itself; the title's code panel takes a code, says what it holds
// and, once the player agrees, keeps this store as the last good copy and puts the code's in
// its place for the front end to launch on. Nothing here is saved of its own.
#include <algorithm>
#include <optional>

#include "core/director_tables.h"
#include "core/move_code.h"

namespace knobless {

namespace {

using Words = std::array<const char*, 4>;

// Words that never change on the two panels and their entries, by the label field carrying them.
struct FixedWords {
  // Looked up in the scene by dressMoveScreens(); a name that finds no labelled object is skipped
  // silently, so a misspelt one shows up only as an undressed label.
  std::string_view field;
  // Japanese, English, Chinese, Korean, indexed by the language column.
  Words text;
};

// Serves both the menu entry and the panel's title. The tcodeHOW text below quotes these words in
// each language, so a change here has to be repeated there.
constexpr Words kMoveEntry = {"別の端末へ引き継ぐ", "Move this game", "转移到其他设备",
                              "다른 기기로 옮기기"};
// Quoted in the same way by the tmoveHOW text.
constexpr Words kCodeEntry = {"引き継ぎコードで続ける", "Continue from a code", "用转移码继续",
                              "이전 코드로 이어하기"};

// Only labels with one wording per language belong here. The copy button and the code field change
// while a panel is open, so dressMoveScreens() sets them separately.
constexpr FixedWords kFixedWords[] = {
    {"tmenuMOVE", kMoveEntry},
    {"tTAIcode", kCodeEntry},
    {"tmoveTITLE", kMoveEntry},
    {"tmoveHOW",
     {"もう一方の端末のカメラでこのQRコードを読み取るか、タイトル画面の「引き継ぎコードで続ける」で"
      "下のコードを入力してください。",
      "On the other device, scan this QR code with its camera, or choose “Continue from a code” "
      "on the title screen and type the code below.",
      "请用另一台设备的相机扫描此二维码，或在标题画面选择“用转移码继续”，输入下方的代码。",
      "다른 기기의 카메라로 이 QR 코드를 스캔하거나, 타이틀 화면에서 ‘이전 코드로 이어하기’를 "
      "눌러 아래 코드를 입력하세요."}},
    {"tmoveTOZI", {"閉じる", "Close", "关闭", "닫기"}},
    {"tcodeTITLE", kCodeEntry},
    {"tcodeHOW",
     {"もう一方の端末で「メニュー」→「別の端末へ引き継ぐ」を開き、表示されたコードを入力して"
      "ください。",
      "On the other device, open Menu → Move this game and type the code it shows.",
      "请在另一台设备上打开“菜单”→“转移到其他设备”，输入显示的代码。",
      "다른 기기에서 ‘메뉴’ → ‘다른 기기로 옮기기’를 열고 표시된 코드를 입력하세요."}},
    {"tcodeOK", {"次へ", "Next", "下一步", "다음"}},
    {"tcodeYES",
     {"このデータで続ける", "Continue this game", "使用此进度", "이 데이터로 계속하기"}},
    {"tcodeNO", {"やめる", "Cancel", "取消", "취소"}},
    {"tcodeBACK",
     {"引き継ぐ前のデータに戻す", "Restore the replaced progress", "恢复被替换前的进度",
      "옮기기 전 진행 상황으로 되돌리기"}},
};

constexpr Words kCopyLink = {"リンクをコピー", "Copy link", "复制链接", "링크 복사"};
constexpr Words kCopied = {"コピーしました", "Copied", "已复制", "복사되었습니다"};
// Stands in the code field while moveCODEin is empty; it is only label text and never becomes part
// of the code.
constexpr Words kTypeHere = {"ここにコードを入力", "Type the code here", "在此输入代码",
                             "여기에 코드를 입력하세요"};

struct Refusal {
  MoveCodeFault fault;
  Words text;
};

// codeOKbo() searches this by fault. A fault without a row would leave the previous message
// standing, so a new MoveCodeFault value needs a row here too.
constexpr Refusal kRefusals[] = {
    {MoveCodeFault::Empty,
     {"コードを入力してください。", "Type the code first.", "请先输入代码。",
      "먼저 코드를 입력하세요."}},
    {MoveCodeFault::BadCharacter,
     {"コードに使われない文字が入っています。もう一度確かめてください。",
      "The code contains a character that codes never use. Check it and try again.",
      "代码中含有无效字符，请检查后重试。",
      "코드에 쓰이지 않는 문자가 들어 있습니다. 다시 확인해 주세요."}},
    {MoveCodeFault::BadLength,
     {"文字数が合いません。抜けている文字や余分な文字がないか確かめてください。",
      "The code is too short or too long: check for missing or extra characters.",
      "代码长度不对，请检查是否漏输或多输了字符。",
      "코드 길이가 맞지 않습니다. 빠지거나 더 들어간 문자가 없는지 확인해 주세요."}},
    {MoveCodeFault::Mistyped,
     {"入力まちがいがあるか、このゲームのコードではありません。一文字ずつ確かめてください。",
      "This code has a typing mistake, or it is not a code for this game. Check it one character "
      "at a time.",
      "代码有输入错误，或者不是本游戏的代码。请逐个字符检查。",
      "입력이 잘못되었거나 이 게임의 코드가 아닙니다. 한 글자씩 확인해 주세요."}},
    {MoveCodeFault::Newer,
     {"このコードは新しいバージョンのゲームで作られています。この端末のゲームを更新してから、"
      "もう一度お試しください。",
      "This code comes from a newer version of the game. Update the game on this device, then "
      "try again.",
      "此代码来自较新版本的游戏。请先更新本设备上的游戏，然后重试。",
      "이 코드는 더 새로운 버전의 게임에서 만들어졌습니다. 이 기기의 게임을 업데이트한 뒤 다시 "
      "시도해 주세요."}},
    {MoveCodeFault::Unreadable,
     {"このコードは読み取れません。もう一方の端末でコードを出し直してください。",
      "This code cannot be read. Show the code again on the other device.",
      "无法读取此代码。请在另一台设备上重新显示代码。",
      "이 코드는 읽을 수 없습니다. 다른 기기에서 코드를 다시 표시해 주세요."}},
};

constexpr Words kNotKept = {
    "この端末のデータを控えとして残せなかったため、何も置き換えていません。",
    "The progress on this device could not be kept as a backup copy, so nothing was replaced.",
    "无法备份本设备上的进度，因此没有进行替换。",
    "이 기기의 진행 상황을 백업할 수 없어 아무것도 바꾸지 않았습니다."};

// What a code holds, before the player agrees: the half of the game and the items found.
std::string summaryText(const MoveCodeSummary& s, int column) {
  const std::string n = std::to_string(s.itemsFound);
  static constexpr Words kNotBegun = {
      "このコードは、まだ始めていないゲームです。", "This code holds a game not yet begun.",
      "此代码中的游戏尚未开始。", "이 코드는 아직 시작하지 않은 게임입니다."};
  // Quotes the caption of the tcodeYES button, so the two must be changed together.
  static constexpr Words kReplaces = {
      "「このデータで続ける」を押すと、この端末のデータが置き換わります（今のデータは控えとして"
      "残ります）。",
      "“Continue this game” replaces the progress on this device; the progress here now is kept "
      "as a backup copy.",
      "选择“使用此进度”后，将替换本设备上的进度（当前进度会保留一份备份）。",
      "‘이 데이터로 계속하기’를 누르면 이 기기의 진행 상황을 대체합니다. 지금의 진행 상황은 "
      "백업으로 남습니다."};
  std::string held;
  // A game not yet begun has no half or item count worth naming, so only the fixed sentence is
  // used.
  if (!s.begun) {
    held = kNotBegun[column];
  } else {
    // Each language builds its own sentence because the number and the half fall in different
    // places. The leading std::string is needed, as two plain literals cannot be joined with +.
    switch (column) {
      case 0:
        held = std::string("このコードの進行状況：") +
               (s.evening ? "後半（夕暮れ）" : "前半（昼）") + "、見つけたアイテム" + n + "個。";
        break;
      case 2:
        held = std::string("此代码的进度：") + (s.evening ? "后半段（傍晚）" : "前半段（白天）") +
               "，已找到" + n + "件道具。";
        break;
      case 3:
        held = std::string("이 코드의 진행 상황: ") + (s.evening ? "후반(저녁)" : "전반(낮)") +
               ", 찾은 아이템 " + n + "개.";
        break;
      // English, column 1. Only a count of 1 takes the singular: "1 item", but "0 items" and "2
      // items".
      default:
        held = std::string("This code holds a game in its ") +
               (s.evening ? "second half (evening)" : "first half (daytime)") + ", with " + n +
               (s.itemsFound == 1 ? " item" : " items") + " found.";
    }
  }
  return held + "\n" + kReplaces[column];
}

// The code as the panel shows it: groups of four, five to a line, spaces between.
std::string codeForReading(std::string_view code) {
  std::string out;
  int group = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] != '-') {
      out += code[i];
      continue;
    }
    // Counts the dashes, not the characters: the first four become spaces and the fifth a line
    // break, so the sixth group starts the second line.
    out += ++group % 5 == 0 ? '\n' : ' ';
  }
  return out;
}

// Most of a code's characters the panel keeps: a code with every value out of range, grouped.
constexpr std::size_t kMostTyped = 1400;

// Brings a typed code, a grouped code or a whole pasted link to one form: "...#move=ab12-cd34"
// becomes "AB12CD34". Characters other than separators are kept, so that decodeMoveCode() can
// still refuse them.
std::string tidied(std::string_view typed) {
  if (const std::size_t hash = typed.rfind('#'); hash != std::string_view::npos)
    typed.remove_prefix(hash + 1);
  // Tested apart from the '#', so a fragment pasted without its '#' works as well.
  if (typed.starts_with("move=")) typed.remove_prefix(5);
  std::string chars;
  for (char c : typed) {
    if (c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    // Shifts only ASCII a to z, whatever the locale, and leaves the bytes of multi-byte characters
    // as they are.
    chars += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Separators were skipped above and do not count towards the limit; whatever follows it is
    // dropped.
    if (chars.size() >= kMostTyped) break;
  }
  return chars;
}

}  // namespace

// Built from the preference store, so progress not yet written there is not in the code.
std::string GameDirector::moveCode() const {
  return encodeMoveCode(storeValuesOf(platform_.prefs));
}

std::string GameDirector::moveLink() const {
  const std::string& page = platform_.settings.links.playPage;
  // An empty result means there is no link to offer; MenuMOVE() then hides the picture and the
  // copy button, and the typed code remains.
  if (page.empty()) return "";
  std::string code = moveCode();
  // The dashes only help reading. tidied() drops them from typed codes too, so the link and the
  // panel's code come to the same characters.
  code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
  return page + "#move=" + code;
}

void GameDirector::dressMoveScreens(int column) {
  for (const FixedWords& row : kFixedWords)
    if (SceneObject* o = platform_.scene.findByComponentField(row.field); o && o->label)
      o->label->setText(row.text[column]);
  tmoveCOPY->setText(kCopyLink[column]);
  // A language change must not wipe a code already being typed, so the prompt is renewed only
  // while nothing has been entered.
  if (moveCODEin.empty()) xcodeFIELD->setText(kTypeHere[column]);
}

// Opens over the menu, whose buttons go off first and come back in MoveTOZI(). Code and link are
// made afresh at each opening, so they follow the store.
void GameDirector::MenuMOVE() {
  MENUboOFF();
  const std::string link = moveLink();
  xmoveCODE->setText(codeForReading(moveCode()));
  xmoveLINK->setText(link);
  // Takes back the "Copied" wording that moveCOPYbo() may have left from an earlier opening.
  tmoveCOPY->setText(kCopyLink[lanColumn()]);
  if (link.empty()) {
    moveQR->hide();
    moveCOPY->hide();
  } else {
    // The picture's name carries the whole link, so a changed store asks for a different picture.
    moveQR->setPicture(platform_.scene.internPicture("qr:" + link));
    moveQR->show();
    moveCOPY->show();
  }
  GAmove->show();
  play(itemBPlayer);
}

void GameDirector::MoveTOZI() {
  GAmove->hide();
  MENUboON();
  play(itemCPlayer);
}

void GameDirector::moveCOPYbo() {
  platform_.device.copyText(moveLink());
  tmoveCOPY->setText(kCopied[lanColumn()]);
  play(YESPlayer);
}

namespace {

// The progress a move replaced, while the last good copy still holds it: the copy differs from
// the store only after a move (every clean launch copies the save anew).
std::optional<StoreValues> replacedByAMove(const PreferenceStore& prefs) {
  const std::optional<PreferenceEntries> copy = prefs.lastGoodCopy();
  if (!copy) return std::nullopt;
  // The copy goes through a scratch store so that both sides are read by storeValuesOf(). Only the
  // values it yields are compared; other differences between the entries do not count as a move.
  PreferenceStore kept;
  kept.load(*copy);
  const StoreValues values = storeValuesOf(kept);
  if (values == storeValuesOf(prefs)) return std::nullopt;
  return values;
}

}  // namespace

void GameDirector::taiCODE() {
  // Only while the title's own buttons answer: not under its questions and dialogs.
  if (!xSTART->interactable()) return;
  // Clears what an earlier visit left, so neither an old code nor values accepted then can carry
  // over into this one.
  moveCODEin.clear();
  moveTAKE = {};
  xcodeFIELD->setText(kTypeHere[lanColumn()]);
  xcodeSAYS->setText("");
  codeYES->hide();
  codeOK->show();
  if (replacedByAMove(platform_.prefs))
    codeBACK->show();
  else
    codeBACK->hide();
  GAcode->show();
  play(itemBPlayer);
}

// Puts the replaced progress through the same agreement as a typed code: it fills moveTAKE and
// offers codeYES. Nothing is written until that is pressed.
void GameDirector::codeBACKbo() {
  const std::optional<StoreValues> replaced = replacedByAMove(platform_.prefs);
  codeBACK->hide();
  if (!replaced) return;
  // Holds the values apart from the last good copy, which codeYESbo() overwrites before it writes
  // these to the store.
  moveTAKE = *replaced;
  xcodeSAYS->setText(summaryText(summarise(*replaced), lanColumn()));
  codeOK->hide();
  codeYES->show();
  play(QPlayer);
}

// Takes the field's whole text, not one keystroke, and replaces moveCODEin with it.
void GameDirector::typeMoveCode(std::string_view text) {
  if (!GAcode->visible()) return;
  moveCODEin = tidied(text);
  // Grouped for display only: "ABCDEFGHI" shows as "ABCD EFGH I", while moveCODEin stays without
  // spaces. The test on i keeps a space from coming first.
  std::string shown;
  for (std::size_t i = 0; i < moveCODEin.size(); ++i) {
    if (i && i % 4 == 0) shown += ' ';
    shown += moveCODEin[i];
  }
  xcodeFIELD->setText(shown.empty() ? kTypeHere[lanColumn()] : shown);
  codeBACK->hide();
  // A change after the check asks for the check again.
  if (codeYES->shown()) {
    // moveTAKE still holds the values of the code checked before, so agreeing now would apply
    // those and not what the field shows.
    codeYES->hide();
    codeOK->show();
    xcodeSAYS->setText("");
  }
}

// Checks the code and shows what it holds, without touching the store. Success swaps codeOK for
// codeYES, so the values can be applied only after their summary has been shown.
void GameDirector::codeOKbo() {
  const MoveCodeRead read = decodeMoveCode(moveCODEin);
  const int column = lanColumn();
  // A refusal leaves codeOK in place and moveCODEin as typed, so the player can correct it and try
  // again.
  if (read.fault != MoveCodeFault::None) {
    for (const Refusal& r : kRefusals)
      if (r.fault == read.fault) xcodeSAYS->setText(r.text[column]);
    play(itemCPlayer);
    return;
  }
  moveTAKE = read.values;
  xcodeSAYS->setText(summaryText(summarise(read.values), column));
  codeOK->hide();
  codeYES->show();
  play(QPlayer);
}

// The order matters: the copy is made first, and only when that succeeds are the values in
// moveTAKE written. Written the other way round, the copy would hold the new progress and the old
// would be lost.
void GameDirector::codeYESbo() {
  try {
    platform_.prefs.keepAsLastGoodCopy();
  } catch (const std::exception&) {
    // Returns to the state before the check, with the store unchanged and the panel still open.
    xcodeSAYS->setText(kNotKept[lanColumn()]);
    codeYES->hide();
    codeOK->show();
    play(itemCPlayer);
    return;
  }
  writeStoreValues(platform_.prefs, moveTAKE);
  GAcode->hide();
  // Set after the write, so that a launch acting on it finds the new values in the store.
  moveRELAUNCH = 1;
  play(startXPlayer);
}

// Needs to undo nothing in the store, since only codeYESbo() writes to it; dropping the typed code
// and the pending values is enough.
void GameDirector::codeNObo() {
  GAcode->hide();
  moveCODEin.clear();
  moveTAKE = {};
  play(itemCPlayer);
}

// Opens the panel with a code already at hand, which may be a whole link since typeMoveCode()
// tidies it. The check runs at once, so the player first sees the summary or a refusal, and
// replacing still waits for codeYES.
void GameDirector::offerMoveCode(std::string_view text) {
  codeBACK->hide();
  moveTAKE = {};
  xcodeSAYS->setText("");
  codeYES->hide();
  codeOK->show();
  // Has to come before typeMoveCode(), which ignores its text while the panel is not visible.
  GAcode->show();
  typeMoveCode(text);
  codeOKbo();
}

}  // namespace knobless
