// The game's word for a tap that changed nothing on screen: the hotspots whose handler has
// nothing to do in some states (a hotspot that waits for an item, a remark shown in Japanese
// only), each with a line in the player's four languages. The Japanese line is the caption the
// game already shows there, so the word agrees with what the view says.
#include <array>

#include "core/director_tables.h"

namespace knobless {

namespace {

struct QuietAnswer {
  ObjectField object;
  Condition when;  // null: always; the first row of the object that holds answers
  std::array<const char*, 4> line;
};

bool coinStillThere(const G& g) {
  return g.item2[code(Item::Coin)] == 0;
}
bool firstHalfNow(const G& g) {
  return g.stYYY != 1;
}
bool noTapFitted(const G& g) {
  return g.jyaSET != 1;
}
bool scopeWithoutCoin(const G& g) {
  return g.sou6KAI != 1;
}
bool nextPageEmpty(const G& g) {
  for (int i = 6; i < 12; ++i)
    if (g.box[static_cast<std::size_t>(i)] != kEmptySlot) return false;
  return true;
}

constexpr QuietAnswer kQuietAnswers[] = {
    // The sun through the window, with no paper held up to it.
    {&G::sun1,
     nullptr,
     {"太陽が・・眩しい・・！！", "The sun is so bright...!", "阳光……好刺眼……！",
      "햇빛이…… 너무 눈부셔……!"}},
    // The coin under the bed, out of reach without the harpoon; then the empty floor.
    {&G::coinHE3,
     coinStillThere,
     {"でも、手は届かないな・・・", "But I can't reach it...", "可是手够不着……",
      "그런데 손이 안 닿네……"}},
    {&G::coinHE3,
     nullptr,
     {"もう何も落ちてないな", "Nothing else down here.", "下面已经什么都没有了。",
      "이제 아무것도 없네."}},
    // The inside of the freezer in the evening, with nothing to put in or take out.
    {&G::reiX6,
     nullptr,
     {"キンキンに冷えてるなぁ", "It's ice-cold in here.", "里面冰冰凉凉的。", "안이 엄청 차갑네."}},
    // The pool, whose remark is written in Japanese only.
    {&G::pool6,
     nullptr,
     {"プールの水、綺麗だなぁ", "The pool water is so clear.", "泳池的水真清澈啊。",
      "수영장 물이 정말 맑네."}},
    // The exercise bike, whose remarks are written in Japanese only.
    {&G::bike4,
     firstHalfNow,
     {"船乗り場まで乗って行こうかな", "Maybe I'll ride it to the pier.", "要不骑它去码头吧。",
      "이걸 타고 선착장까지 가 볼까?"}},
    {&G::bike4,
     nullptr,
     {"ドアノブ見つけたらコイツで急ごう！", "Once I find the door knob, I'll race off on this!",
      "找到门把手就骑它赶过去！", "문손잡이만 찾으면 이걸로 서둘러 가자!"}},
    // The bath: the tap's place before the tap is fitted, then the tap once the bath is full;
    // the tub, whose remarks are written in Japanese only.
    {&G::jyagu5,
     noTapFitted,
     {"・・・って、蛇口無い！？", "...Wait, there's no tap!?", "……等等，连水龙头都没有！？",
      "……잠깐, 수도꼭지가 없잖아!?"}},
    {&G::jyagu5,
     nullptr,
     {"お湯はもう十分だ", "The bath is full already.", "热水已经放满了。", "물은 이미 충분해."}},
    {&G::yokusou5,
     nullptr,
     {"クルーズから帰ったら、ゆっくり入ろう", "I'll have a long soak after the cruise.",
      "等坐完游轮回来，再好好泡个澡吧。", "크루즈에서 돌아오면 느긋하게 목욕해야지."}},
    // The binoculars' coin slot, before and after the coin.
    {&G::souK6,
     scopeWithoutCoin,
     {"コイン入れなきゃダメか", "Guess it needs a coin.", "看来得投枚硬币才行。",
      "동전을 넣어야 하나 봐."}},
    {&G::souK6,
     nullptr,
     {"もうコインは入ってる", "There's a coin in it already.", "硬币已经投进去了。",
      "동전은 이미 넣었어."}},
    // The clear case's keyhole, whose remark is written in Japanese only.
    {&G::LHbo6,
     nullptr,
     {"鍵が必要だな・・・", "I need a key...", "需要钥匙才行……", "열쇠가 필요하겠어……"}},
    // The box by the door, opened and its ball taken.
    {&G::huta6,
     nullptr,
     {"箱はもう空っぽだ", "The box is empty now.", "箱子已经空了。", "상자는 이제 비었어."}},
    // The close-up's action button for an item it does nothing to (the keys, the box of water).
    {&G::itemZEN,
     nullptr,
     {"これはどこか別の場所で使うものだ", "This must be used somewhere else.",
      "这个应该用在别的地方。", "이건 다른 곳에 쓰는 물건 같아."}},
    // The page button, dimmed until the bar holds a seventh item.
    {&G::box6,
     nextPageEmpty,
     {"次のページはまだ空っぽだ", "Nothing on the next page yet.", "下一页还什么都没有。",
      "다음 페이지는 아직 비어 있어."}},
};

}  // namespace

void GameDirector::answerQuietTap(const SceneObject& tapped) {
  for (const QuietAnswer& a : kQuietAnswers) {
    if (this->*a.object != &tapped || (a.when && !a.when(*this))) continue;
    remark(a.line);
    return;
  }
}

}  // namespace knobless
