// The first knob in the entrance door and the tap-by-tap sequence that locks the player in a
// second time at sunset, with its ad break, ending in the evening half of the game.
#include <array>
#include <string_view>

#include "core/director_tables.h"

namespace knobless {

namespace {

// What a step does to a caption line in one language: its visibility and, when text is not
// null, its new text. The caption labels are written directly: these lines never clear.
enum class Vis { Keep, Show, Hide };
// Visibility and text are independent. A default cell changes nothing, a cell with Vis::Hide alone
// keeps the old text, and a cell with Vis::Keep and a text rewrites the line without showing it,
// so such a step relies on an earlier one having made the line visible.
struct LineCell {
  Vis vis = Vis::Keep;
  const char* text = nullptr;
};
// Columns: Japanese, English, Chinese, Korean.
using LineCells = std::array<LineCell, 4>;

// Gives the four languages one cell. In kSteps it serves to hide a line whatever the language.
constexpr LineCells same(Vis vis, const char* text = nullptr) {
  return {{{vis, text}, {vis, text}, {vis, text}, {vis, text}}};
}
// One visibility for the four languages with a text for each. Steps whose visibility differs by
// language write out their four cells instead.
constexpr LineCells texts(Vis vis, const char* ja, const char* en, const char* zh, const char* ko) {
  return {{{vis, ja}, {vis, en}, {vis, zh}, {vis, ko}}};
}
// The other three columns get default cells, which change nothing, so those languages keep the
// line they already had.
constexpr LineCells japaneseOnly(Vis vis, const char* ja) {
  return {{{vis, ja}, {}, {}, {}}};
}

// Set changes the overlay's picture but not its visibility, so the overlay must already be up;
// Show does both. Both read overlayPicture without a null check, so a row using either must name a
// picture. Hide ignores the picture.
enum class Ov { Keep, Set, Show, Hide };

// Also the default of next and nextNotJapanese, where it means that no value was given.
// stepForCounter() refuses it, so a tap cannot start a delayed row.
constexpr std::int32_t kDelayed = -1;     // run by a delayed call, not by a tap
// Works because no row has this counter: stepForCounter() finds nothing and wtZEN() returns.
// tAacXXX() ends the wait by setting the counter to 11.
constexpr std::int32_t kAdBreak = 11000;  // taps do nothing until the ad break's step
// No row has this counter either, so further taps after tAac26() would do nothing.
constexpr std::int32_t kFinished = 25;

}  // namespace

// One row of the sequence, reached from two sides: wtZEN() finds it by counter to learn which
// method to call and where to go next, and that method finds it again by its own address to learn
// what to display. A null main or sound leaves the picture or the sound alone.
struct GameDirector::ConfinementStep {
  std::int32_t counter;  // the tZENcon value whose tap runs this step
  Handler step;          // the method that runs this row
  PictureField main = nullptr;
  Ov overlay = Ov::Keep;
  PictureField overlayPicture = nullptr;
  SoundField sound = nullptr;
  LineCells line1{};
  LineCells line2{};
  std::int32_t next = kDelayed;             // counter after the step
  std::int32_t nextNotJapanese = kDelayed;  // when it differs outside Japanese
  bool counterFirst = false;                // the counter moves before the step runs
  bool japaneseOnly = false;                // the step writes nothing in other languages
};

namespace {

using Row = G::ConfinementStep;

// The order of the rows is for reading only. Lookups go by counter or by method, and both are
// unique here apart from kDelayed, which marks three rows. The tap path follows next, not the row
// below: 19 leads to 195 and 195 back to 20, and 10 reaches 11 only by way of the ad break. A new
// row needs a free counter and a predecessor whose next points to it.
constexpr Row kSteps[] = {
    {.counter = kDelayed,
     .step = &G::tAac1,
     .main = &G::ga03tobira,
     .overlay = Ov::Set,
     .overlayPicture = &G::ga03tobira2},
    {.counter = kDelayed,
     .step = &G::tAac2,
     .main = &G::ga03tobira,
     .overlay = Ov::Set,
     .overlayPicture = &G::ga03tobiraB,
     .sound = &G::key02Player,
     .line1 = texts(Vis::Show, "やった！これで外に出られるぞ！！", "Yes! I can go out with this!!",
                    "太好了！这样就能出去了！！", "해냈다! 이걸로 밖에 나갈 수 있어!!"),
     .line2 = texts(Vis::Show, "今回は随分とアッサリだったな〜", "It was an easy escape this time.",
                    "这次还真是轻松呢～", "이번엔 꽤 싱거웠네~")},
    {.counter = 0,
     .step = &G::tAac3,
     .main = &G::ga03tobira,
     .overlay = Ov::Set,
     .overlayPicture = &G::ga03tobiraB,
     .line1 = {{{Vis::Show, "俺の脱出スキルも上がってきたのかも！"},
                {Vis::Hide},
                {Vis::Hide},
                {Vis::Hide}}},
     .line2 =
         texts(Vis::Keep, "なんて、・・・・・・でも、", "... However,", "……不过，", "……하지만,"),
     .next = 1},
    {.counter = 1,
     .step = &G::tAac4,
     .line1 = {{{Vis::Keep, "夕暮れにはまだ早すぎるし、"},
                {Vis::Show, "The time of sunset is still ahead,"},
                {Vis::Show, "离日落还早得很，"},
                {Vis::Show, "해 질 녘까지는 아직 한참 남았고,"}}},
     .line2 = texts(Vis::Keep, "船出の時間まで部屋でのんびりしようかな！",
                    "Let's relax in the room until then!", "在开船之前先在房间里悠闲一下吧！",
                    "출항 시간까지 방에서 느긋하게 쉴까!"),
     .next = 2},
    {.counter = 2,
     .step = &G::tAac5,
     .overlay = Ov::Set,
     .overlayPicture = &G::ga03tobira2,
     .line1 = texts(Vis::Keep, "・・・・・あ！", "...Oh!", "……啊！", "……아!"),
     .line2 =
         texts(Vis::Keep, "このドアノブって、もしかして・・・", "As for this door knob, maybe ...",
               "这个门把手，难道说……", "이 문손잡이, 혹시……"),
     .next = 3},
    {.counter = 3, .step = &G::tAac6, .overlay = Ov::Hide, .next = 4},
    {.counter = 4, .step = &G::tAac7, .main = &G::ga01mado, .next = 5},
    {.counter = 5, .step = &G::tAac8, .main = &G::ga01nobuA, .next = 6},
    {.counter = 6,
     .step = &G::tAac9,
     .overlay = Ov::Show,
     .overlayPicture = &G::ga01nobuB,
     .sound = &G::CHAPlayer,
     .line1 = {{{Vis::Hide}, {Vis::Keep, "As I thought!"}, {Vis::Keep, "果然如此！"}, {Vis::Hide}}},
     .line2 = texts(Vis::Keep, "おお！やっぱりこっち側にもピッタリだ！",
                    "A door knob could also be used on this side!", "门把手在这边也能用！",
                    "오오! 역시 이쪽에도 딱 맞아!"),
     .next = 7},
    {.counter = 7,
     .step = &G::tAac10,
     .main = &G::ga01A,
     .overlay = Ov::Show,
     .overlayPicture = &G::ga01B,
     .line1 = same(Vis::Hide),
     .line2 = same(Vis::Hide),
     .next = 8},
    {.counter = 8,
     .step = &G::tAac11,
     .overlay = Ov::Show,
     .overlayPicture = &G::ga01C,
     .line1 = texts(Vis::Show, "よ〜し！海を眺めて、お酒を飲んで、",
                    "OK! Look at the ocean, drink alcohol,", "好～！看看海，喝喝酒，",
                    "좋~아! 바다를 바라보며 술도 마시고,"),
     .line2 = texts(Vis::Show, "優雅に時間を過ごしますか！！", "Let's spend my time elegantly!",
                    "优雅地度过这段时光吧！！", "우아하게 시간을 보내 볼까!!"),
     .next = 9},
    {.counter = 9,
     .step = &G::tAac12,
     .line1 = texts(Vis::Keep, "船出時間前に目覚ましもセットして・・・",
                    "Set an alarm clock before boat time ...", "在开船时间之前先定好闹钟……",
                    "출항 시간 전에 알람도 맞춰 두고……"),
     .line2 = texts(Vis::Keep, "（続きはCMの後）", "(The rest is after the advertisement)",
                    "（广告之后继续）", "(광고 후에 계속)"),
     .next = 10},
    {.counter = 10, .step = &G::tAac13, .next = kAdBreak, .counterFirst = true},
    {.counter = kDelayed,
     .step = &G::tAacXXX,
     .main = &G::ga06X,
     .overlay = Ov::Hide,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "・・・・・・・・・・", "..........", "…………", "…………")},
    {.counter = 11,
     .step = &G::tAac135,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "・・・ZZZ・・・", "...Zzz...", "……呼……呼……", "……쿨쿨……"),
     .next = 12},
    {.counter = 12,
     .step = &G::tAac14,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "・・・う〜ん、", "...Mmm,", "……嗯～，", "……으~음,"),
     .next = 13},
    {.counter = 13,
     .step = &G::tAac15,
     .line1 = texts(Vis::Show, "おっ！イイ感じの夕焼けだ！", "Oh! A sunset glow!",
                    "哦！好美的晚霞！", "오! 멋진 노을이다!"),
     .line2 = texts(Vis::Keep, "ぼちぼち準備しますか！", "Let's prepare to go out!",
                    "差不多该准备了！", "슬슬 준비해 볼까!"),
     .next = 14},
    {.counter = 14,
     .step = &G::tAac16,
     .main = &G::ga06X2,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "さて、ドアノブを玄関に・・・",
                    "Now, to put the door knob back on the entrance door ...",
                    "好了，把门把手装回玄关……", "자, 문손잡이를 현관에……"),
     .next = 15},
    {.counter = 15,
     .step = &G::tAac17,
     .sound = &G::hakoOPPlayer,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "・・・・・・・ん？", "...Hmm?", "……？", "……?"),
     .next = 16},
    {.counter = 16,
     .step = &G::tAac18,
     .sound = &G::dddPlayer,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "えっ・・あ、あれ・・？", "...Eh? What?", "咦……啊，怎么回事……？",
                    "어…… 어, 어라……?"),
     .next = 17},
    {.counter = 17,
     .step = &G::tAac19,
     .line1 = {{{Vis::Show, "・・ちょっ・・・！！"}, {Vis::Keep}, {Vis::Keep}, {Vis::Keep}}},
     .line2 =
         texts(Vis::Keep, "・・ドアノブ・・抜けない！！？", "...The door knob does not come off!!?",
               "……门把手……拔不下来了！！？", "……문손잡이가…… 안 빠져!!?"),
     .next = 18},
    {.counter = 18,
     .step = &G::tAac195,
     .line1 =
         texts(Vis::Show, "こりゃダメだ・・・・", "Oh no...", "这下完了……", "이건 안 되겠다……"),
     .line2 = texts(Vis::Keep, "完全にホールドされちゃってる", "It will not come off...",
                    "被牢牢地卡住了", "완전히 꽉 끼어 버렸어"),
     .next = 19},
    {.counter = 19,
     .step = &G::tAac20,
     .main = &G::ga03hidariY,
     .sound = &G::idoPlayer,
     .line1 = same(Vis::Hide),
     .line2 = texts(Vis::Keep, "この状況って・・・まさか・・・", "This situation is ...",
                    "这种情况……难道……", "이 상황은…… 설마……"),
     .next = 195},
    {.counter = 195,
     .step = &G::tAac21,
     .main = &G::ga03nobuAY,
     .sound = &G::idoPlayer,
     .line1 = texts(Vis::Show, "・・・・やっぱり、", ".......", "……", "……"),
     .line2 = texts(Vis::Keep, "また閉じ込められた〜〜！！", "...Confined again!!",
                    "又被关起来了～～！！", "또 갇혀 버렸어~~!!"),
     .next = 20},
    {.counter = 20,
     .step = &G::tAac22,
     .main = &G::ga01AY,
     .line1 = texts(Vis::Show, "もうすぐ船出の時間なのに、、、", "The ship leaves soon, and yet...",
                    "明明马上就到开船的时间了……", "곧 출항 시간인데……"),
     .line2 = texts(Vis::Keep, "なんとか、もう一度脱出しなければ！",
                    "Let's search for the door knob again!", "无论如何，必须再逃出去一次！",
                    "어떻게든 다시 한번 탈출해야 해!"),
     .next = 21,
     .nextNotJapanese = 24},
    // Reached in Japanese only.
    {.counter = 21,
     .step = &G::tAac23,
     .main = &G::ga01AY,
     .line1 = japaneseOnly(Vis::Show, "ドアノブの無い扉が２つあったんだし、"),
     .line2 = japaneseOnly(Vis::Keep, "きっと・・・もう一つドアノブあるよね？"),
     .next = 22,
     .japaneseOnly = true},
    {.counter = 22,
     .step = &G::tAac24,
     .main = &G::ga01AY,
     .line1 = japaneseOnly(Vis::Show, "なんとなく・・夕焼けも空気読んでそうだし、"),
     .line2 = japaneseOnly(Vis::Keep, "ここは焦らず、じっくり探してみよう！"),
     .next = 23,
     .japaneseOnly = true},
    {.counter = 23,
     .step = &G::tAac25,
     .main = &G::ga01AY,
     .line1 = japaneseOnly(Vis::Hide, nullptr),
     .line2 = japaneseOnly(Vis::Keep, "よし！脱出までもう一踏ん張り！！"),
     .next = 24},
    {.counter = 24, .step = &G::tAac26, .next = kFinished},
};

