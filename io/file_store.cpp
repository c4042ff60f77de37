// Reading: one pass of a JSON event parser checks the document and the game's keys, a second
// pass slices out the other keys' texts. Writing: an exclusive temporary file beside the save,
// flushed to the disk, renamed over it, and the folder flushed so the rename survives too.
#include "io/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include "core/save_keys.h"

namespace knobless {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Checks the whole document and collects the top-level keys in order: the game's own with
// their values checked, the others only as places to fill from the text.
class SaveReader : public nlohmann::json_sax<json> {
 public:
  struct Member {
    std::string key;
    bool own = false;
    std::int32_t value = 0;
  };
  std::vector<Member> members;
  std::string error;

  bool null() override { return scalar("null"); }
  bool boolean(bool) override { return scalar("a truth value"); }
  bool number_integer(number_integer_t v) override { return integer(v); }
  bool number_unsigned(number_unsigned_t v) override {
    return integer(v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(v));
  }
  bool number_float(number_float_t, const string_t&) override { return scalar("a fraction"); }
  bool string(string_t&) override { return scalar("a text"); }
  bool binary(binary_t&) override { return scalar("binary"); }
  bool start_object(std::size_t) override { return open("an object"); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open("an array"); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (depth_ == 1) members.push_back({k, isSavedKey(k), 0});
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = std::string("not JSON (") + e.what() + ")";
    return false;
  }

 private:
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }
  // A value directly under the top-level object that belongs to one of the game's keys.
  bool ownValue() const { return depth_ == 1 && !members.empty() && members.back().own; }
  bool scalar(const char* what) {
    if (depth_ == 0) return fail("not a JSON object of key to integer");
    if (ownValue()) return fail("value of '" + members.back().key + "' is " + what);
    return true;
  }
  bool integer(std::int64_t v) {
    if (depth_ == 0) return fail("not a JSON object of key to integer");
    if (!ownValue()) return true;
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      return fail("value of '" + members.back().key + "' does not fit in 32 bits");
    members.back().value = static_cast<std::int32_t>(v);
    return true;
  }
  bool open(const char* what) {
    if (depth_ == 0 && std::string_view(what) != "an object")
      return fail("not a JSON object of key to integer");
    if (ownValue()) return fail("value of '" + members.back().key + "' is " + what);
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

// Over text already known to be valid JSON: the end of the string or value starting at `at`.
std::size_t endOfString(std::string_view t, std::size_t at) {
  for (++at; at < t.size(); ++at) {
    if (t[at] == '\\')
      ++at;
    else if (t[at] == '"')
      return at + 1;
  }
  return t.size();
}

std::size_t endOfValue(std::string_view t, std::size_t at) {
  if (t[at] == '"') return endOfString(t, at);
  if (t[at] == '{' || t[at] == '[') {
    int depth = 0;
    while (at < t.size()) {
      const char c = t[at];
      if (c == '"') {
        at = endOfString(t, at);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++at;
      if (depth == 0) return at;
    }
    return at;
  }
  while (at < t.size() && std::strchr(",}] \t\r\n", t[at]) == nullptr) ++at;
  return at;
}

std::size_t skipSpace(std::string_view t, std::size_t at) {
  while (at < t.size() && std::strchr(" \t\r\n", t[at]) != nullptr) ++at;
  return at;
}

// The top-level members' key literals and value texts, in order.
std::vector<std::pair<std::string_view, std::string_view>> memberTexts(std::string_view t) {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  std::size_t at = skipSpace(t, 0) + 1;  // past '{'
  for (;;) {
    at = skipSpace(t, at);
    if (at >= t.size() || t[at] == '}') break;
    if (t[at] == ',') at = skipSpace(t, at + 1);
    const std::size_t keyEnd = endOfString(t, at);
    const std::string_view key = t.substr(at, keyEnd - at);
    at = skipSpace(t, skipSpace(t, keyEnd) + 1);  // past ':'
    const std::size_t valueEnd = endOfValue(t, at);
    out.emplace_back(key, t.substr(at, valueEnd - at));
    at = valueEnd;
  }
  return out;
}

void appendKey(std::string& out, std::string_view key) {
  out += '"';
  for (char c : key) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

std::string systemError(int error) {
  return std::strerror(error);
}

[[noreturn]] void fail(const std::string& what, int error) {
  throw StorageError(what + ": " + systemError(error), storageFaultOf(error));
}

std::string randomSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(random()));
  return buf;
}

void writeAll(int fd, std::string_view data, const std::string& path) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path + ": write failed", errno);
    done += static_cast<std::size_t>(n);
  }
}

