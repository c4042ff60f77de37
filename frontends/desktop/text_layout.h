// Line breaking for labels in four languages: Latin and Korean text breaks at spaces, Chinese
// and Japanese text between characters, never before closing punctuation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace knobless {

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(const std::vector<char32_t>& text);

// Splits `text` into lines no wider than `maxWidth` by `measure` (a word wider than the line
// gets a line of its own, broken between characters). "\n" always breaks.
std::vector<std::string> breakLines(std::string_view text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure);

}  // namespace knobless
