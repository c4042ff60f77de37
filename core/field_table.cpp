// The controller's state fields by name, one row per field of core/state.def, and its pictures
// by name from core/scene_refs.def.
#include "core/field_table.h"

#include <algorithm>

#include "core/game_director.h"

namespace knobless {

namespace {

FieldValue valueOf(std::int32_t v) {
  return v;
}
FieldValue valueOf(const std::string& v) {
  return v;
}
template <std::size_t N>
FieldValue valueOf(const Ints<N>& a) {
  return std::vector<std::int32_t>(a.begin(), a.end());
}
template <std::size_t N>
FieldValue valueOf(const Texts<N>& a) {
  return std::vector<std::string>(a.begin(), a.end());
}

constexpr std::string_view kStateFieldNames[] = {
#define KN_STATE(type, name, creation, saved, newGame) #name,
#include "core/state.def"
};

}  // namespace

std::optional<FieldValue> readField(const GameDirector& g, std::string_view name) {
#define KN_STATE(type, field, creation, saved, newGame) \
  if (name == #field) return valueOf(g.field);
#include "core/state.def"
#define KN_PICTURE(n) \
  if (name == #n) return std::string(g.n.name());
#include "core/scene_refs.def"
  return std::nullopt;
}

std::vector<std::string_view> stateFieldNames() {
  std::vector<std::string_view> names(std::begin(kStateFieldNames), std::end(kStateFieldNames));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace knobless
