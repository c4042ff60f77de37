// Reading: one scan of the top-level object that checks the game's keys and slices out every
// other member, whose value is checked on its own, so that one unreadable value under a key the
// game never reads spoils nothing else. Writing: an exclusive temporary file beside the save,
// flushed to the disk, renamed over it, and the folder flushed so the rename survives too.
#include "io/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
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

constexpr std::string_view kSpace = " \t\r\n";

std::size_t skipSpace(std::string_view t, std::size_t at) {
  while (at < t.size() && kSpace.find(t[at]) != std::string_view::npos) ++at;
  return at;
}

// The end of the string literal starting at `at` (past its closing quote), or npos when it has
// none. Only its extent: what it holds is checked apart.
std::size_t endOfString(std::string_view t, std::size_t at) {
  for (++at; at < t.size(); ++at) {
    if (t[at] == '\\')
      ++at;
    else if (t[at] == '"')
      return at + 1;
  }
  return std::string_view::npos;
}

// The end of the value starting at `at`, or npos when it has none: a string, brackets that
// close (counted, strings skipped), or a bare word up to the next separator.
std::size_t endOfValue(std::string_view t, std::size_t at) {
  if (at >= t.size()) return std::string_view::npos;
  if (t[at] == '"') return endOfString(t, at);
  if (t[at] == '{' || t[at] == '[') {
    std::size_t depth = 0;
    while (at < t.size()) {
      const char c = t[at];
      if (c == '"') {
        at = endOfString(t, at);
        if (at == std::string_view::npos) return at;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++at;
      if (depth == 0) return at;
    }
    return std::string_view::npos;
  }
  const std::size_t end = t.find_first_of(",}] \t\r\n", at);
  const std::size_t stop = end == std::string_view::npos ? t.size() : end;
  return stop == at ? std::string_view::npos : stop;
}

// A key's text, or nullopt when its literal is no JSON string (broken UTF-8, a lone surrogate,
// a control character, a bad escape).
std::optional<std::string> keyText(std::string_view literal) {
  const std::string_view inner = literal.substr(1, literal.size() - 2);
  const bool plain = std::all_of(inner.begin(), inner.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '\\' && c != '"';
  });
  if (plain) return std::string(inner);
  const json parsed = json::parse(literal, nullptr, false);
  if (!parsed.is_string()) return std::nullopt;
  return parsed.get<std::string>();
}

// A JSON integer (no fraction, no exponent) that fits in 32 bits.
std::optional<std::int32_t> integerOf(std::string_view text) {
  const std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits.empty() || (digits[0] == '0' && digits.size() > 1) ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int64_t v = 0;
  if (digits.size() > 11) return std::nullopt;
  std::from_chars(text.data(), text.data() + text.size(), v);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::string kindOfValue(std::string_view value) {
  switch (value[0]) {
    case '"':
      return "a text";
    case '{':
      return "an object";
    case '[':
      return "an array";
    case 't':
    case 'f':
      return "a truth value";
    case 'n':
      return "null";
    default:
      return json::accept(value) ? "not an integer of 32 bits" : "no JSON value";
  }
}

[[noreturn]] void damaged(const std::string& what, std::size_t at) {
  throw std::runtime_error(what + " (at byte " + std::to_string(at) + ")");
}

// Escapes only quotes and backslashes, so the key must hold no control characters. Keys the game
// does not own skip this step, as their literals are already escaped.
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

// The error number comes in as an argument, so cleanup that may change errno can run before the
// call. The exception carries both the readable text and the fault kind that load() passes on.
[[noreturn]] void fail(const std::string& what, int error) {
  throw StorageError(what + ": " + systemError(error), storageFaultOf(error));
}

constexpr std::size_t kSuffixDigits = 16;

std::string randomSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  char buf[kSuffixDigits + 1];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(random()));
  return buf;
}

// A write may take only part of the data, so the loop resumes at `done`: if 4096 of 10000 bytes
// went out, the next call offers the other 5904. A signal before any byte is written just repeats
// the call.
void writeAll(int fd, std::string_view data, const std::string& path) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path + ": write failed", errno);
    done += static_cast<std::size_t>(n);
  }
}

fs::path folderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

