// An interpreter's table: the row named by a line's first word runs with its arguments
// counted, and the refusals name what the table holds.
#include <gtest/gtest.h>

#include "frontends/command_line.h"

namespace knobless {
namespace {

using nlohmann::ordered_json;
using Words = std::vector<std::string>;

// Each line goes through one two-row table and the whole JSON reply is compared, so key order and
// wording count as much as the flag for failure.
TEST(CommandTable, ARowRunsWithItsArgumentsAndTheTableWritesTheRefusals) {
  std::vector<std::string> ran;
  const std::vector<Command> table = {
      {"say", 1, "say WORD",
       [&](const Words& w, ordered_json& answer) {
         ran.push_back(w[1]);
         answer["said"] = w[1];
       }},
      {"fail", 0, "fail", [](const Words&, ordered_json&) { throw CommandError("it failed"); }},
  };
  // Starts true, so the first check shows that a successful run clears the flag.
  bool failed = true;
  EXPECT_EQ(runCommandLine(table, "say hello  # a comment", failed),
            R"({"ok":true,"said":"hello"})");
  EXPECT_FALSE(failed);
  EXPECT_EQ(runCommandLine(table, "   # only a comment", failed), std::nullopt);
  // The last reply needs the x delimiter because a parenthesis followed by a quote inside it would
  // end a plain raw string.
  const std::pair<const char*, const char*> refused[] = {
      {"say", R"({"ok":false,"error":"usage: say WORD"})"},
      {"say a b", R"({"ok":false,"error":"usage: say WORD"})"},
      {"fail now", R"({"ok":false,"error":"usage: fail"})"},
      {"fail", R"({"ok":false,"error":"it failed"})"},
      {"dance", R"x({"ok":false,"error":"unknown command 'dance' (say, fail)"})x"},
  };
  for (const auto& [line, answer] : refused) {
    EXPECT_EQ(runCommandLine(table, line, failed), answer) << line;
    EXPECT_TRUE(failed) << line;
  }
  // The lines refused for their count never reached the handler, or it would have pushed a word or
  // read w[1] without one.
  EXPECT_EQ(ran, Words{"hello"});
  EXPECT_EQ(usageText(table), "say WORD\nfail\n");
}

}  // namespace
}  // namespace knobless
