// One row per state field: integers, texts, and the fixed arrays.
#include "core/field_table.h"

#include <algorithm>

#include "core/director_tables.h"

namespace knobless {

namespace {

struct IntField {
  std::string_view name;
  std::int32_t G::*field;
};

#define KN_INT(n) \
  { #n, &G::n }
constexpr IntField kIntFields[] = {
    KN_INT(itemboxABC), KN_INT(hatu00),    KN_INT(LANtoJE),   KN_INT(stYYY),    KN_INT(hako2KAI),
    KN_INT(tobira4KAI), KN_INT(toile5KAI), KN_INT(kinko5KAI), KN_INT(jyaSET),   KN_INT(yokusouM),
    KN_INT(reiIRE),     KN_INT(saku6KAI),  KN_INT(TORI),      KN_INT(hako6KAI), KN_INT(boxS6KAI),
    KN_INT(sou6KAI),    KN_INT(Lbox6KAI),  KN_INT(CALL00),    KN_INT(HINTdoco), KN_INT(HINTdoco2),
    KN_INT(HINTdoco3),  KN_INT(HINTdoco4), KN_INT(HINT3),     KN_INT(HINT4),    KN_INT(viewIDO),
    KN_INT(boSjo),      KN_INT(HAT),       KN_INT(Hst00),     KN_INT(alYOU),    KN_INT(lastX),
    KN_INT(lastDES),    KN_INT(TAPnum),    KN_INT(gamePdoko), KN_INT(gamePnum), KN_INT(tZENcon),
    KN_INT(boxIN0),     KN_INT(boxIN1),    KN_INT(boxIN2),    KN_INT(boxIN3),   KN_INT(boxIN4),
    KN_INT(boxIN5),     KN_INT(boxIN6),    KN_INT(boxIN7),    KN_INT(boxIN8),   KN_INT(boxIN9),
    KN_INT(boxIN10),    KN_INT(boxIN11),   KN_INT(boxIN12),   KN_INT(boxIN13),  KN_INT(boxIN14),
    KN_INT(boxIN15),    KN_INT(boxIN16),   KN_INT(boxIN17),
};
#undef KN_INT

template <std::size_t N>
std::vector<std::int32_t> ints(const std::array<std::int32_t, N>& a) {
  return {a.begin(), a.end()};
}
template <std::size_t N>
std::vector<std::string> texts(const std::array<std::string, N>& a) {
  return {a.begin(), a.end()};
}

std::optional<FieldValue> readArray(const G& g, std::string_view name) {
  if (name == "item") return texts(g.item);
  if (name == "box") return texts(g.box);
  if (name == "S6passnum") return texts(g.S6passnum);
  if (name == "boxjo") return ints(g.boxjo);
  if (name == "boxjo2") return ints(g.boxjo2);
  if (name == "item2") return ints(g.item2);
  if (name == "P4num") return ints(g.P4num);
  if (name == "hariNUM") return ints(g.hariNUM);
  if (name == "HP6num") return ints(g.HP6num);
  if (name == "huta6num") return ints(g.huta6num);
  return std::nullopt;
}

constexpr std::string_view kArrayNames[] = {"item",  "box",   "S6passnum", "boxjo",  "boxjo2",
                                            "item2", "P4num", "hariNUM",   "HP6num", "huta6num"};

}  // namespace

std::optional<FieldValue> readField(const GameDirector& g, std::string_view name) {
  for (const IntField& f : kIntFields)
    if (f.name == name) return g.*f.field;
  if (name == "onitem") return g.onitem;
  if (auto a = readArray(g, name)) return a;
#define KN_PICTURE(n) \
  if (name == #n) return std::string(g.n.name());
#include "core/scene_refs.def"
  return std::nullopt;
}

std::vector<std::string_view> stateFieldNames() {
  std::vector<std::string_view> names;
  for (const IntField& f : kIntFields) names.push_back(f.name);
  names.push_back("onitem");
  names.insert(names.end(), std::begin(kArrayNames), std::end(kArrayNames));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace knobless