void flushFolder(const fs::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// The file a save path names once its symbolic links are followed (it need not exist yet).
std::string linkTarget(const std::string& path) {
  fs::path p = path;
  // Renaming over a link would replace the link itself, so callers need the final name. The hop
  // limit ends a chain of links that loops back on itself.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return p.string();
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p.string();
    // A relative target counts from the link's own folder, not the working directory: /s/save.json
    // pointing to ../d/x becomes /s/../d/x.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  throw StorageError(path + ": too many levels of symbolic links", StorageFault::Other);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives a save the first free second name "<name><suffix>[-N]", never replacing a file. By a
// hard link the save stays where it is as well, to be replaced atomically by what the game
// goes on from; a save already linked under such a name by a launch that was killed keeps that
// one. Without hard links (or asked to), the save is moved.
std::string keepAside(const std::string& path, const std::string& suffix, bool byLink) {
  struct stat saved {};
  const bool linkedBefore = byLink && ::lstat(path.c_str(), &saved) == 0 && saved.st_nlink > 1;
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = path + suffix + (n == 1 ? "" : "-" + std::to_string(n));
    struct stat other {};
    if (linkedBefore && ::lstat(candidate.c_str(), &other) == 0 && sameFile(saved, other))
      return candidate;
    if (byLink) {
      if (::link(path.c_str(), candidate.c_str()) == 0) {
        flushFolder(folderOf(candidate));
        return candidate;
      }
      if (errno == EEXIST) continue;
      if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
        fail(path + ": cannot be kept aside", errno);
      byLink = false;  // this file system links no files: move it, to this same name
    }
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
      return candidate;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) fail(path + ": cannot be kept aside", errno);
#endif
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
    fail(path + ": cannot be kept aside", errno);
  }
  throw StorageError(path + ": too many saves kept aside already", StorageFault::Other);
}

// Removes the temporary files that commits to `target` left when they were killed: plain files
// of exactly writeFileAtomically's pattern, nothing else.
void removeTemporaries(const std::string& target) {
  const fs::path path(target);
  const std::string folder = folderOf(path).string();
  const std::string name = path.filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir))
    if (isTemporaryNameOf(entry->d_name, name)) found.emplace_back(entry->d_name);
  const int fd = ::dirfd(dir);
  for (const std::string& f : found) {
    struct stat st {};
    if (::fstatat(fd, f.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(fd, f.c_str(), 0);
  }
  ::closedir(dir);
}

// On success only text is set, and it may be empty. Otherwise problem and fault say why, and
// missing marks the one failure that load() treats as a first run.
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
  // The check uses the open descriptor, so it describes the very file that will be read even if
  // the path changes meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    r.problem = path + (folder ? " is a folder, not a save file" : " is not a plain file");
    r.fault = folder ? StorageFault::IsFolder : StorageFault::NotAFile;
    return r;
  }
  std::string text;
  // One byte over the limit is enough for parseSave to see that the file is too large, without
  // reading the rest of it.
  const std::size_t most = kMaxSaveBytes + 1;
  text.resize(
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), most));
  std::size_t done = 0;
  for (;;) {
    // The size from fstat is only a first guess. Once the buffer is full it grows by up to 4096
    // bytes and reading goes on until read returns 0, so a file that grew meanwhile is still read
    // to its end or the limit.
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
  // Cuts off the unused tail, whose zero bytes would otherwise reach the parser as part of the
  // save.
  text.resize(done);
  r.text = std::move(text);
  return r;
}

}  // namespace

