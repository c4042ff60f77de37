// Device services on a Linux desktop: the language of the locale, whether a network interface
// is up, and links opened with xdg-open started from an argument vector (never a shell).
#pragma once

#include <sys/types.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

namespace knobless {

// The language of the first set variable of LC_ALL, LC_MESSAGES, LANG ("ja_JP.UTF-8" -> "ja";
// "C", "POSIX" or nothing -> "en").
std::string languageFromLocale(const std::function<const char*(const char*)>& getenv);

// A link we are willing to hand to the desktop: a scheme, then printable ASCII without spaces,
// so it can never read as an option of the opener or smuggle a second argument.
bool isOpenableLink(std::string_view url);

class DesktopDevice : public DeviceServices {
 public:
  // Starts a program from an argument vector; answers whether it could be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  DesktopDevice(std::optional<std::string> language, bool offline, Launcher launcher = {});
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  std::string language() const override;
  bool networkReachable() const override;
  void openLink(std::string_view url) override;
  void copyText(std::string_view text) override;

  // Collects openers that have exited; call now and then.
  void reap();

 private:
  bool spawn(const std::vector<std::string>& argv);
  std::optional<std::string> language_;
  bool offline_;
  Launcher launcher_;
  std::vector<pid_t> children_;
};

}  // namespace knobless
