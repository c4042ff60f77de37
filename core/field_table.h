// The controller's state fields by name, for the harness's `get` and for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace knobless {

class GameDirector;

using FieldValue =
    std::variant<std::int32_t, std::string, std::vector<std::int32_t>, std::vector<std::string>>;

// Null when the controller has no state field of that name. Picture fields read as their
// picture's name.
std::optional<FieldValue> readField(const GameDirector& director, std::string_view name);
std::vector<std::string_view> stateFieldNames();
// Sets a state field by name to a value of its own kind (an array of its own length); false when
// there is no such field or the value does not fit it. For tools that put a controller back
// into a state they recorded.
bool writeField(GameDirector& director, std::string_view name, const FieldValue& value);

}  // namespace knobless