SaveContents parseSave(std::string_view text) {
  if (text.size() > kMaxSaveBytes) throw std::runtime_error("larger than 1 MiB");
  std::size_t at = skipSpace(text, 0);
  if (at >= text.size() || text[at] != '{')
    throw std::runtime_error("not a JSON object of key to integer");
  SaveContents out;
  std::unordered_map<std::string, std::size_t> foreignAt;
  at = skipSpace(text, at + 1);
  bool first = true;
  for (;;) {
    if (at < text.size() && text[at] == '}' && first) break;
    first = false;
    if (at >= text.size() || text[at] != '"') damaged("not JSON: a key was expected", at);
    const std::size_t keyEnd = endOfString(text, at);
    if (keyEnd == std::string_view::npos) damaged("not JSON: a key's text does not end", at);
    const std::string_view literal = text.substr(at, keyEnd - at);
    at = skipSpace(text, keyEnd);
    if (at >= text.size() || text[at] != ':') damaged("not JSON: ':' was expected", at);
    at = skipSpace(text, at + 1);
    const std::size_t valueEnd = endOfValue(text, at);
    if (valueEnd == std::string_view::npos) damaged("not JSON: a value was expected", at);
    const std::string_view value = text.substr(at, valueEnd - at);
    at = skipSpace(text, valueEnd);

    const std::optional<std::string> key = keyText(literal);
    if (key && isSavedKey(*key)) {
      const std::optional<std::int32_t> v = integerOf(value);
      if (!v) throw std::runtime_error("value of '" + *key + "' is " + kindOfValue(value));
      out.entries.emplace_back(*key, *v);
    } else if (!key) {
      out.unreadable.push_back("a key that is no JSON text, at byte " +
                               std::to_string(literal.data() - text.data()));
    } else if (!json::accept(value)) {
      out.unreadable.push_back("the value of " + std::string(literal) + " is no JSON value");
    } else {
      // A key given twice keeps its last value, as JSON readers do.
      auto [it, added] = foreignAt.try_emplace(*key, out.foreign.size());
      if (added)
        out.foreign.emplace_back(literal, value);
      else
        out.foreign[it->second].second = value;
    }

    if (at < text.size() && text[at] == ',') {
      at = skipSpace(text, at + 1);
      continue;
    }
    if (at < text.size() && text[at] == '}') break;
    damaged("not JSON: ',' or '}' was expected", at);
  }
  if (skipSpace(text, at + 1) != text.size()) damaged("not JSON: more after the object", at + 1);
  return out;
}

std::string formatSave(const PreferenceEntries& entries, const ForeignKeys& foreign) {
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

bool fitsBesideTheGamesKeys(const ForeignKeys& foreign) {
  static const PreferenceEntries longest = [] {
    PreferenceEntries e;
    for (const std::string& key : savedKeyNames()) e.emplace_back(key, INT32_MIN);
    return e;
  }();
  // The first other key comes after ",\n ", each later one after ","; each has its ':'.
  std::size_t size = formatSave(longest).size() + (foreign.empty() ? 0 : 2);
  for (const auto& [key, value] : foreign) {
    size += key.size() + value.size() + 2;
    if (size > kMaxSaveBytes) return false;
  }
  return true;
}

SaveChoice chooseSave(const std::optional<std::string>& text,
                      const std::function<std::optional<std::string>()>& lastGoodCopy) {
  SaveChoice c;
  const auto fromCopy = [&](LoadOutcome sound, LoadOutcome otherwise) {
    c.outcome = otherwise;
    if (const std::optional<std::string> copy = lastGoodCopy ? lastGoodCopy() : std::nullopt) {
      try {
        c.contents = parseSave(*copy);
        c.contents.unreadable.clear();  // the copy keeps them; the save goes on without
        c.outcome = sound;
      } catch (const std::exception&) {
        c.contents = {};
      }
    }
  };
  if (!text) {
    fromCopy(LoadOutcome::Recovered, LoadOutcome::FirstRun);
  } else {
    try {
      c.contents = parseSave(*text);
      c.outcome = LoadOutcome::Loaded;
      for (const std::string& why : c.contents.unreadable)
        c.problem += (c.problem.empty() ? "" : "; ") + why;
      c.setAside = !c.contents.unreadable.empty();
    } catch (const std::exception& e) {
      c.problem = e.what();
      fromCopy(LoadOutcome::Restored, LoadOutcome::Damaged);
    }
  }
  // The game's own keys come first: other keys that would leave them no room are left out.
  if (!fitsBesideTheGamesKeys(c.contents.foreign)) {
    c.contents.foreign.clear();
    if (c.outcome == LoadOutcome::Loaded) {
      c.problem += (c.problem.empty() ? "" : "; ") +
                   std::string("other keys leave no room for the game's own within 1 MiB");
      c.setAside = true;
    }
  }
  return c;
}

SaveFileText readSaveText(const std::string& path) {
  FileRead read = readSaveFile(path);
  return {read.missing, std::move(read.text), std::move(read.problem)};
}

bool replacesLastGoodCopy(const PreferenceEntries& save, const std::optional<std::string>& copy) {
  if (!copy) return true;
  try {
    return progressOf(parseSave(*copy).entries) <= progressOf(save);
  } catch (const std::exception&) {
    return true;  // a copy that cannot be read is no safety net
  }
}

bool isTemporaryNameOf(std::string_view name, std::string_view target) {
  constexpr std::string_view kTemporary = ".tmp-";
  if (name.size() != target.size() + kTemporary.size() + kSuffixDigits) return false;
  if (name.substr(0, target.size()) != target ||
      name.substr(target.size(), kTemporary.size()) != kTemporary)
    return false;
  const std::string_view suffix = name.substr(target.size() + kTemporary.size());
  return suffix.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void writeFileAtomically(const std::string& target, std::string_view text) {
  const fs::path path(target);
  const fs::path folder = folderOf(path);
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
  flushFolder(folder);
}

FileStorage::~FileStorage() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

FileStorage::Lock FileStorage::takeLock() {
  if (lockFd_ >= 0) return Lock::Held;
  const std::string path = lockPath();
  std::error_code ec;
  fs::create_directories(folderOf(path), ec);  // a first run's folder
  // Never through a link, never blocking on something that is no file; a lock file that may
  // not be written is locked all the same (flock needs only an open file).
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0) return Lock::Unavailable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Lock::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return elsewhere ? Lock::HeldElsewhere : Lock::Unavailable;
  }
  lockFd_ = fd;
  return Lock::Held;
}