// Compares pointers to member functions. A method without a row would silently get the first row
// and show the pictures of tAac1, so a new step method needs its row before it is used.
const Row& rowOf(Handler step) {
  for (const Row& s : kSteps)
    if (s.step == step) return s;
  return kSteps[0];  // unreachable: every step method names its own row
}

// Null means that a tap has nothing to do, as during the ad break and after the last step.
const Row* stepForCounter(std::int32_t counter) {
  // Without this test a counter of -1 would match the first delayed row and a tap would run tAac1.
  if (counter == kDelayed) return nullptr;
  for (const Row& s : kSteps)
    if (s.counter == counter) return &s;
  return nullptr;
}

// The text goes in before the line is shown, so the old caption does not come up with it. The line
// and its frame are shown and hidden together; a new text alone does not make them visible.
void applyLine(const LineCell& cell, SceneObject* line, SceneObject* frame, Label* label) {
  if (cell.text) label->setText(cell.text);
  if (cell.vis == Vis::Show) {
    line->show();
    frame->show();
  } else if (cell.vis == Vis::Hide) {
    line->hide();
    frame->hide();
  }
}

}  // namespace

// Applies one row in the current language. It does not touch tZENcon; moving the counter is left
// to wtZEN() and to the delayed steps that set it themselves.
void GameDirector::runConfinementStep(const ConfinementStep& step) {
  // Used unchecked as an index into the four cells, so lanColumn() must give 0 to 3, in the column
  // order of LineCells.
  const auto lang = static_cast<std::size_t>(lanColumn());
  // Leaves before the picture and the sound as well, not just the captions. The counter still
  // moves, because wtZEN() does that outside this function.
  if (step.japaneseOnly && lang != 0) return;
  if (step.main) ga001->setPicture(this->*step.main);
  switch (step.overlay) {
    case Ov::Keep:
      break;
    case Ov::Set:
      ga001F1->setPicture(this->*step.overlayPicture);
      break;
    case Ov::Show:
      ga001F1->setPicture(this->*step.overlayPicture);
      ga001F1->show();
      break;
    case Ov::Hide:
      ga001F1->hide();
      break;
  }
  if (step.sound) play(this->*step.sound);
  applyLine(step.line1[lang], SERIHU, wSERIHU, xSERIHU);
  applyLine(step.line2[lang], SERIHU2, wSERIHU2, xSERIHU2);
}

