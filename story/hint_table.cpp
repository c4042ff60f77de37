// The front desk's hint keywords as one table: for each hint stage, the rows are tried in order
// and the first whose progress flag is still 0 (or that always applies) gives line 2.
#include "story/hint_table.h"

#include <array>

#include "core/director_tables.h"

namespace knobless {

namespace {

// A row applies while its flag (a field, or an item's obtained flag) is 0; a row with neither
// applies always.
struct HintCondition {
  // Checked before acquiredItem, so a row with a flag never looks at the item. As a pointer to
  // member it names the field without an object, which lets the whole table be constexpr and be
  // read against whichever G is passed in.
  std::int32_t G::*flag = nullptr;
  // -1 stands for no item; 0 is a usable code, which is why applies() tests for >= 0.
  int acquiredItem = -1;  // an item's code
};

// Leaves both fields at their defaults, so applies() falls through both tests to true. Rows of the
// same stage placed after such a row can never be reached, so it has to be the stage's last.
constexpr HintCondition always() {
  return {};
}
constexpr HintCondition unset(std::int32_t G::*flag) {
  return {flag, -1};
}
// The item's code doubles as its index into item2, where applies() reads the obtained flag.
constexpr HintCondition notAcquired(Item item) {
  return {nullptr, static_cast<int>(code(item))};
}

// Line 2 in Japanese, English, Chinese, Korean; all null: this row gives no hint.
using Keywords = std::array<const char*, 4>;
// Not the same as having no row: a matching row with these nulls ends the search without a hint,
// while a row that does not apply lets the search go on.
constexpr Keywords kNoHint = {nullptr, nullptr, nullptr, nullptr};

// One candidate hint: stage and condition must both match before line2 is used.
struct HintRow {
  int stage;  // HINTdoco
  HintCondition when;
  Keywords line2;
};

// Same language order as Keywords, since hintFor() uses one index for both lines.
constexpr std::array<const char*, 4> kHintLine1 = {"現状を打開する為のキーワードは・・・・・・",
                                                   "The hint keywords are...", "打破现状的关键词……",
                                                   "현 상황을 타개하기 위한 키워드는……"};

// Order within a stage is priority, so an earlier puzzle still open hides the later ones. In stage
// 2 with tobira4KAI at 1 and toile5KAI at 0, the fish and toilet row is given even if WetNote has
// already been obtained. Each stage from 0 to 4 ends in an always() row, which catches the state
// where its other conditions are all met.
constexpr HintRow kHintRows[] = {
    {0,
     notAcquired(Item::IceCreamStick),
     {"『冷蔵庫』と『食べる』でございます。", "It is ‘refrigerator’ and ‘eat’.", "是“冰箱”和“吃”。",
      "‘냉장고’와 ‘먹기’입니다."}},
    {0,
     unset(&G::hako2KAI),
     {"『棒を逆さに』と『棚の箱』でございます。", "It is ‘Ice stick’ and ‘Box in the shelf’.",
      "是“把冰棍棒翻过来”和“架子上的盒子”。", "‘막대를 거꾸로’와 ‘선반의 상자’입니다."}},
    {0, always(), kNoHint},
    {1,
     always(),
     {"『太陽』と『紙をかざす』でございます。", "It is ‘solar’ and ‘Hold the paper’.",
      "是“太阳”和“把纸举到阳光下”。", "‘태양’과 ‘종이를 비춰 보기’입니다."}},
    {2,
     unset(&G::tobira4KAI),
     {"『扉パス』と『太陽の数字』でございます。", "It is ‘Door pass’ and ‘Sun number’.",
      "是“门的密码”和“太阳的数字”。", "‘문 비밀번호’와 ‘태양의 숫자’입니다."}},
    {2,
     unset(&G::toile5KAI),
     {"『壁の魚』と『トイレ』でございます。", "It is ‘Fish picture’ and ‘toilet’.",
      "是“墙上的鱼”和“马桶”。", "‘벽의 물고기 그림’과 ‘변기’입니다."}},
    {2,
     notAcquired(Item::WetNote),
     {"『紙を濡らす』と『風呂水』でございます。", "It is ‘Wet paper’ and ‘Bath water’.",
      "是“把纸弄湿”和“浴缸里的水”。", "‘종이를 적시기’와 ‘욕조 물’입니다."}},
    {2, always(), kNoHint},
    {3,
     always(),
     {"『太陽に紙』と『金庫』でございます。", "It is ‘Paper on the sun’ and ‘safe’.",
      "是“把纸对着太阳”和“保险箱”。", "‘태양에 종이’와 ‘금고’입니다."}},
    {4,
     unset(&G::stYYY),
     {"『ドアノブ』と『玄関』でございます。", "It is ‘door knob’ and ‘Entrance door’.",
      "是“门把手”和“玄关”。", "‘문손잡이’와 ‘현관’입니다."}},
    {4,
     unset(&G::saku6KAI),
     {"『柵のパス』と『棚の中身』でございます。", "It is ‘fence’ and ‘Inside of the shelf’.",
      "是“栅栏的密码”和“架子里的东西”。", "‘울타리 비밀번호’와 ‘선반 속 물건’입니다."}},
    {4,
     unset(&G::hako6KAI),
     {"『箱の文字内の』と『｢囲われた｣数』でございます。",
      "It is ‘In the box character’ and ‘Number of closed points’.",
      "是“箱子上的字母里”和“被围起来的区域个数”。",
      "‘상자에 적힌 글자 안’과 ‘둘러싸인 부분의 개수’입니다."}},
    {4,
     notAcquired(Item::Coin),
     {"『ベッドの下』と『手を伸ばして』でございます。",
      "It is ‘Under the bed’ and ‘Stretch out and take’.", "是“床底下”和“伸手去拿”。",
      "‘침대 밑’과 ‘손을 뻗어서’입니다."}},
    {4,
     unset(&G::HINT3),
     {"『望遠鏡』と『船の暗号』でございます。", "It is ‘binoculars’ and ‘Ship's cipher’.",
      "是“望远镜”和“船上的暗号”。", "‘망원경’과 ‘배의 암호’입니다."}},
    {4,
     unset(&G::boxS6KAI),
     {"『3つの図形の順に』と『関連する数字』でございます。",
      "It is ‘Three shapes in order’ and ‘Related numbers’.",
      "是“按三个图形的顺序”和“相关的数字”。", "‘세 도형의 순서대로’와 ‘관련된 숫자’입니다."}},
    {4,
     notAcquired(Item::SmallBox),
     {"『バスボール』と『風呂』でございます。", "It is ‘Bath bomb’ and ‘bath’.",
      "是“泡澡球”和“浴缸”。", "‘입욕제 볼’과 ‘욕조’입니다."}},
    {4,
     notAcquired(Item::Key),
     {"『アイスの棒』と『小箱』でございます。", "It is ‘Ice stick’ and ‘small box’.",
      "是“冰棍棒”和“小盒子”。", "‘아이스크림 막대’와 ‘작은 상자’입니다."}},
    {4,
     unset(&G::HINT4),
     {"『鍵』と『クリアケース』でございます。", "It is ‘key’ and ‘clear case’.",
      "是“钥匙”和“透明盒”。", "‘열쇠’와 ‘투명 케이스’입니다."}},
    {4,
     notAcquired(Item::SmallBoxOfWater),
     {"『小箱』と『プールの水』でございます。", "It is ‘small box’ and ‘Pool water’.",
      "是“小盒子”和“泳池的水”。", "‘작은 상자’와 ‘수영장 물’입니다."}},
    {4,
     notAcquired(Item::IceKey),
     {"『小箱』と『冷蔵庫』でございます。", "It is ‘small box’ and ‘refrigerator’.",
      "是“小盒子”和“冰箱”。", "‘작은 상자’와 ‘냉장고’입니다."}},
    {4,
     notAcquired(Item::SecondDoorknob),
     {"『氷の鍵』と『クリアケース』でございます。", "It is ‘Ice key’ and ‘clear case’.",
      "是“冰做的钥匙”和“透明盒”。", "‘얼음 열쇠’와 ‘투명 케이스’입니다."}},
    {4,
     always(),
     {"『脱出成功』と『素晴らしい』でございます。", "It is ‘Escape successful’ and ‘Wonderful’.",
      "是“逃脱成功”和“太棒了”。", "‘탈출 성공’과 ‘최고’입니다."}},
};

// A flag counts as unset only at exactly 0; any other value, negative ones included, makes the row
// be passed over.
bool applies(const G& g, const HintCondition& c) {
  if (c.flag) return g.*c.flag == 0;
  if (c.acquiredItem >= 0) return g.item2[static_cast<std::size_t>(c.acquiredItem)] == 0;
  return true;
}

}  // namespace

std::optional<HintLines> hintFor(const GameDirector& g) {
  // Must come before the cast below: -1 turned into size_t would be a huge index into the
  // four-entry arrays.
  if (g.LANtoJE < 0 || g.LANtoJE > 3) return std::nullopt;
  const auto language = static_cast<std::size_t>(g.LANtoJE);
  for (const HintRow& row : kHintRows) {
    if (row.stage != g.HINTdoco || !applies(g, row.when)) continue;
    // Tests only the chosen language, so a row could leave out a single language by a null there.
    // Returning here also keeps a null pointer from reaching the string_view in HintLines.
    if (!row.line2[language]) return std::nullopt;
    // Both views point at string literals, so the result stays valid after this call and does not
    // depend on g.
    return HintLines{kHintLine1[language], row.line2[language]};
  }
  // Reached only for a stage that has no rows, because the stages in the table each end in a row
  // that applies always.
  return std::nullopt;
}

}  // namespace knobless
