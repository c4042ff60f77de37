// Whole files read in one piece: every byte as it is, a pipe to its end, and nothing for what
// cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "io/text_file.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("knobless-text-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(TextFile, ReadsEveryByteAsItIs) {
  const std::string cases[] = {
      "",
      "{}",
      std::string("line\r\nnul\0byte\n\xe3\x81\x82\xff", 19),
      std::string(200000, 'k') + "end",
  };
  int n = 0;
  for (const std::string& bytes : cases) {
    const std::string path = write("f" + std::to_string(n++), bytes);
    const std::optional<std::string> read = readTextFile(path);
    ASSERT_TRUE(read.has_value()) << path;
    EXPECT_EQ(*read, bytes) << path;
  }
}

// A pipe has no size to read at: it is read to its end.
TEST_F(TextFile, ReadsAPipeToItsEnd) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string bytes = std::string(100000, 'p') + "\nend";
  std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << bytes; });
  const std::optional<std::string> read = readTextFile(pipe.string());
  writer.join();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, bytes);
}

TEST_F(TextFile, AnswersNothingForAFileThatCannotBeRead) {
  EXPECT_FALSE(readTextFile((dir_ / "missing.json").string()).has_value());
  EXPECT_FALSE(readTextFile(dir_.string()).has_value()) << "a folder";
}

}  // namespace
}  // namespace knobless
