// Writing: temporary file beside the save, flushed to the disk, renamed over it, and the
// folder flushed so the rename itself survives a power cut.
#include "io/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace knobless {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

PreferenceEntries parsePreferences(const std::string& text) {
  ordered_json doc;
  try {
    doc = ordered_json::parse(text);
  } catch (const ordered_json::parse_error& e) {
    throw std::runtime_error(std::string("not JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) throw std::runtime_error("not a JSON object of key to integer");
  PreferenceEntries entries;
  for (const auto& [key, value] : doc.items()) {
    if (!isValidPreferenceKey(key))
      throw std::runtime_error("key '" + key + "' is not printable ASCII");
    if (!value.is_number_integer())
      throw std::runtime_error("value of '" + key + "' is not an integer");
    const auto wide = value.is_number_unsigned()
                          ? static_cast<long long>(std::min<std::uint64_t>(
                                value.get<std::uint64_t>(),
                                static_cast<std::uint64_t>(std::numeric_limits<long long>::max())))
                          : value.get<long long>();
    if (wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
      throw std::runtime_error("value of '" + key + "' does not fit in 32 bits");
    entries.emplace_back(key, static_cast<std::int32_t>(wide));
  }
  return entries;
}

std::string formatPreferences(const PreferenceEntries& entries) {
  ordered_json doc = ordered_json::object();
  for (const auto& [key, value] : entries) doc[key] = value;
  return doc.dump(1) + "\n";
}

namespace {

std::string keptAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
    if (!fs::exists(candidate)) return candidate;
  }
}

void writeAll(int fd, const std::string& data, const std::string& path) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(path + ": write failed: " + std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

StoreLoad FileStorage::load() const {
  StoreLoad result;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return result;  // first run
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  try {
    result.entries = parsePreferences(text.str());
  } catch (const std::runtime_error& e) {
    result.problem = e.what();
    result.keptAs = keptAsideName(path_);
    std::error_code ec;
    fs::rename(path_, result.keptAs, ec);
    if (ec) result.keptAs.clear();
  }
  return result;
}

void FileStorage::write(const PreferenceEntries& entries) {
  const fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  const std::string temp = path_ + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(temp + ": cannot create: " + std::strerror(errno));
  try {
    writeAll(fd, formatPreferences(entries), temp);
    if (::fsync(fd) != 0)
      throw std::runtime_error(temp + ": fsync failed: " + std::strerror(errno));
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path_.c_str()) != 0)
    throw std::runtime_error(path_ + ": rename failed: " + std::strerror(errno));
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace knobless
