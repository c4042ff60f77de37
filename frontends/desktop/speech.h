// The desktop's voice: a speaker that says a line in a language, the one that speaks through
// speech-dispatcher (the speech service Linux screen readers use), one that records what it was
// asked for tests, and whether the desktop's accessibility bus says a screen reader runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace knobless {

// How a line stands against what is being said: a focus name gives way to the next one, a line
// of the game is said in its turn, a notice before anything else.
enum class SpeechKind { Focus, Line, Notice };

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Connects to the service; false when it is missing or refuses (the game then plays on
  // silently). Called once, after the first frame.
  virtual bool open() = 0;
  // `language`: ja, en, zh or ko.
  virtual void say(std::string_view text, std::string_view language, SpeechKind kind) = 0;
};

// Speaks through speech-dispatcher, starting its daemon when none runs.
std::unique_ptr<Speaker> makeSpeechDispatcherSpeaker();

// Lines spoken through speech-dispatcher connections of this process that it has finished
// saying (a test waits for this to grow).
int speechDispatcherLinesFinished();

// Keeps what it was asked to say; `refuses` makes open() fail as a missing service does.
class RecordingSpeaker : public Speaker {
 public:
  struct Line {
    std::string text, language;
    SpeechKind kind;
  };
  explicit RecordingSpeaker(bool refuses = false) : refuses_(refuses) {}
  bool open() override {
    ++opened;
    return !refuses_;
  }
  void say(std::string_view text, std::string_view language, SpeechKind kind) override {
    lines.push_back({std::string(text), std::string(language), kind});
  }
  std::vector<Line> lines;
  int opened = 0;

 private:
  bool refuses_;
};

// Whether the session's accessibility bus reports a screen reader (org.a11y.Status
// ScreenReaderEnabled). False without a session bus; never starts one.
bool screenReaderRunning();

}  // namespace knobless