void FileStorage::writeBackup(const std::string& text, StoreLoad& load) {
  try {
    writeFileAtomically(backupPath(), text);
  } catch (const StorageError& e) {
    load.backupProblem = e.what();
    load.backupFault = e.fault;
  }
}

StoreLoad FileStorage::load() {
  StoreLoad result;
  foreign_.clear();
  // Something that is no file in the save's place (a folder, a pipe, a device) is told as it is
  // and gets no lock file beside it.
  struct stat st {};
  const bool noFile = ::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  const Lock lock = noFile ? Lock::Unavailable : takeLock();
  std::string target;
  try {
    target = linkTarget(path_);
  } catch (const StorageError& e) {
    result.outcome = LoadOutcome::Unreadable;
    result.problem = e.what();
    result.writable = false;
    return result;
  }
  // Only the holder of the lock may: another process's commit may be under way.
  if (lock == Lock::Held) {
    removeTemporaries(target);
    removeTemporaries(backupPath());
  }
  const FileRead read = readSaveFile(path_);
  if (!read.missing && !read.text) {
    result.outcome = LoadOutcome::Unreadable;
    result.problem = read.problem;
    result.fault = read.fault;
    result.writable = false;
    return result;
  }
  SaveChoice choice = chooseSave(read.missing ? std::nullopt : read.text,
                                 [this] { return readSaveFile(backupPath()).text; });
  result.outcome = choice.outcome;
  result.problem = choice.problem;
  result.entries = std::move(choice.contents.entries);
  foreign_ = std::move(choice.contents.foreign);
  if (lock == Lock::HeldElsewhere) {
    result.inUse = true;
    result.writable = false;
    return result;
  }

  const auto keep = [&](const char* suffix, bool byLink) {
    try {
      result.keptAs = keepAside(target, suffix, byLink);
      return true;
    } catch (const StorageError& e) {
      result.keepProblem = e.what();
      result.fault = e.fault;
      result.writable = false;
      return false;
    }
  };
  // What the game goes on from takes the save's place at once, before any tap.
  const auto replace = [&] {
    try {
      writeFileAtomically(target, formatSave(result.entries, foreign_));
    } catch (const StorageError&) {
      result.unwritten = true;  // the first commit tries again, and tells
    }
  };
  switch (result.outcome) {
    case LoadOutcome::FirstRun:
    case LoadOutcome::Unreadable:
      break;
    case LoadOutcome::Loaded:
      if (choice.setAside) {
        result.setAside = true;
        if (keep(choice.contents.unreadable.empty() ? ".kept" : ".damaged", true)) replace();
      } else {
        const std::optional<std::string> copy = readSaveFile(backupPath()).text;
        if (copy != read.text && replacesLastGoodCopy(result.entries, copy))
          writeBackup(*read.text, result);
      }
      break;
    case LoadOutcome::Restored:
      if (keep(".damaged", true)) replace();
      break;
    case LoadOutcome::Recovered:
      replace();
      break;
    case LoadOutcome::Damaged:
      keep(".damaged", false);
      break;
  }
  return result;
}

