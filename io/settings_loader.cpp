// puzzles.json: one key per lock, each holding that lock's fixed target. links.json: the
// outbound links, checked so that only a well-formed link ever reaches the device.
#include "io/settings_loader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "io/text_file.h"

#ifndef KNOBLESS_PLAY_PAGE
// Reads the puzzle targets and outbound links from two JSON files and refuses values that break
// their rules. loadGameSettings loads the puzzles first, then the links, and the first fault found
// throws std::runtime_error starting with the file's path, so half-filled settings are not
// returned. Puzzle values pass through readers that check type, length and range; the fence
// symbols and the rules tying the safe's numbers together are checked once all are read. Link
// texts are checked character by character, and the store page is put together from a checked
// package name.
#define KNOBLESS_PLAY_PAGE ""
#endif

namespace knobless {

using nlohmann::json;

namespace {

// An empty file opens but fails in the parser, so it is reported as a JSON error and not as a file
// that cannot be opened.
json readJson(const std::string& path) {
  const std::optional<std::string> text = readTextFile(path);
  if (!text) throw std::runtime_error(path + ": cannot open");
  try {
    return json::parse(*text);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

template <std::size_t N, class T>
std::array<T, N> fixedArray(const json& doc, const char* key, const std::string& path) {
  const json& a = doc.at(key);
  // The size alone would not do, since an object with N members has size N too. An element of the
  // wrong type throws json::exception from get, which loadPuzzleTargets catches.
  if (!a.is_array() || a.size() != N)
    throw std::runtime_error(path + ": \"" + key + "\" must be an array of " + std::to_string(N));
  std::array<T, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = a[i].get<T>();
  return out;
}

// An integer of the file, read whole: nothing wider is cut down to fit.
std::int64_t wholeNumber(const json& v, const std::string& where) {
  // A number written as 3.0 is stored as floating point and refused, as is an integer too long for
  // 64 bits.
  if (!v.is_number_integer()) throw std::runtime_error(where + " must be a whole number");
  // The parser keeps non-negative integers as unsigned 64-bit values; without this test
  // 18446744073709551615 would come back as -1.
  if (v.is_number_unsigned() &&
      v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::runtime_error(where + " is too large");
  return v.get<std::int64_t>();
}

// A lock's digits, each one the lock can show: a target it cannot show could never be entered.
template <std::size_t N>
std::array<std::int32_t, N> lockDigits(const json& doc, const char* key, const std::string& path,
                                       std::int32_t least, std::int32_t most) {
  const json& a = doc.at(key);
  if (!a.is_array() || a.size() != N)
    throw std::runtime_error(path + ": \"" + key + "\" must be an array of " + std::to_string(N));
  std::array<std::int32_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::string where = path + ": \"" + key + "\"[" + std::to_string(i) + "]";
    const std::int64_t v = wholeNumber(a[i], where);
    // Compared in 64 bits, before the cast: narrowed first, 4294967301 would turn into 5 and pass
    // as a digit.
    if (v < least || v > most)
      throw std::runtime_error(where + " is " + std::to_string(v) + "; the lock shows " +
                               std::to_string(least) + " to " + std::to_string(most));
    out[i] = static_cast<std::int32_t>(v);
  }
  return out;
}

// A missing key throws json::exception out of at(), which loadPuzzleTargets turns into an error
// with the path.
std::int32_t dialNumber(const json& safe, const char* key, const std::string& path) {
  const std::string where = path + ": \"safe_dial\".\"" + key + "\"";
  const std::int64_t v = wholeNumber(safe.at(key), where);
  if (v < 0 || v > std::numeric_limits<std::int32_t>::max())
    throw std::runtime_error(where + " is out of range");
  return static_cast<std::int32_t>(v);
}

// The number the safe's dial shows after `turns` more turns (1 right, 2 left) from `start`.
bool dialReaches(std::int32_t value, std::int64_t start, int turns) {
  // A turn appends its digit, so low is start followed by all 1s and high is start followed by all
  // 2s. From 7 with three turns that is 7111 to 7222, which pins the leading digits to start.
  std::int64_t low = start, high = start;
  for (int k = 0; k < turns; ++k) {
    low = low * 10 + 1;
    high = high * 10 + 2;
  }
  if (value < low || value > high) return false;
  // The range still lets through numbers such as 7190, so the last `turns` digits are tested one
  // by one from the right. The loop stops before start's own digits, which need not be 1 or 2.
  for (std::int64_t rest = value; turns-- > 0; rest /= 10)
    if (rest % 10 != 1 && rest % 10 != 2) return false;
  return true;
}

// The order matters: a token is proved to be a digit before it serves as the start of the next
// stage. A stage starts from its token, not from the checkpoint before it: 121212, 5, 5121, 8,
// 81212 and direction 1 pass together.
void checkSafeDial(const SafeDialTarget& s, const std::string& path) {
  auto refuse = [&](const char* key, const char* why) {
    throw std::runtime_error(path + ": \"safe_dial\".\"" + key + "\" " + why);
  };
  if (!dialReaches(s.firstCheckpoint, 0, 6))
    refuse("first_checkpoint", "is not six turns of 1 or 2");
  if (s.firstToken < 0 || s.firstToken > 9) refuse("first_token", "is not a digit 0 to 9");
  if (!dialReaches(s.secondCheckpoint, s.firstToken, 3))
    refuse("second_checkpoint", "is not the first token followed by three turns of 1 or 2");
  if (s.secondToken < 0 || s.secondToken > 9) refuse("second_token", "is not a digit 0 to 9");
  if (!dialReaches(s.finalValue, s.secondToken, 4))
    refuse("final_value", "is not the second token followed by four turns of 1 or 2");
  if (s.lastDirection != 1 && s.lastDirection != 2) refuse("last_direction", "is not 1 or 2");
}

}  // namespace

PuzzleTargets loadPuzzleTargets(const std::string& path) {
  const json doc = readJson(path);
  PuzzleTargets t;
  try {
    const auto colours = fixedArray<8, std::string>(doc, "box_lock", path);
    for (std::size_t i = 0; i < 8; ++i) {
      if (colours[i] != "white" && colours[i] != "black")
        throw std::runtime_error(path + ": \"box_lock\" cells are \"white\" or \"black\"");
      // Nothing but the two words gets past the test above, so false means white.
      t.boxLockBlack[i] = colours[i] == "black";
    }
    t.doorLock = lockDigits<4>(doc, "door_lock", path, 0, kLockDigitMax);
    // The meter's positions count from 1, so a 0 is refused here although the door, rooftop and
    // lid locks accept it.
    t.meterLock = lockDigits<5>(doc, "meter_lock", path, 1, kMeterPositions);
    const json& safe = doc.at("safe_dial");
    // Filled by position with values of one type, so two swapped lines would still compile and put
    // numbers in the wrong fields.
    t.safeDial = {
        dialNumber(safe, "first_checkpoint", path),  dialNumber(safe, "first_token", path),
        dialNumber(safe, "second_checkpoint", path), dialNumber(safe, "second_token", path),
        dialNumber(safe, "final_value", path),       dialNumber(safe, "last_direction", path)};
    t.fenceLock = fixedArray<6, std::string>(doc, "fence_lock", path);
    t.rooftopBoxLock = lockDigits<6>(doc, "rooftop_box_lock", path, 0, kLockDigitMax);
    t.lidLock = lockDigits<6>(doc, "lid_lock", path, 0, kLockDigitMax);
  } catch (const json::exception& e) {
    // Covers missing keys and wrong types. The range and length errors thrown inside the try are
    // plain runtime_errors that already name the path, so they are not wrapped twice.
    throw std::runtime_error(path + ": " + e.what());
  }
  for (const std::string& symbol : t.fenceLock)
    if (std::find(std::begin(kFenceSymbols), std::end(kFenceSymbols), symbol) ==
        std::end(kFenceSymbols))
      throw std::runtime_error(path + ": \"fence_lock\" holds \"" + symbol +
                               "\", which is not one of the lock's symbols");
  // Runs after the try because it compares the six numbers with one another and needs them all
  // read.
  checkSafeDial(t.safeDial, path);
  return t;
}

namespace {

// Unlike std::isalpha, these comparisons do not depend on the locale and are well defined for a
// negative char, as bytes outside ASCII can be.
bool asciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool asciiDigit(char c) {
  return c >= '0' && c <= '9';
}
bool hexDigit(char c) {
  return asciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::size_t kMaxLink = 2048;

// Dot-separated segments, each a letter followed by letters, digits or '_'; at least two.
std::string packageProblem(const std::string& id) {
  // An empty result means well formed; any other completes the sentence that refuse begins with
  // the key.
  if (id.empty() || id.size() > 255) return "must be 1 to 255 characters";
  std::size_t segments = 0;
  std::size_t start = 0;
  // The <= gives a trailing dot one more, empty segment: for "a.b." start reaches 4, the size, and
  // the id is refused. For "a.b" start ends at 4, past the size of 3, and the loop stops.
  while (start <= id.size()) {
    const std::size_t dot = std::min(id.find('.', start), id.size());
    const std::string_view seg(id.data() + start, dot - start);
    if (seg.empty() || !asciiLetter(seg[0]))
      return "each dot-separated part must start with a letter";
    for (char c : seg)
      if (!asciiLetter(c) && !asciiDigit(c) && c != '_')
        return "may hold only letters, digits, '_' and '.'";
    ++segments;
    start = dot + 1;
  }
  return segments < 2 ? "needs at least two dot-separated parts" : "";
}

// https://host/path?query#fragment with a plain host (letters, digits, '-', '.'; no user or
// port) and only unreserved and delimiter characters after it; '%' must start an escape.
std::string webLinkProblem(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() > kMaxLink) return "is longer than 2048 characters";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return "must start with https://";
  const std::size_t hostStart = kScheme.size();
  // With no path, query or fragment, find_first_of gives npos and min makes the host run to the
  // end. A port or user name stays inside the host, where its ':' or '@' is refused.
  const std::size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  const std::string_view host(url.data() + hostStart, hostEnd - hostStart);
  if (host.empty() || host.front() == '-' || host.front() == '.' || host.back() == '.')
    return "needs a host name after https://";
  for (char c : host)
    if (!asciiLetter(c) && !asciiDigit(c) && c != '-' && c != '.')
      return "has a host of other than letters, digits, '-' and '.'";
  constexpr std::string_view kAllowed = "-._~/?#&=+%:@,;!$";
  for (std::size_t i = hostEnd; i < url.size(); ++i) {
    const char c = url[i];
    if (asciiLetter(c) || asciiDigit(c)) continue;
    if (kAllowed.find(c) == std::string_view::npos)
      return "holds a character that does not belong in a link";
    // The length is tested first so that the two digits are not read past the end: "%4" at the end
    // of a link is refused, "%4F" passes.
    if (c == '%' && (i + 2 >= url.size() || !hexDigit(url[i + 1]) || !hexDigit(url[i + 2])))
      return "has a '%' that does not start a two-digit escape";
  }
  return "";
}

}  // namespace

// Stops at the first bad key, and keys it does not look up are ignored.
OutboundLinks parseOutboundLinks(const std::string& text, const std::string& origin) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    throw std::runtime_error(origin + ": " + e.what());
  }
  // A bare array or number is valid JSON too; without this test it would be reported as a missing
  // key.
  if (!doc.is_object()) throw std::runtime_error(origin + ": must be a JSON object");
  auto textAt = [&](const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string())
      throw std::runtime_error(origin + ": \"" + key + "\" must be a text");
    return it->get<std::string>();
  };
  // Does nothing for an empty problem, so the checkers' results can be passed in directly.
  auto refuse = [&](const char* key, const std::string& problem) {
    if (!problem.empty()) throw std::runtime_error(origin + ": \"" + key + "\" " + problem);
  };
  OutboundLinks links;
  const std::string package = textAt("store_package");
  refuse("store_package", packageProblem(package));
  // The package check has left only letters, digits, '_' and '.', so nothing needs escaping here.
  links.storePage = "market://details?id=" + package;
  links.developerPage = textAt("developer_page");
  refuse("developer_page", webLinkProblem(links.developerPage));
  links.socialPage = textAt("social_page");
  refuse("social_page", webLinkProblem(links.socialPage));
  // The build may name the site it is served from; otherwise the file does, if it says.
  links.playPage = KNOBLESS_PLAY_PAGE;
  // A play page named by the build wins, and the file's key is then not read at all. Otherwise the
  // key may be absent, or an empty text, for no play page, but null or a number is an error.
  if (links.playPage.empty() && doc.contains("play_page")) links.playPage = textAt("play_page");
  // The build's value goes through the same checks as the file's.
  if (!links.playPage.empty()) {
    refuse("play_page", webLinkProblem(links.playPage));
    // webLinkProblem accepts a fragment, so the '#' has to be ruled out separately.
    if (links.playPage.find('#') != std::string::npos)
      refuse("play_page", "must not hold a '#': the move code goes after it");
  }
  return links;
}

OutboundLinks loadOutboundLinks(const std::string& path) {
  const std::optional<std::string> text = readTextFile(path);
  if (!text) throw std::runtime_error(path + ": cannot open");
  return parseOutboundLinks(*text, path);
}

// The directory is given without a trailing slash; an empty one would look in the root of the file
// system.
GameSettings loadGameSettings(const std::string& assetsDir) {
  GameSettings s;
  s.puzzles = loadPuzzleTargets(assetsDir + "/puzzles.json");
  s.links = loadOutboundLinks(assetsDir + "/links.json");
  return s;
}

}  // namespace knobless
