// Options are checked whole before anything starts, so a typo never opens a window.
#include "frontends/desktop/desktop_options.h"

#include <pwd.h>
#include <unistd.h>
#include <cctype>
#include <cstdlib>

#include "engine/language_tag.h"
#include "frontends/desktop/script_runner.h"

namespace knobless {

namespace {

// Words filled into lines of at most `width` columns, each indented by `indent`.
std::string wrapped(const std::string& words, std::size_t indent, std::size_t width) {
  // With indent 2 and width 7, "ab cd ef" becomes "  ab cd" and "  ef": the second word fills the
  // line to exactly 7, the third would make it 10. No words at all still give one line holding
  // just the indent.
  std::string out, line(indent, ' ');
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(start, end - start);
    // A line breaks only once it holds a word, so a word longer than the width gets a line of its
    // own and runs over instead of leaving an empty line before it.
    if (line.size() > indent && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.assign(indent, ' ');
    }
    line += (line.size() > indent ? " " : "") + word;
    start = end + 1;
  }
  return out + line + "\n";
}

}  // namespace

std::string desktopHelp() {
  // The first piece is made a std::string because two literals cannot be joined with +. The memory
  // defaults and the script commands are taken from their definitions, so the text follows when
  // those change.
  return std::string(
             "usage: knobless [options]\n"
             "\n"
             "Knobless, a point-and-click escape game, in a window.\n"
             "\n"
             "  --lang CODE        device language (ja, en, zh, ko ...); default from\n"
             "                     LC_ALL, LC_MESSAGES or LANG\n"
             "  --prefs FILE       the save file; default $XDG_DATA_HOME/knobless/prefs.json\n"
             "                     (~/.local/share/knobless/prefs.json)\n"
             "  --offline          report no network (the front desk's hints need one)\n"
             "  --no-ads           show no house advertisement cards\n"
             "  --fullscreen       start in full screen\n"
             "  --size WxH         window size in screen points (default 540x960)\n"
             "  --assets DIR       the assets folder (default: the installed one, or the build's)\n"
             "  --show-hotspots    outline every tappable object\n"
             "  --speak            say the focused object, the lines and the notices aloud\n"
             "                     (speech-dispatcher; on by default when a screen reader runs)\n"
             "  --no-speak         never speak\n"
             "  --picture-memory MIB  decoded pictures kept beyond those on screen (default ") +
         std::to_string(kDefaultPictureMemoryMiB) +
         ")\n"
         "  --sound-memory MIB    decoded sounds kept beyond those playing (default " +
         std::to_string(kDefaultSoundMemoryMiB) +
         ")\n"
         "  --script FILE      run harness commands first; time passes only by wait:\n" +
         wrapped(ScriptRunner::commandList(), 21, 79) +
         "  --screenshot FILE  write the last frame to a PNG and quit, without showing a\n"
         "                     window (with --script: after the script)\n"
         "  --help             this text\n"
         "\n"
         "Keys: Left/Right turn, Backspace back, Esc menu, M music on/off,\n"
         "      Tab/Shift+Tab move between tappable things, Enter or Space taps,\n"
         "      H shows every hotspot, Alt+Enter or F11 full screen.\n";
}

std::string defaultPrefsPath() {
  // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask, and the home
  // directory is used instead.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/knobless/prefs.json";
  std::string home;
  // HOME wins over the password database, so a user can redirect the save file. With neither, the
  // path starts at the current directory.
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) home = ".";
  return home + "/.local/share/knobless/prefs.json";
}

namespace {

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not all digits. On failure w and h may already have been overwritten; the caller must then
// discard them.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const std::string& s, int& out) {
    // Five digits at most keep std::stoi within int, so it cannot throw; signs and spaces fail the
    // digit check.
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(s);
    return out >= 90 && out <= 16000;
  };
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

// Zero is accepted. No lower bound is tested because text made of digits cannot be negative, and
// the length limit keeps std::stoi from overflowing.
bool parseMiB(const std::string& text, int& out) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::stoi(text);
  return out <= 65536;
}

}  // namespace

// Reads from left to right and stops at the first error, leaving the options only partly filled,
// so error must be checked before options is used. A repeated option overrides the earlier one.
// --help does not end the parsing: a bad argument after it is still reported.
ParsedOptions parseDesktopOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  DesktopOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i onto the value, so the loop's own ++i then steps past it: for {"--lang", "ja",
    // "--offline"} the next arg is "--offline". Call it once per option. Null means the option
    // came last. Whatever follows is taken as the value, even if it starts with dashes.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--no-ads") {
      o.ads = false;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--show-hotspots") {
      o.showHotspots = true;
    } else if (arg == "--speak" || arg == "--no-speak") {
      // Stays unset when neither is given, which is how the default is told apart from an explicit
      // choice.
      o.speak = arg == "--speak";
    } else if (arg == "--lang" || arg == "--prefs" || arg == "--assets" || arg == "--script" ||
               arg == "--screenshot" || arg == "--size" || arg == "--picture-memory" ||
               arg == "--sound-memory") {
      const std::string* v = value();
      // An empty value is refused because an empty path in DesktopOptions stands for the default.
      if (!v || v->empty()) {
        parsed.error = arg + " needs a value";
        return parsed;
      }
      if (arg == "--lang") {
        o.language = languageCode(*v);
        if (!o.language) {
          parsed.error = "--lang needs a language code such as ja, en, zh or ko, got '" + *v + "'";
          return parsed;
        }
      } else if (arg == "--size") {
        if (!parseSize(*v, o.width, o.height)) {
          parsed.error = "--size needs WIDTHxHEIGHT in points (90 to 16000), got '" + *v + "'";
          return parsed;
        }
      } else if (arg == "--picture-memory" || arg == "--sound-memory") {
        // The conditional picks the field itself, not a copy, so parseMiB writes straight into the
        // options.
        if (!parseMiB(*v, arg == "--picture-memory" ? o.pictureMemoryMiB : o.soundMemoryMiB)) {
          parsed.error = arg + " needs a whole number of MiB (0 to 65536), got '" + *v + "'";
          return parsed;
        }
      } else {
        (arg == "--prefs"    ? o.prefsPath
         : arg == "--assets" ? o.assetsDir
         : arg == "--script" ? o.script
                             : o.screenshot) = *v;
      }
    } else {
      parsed.error = "unknown argument '" + arg + "' (see --help)";
      return parsed;
    }
  }
  return parsed;
}

}  // namespace knobless