// The file a save path names once its symbolic links are followed (it need not exist yet).
std::string linkTarget(const std::string& path) {
  fs::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return p.string();
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p.string();
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  throw StorageError(path + ": too many levels of symbolic links", StorageFault::Other);
}

// Moves a damaged save to the first free "<name>.damaged[-N]", never replacing a file.
std::string keepAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
      return candidate;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) fail(path + ": cannot be moved aside", errno);
#endif
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
    fail(path + ": cannot be moved aside", errno);
  }
  throw StorageError(path + ": too many damaged saves kept aside already", StorageFault::Other);
}

struct FileRead {
  bool missing = false;
  std::optional<std::string> text;  // at most kMaxSaveBytes + 1 bytes
  std::string problem;
  StorageFault fault = StorageFault::Other;
};

FileRead readSaveFile(const std::string& path) {
  FileRead r;
  // Not blocking, so a pipe put in the save's place cannot hang the launch.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    r.missing = errno == ENOENT;
    r.problem = path + ": " + systemError(errno);
    r.fault = storageFaultOf(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    r.problem = path + (folder ? " is a folder, not a save file" : " is not a plain file");
    r.fault = folder ? StorageFault::IsFolder : StorageFault::NotAFile;
    return r;
  }
  std::string text;
  const std::size_t most = kMaxSaveBytes + 1;
  text.resize(
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), most));
  std::size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() >= most) break;
      text.resize(std::min(most, text.size() + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.problem = path + ": " + systemError(errno);
      r.fault = storageFaultOf(errno);
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(done);
  r.text = std::move(text);
  return r;
}

}  // namespace

SaveContents parseSave(std::string_view text) {
  if (text.size() > kMaxSaveBytes) throw std::runtime_error("larger than 1 MiB");
  SaveReader reader;
  if (!json::sax_parse(text, &reader) || !reader.error.empty())
    throw std::runtime_error(reader.error.empty() ? "not JSON" : reader.error);
  SaveContents out;
  const auto texts = memberTexts(text);
  std::unordered_map<std::string, std::size_t> foreignAt;
  for (std::size_t i = 0; i < reader.members.size() && i < texts.size(); ++i) {
    const SaveReader::Member& m = reader.members[i];
    if (m.own) {
      out.entries.emplace_back(m.key, m.value);
      continue;
    }
    // A key given twice keeps its last value, as JSON readers do.
    auto [it, added] = foreignAt.try_emplace(m.key, out.foreign.size());
    if (added)
      out.foreign.emplace_back(texts[i].first, texts[i].second);
    else
      out.foreign[it->second].second = texts[i].second;
  }
  return out;
}

std::string formatSave(const PreferenceEntries& entries,
                       const std::vector<std::pair<std::string, std::string>>& foreign) {
  if (entries.empty() && foreign.empty()) return "{}\n";
  std::string out = "{";
  const char* separator = "\n ";
  for (const auto& [key, value] : entries) {
    out += separator;
    appendKey(out, key);
    out += ": ";
    out += std::to_string(value);
    separator = ",\n ";
  }
  // Other keys go on one line, packed as tightly as they came, so a save never grows past
  // what it was read at by more than the game's own keys.
  for (const auto& [key, value] : foreign) {
    out += separator;
    out += key;
    out += ':';
    out += value;
    separator = ",";
  }
  out += "\n}\n";
  return out;
}

SaveChoice chooseSave(const std::optional<std::string>& text,
                      const std::function<std::optional<std::string>()>& lastGoodCopy) {
  SaveChoice c;
  if (!text) return c;
  try {
    c.contents = parseSave(*text);
    c.outcome = LoadOutcome::Loaded;
    return c;
  } catch (const std::exception& e) {
    c.problem = e.what();
  }
  c.outcome = LoadOutcome::Damaged;
  if (const std::optional<std::string> copy = lastGoodCopy ? lastGoodCopy() : std::nullopt) {
    try {
      c.contents = parseSave(*copy);
      c.outcome = LoadOutcome::Restored;
    } catch (const std::exception&) {
      c.contents = {};
    }
  }
  return c;
}

