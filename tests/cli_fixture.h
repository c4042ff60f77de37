// Drives knobless-cli's interpreter in-process, as an outside player would: one command, one
// parsed JSON answer.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "frontends/headless/harness.h"

namespace knobless::testing {

// assets/puzzles.json, where every lock's answer is read from.
inline const nlohmann::json& puzzles() {
  static const nlohmann::json answers = [] {
    std::ifstream in(std::string(KNOBLESS_ASSETS) + "/puzzles.json");
    return nlohmann::json::parse(in);
  }();
  return answers;
}

// A save file of its own in a temporary folder, removed with it.
class SavedGame {
 public:
  explicit SavedGame(const std::string& contents = "") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "knobless-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    path = (dir_ / "prefs.json").string();
    if (!contents.empty()) std::ofstream(path) << contents;
  }
  ~SavedGame() { std::filesystem::remove_all(dir_); }
  SavedGame(const SavedGame&) = delete;
  SavedGame& operator=(const SavedGame&) = delete;

  HarnessOptions options() const {
    HarnessOptions o;
    o.prefsPath = path;
    return o;
  }
  std::string path;

 private:
  std::filesystem::path dir_;
};

class Cli {
 public:
  explicit Cli(HarnessOptions options = {}) : harness_(std::move(options)) {}

  // The answer to one command, whatever it says.
  nlohmann::json run(std::string_view command) {
    auto answer = harness_.execute(command);
    return answer ? nlohmann::json::parse(*answer) : nlohmann::json();
  }
  // The answer to a command that must succeed; a failure names the command and the error.
  nlohmann::json ok(std::string_view command) {
    nlohmann::json a = run(command);
    EXPECT_TRUE(a.value("ok", false)) << command << " -> " << a.dump();
    return a;
  }
  nlohmann::json get(std::string_view field) { return ok("get " + std::string(field))["value"]; }
  nlohmann::json object(std::string_view name) { return ok("object " + std::string(name)); }

 private:
  Harness harness_;
};

// The knobless-cli binary run by the shell on `arguments` with `input` as its standard input:
// what it printed (standard error too) and its exit status.
struct BinaryRun {
  std::string output;
  int status = -1;
};
inline BinaryRun runCliBinary(const std::string& arguments, const std::string& input) {
  SavedGame in;
  std::ofstream(in.path) << input;
  const std::string command =
      std::string(KNOBLESS_CLI) + " " + arguments + " < " + in.path + " 2>&1";
  BinaryRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, out)) run.output += buf;
  const int status = ::pclose(out);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace knobless::testing
