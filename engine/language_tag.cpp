// The primary subtag up to the first separator, checked character by character.
#include "engine/language_tag.h"

#include <cctype>

namespace knobless {

namespace {

constexpr std::size_t kLongestTag = 64;

bool separator(char c) {
  return c == '-' || c == '_' || c == '.' || c == '@';
}

}  // namespace

std::optional<std::string> languageCode(std::string_view tag) {
  if (tag.size() > kLongestTag) return std::nullopt;
  std::string code;
  std::size_t i = 0;
  for (; i < tag.size() && !separator(tag[i]); ++i) {
    // The character functions are undefined for negative values, hence the unsigned byte. The
    // range test keeps out high bytes that some C locales count as letters.
    const auto c = static_cast<unsigned char>(tag[i]);
    if (!std::isalpha(c) || c > 0x7f) return std::nullopt;
    code += static_cast<char>(std::tolower(c));
  }
  // Refuses "C" and "C.UTF-8", whose primary part has one letter, and the empty tag, so back()
  // below has a character to read.
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  for (; i < tag.size(); ++i) {
    const auto c = static_cast<unsigned char>(tag[i]);
    if (!separator(tag[i]) && !(std::isalnum(c) && c < 0x80)) return std::nullopt;
  }
  if (separator(tag.back())) return std::nullopt;
  return code;
}

}  // namespace knobless
