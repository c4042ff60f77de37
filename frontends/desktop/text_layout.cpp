// Greedy filling of units: a Latin word with its trailing spaces, or one wide character with
// the opening marks that must not end a line before it and the closing punctuation that must
// stay on its line.
#include "frontends/desktop/text_layout.h"

#include <algorithm>

namespace knobless {

// Turns a label's text into lines that fit a width. breakLines() decodes the UTF-8 into code
// points, gathers them into paragraphs at each newline, has units() group a paragraph into pieces
// that stay together, and fills lines piece by piece, asking the caller's measure for every width.
// trimmed() encodes a line again without its trailing spaces, so spaces at a break neither count
// toward the width nor appear in the result. Nothing is kept between calls, and malformed bytes
// become U+FFFD instead of stopping the work.
std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xe  ? 2
                : (c >> 3) == 0x1e ? 3
                                   : -1;
    // A sequence cut off by the end of the text gives one U+FFFD and moves on by a single byte.
    // The check also keeps the reads of following bytes inside the text.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
    // following bytes. E3 81 82 gives 3, then 0xc1, then 0x3042.
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Only the lead byte is given up, so a valid character that begins among the bytes after it is
    // still read.
    if (!ok) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string encodeUtf8(const std::vector<char32_t>& text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xc0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xe0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    }
  }
  return out;
}

namespace {

// Characters between which a line may break: Chinese and Japanese text. Korean separates its
// words with spaces, so Hangul breaks like Latin text.
bool isWide(char32_t c) {
  // The Hangul test has to win: the letters at 0x3130 to 0x318f lie inside the wide range that
  // starts at 0x2e80.
  const bool hangul =
      (c >= 0x1100 && c <= 0x11ff) || (c >= 0x3130 && c <= 0x318f) || (c >= 0xac00 && c <= 0xd7a3);
  return !hangul && ((c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xf900 && c <= 0xfaff) ||
                     (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xffef) || c >= 0x20000);
}

// Punctuation that may not begin a line.
bool closes(char32_t c) {
  static constexpr char32_t kClosing[] = {
      U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'）', U'」', U'』',
      U'】', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ',
      U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'!',  U'?',  U')',  U',',
      U'.',  U':',  U';',  U'…',  U'”',  U'’',  U'》', U'〉', U'〕', U'］', U'｝'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Marks that may not end a line: they open what follows.
bool opens(char32_t c) {
  static constexpr char32_t kOpening[] = {U'“',  U'‘',  U'（', U'「', U'『', U'【',
                                          U'《', U'〈', U'〔', U'［', U'｛'};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

// Units that are placed whole when they fit.
std::vector<std::vector<char32_t>> units(const std::vector<char32_t>& text) {
  std::vector<std::vector<char32_t>> out;
  for (std::size_t i = 0; i < text.size();) {
    // "Hi 「あ」。" gives two units, "Hi " and "「あ」。": the space ends the first, and the second
    // collects its opening mark, one wide character and both closing marks.
    std::vector<char32_t> unit;
    while (i < text.size() && opens(text[i])) unit.push_back(text[i++]);
    if (i < text.size() && isWide(text[i])) {
      unit.push_back(text[i++]);
    } else {
      while (i < text.size() && !isWide(text[i]) && text[i] != U' ') unit.push_back(text[i++]);
    }
    while (i < text.size() && (text[i] == U' ' || closes(text[i]))) unit.push_back(text[i++]);
    // An empty unit would leave i where it was and the loop would not end, so one character is
    // taken whatever it is.
    if (unit.empty()) unit.push_back(text[i++]);
    out.push_back(std::move(unit));
  }
  return out;
}

std::string trimmed(std::vector<char32_t> line) {
  while (!line.empty() && line.back() == U' ') line.pop_back();
  return encodeUtf8(line);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  const std::vector<char32_t> all = decodeUtf8(text);
  std::vector<char32_t> paragraph;
  auto flushParagraph = [&] {
    std::vector<char32_t> line;
    for (std::vector<char32_t>& unit : units(paragraph)) {
      std::vector<char32_t> candidate = line;
      candidate.insert(candidate.end(), unit.begin(), unit.end());
      // An empty line takes the unit even when it is too wide, and the loop below then cuts it.
      if (line.empty() || measure(trimmed(candidate)) <= maxWidth) {
        line = std::move(candidate);
      } else {
        lines.push_back(trimmed(line));
        line = std::move(unit);
      }
      // A single unit wider than the line is cut between characters.
      while (line.size() > 1 && measure(trimmed(line)) > maxWidth) {
        // Starts at one so that every cut removes a character, even one wider than the line by
        // itself. With ten pixels a character and a width of 35, eight letters become lines of
        // three, three and two; the last piece stays open for the next unit.
        std::size_t fit = 1;
        while (fit < line.size() &&
               measure(trimmed({line.begin(), line.begin() + static_cast<long>(fit) + 1})) <=
                   maxWidth)
          ++fit;
        if (fit >= line.size()) break;
        lines.push_back(trimmed({line.begin(), line.begin() + static_cast<long>(fit)}));
        line.erase(line.begin(), line.begin() + static_cast<long>(fit));
      }
    }
    // Runs for an empty paragraph too: empty text gives one empty line, and a newline at the end
    // adds one.
    lines.push_back(trimmed(line));
    paragraph.clear();
  };
  for (char32_t c : all) {
    if (c == U'\n')
      flushParagraph();
    else
      paragraph.push_back(c);
  }
  flushParagraph();
  return lines;
}

}  // namespace knobless