// Tells the two halves of the game apart by the knob held. The first doorknob starts the
// confinement sequence, the second goes straight to the ending through fitLastKnob(), and with
// anything else selected the tap does nothing.
void GameDirector::wnobuSET() {
  if (onitem == nameOf(Item::Doorknob)) {
    bokesi();  // saves with the knob still held: a kill mid-sequence replays it
    boOFF();
    boxEN();
    itemgousei();
    // Cleared after the save above, so the knob is gone from the running game but still held in
    // the saved one.
    onitem = kEmptySlot;
    play(CHAPlayer);
    ga001F1->setPicture(ga03nobuB);
    ga001F1->show();
    // From here two timers carry the sequence: the door picture changes at 1.5 seconds, and at 3.0
    // tAac2() brings up the tap button that drives the rest.
    invoke(stepOf<&G::tAac1>, 1.5);
    invoke(stepOf<&G::tAac2>, 3.0);
  } else if (onitem == nameOf(Item::SecondDoorknob)) {
    fitLastKnob(ga03nobuBY);
  }
}

void GameDirector::tAac1() {
  runConfinementStep(rowOf(&G::tAac1));
}

// The tap button is enabled and the counter set to 0 only here, so the taps begin with tAac3,
// after the door has opened on screen.
void GameDirector::tAac2() {
  runConfinementStep(rowOf(&G::tAac2));
  tZEN->show();
  xtZEN->setInteractable(true);
  tZENcon = 0;
}

