// Language tags and locales as the device's language code, in one place for every front end:
// "ja-JP", "ja_JP.UTF-8", "JA" and "zh-Hans-CN" all name their primary language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace knobless {

// The primary language of a tag or POSIX locale, lower case ("ja-JP" -> "ja"). Null when the
// text is not one: the primary part must be two or three letters, the rest letters, digits and
// '-', '_', '.', '@' (region, script, character set, modifier).
std::optional<std::string> languageCode(std::string_view tag);

}  // namespace knobless