void writeFileAtomically(const std::string& target, std::string_view text) {
  const fs::path path(target);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) fail(folder.string() + ": cannot make the folder", ec.value());
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

  // A fresh name each time and an exclusive create that refuses links: whatever already lies
  // beside the save is never opened, let alone written.
  int fd = -1;
  std::string temp;
  for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
    temp = target + ".tmp-" + randomSuffix();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) fail(temp + ": cannot create", errno);
  }
  if (fd < 0)
    throw StorageError(target + ": no free temporary name beside it", StorageFault::Other);
  try {
    if (replacing) (void)::fchmod(fd, existing.st_mode & 07777);
    writeAll(fd, text, temp);
    if (::fsync(fd) != 0) fail(temp + ": fsync failed", errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    fail(temp + ": close failed", error);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    fail(target + ": rename failed", error);
  }
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

StoreLoad FileStorage::load() {
  StoreLoad result;
  foreign_.clear();
  FileRead read = readSaveFile(path_);
  if (read.missing) return result;  // first run
  if (!read.text) {
    result.outcome = LoadOutcome::Unreadable;
    result.problem = read.problem;
    result.fault = read.fault;
    return result;
  }
  SaveChoice choice = chooseSave(read.text, [this]() -> std::optional<std::string> {
    FileRead copy = readSaveFile(backupPath());
    return copy.text;
  });
  if (choice.outcome == LoadOutcome::Restored || choice.outcome == LoadOutcome::Damaged) {
    try {
      result.keptAs = keepAside(linkTarget(path_));
    } catch (const StorageError& e) {
      // Kept where it is rather than written over: this session is not saved.
      result.outcome = LoadOutcome::Unreadable;
      result.problem = "damaged (" + choice.problem + ") and " + e.what();
      result.fault = e.fault;
      return result;
    }
  }
  result.outcome = choice.outcome;
  result.problem = choice.problem;
  result.entries = std::move(choice.contents.entries);
  foreign_ = std::move(choice.contents.foreign);
  if (result.outcome == LoadOutcome::Loaded) {
    try {
      writeFileAtomically(backupPath(), *read.text);
    } catch (const StorageError& e) {
      result.backupProblem = e.what();
    }
  }
  return result;
}

void FileStorage::write(const PreferenceEntries& entries) {
  writeFileAtomically(linkTarget(path_), formatSave(entries, foreign_));
}

void FileStorage::keepCopy(const PreferenceEntries& entries) {
  writeFileAtomically(backupPath(), formatSave(entries, foreign_));
}

std::optional<PreferenceEntries> FileStorage::readCopy() const {
  const FileRead read = readSaveFile(backupPath());
  if (!read.text) return std::nullopt;
  try {
    return parseSave(*read.text).entries;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void openSave(FileStorage& storage, PreferenceStore& prefs, NoticeBoard& notices,
              const std::function<void(const std::string&)>& log) {
  StoreLoad loaded = storage.load();
  prefs.setWritable(loaded.outcome != LoadOutcome::Unreadable);
  prefs.load(loaded.entries);
  const std::string& path = storage.path();
  switch (loaded.outcome) {
    case LoadOutcome::FirstRun:
    case LoadOutcome::Loaded:
      break;
    case LoadOutcome::Damaged:
      log("the save " + path + " could not be read (" + loaded.problem + "); it was kept as " +
          loaded.keptAs + " and a new game begins");
      notices.post({NoticeKind::SaveDamaged, StorageFault::Other, loaded.problem, loaded.keptAs});
      break;
    case LoadOutcome::Restored:
      log("the save " + path + " could not be read (" + loaded.problem + "); it was kept as " +
          loaded.keptAs + " and the game continues from the last good copy " +
          storage.backupPath());
      notices.post({NoticeKind::SaveRestored, StorageFault::Other, loaded.problem, loaded.keptAs});
      prefs.markChanged();  // the save itself is written again at once
      break;
    case LoadOutcome::Unreadable:
      log("the save " + path + " cannot be opened (" + loaded.problem +
          "); it is left as it is and this session is not saved");
      notices.post({NoticeKind::SaveUnreadable, loaded.fault, loaded.problem, path});
      break;
  }
  if (!loaded.backupProblem.empty())
    log("the copy of the save could not be written (" + loaded.backupProblem + ")");
}

}  // namespace knobless