// Runs one tap: find the row for the counter, pick the successor, call the row's method. The row
// is looked up once, so a method that changes tZENcon cannot alter which step is running.
void GameDirector::wtZEN() {
  const Row* step = stepForCounter(tZENcon);
  if (!step) return;
  // The override counts only when the row has one and the language is not Japanese. At counter 20,
  // Japanese goes on to 21 and through the three extra lines, while the other languages jump to 24
  // and end with the next tap.
  const std::int32_t next =
      step->nextNotJapanese != kDelayed && lanColumn() != 0 ? step->nextNotJapanese : step->next;
  // For counter 10 the value is already 11000 when tAac13() starts the ad, so a tap handled during
  // that call finds no row. The other rows move the counter after their method has returned.
  if (step->counterFirst) tZENcon = next;
  (this->*step->step)();
  if (!step->counterFirst) tZENcon = next;
}

// Its row shows nothing and exists for the counter alone. The step starts the ad and sets the
// timer that continues the story.
void GameDirector::tAac13() {
  MOVEst();
  invoke(stepOf<&G::tAacXXX>, 3.0);  // whatever the ad does
}

// The sleep after the ad break: the music stops, the picture changes and the overlay goes. It runs
// from a timer and not through wtZEN(), so the next value in its row is not used and the counter
// is set by hand.
void GameDirector::tAacXXX() {
  audioSourceM->stop();
  gaWWW->show();
  runConfinementStep(rowOf(&G::tAacXXX));
  // Ends the block set by kAdBreak. Taps work again from here and the next one runs tAac135.
  // Without this line the sequence would stay at 11000 for good.
  tZENcon = 11;
}

