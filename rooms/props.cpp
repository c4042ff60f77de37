// The props: things the room pictures draw that look as if a tap would do something (a picture
// on the wall, the desk's note, the phone's keys, the jars), each a hotspot that only remarks.
// A prop is part of its picture, so it is shown exactly while that picture is on screen; its
// remark saves nothing, changes no field and leaves every button as it is.
#include <array>

#include "core/director_tables.h"

namespace knobless {

namespace {

struct Prop {
  ObjectField object;
  std::array<PictureField, 2> views;      // the main pictures that draw it (day, evening)
  std::array<PictureField, 2> overlay{};  // when given, only while ga001F1 shows one of these
  std::array<const char*, 4> line;        // ja, en, zh, ko
};

constexpr std::array<const char*, 4> kPlant = {"よく手入れされた観葉植物だ",
                                               "A well-kept potted plant.", "打理得很好的盆栽。",
                                               "잘 가꾼 화분이네."};
constexpr std::array<const char*, 4> kPoolSign = {
    "プールはこの上みたいだ", "The pool must be up there.", "泳池好像就在上面。",
    "수영장은 이 위에 있나 봐."};
constexpr std::array<const char*, 4> kTowels = {"ふかふかのタオルだ", "Soft, fluffy towels.",
                                                "松软的毛巾。", "폭신폭신한 수건이네."};

constexpr Prop kProps[] = {
    // Wall 1 and its desk.
    {&G::e1,
     {&G::ga01A, &G::ga01AY},
     {},
     {"客船の絵だ。今夜はこれに乗るんだ！", "A painting of a cruise ship. I'm sailing tonight!",
      "是游轮的画。今晚我就要坐它出海！", "유람선 그림이네. 오늘 밤엔 이걸 타는 거야!"}},
    {&G::ueki1, {&G::ga01A, &G::ga01AY}, {}, kPlant},
    {&G::memo1,
     {&G::ga01tukue, &G::ga01tukueY},
     {},
     {"ホテルのメモ用紙だ。大したことは書いてない", "Hotel notepaper. Nothing useful on it.",
      "酒店的便签纸，没写什么有用的。", "호텔 메모지네. 별 내용은 없어."}},
    {&G::pen1,
     {&G::ga01tukue, &G::ga01tukueY},
     {},
     {"ただのボールペンだ", "Just a ballpoint pen.", "只是一支圆珠笔。", "그냥 볼펜이네."}},
    {&G::ranpu1,
     {&G::ga01tukue, &G::ga01tukueY},
     {},
     {"おしゃれなスタンドだ", "A nice little desk lamp.", "挺别致的台灯。", "멋진 스탠드네."}},
    // Wall 2, its shelf and the phone.
    {&G::eL2,
     {&G::ga02A, &G::ga02AY},
     {},
     {"かわいい魚の絵だ", "A cheerful little fish print.", "一幅可爱的小鱼画。",
      "귀여운 물고기 그림이네."}},
    {&G::eR2,
     {&G::ga02A, &G::ga02AY},
     {},
     {"お日さまの絵だ。部屋が明るく見える", "A picture of the sun. It brightens the room.",
      "太阳的画，让房间显得很明亮。", "해 그림이네. 방이 환해 보여."}},
    {&G::uekiL2, {&G::ga02A, &G::ga02AY}, {}, kPlant},
    {&G::uekiR2, {&G::ga02A, &G::ga02AY}, {}, kPlant},
    {&G::tanaS2,
     {&G::ga02A, &G::ga02AY},
     {},
     {"下の戸棚には替えのタオルしかないな", "Just spare towels in the cupboard below.",
      "下面的柜子里只有备用毛巾。", "아래 수납장엔 여분 수건뿐이네."}},
    {&G::hon2,
     {&G::ga02tana, &G::ga02tanaY},
     {},
     {"難しそうな本ばかりだ", "Nothing but difficult-looking books.", "都是些看起来很难懂的书。",
      "어려워 보이는 책뿐이네."}},
    {&G::uekiT2, {&G::ga02tana, &G::ga02tanaY}, {}, kPlant},
    {&G::botan2,
     {&G::ga02tell, &G::ga02tellY},
     {},
     {"フロントへはベルのボタンでかけるみたいだ", "The bell button must call the front desk.",
      "好像按铃铛按钮就能打给前台。", "프런트는 벨 버튼으로 거는 것 같아."}},
    // Wall 3: the clock in the evening (by day it opens its close-up), the fridge's drinks.
    {&G::tokeiY3,
     {&G::ga03AY, nullptr},
     {},
     {"もう日が暮れてしまう・・・", "The sun's already going down...", "太阳已经要下山了……",
      "벌써 해가 지고 있어……"}},
    {&G::bin3,
     {&G::ga03rei, &G::ga03reiY},
     {&G::ga03rei3, &G::ga03rei3Y},
     {"ただの冷えた飲み物だ", "Just some cold drinks.", "只是些冰镇饮料。",
      "그냥 시원한 음료수네."}},
    // Wall 4.
    {&G::ueki4, {&G::ga04A, &G::ga04AY}, {}, kPlant},
    {&G::kousui4,
     {&G::ga04migiA, &G::ga04migiAY},
     {},
     {"いい香りの香水だ", "Perfume. It smells nice.", "是香水，味道很好闻。",
      "향수네. 향이 좋아."}},
    // The bathroom and its shelf.
    {&G::taoru5, {&G::ga05A, &G::ga05AY}, {}, kTowels},
    {&G::taoruT5, {&G::ga05tanaB, &G::ga05tanaBY}, {}, kTowels},
    {&G::bin5,
     {&G::ga05tanaB, &G::ga05tanaBY},
     {},
     {"入浴剤の瓶だ。ラベルに記号が描いてある",
      "Jars of bath salts, each with a symbol on its label.",
      "装浴盐的瓶子，标签上各画着一个符号。", "입욕제 병이네. 라벨마다 기호가 그려져 있어."}},
    // The way up to the rooftop: the gate's plants, the pool's sign, the ladder's foot.
    {&G::uekiL6, {&G::ga06okuA, nullptr}, {}, kPlant},
    {&G::uekiR6, {&G::ga06okuA, nullptr}, {}, kPlant},
    {&G::kanbanS6, {&G::ga06sakuA, nullptr}, {}, kPoolSign},
    {&G::kanbanH6, {&G::ga06hasigo, nullptr}, {}, kPoolSign},
    {&G::uekiH6, {&G::ga06hasigo, nullptr}, {}, kPlant},
    // The rooftop's bird, close up.
    {&G::toriK6,
     {&G::ga06tori, nullptr},
     {},
     {"じっとこっちを見てる・・・", "It's staring right at me...", "它一直盯着我看……",
      "날 빤히 쳐다보고 있어……"}},
};

static_assert(std::size(kProps) == kPropCount, "every prop of rooms/props.def has one row");

bool shows(const G& g, const std::array<PictureField, 2>& pictures, Picture p) {
  for (PictureField f : pictures)
    if (f && g.*f == p) return true;
  return false;
}

const Prop& propOf(ObjectField object) {
  for (const Prop& p : kProps)
    if (p.object == object) return p;
  return kProps[0];  // unreachable: every handler names its own row
}

}  // namespace

void GameDirector::dressProps() {
  // The room stays drawn under the title, the opening, the front desk, the menu, the how-to and
  // the end, whose own buttons are all a finger can use there.
  bool room = ga001->visible();
  for (SceneObject* cover :
       {GAstart, opGA, BACKkuro, GAFRONT, GAmenu, GAHOWgame, gaMORE, GAend, GAendBO, GAlastW})
    if (room && cover->visible()) room = false;
  // Read back only what a view shows: the main picture while it is on screen, the overlay's
  // while it is shown.
  const Picture main = room ? ga001->picture() : Picture();
  const bool overlaid = room && ga001F1->shown();
  const Picture over = overlaid ? ga001F1->picture() : Picture();
  for (const Prop& p : kProps) {
    bool on = room && shows(*this, p.views, main);
    if (on && p.overlay[0]) on = overlaid && shows(*this, p.overlay, over);
    (this->*p.object)->setShown(on);
  }
}

#define KN_PROP(object, handler, ...) \
  void GameDirector::handler() {      \
    remark(propOf(&G::object).line);  \
  }
#include "rooms/props.def"

}  // namespace knobless
