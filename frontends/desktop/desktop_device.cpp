// getifaddrs for reachability; posix_spawnp for links, children reaped without blocking.
#include "frontends/desktop/desktop_device.h"

#include <SDL.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "engine/language_tag.h"

// Answers questions about the device from the environment and the network interfaces, and hands
// links and text to the desktop. A link must pass isOpenableLink, then goes as an argument vector
// to the launcher, which is spawn unless the constructor was given another. spawn keeps the pid of
// each child in children_, and reap, run before each link and on destruction, drops those that
// have exited.
extern char** environ;

namespace knobless {

std::string languageFromLocale(const std::function<const char*(const char*)>& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    // An empty variable counts as unset, and so does one whose value yields no language code
    // below: the next name is tried.
    if (!value || !*value) continue;
    const std::string_view locale(value);
    // A C locale ends the search: LC_ALL=C with LANG=ja_JP.UTF-8 gives "en", not "ja".
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
    if (auto code = languageCode(locale)) return *code;
  }
  return "en";
}

bool isOpenableLink(std::string_view url) {
  const auto colon = url.find(':');
  // This also turns away an empty url, so url[0] below exists.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '.' && c != '-') return false;
  }
  return std::all_of(url.begin(), url.end(), [](char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c > 0x20 && c < 0x7f;
  });
}

DesktopDevice::DesktopDevice(std::optional<std::string> language, bool offline, Launcher launcher)
    : language_(std::move(language)), offline_(offline), launcher_(std::move(launcher)) {
  // The default launcher holds this, so a copied object would call spawn on the old one; the
  // header deletes copying.
  if (!launcher_) launcher_ = [this](const std::vector<std::string>& argv) { return spawn(argv); };
}

DesktopDevice::~DesktopDevice() {
  reap();
}

std::string DesktopDevice::language() const {
  if (language_) return *language_;
  return languageFromLocale([](const char* name) { return std::getenv(name); });
}

bool DesktopDevice::networkReachable() const {
  if (offline_) return false;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // getifaddrs may list an interface without an address.
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    const unsigned flags = a->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return up;
}

void DesktopDevice::openLink(std::string_view url) {
  reap();
  if (!isOpenableLink(url)) {
    std::cerr << "knobless: not opening a link that is not a plain URL\n";
    return;
  }
  if (!launcher_({"xdg-open", std::string(url)}))
    std::cerr << "knobless: could not start xdg-open for " << url << "\n";
}

void DesktopDevice::copyText(std::string_view text) {
  // SDL reads up to a terminating null, which a string_view does not promise.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
    std::cerr << "knobless: could not copy to the clipboard: " << SDL_GetError() << "\n";
}

bool DesktopDevice::spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from argv, which must outlive the call and hold at least the program's
  // name, as args[0] is looked up on PATH.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  children_.push_back(pid);
  return true;
}

void DesktopDevice::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // Zero means still running, so the pid stays. A pid means the child was collected, and -1 that
    // it cannot be waited for; both are dropped.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace knobless
