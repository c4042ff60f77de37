// The move code: every store a whole game's solution holds, every hostile store and the stores a
// search of the game meets come back whole; any one wrong character and any two neighbours
// swapped are refused, and so are newer, foreign and impossible codes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/move_code.h"
#include "core/save_keys.h"
#include "explore/explorer.h"
#include "game_fixture.h"
#include "playthrough/solution.h"

namespace knobless::testing {
namespace {

// Goes through a real PreferenceStore, so the values are what the game would read from these
// entries, in the fixed order the code uses.
StoreValues valuesOf(const PreferenceEntries& entries) {
  PreferenceStore prefs;
  prefs.load(entries);
  return storeValuesOf(prefs);
}

// Lengths and positions in these tests count symbols, not the dashes between groups.
std::string withoutDashes(const std::string& code) {
  std::string s;
  for (char c : code)
    if (c != '-') s += c;
  return s;
}

// The store after each line of a whole game's solution, in order.
const std::vector<StoreValues>& solutionStores() {
  // The replay of the whole solution runs once, on first use, and the tests share its result.
  static const std::vector<StoreValues> stores = [] {
    std::vector<StoreValues> out;
    ExploreOptions none;
    RouteReplayer game({}, none);
    // The store before the first line comes first, so index n holds the store after n lines.
    out.push_back(valuesOf(game.store()));
    for (const std::string& line : solutionTranscript("ja")) {
      game.run(line);
      out.push_back(valuesOf(game.store()));
    }
    return out;
  }();
  return stores;
}

// longest is a running maximum that the caller carries from store to store, counted without
// dashes.
void expectRoundTrip(const StoreValues& values, std::size_t& longest) {
  const std::string code = encodeMoveCode(values);
  longest = std::max(longest, withoutDashes(code).size());
  const MoveCodeRead read = decodeMoveCode(code);
  // On a fault this leaves the helper alone, not the calling test, so the remaining stores are
  // still tried.
  ASSERT_EQ(read.fault, MoveCodeFault::None) << code;
  EXPECT_EQ(read.values, values) << code;
}

TEST(MoveCode, EveryStoreOfTheSolutionComesBackWholeInThirtyFourCharacters) {
  std::size_t longest = 0;
  // Many lines leave the store as it was, so the set spares repeated work and lets the count below
  // mean something.
  std::set<StoreValues> distinct(solutionStores().begin(), solutionStores().end());
  for (const StoreValues& v : distinct) expectRoundTrip(v, longest);
  EXPECT_GT(distinct.size(), 30u) << "the solution writes many stores";
  // An exact figure, not a limit: a layout change that makes the longest code shorter or longer
  // shows up here.
  EXPECT_EQ(longest, 34u);
  std::cout << "[ figures  ] " << distinct.size() << " stores of the solution, longest code "
            << longest << " characters\n";
}

TEST(MoveCode, EveryHostileStoreComesBackWhole) {
  std::size_t longest = 0;
  // The length is printed but not checked, as values out of range are listed apart and make a code
  // longer.
  for (const PreferenceEntries& store : hostileStores()) expectRoundTrip(valuesOf(store), longest);
  std::cout << "[ figures  ] longest hostile code " << longest << " characters\n";
}

// The stores a bounded search meets from a fresh store and from stretches of the solution, each
// seen as a relaunch finds it.
TEST(MoveCode, TheStoresASearchMeetsComeBackWhole) {
  std::set<StoreValues> met;
  ExploreOptions o;
  o.roots = {{}};
  const std::vector<StoreValues>& along = solutionStores();
  // Takes a root after 100 lines, 200 and so on; the store at index 0 is left out because the
  // empty root above already stands for a fresh start.
  for (std::size_t line = 100; line < along.size(); line += 100) {
    PreferenceEntries root;
    const auto& keys = savedKeyNames();
    // StoreValues carries no names, so value i is paired with key i; this holds as long as both
    // keep the same order.
    for (std::size_t i = 0; i < keys.size(); ++i) root.emplace_back(keys[i], along[line][i]);
    o.roots.push_back(root);
  }
  // These caps bound the search, with a smaller share for the roots taken from the solution.
  o.maxStates = 600;
  o.maxStatesPerOtherRoot = 250;
  // The hook is used just to look: it copies the values out and leaves the store as it was, so the
  // search goes on undisturbed.
  o.tamperStore = [&met](PreferenceEntries& store) { met.insert(valuesOf(store)); };
  explore(o);
  // Without this, a search that met hardly any stores would pass with nothing proved.
  ASSERT_GT(met.size(), 20u);
  std::size_t longest = 0;
  for (const StoreValues& v : met) expectRoundTrip(v, longest);
  EXPECT_EQ(longest, 34u);
  std::cout << "[ figures  ] " << met.size() << " stores met by the search, longest code "
            << longest << " characters\n";
}

// A few codes: a fresh store, two stretches of the game, its end, and a hostile store.
std::vector<std::string> sampleCodes() {
  const std::vector<StoreValues>& along = solutionStores();
  // Later tests pick from this list by position: index 2 is the store two thirds of the way in,
  // index 3 the finished game.
  std::vector<std::string> codes = {
      encodeMoveCode(StoreValues{}), encodeMoveCode(along[along.size() / 3]),
      encodeMoveCode(along[2 * along.size() / 3]), encodeMoveCode(along.back())};
  // Starts from the finished game, so the odd values sit among ordinary ones.
  StoreValues hostile = along.back();
  hostile[5] = -7;
  hostile[67] = 99;
  codes.push_back(encodeMoveCode(hostile));
  return codes;
}

TEST(MoveCode, AnyOneWrongCharacterAndAnyTwoNeighboursSwappedAreRefused) {
  std::size_t tried = 0;
  for (const std::string& grouped : sampleCodes()) {
    const std::string code = withoutDashes(grouped);
    // The code has to read without its dashes first, or the refusals below would say nothing about
    // the typos.
    ASSERT_EQ(decodeMoveCode(code).fault, MoveCodeFault::None);
    for (std::size_t i = 0; i < code.size(); ++i) {
      // With 32 symbols there are 31 wrong ones for a position, so a code of 34 symbols gives 34 *
      // 31 = 1054 typos before the swaps.
      for (char c : kMoveCodeAlphabet) {
        if (c == code[i]) continue;
        std::string typo = code;
        typo[i] = c;
        EXPECT_EQ(decodeMoveCode(typo).fault, MoveCodeFault::Mistyped) << code << " at " << i;
        ++tried;
      }
      // Swapping two equal neighbours gives the same code, which must still be read, so those
      // pairs are skipped.
      if (i + 1 < code.size() && code[i] != code[i + 1]) {
        std::string swapped = code;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_EQ(decodeMoveCode(swapped).fault, MoveCodeFault::Mistyped) << code << " at " << i;
        ++tried;
      }
    }
  }
  // Guards against loops that ran over short or missing codes and so tested little.
  EXPECT_GT(tried, 5000u);
}

// Two wrong characters anywhere in a code: every pair of positions, with a few wrong values each.
TEST(MoveCode, AnyTwoWrongCharactersAreRefused) {
  const std::string code = withoutDashes(sampleCodes()[2]);
  for (std::size_t i = 0; i < code.size(); ++i)
    for (std::size_t j = i + 1; j < code.size(); ++j)
      for (int shift : {1, 7, 16, 31}) {
        std::string typo = code;
        // Moves a symbol along the alphabet, wrapping round at 32.
        const auto moved = [&](char c, int by) {
          return kMoveCodeAlphabet[(kMoveCodeAlphabet.find(c) + by) % 32];
        };
        typo[i] = moved(typo[i], shift);
        // The two moves cancel out: 7 forward here goes with 25 there, 32 in all, so a check that
        // merely summed the symbols would miss the pair. Neither move is a multiple of 32, so both
        // characters really change.
        typo[j] = moved(typo[j], 32 - shift);
        EXPECT_EQ(decodeMoveCode(typo).fault, MoveCodeFault::Mistyped) << i << ", " << j;
      }
}

// Each form must give the same values as the code as written, not just be accepted.
TEST(MoveCode, ReadsAsAPersonTypesIt) {
  const std::string code = sampleCodes()[3];
  const StoreValues values = solutionStores().back();
  std::string lower = code;
  // The cast matters because tolower is undefined for a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string confusable = withoutDashes(code);
  // Puts in the letters that look like 0 and 1; the reader has to take them back as the digits.
  for (char& c : confusable) {
    if (c == '0') c = 'O';
    if (c == '1') c = 'l';
  }
  std::string spaced;
  for (char c : withoutDashes(code)) (spaced += c) += ' ';
  // Also covers a code pasted as part of a whole link, and one with a space before it and a line
  // break after it.
  for (const std::string& typed :
       {lower, confusable, spaced, "https://knobless.example/play/#move=" + code,
        " " + code + "\n"}) {
    const MoveCodeRead read = decodeMoveCode(typed);
    EXPECT_EQ(read.fault, MoveCodeFault::None) << typed;
    EXPECT_EQ(read.values, values) << typed;
  }
  // Written in fours, only in the alphabet.
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Groups of four put the dashes at indexes 4, 9, 14 and so on, where i % 5 is 4.
    if (i % 5 == 4)
      EXPECT_EQ(code[i], '-') << code;
    else
      EXPECT_NE(kMoveCodeAlphabet.find(code[i]), std::string_view::npos) << code;
  }
}

TEST(MoveCode, RefusesWhatIsNoCodeOfThisVersion) {
  const StoreValues values = solutionStores().back();
  const std::string code = withoutDashes(encodeMoveCode(values));
  // The last four symbols are the seal; sealMoveCode puts a matching one back, as the last check
  // of this test shows.
  const std::string payload = code.substr(0, code.size() - 4);
  std::string allOnes = payload;
  // Starts at 1 to keep the first symbol as it was: this case is about values and expects
  // Unreadable, not Newer.
  for (std::size_t i = 1; i < allOnes.size(); ++i) allOnes[i] = 'Z';
  std::string padded = payload;
  // Sets the lowest bit of the last symbol, turning index 4 into 5, say. This needs that bit to be
  // zero padding in the finished game's code; were it already set, the text would not change and
  // would be read without fault.
  padded.back() = kMoveCodeAlphabet[kMoveCodeAlphabet.find(padded.back()) | 1];
  // The resealed cases carry a matching seal, so they get past the typo check and are refused for
  // their contents. Dropping one or two symbols fails on length, while adding two gives a length
  // the reader accepts and fails as Mistyped.
  const struct {
    const char* what;
    std::string text;
    MoveCodeFault fault;
  } cases[] = {
      {"nothing", "  - ", MoveCodeFault::Empty},
      {"a character no code holds", code.substr(0, 10) + "U" + code.substr(11),
       MoveCodeFault::BadCharacter},
      {"a letter of another script", "あ" + code, MoveCodeFault::BadCharacter},
      {"a character missing", code.substr(1), MoveCodeFault::BadLength},
      {"two characters missing", code.substr(2), MoveCodeFault::BadLength},
      {"two characters added", code + "22", MoveCodeFault::Mistyped},
      {"a code of something else, made the same way", "2" + code.substr(1, 31) + "AB",
       MoveCodeFault::Mistyped},
      {"a later version", encodeMoveCodeAsVersion(values, kMoveCodeVersion + 1),
       MoveCodeFault::Newer},
      {"the last version there can be", encodeMoveCodeAsVersion(values, 31), MoveCodeFault::Newer},
      {"version 0", encodeMoveCodeAsVersion(values, 0), MoveCodeFault::Unreadable},
      {"values past every range", sealMoveCode(allOnes), MoveCodeFault::Unreadable},
      {"padding that is not zero", sealMoveCode(padded), MoveCodeFault::Unreadable},
      {"a symbol more than the contents", sealMoveCode(payload + "00"), MoveCodeFault::Unreadable},
  };
  // The fault itself is compared, not just the refusal, since the kinds tell the player different
  // things.
  for (const auto& c : cases)
    EXPECT_EQ(decodeMoveCode(c.text).fault, c.fault) << c.what << ": " << c.text;
  EXPECT_EQ(decodeMoveCode(sealMoveCode(payload)).fault, MoveCodeFault::None)
      << "the seal of a sound payload is its code";
}

// A value out of its range has one code only: the one that lists it apart.
TEST(MoveCode, AnOutOfRangeValueHasOneCode) {
  StoreValues values{};
  values[30] = 2;  // a flag past 1
  const std::string code = encodeMoveCode(values);
  // Longer than the longest code of the solution, because the value is listed apart instead of in
  // its usual place.
  EXPECT_GT(withoutDashes(code).size(), 34u);
  EXPECT_EQ(decodeMoveCode(code).values, values);
}

// Compares three points of one game, so the counts need not be spelled out: some items after 200
// lines, and more at the end.
TEST(MoveCode, SummarySaysTheHalfAndTheItemsFound) {
  const MoveCodeSummary fresh = summarise(StoreValues{});
  EXPECT_FALSE(fresh.begun);
  EXPECT_EQ(fresh.itemsFound, 0);
  const MoveCodeSummary end = summarise(solutionStores().back());
  EXPECT_TRUE(end.begun);
  EXPECT_TRUE(end.evening);
  // Index 200 is the store after 200 lines, which has to fall before the evening; a solution with
  // its lines moved about may need another index.
  const MoveCodeSummary early = summarise(solutionStores()[200]);
  EXPECT_FALSE(early.evening);
  EXPECT_GT(early.itemsFound, 0);
  EXPECT_GT(end.itemsFound, early.itemsFound);
}

}  // namespace
}  // namespace knobless::testing
