// The move code's format. A code is a string of 10-bit symbols, each written as two characters
// of a 32-character alphabet:
//   version (5 bits) | form (1 bit) | the 68 values as one mixed-radix number, each in the range
//   the game writes | form 1 only: how many values lie outside their range (7 bits), then each
//   as its key's index (7 bits) and its 32 bits | zero bits to the end of the symbol
// followed by two check symbols. The checks make the code a Reed-Solomon code over GF(1024) of
// distance 3 (with a syndrome of the game's own instead of zero), so any one or two wrong
// symbols, and so any one or two wrong characters or two neighbours swapped, fail the check.
#include "core/move_code.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "core/save_keys.h"
#include "engine/preference_store.h"

namespace knobless {

namespace {

// ---- The range of every saved value: what the game itself writes ----

struct ValueRange {
  std::string_view key;  // a whole key, or a prefix ending in '[' or the slot codes' "boxIN"
  std::int32_t most;     // the values are 0 to most
};

constexpr ValueRange kRanges[] = {
    {"item2[", 1},    {"itemboxABC", 2}, {"LANtoJE", 3},   {"hatu00", 1},    {"HINTdoco", 4},
    {"HINTdoco2", 1}, {"HINTdoco3", 1},  {"HINTdoco4", 1}, {"HINT3", 1},     {"HINT4", 1},
    {"hako2KAI", 1},  {"tobira4KAI", 1}, {"toile5KAI", 1}, {"kinko5KAI", 1}, {"jyaSET", 1},
    {"yokusouM", 1},  {"stYYY", 1},      {"saku6KAI", 1},  {"TORI", 1},      {"hako6KAI", 1},
    {"boxS6KAI", 1},  {"sou6KAI", 1},    {"Lbox6KAI", 1},  {"reiIRE", 3},    {"CALL00", 1},
    {"boxIN", 25},  // the empty slot, the catalogue and the three extra slot contents
};

std::int32_t mostOf(std::string_view key) {
  for (const ValueRange& r : kRanges) {
    const bool prefix = r.key.back() == '[' || r.key == "boxIN";
    if (prefix ? key.starts_with(r.key) : key == r.key) return r.most;
  }
  throw std::logic_error("the move code has no range for the saved key '" + std::string(key) + "'");
}

const std::array<std::int32_t, kStoreValueCount>& mostValues() {
  static const auto most = [] {
    std::array<std::int32_t, kStoreValueCount> m{};
    const auto& keys = savedKeyNames();
    for (std::size_t i = 0; i < kStoreValueCount; ++i) m[i] = mostOf(keys[i]);
    return m;
  }();
  return most;
}

bool inRange(std::size_t index, std::int32_t value) {
  return value >= 0 && value <= mostValues()[index];
}

// ---- A small unsigned big number for the mixed radix ----

class Natural {
 public:
  void multiplyAdd(std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      const std::uint64_t v = (rest << 32) | *limb;
      *limb = static_cast<std::uint32_t>(v / divisor);
      rest = v % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(rest);
  }
  bool bit(std::size_t i) const {
    return i / 32 < limbs_.size() && ((limbs_[i / 32] >> (i % 32)) & 1u);
  }
  void setBit(std::size_t i) {
    if (limbs_.size() <= i / 32) limbs_.resize(i / 32 + 1);
    limbs_[i / 32] |= 1u << (i % 32);
  }
  std::size_t bitLength() const {
    if (limbs_.empty()) return 0;
    std::size_t n = limbs_.size() * 32;
    while (n > 0 && !bit(n - 1)) --n;
    return n;
  }
  bool lessThan(const Natural& other) const {
    if (limbs_.size() != other.limbs_.size()) return limbs_.size() < other.limbs_.size();
    for (std::size_t i = limbs_.size(); i-- > 0;)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
    return false;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// The number of different stores in range, and the bits that take any of them.
const Natural& storesInRange() {
  static const Natural n = [] {
    Natural count;
    count.multiplyAdd(1, 1);
    for (std::int32_t most : mostValues())
      count.multiplyAdd(static_cast<std::uint32_t>(most) + 1, 0);
    return count;
  }();
  return n;
}

std::size_t radixBits() {
  static const std::size_t bits = [] {
    // The largest number is one less than the count, which (a product with factors of 3, 5 and
    // 13) is no power of two, so it needs as many bits as the count.
    return storesInRange().bitLength();
  }();
  return bits;
}

// ---- Bits and symbols ----

constexpr int kSymbolBits = 10;
constexpr std::size_t kVersionBits = 5;
constexpr std::size_t kIndexBits = 7;
constexpr std::size_t kCheckSymbols = 2;
constexpr std::size_t kMostSymbols = 1023;  // the checks tell apart at most this many positions

class BitWriter {
 public:
  void put(std::uint64_t value, std::size_t bits) {
    for (std::size_t i = bits; i-- > 0;) bits_.push_back((value >> i) & 1u);
  }
  void put(const Natural& n, std::size_t bits) {
    for (std::size_t i = bits; i-- > 0;) bits_.push_back(n.bit(i));
  }
  std::vector<std::uint16_t> symbols() const {
    std::vector<std::uint16_t> out((bits_.size() + kSymbolBits - 1) / kSymbolBits, 0);
    for (std::size_t i = 0; i < bits_.size(); ++i)
      if (bits_[i])
        out[i / kSymbolBits] |=
            static_cast<std::uint16_t>(1u << (kSymbolBits - 1 - i % kSymbolBits));
    return out;
  }

 private:
  std::vector<bool> bits_;
};

class BitReader {
 public:
  explicit BitReader(const std::vector<std::uint16_t>& symbols) : symbols_(symbols) {}
  std::size_t left() const { return symbols_.size() * kSymbolBits - at_; }
  bool take(std::size_t bits, std::uint64_t& value) {
    if (bits > left()) return false;
    value = 0;
    for (std::size_t i = 0; i < bits; ++i, ++at_) value = (value << 1) | bitAt(at_);
    return true;
  }
  bool take(std::size_t bits, Natural& n) {
    if (bits > left()) return false;
    n = Natural();
    for (std::size_t i = bits; i-- > 0; ++at_)
      if (bitAt(at_)) n.setBit(i);
    return true;
  }
  // What is left is padding, all zero.
  bool restIsZero() {
    for (; at_ < symbols_.size() * kSymbolBits; ++at_)
      if (bitAt(at_)) return false;
    return true;
  }

 private:
  unsigned bitAt(std::size_t i) const {
    return (symbols_[i / kSymbolBits] >> (kSymbolBits - 1 - i % kSymbolBits)) & 1u;
  }
  const std::vector<std::uint16_t>& symbols_;
  std::size_t at_ = 0;
};

// GF(2^10) by x^10 + x^3 + 1, a primitive polynomial: alpha = x generates all 1023 non-zero
// elements.
struct Field {
  std::array<std::uint16_t, 2046> exp{};
  std::array<std::uint16_t, 1024> log{};
  Field() {
    std::uint32_t v = 1;
    for (int i = 0; i < 1023; ++i) {
      exp[i] = exp[i + 1023] = static_cast<std::uint16_t>(v);
      log[v] = static_cast<std::uint16_t>(i);
      v <<= 1;
      if (v & 0x400) v ^= 0x409;
    }
  }
  std::uint16_t mul(std::uint16_t a, std::uint16_t b) const {
    return a && b ? exp[log[a] + log[b]] : 0;
  }
  std::uint16_t div(std::uint16_t a, std::uint16_t b) const {
    return a ? exp[log[a] + 1023 - log[b]] : 0;
  }
  std::uint16_t power(std::size_t i) const { return exp[i % 1023]; }
};

const Field& field() {
  static const Field f;
  return f;
}

// The syndrome every code of this game has: "KN" and "OB" as symbols, so that a code made the
// same way by something else fails the check.
constexpr std::uint16_t kSyndrome0 = ('K' << 5 ^ 'N') & 0x3ff;
constexpr std::uint16_t kSyndrome1 = ('O' << 5 ^ 'B') & 0x3ff;

std::pair<std::uint16_t, std::uint16_t> syndromes(const std::vector<std::uint16_t>& s) {
  const Field& f = field();
  std::uint16_t s0 = 0, s1 = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    s0 ^= s[i];
    s1 ^= f.mul(s[i], f.power(i));
  }
  return {s0, s1};
}

void appendChecks(std::vector<std::uint16_t>& s) {
  const Field& f = field();
  const std::size_t n = s.size() + kCheckSymbols;
  s.push_back(0);
  s.push_back(0);
  const auto [a0, a1] = syndromes(s);
  // a + b = u and a x + b y = v, with x and y the weights of the last two positions.
  const std::uint16_t u = a0 ^ kSyndrome0;
  const std::uint16_t v = a1 ^ kSyndrome1;
  const std::uint16_t x = f.power(n - 2), y = f.power(n - 1);
  const std::uint16_t a = f.div(static_cast<std::uint16_t>(v ^ f.mul(u, y)), x ^ y);
  s[n - 2] = a;
  s[n - 1] = static_cast<std::uint16_t>(u ^ a);
}

std::string written(const std::vector<std::uint16_t>& symbols) {
  std::string chars;
  for (std::uint16_t s : symbols) {
    chars += kMoveCodeAlphabet[s >> 5];
    chars += kMoveCodeAlphabet[s & 31];
  }
  std::string grouped;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (i && i % 4 == 0) grouped += '-';
    grouped += chars[i];
  }
  return grouped;
}

int valueOfCharacter(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const std::size_t at = kMoveCodeAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The code's own characters: a link's fragment, or the whole text, without separators.
std::string_view codePart(std::string_view text) {
  if (const std::size_t hash = text.rfind('#'); hash != std::string_view::npos)
    text.remove_prefix(hash + 1);
  if (text.starts_with("move=")) text.remove_prefix(5);
  return text;
}

bool isSeparator(char c) {
  return c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

const char* describe(MoveCodeFault fault) {
  switch (fault) {
    case MoveCodeFault::None:
      return "a sound code";
    case MoveCodeFault::Empty:
      return "no code given";
    case MoveCodeFault::BadCharacter:
      return "the code holds a character no code has";
    case MoveCodeFault::BadLength:
      return "the code is too short or too long";
    case MoveCodeFault::Mistyped:
      return "the code's check characters disagree: a typing mistake, or no code of this game";
    case MoveCodeFault::Newer:
      return "the code comes from a newer version of the game";
    case MoveCodeFault::Unreadable:
      return "the code holds what this version never writes";
  }
  return "?";
}

StoreValues storeValuesOf(const PreferenceStore& prefs) {
  StoreValues v{};
  const auto& keys = savedKeyNames();
  for (std::size_t i = 0; i < kStoreValueCount; ++i) v[i] = prefs.get(keys[i]);
  return v;
}

void writeStoreValues(PreferenceStore& prefs, const StoreValues& values) {
  const auto& keys = savedKeyNames();
  for (std::size_t i = 0; i < kStoreValueCount; ++i) prefs.set(keys[i], values[i]);
}

std::string encodeMoveCodeAsVersion(const StoreValues& values, int version) {
  std::vector<std::size_t> outside;
  Natural number;
  for (std::size_t i = 0; i < kStoreValueCount; ++i) {
    const bool in = inRange(i, values[i]);
    if (!in) outside.push_back(i);
    number.multiplyAdd(static_cast<std::uint32_t>(mostValues()[i]) + 1,
                       in ? static_cast<std::uint32_t>(values[i]) : 0);
  }
  BitWriter bits;
  bits.put(static_cast<std::uint64_t>(version), kVersionBits);
  bits.put(outside.empty() ? 0 : 1, 1);
  bits.put(number, radixBits());
  if (!outside.empty()) {
    bits.put(outside.size(), kIndexBits);
    for (std::size_t i : outside) {
      bits.put(i, kIndexBits);
      bits.put(static_cast<std::uint32_t>(values[i]), 32);
    }
  }
  std::vector<std::uint16_t> symbols = bits.symbols();
  appendChecks(symbols);
  return written(symbols);
}

std::string encodeMoveCode(const StoreValues& values) {
  return encodeMoveCodeAsVersion(values, kMoveCodeVersion);
}

std::string sealMoveCode(std::string_view payload) {
  std::vector<std::uint16_t> symbols;
  for (std::size_t i = 0; i + 1 < payload.size(); i += 2)
    symbols.push_back(static_cast<std::uint16_t>(valueOfCharacter(payload[i]) << 5 |
                                                 valueOfCharacter(payload[i + 1])));
  appendChecks(symbols);
  return written(symbols);
}

MoveCodeRead decodeMoveCode(std::string_view text) {
  MoveCodeRead r;
  std::vector<int> chars;
  for (char c : codePart(text)) {
    if (isSeparator(c)) continue;
    const int v = valueOfCharacter(c);
    if (v < 0) {
      r.fault = MoveCodeFault::BadCharacter;
      return r;
    }
    chars.push_back(v);
  }
  if (chars.empty()) {
    r.fault = MoveCodeFault::Empty;
    return r;
  }
  const std::size_t shortest =
      (kVersionBits + 1 + radixBits() + kSymbolBits - 1) / kSymbolBits + kCheckSymbols;
  if (chars.size() % 2 || chars.size() / 2 < shortest || chars.size() / 2 > kMostSymbols) {
    r.fault = MoveCodeFault::BadLength;
    return r;
  }
  std::vector<std::uint16_t> symbols;
  for (std::size_t i = 0; i < chars.size(); i += 2)
    symbols.push_back(static_cast<std::uint16_t>(chars[i] << 5 | chars[i + 1]));
  if (syndromes(symbols) != std::pair{kSyndrome0, kSyndrome1}) {
    r.fault = MoveCodeFault::Mistyped;
    return r;
  }
  symbols.resize(symbols.size() - kCheckSymbols);

  BitReader bits(symbols);
  std::uint64_t version = 0, form = 0;
  bits.take(kVersionBits, version);
  r.version = static_cast<int>(version);
  if (r.version > kMoveCodeVersion) {
    r.fault = MoveCodeFault::Newer;
    return r;
  }
  r.fault = MoveCodeFault::Unreadable;  // until every part has been read and found sound
  Natural number;
  if (r.version < 1 || !bits.take(1, form) || !bits.take(radixBits(), number) ||
      !number.lessThan(storesInRange()))
    return r;
  for (std::size_t i = kStoreValueCount; i-- > 0;)
    r.values[i] =
        static_cast<std::int32_t>(number.divide(static_cast<std::uint32_t>(mostValues()[i]) + 1));
  if (form == 1) {
    std::uint64_t count = 0;
    if (!bits.take(kIndexBits, count) || count == 0 || count > kStoreValueCount) return r;
    std::int64_t previous = -1;
    for (std::uint64_t k = 0; k < count; ++k) {
      std::uint64_t index = 0, raw = 0;
      if (!bits.take(kIndexBits, index) || !bits.take(32, raw)) return r;
      // Each key once, in order, its digit unused and its value truly outside the range: a
      // store has exactly one code.
      if (static_cast<std::int64_t>(index) <= previous || index >= kStoreValueCount) return r;
      const auto key = static_cast<std::size_t>(index);
      if (r.values[key] != 0) return r;
      const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
      if (inRange(key, value)) return r;
      r.values[key] = value;
      previous = static_cast<std::int64_t>(index);
    }
  }
  // Nothing but padding may follow, and no more of it than fills the last symbol.
  if (bits.left() >= kSymbolBits || !bits.restIsZero()) return r;
  r.fault = MoveCodeFault::None;
  return r;
}

MoveCodeSummary summarise(const StoreValues& values) {
  MoveCodeSummary s;
  const auto& keys = savedKeyNames();
  for (std::size_t i = 0; i < kStoreValueCount; ++i) {
    if (keys[i].starts_with("item2[") && values[i] == 1) ++s.itemsFound;
    if (keys[i] == "stYYY") s.evening = values[i] == 1;
    if (keys[i] == "hatu00") s.begun = values[i] == 1;
  }
  return s;
}

}  // namespace knobless
