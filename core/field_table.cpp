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
// The array's length survives only as the vector's size, which the array form of `assign` compares
// with N when the value is written back.
template <std::size_t N>
FieldValue valueOf(const Ints<N>& a) {
  return std::vector<std::int32_t>(a.begin(), a.end());
}
template <std::size_t N>
FieldValue valueOf(const Texts<N>& a) {
  return std::vector<std::string>(a.begin(), a.end());
}

// `get_if` yields null unless the value holds exactly this kind, so a mismatch returns false and
// leaves the field as it was.
bool assign(std::int32_t& to, const FieldValue& v) {
  const auto* from = std::get_if<std::int32_t>(&v);
  if (from) to = *from;
  return from != nullptr;
}
bool assign(std::string& to, const FieldValue& v) {
  const auto* from = std::get_if<std::string>(&v);
  if (from) to = *from;
  return from != nullptr;
}
template <typename T, std::size_t N>
bool assign(std::array<T, N>& to, const FieldValue& v) {
  const auto* from = std::get_if<std::vector<T>>(&v);
  // Checked before copying, so a wrong length changes no element: 17 values offered to an
  // 18-element field are refused whole.
  if (!from || from->size() != N) return false;
  std::copy(from->begin(), from->end(), to.begin());
  return true;
}

constexpr std::string_view kStateFieldNames[] = {
#define KN_STATE(type, name, creation, saved, newGame, ...) #name,
#include "core/state.def"
};

}  // namespace

// Each row of the two lists becomes one `if`, and the field's type picks the `valueOf` overload.
std::optional<FieldValue> readField(const GameDirector& g, std::string_view name) {
#define KN_STATE(type, field, creation, saved, newGame, ...) \
  if (name == #field) return valueOf(g.field);
#include "core/state.def"
#define KN_PICTURE(n) \
  if (name == #n) return std::string(g.n.name());
#include "core/scene_refs.def"
  return std::nullopt;
}

// Picture rows are not expanded here, so a picture that `readField` can read gives false when
// written.
bool writeField(GameDirector& g, std::string_view name, const FieldValue& value) {
#define KN_STATE(type, field, creation, saved, newGame, ...) \
  if (name == #field) return assign(g.field, value);
#include "core/state.def"
  return false;
}

std::vector<std::string_view> stateFieldNames() {
  std::vector<std::string_view> names(std::begin(kStateFieldNames), std::end(kStateFieldNames));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace knobless