void FileStorage::write(const PreferenceEntries& entries) {
  const std::string text = formatSave(entries, foreign_);
  if (text.size() > kMaxSaveBytes)
    throw StorageError(path_ + ": the save would be larger than the game reads",
                       StorageFault::Other);
  writeFileAtomically(linkTarget(path_), text);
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
  prefs.setWritable(loaded.writable);
  prefs.load(loaded.entries);
  if (loaded.unwritten) prefs.markChanged();
  const std::string& path = storage.path();
  if (loaded.inUse) {
    log("the save " + path + " is held by another window of the game (" + storage.lockPath() +
        "); this session is not saved");
    notices.post({NoticeKind::SaveInUse,
                  StorageFault::Other,
                  "another process holds " + storage.lockPath(),
                  {}});
    return;
  }
  switch (loaded.outcome) {
    case LoadOutcome::FirstRun:
      break;
    case LoadOutcome::Loaded:
      if (!loaded.setAside) break;
      if (loaded.writable) {
        log("the save " + path + " held keys the game cannot keep (" + loaded.problem +
            "); it was kept as " + loaded.keptAs + " and the game goes on without them");
        notices.post({NoticeKind::SaveTrimmed, StorageFault::Other, loaded.problem, loaded.keptAs});
      } else {
        log("the save " + path + " held keys the game cannot keep (" + loaded.problem + ") and " +
            loaded.keepProblem + "; this session is not saved");
        notices.post({NoticeKind::SaveFailed, loaded.fault, loaded.keepProblem, {}});
      }
      break;
    case LoadOutcome::Recovered:
      log("there was no save " + path + "; the game continues from its last good copy " +
          storage.backupPath());
      notices.post({NoticeKind::SaveMissing,
                    StorageFault::Other,
                    path + " was missing; " + storage.backupPath() + " was loaded",
                    {}});
      break;
    case LoadOutcome::Damaged:
      if (loaded.writable) {
        log("the save " + path + " could not be read (" + loaded.problem + "); it was kept as " +
            loaded.keptAs + " and a new game begins");
        notices.post({NoticeKind::SaveDamaged, StorageFault::Other, loaded.problem, loaded.keptAs});
      } else {
        log("the save " + path + " could not be read (" + loaded.problem + ") and " +
            loaded.keepProblem +
            "; it is left as it is, a new game begins and this session is "
            "not saved");
        notices.post({NoticeKind::SaveDamagedUnsaved, loaded.fault,
                      loaded.problem + "; " + loaded.keepProblem, path});
      }
      break;
    case LoadOutcome::Restored:
      if (loaded.writable) {
        log("the save " + path + " could not be read (" + loaded.problem + "); it was kept as " +
            loaded.keptAs + " and the game continues from the last good copy " +
            storage.backupPath());
        notices.post(
            {NoticeKind::SaveRestored, StorageFault::Other, loaded.problem, loaded.keptAs});
      } else {
        log("the save " + path + " could not be read (" + loaded.problem + ") and " +
            loaded.keepProblem + "; the game continues from the last good copy " +
            storage.backupPath() + " and this session is not saved");
        notices.post({NoticeKind::SaveRestoredUnsaved, loaded.fault,
                      loaded.problem + "; " + loaded.keepProblem, path});
      }
      break;
    case LoadOutcome::Unreadable:
      log("the save " + path + " cannot be opened (" + loaded.problem +
          "); it is left as it is and this session is not saved");
      notices.post({NoticeKind::SaveUnreadable, loaded.fault, loaded.problem, path});
      break;
  }
  if (!loaded.backupProblem.empty()) {
    log("the copy of the save could not be written (" + loaded.backupProblem + ")");
    notices.post({NoticeKind::BackupFailed, loaded.backupFault, loaded.backupProblem, {}});
  }
}

}  // namespace knobless
