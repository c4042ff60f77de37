// The desktop program's command line: every option, its checks and the --help text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace knobless {

class Speaker;

inline constexpr int kDefaultPictureMemoryMiB = 4;
inline constexpr int kDefaultSoundMemoryMiB = 2;

struct DesktopOptions {
  std::string assetsDir;  // empty: the installed assets, else the build tree's
  std::string prefsPath;  // empty: $XDG_DATA_HOME/knobless/prefs.json
  std::optional<std::string> language;
  bool offline = false;
  bool ads = true;
  bool fullscreen = false;
  int width = 540, height = 960;  // window size in screen points
  bool showHotspots = false;
  // Speech: on with --speak, off with --no-speak, else on when a screen reader runs.
  std::optional<bool> speak;
  // Decoded pictures and sounds kept for later beyond those in use, in MiB.
  int pictureMemoryMiB = kDefaultPictureMemoryMiB;
  int soundMemoryMiB = kDefaultSoundMemoryMiB;
  std::string script;
  std::string screenshot;
  bool help = false;
  // Not on the command line: screenshots and tests draw with SDL's software renderer into a
  // hidden window, without sound.
  bool softwareRenderer = false;
  bool hiddenWindow = false;
  bool silent = false;
  bool vsync = true;  // off for measuring how long a frame takes
  // The window's loop holds a new view's frame (up to kPictureHold) while its pictures are
  // decoded, handling input meanwhile, rather than wait in drawing.
  bool holdFramesForPictures = false;
  // The voice when speaking (tests record it); empty: speech-dispatcher.
  std::function<std::unique_ptr<Speaker>()> speaker;
};

struct ParsedOptions {
  DesktopOptions options;
  std::string error;  // empty when the arguments were good
};

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args);
std::string desktopHelp();

// $XDG_DATA_HOME/knobless/prefs.json, or ~/.local/share/knobless/prefs.json.
std::string defaultPrefsPath();

}  // namespace knobless