// Hands the room back to the player for the second half. It does its work directly and does not
// read its row, which only ties counter 24 to this method.
void GameDirector::tAac26() {
  play(MUSIC2Player);
  SERIHU->hide();
  SERIHU2->hide();
  tZEN->hide();
  // Both values are set before bokesi() because that call saves. A game closed after this point
  // then resumes past the sequence and not before it.
  stYYY = 1;
  viewIDO = 1;
  bokesi();
  // Counterpart of the boOFF() and boxEN() in wnobuSET(), which stayed in force through the whole
  // sequence.
  boON();
  boxENon();
  idoSkesi();
  ga001->setPicture(ga01AY);
  tukue1->show();
  tobira1->show();
}

// Defines a step method that only applies its own row. The Handler in each row has to be a
// distinct member function, since its address is the key for rowOf(). A step that also starts
// timers, sets the counter or changes flags gets a written-out body instead.
#define KN_TABLE_STEP(n)              \
  void GameDirector::n() {            \
    runConfinementStep(rowOf(&G::n)); \
  }
// A name added here must also be declared in GameDirector and have a row in kSteps, or rowOf()
// falls back to the first row.
KN_TABLE_STEP(tAac3)
KN_TABLE_STEP(tAac4)
KN_TABLE_STEP(tAac5)
KN_TABLE_STEP(tAac6)
KN_TABLE_STEP(tAac7)
KN_TABLE_STEP(tAac8)
KN_TABLE_STEP(tAac9)
KN_TABLE_STEP(tAac10)
KN_TABLE_STEP(tAac11)
KN_TABLE_STEP(tAac12)
KN_TABLE_STEP(tAac135)
KN_TABLE_STEP(tAac14)
KN_TABLE_STEP(tAac15)
KN_TABLE_STEP(tAac16)
KN_TABLE_STEP(tAac17)
KN_TABLE_STEP(tAac18)
KN_TABLE_STEP(tAac19)
KN_TABLE_STEP(tAac195)
KN_TABLE_STEP(tAac20)
KN_TABLE_STEP(tAac21)
KN_TABLE_STEP(tAac22)
KN_TABLE_STEP(tAac23)
KN_TABLE_STEP(tAac24)
KN_TABLE_STEP(tAac25)
#undef KN_TABLE_STEP

}  // namespace knobless
