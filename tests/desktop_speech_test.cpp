// The desktop speaking (SDL's offscreen driver, or the X server of xvfb-run): through a
// recording speaker it says a notice, the title's first focus and each move of Tab, and the
// opening's caption, in the player's language; without speech-dispatcher it plays on and says
// so once on screen; and a line said through the real speech-dispatcher, started headless.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/synthetic_input.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

class DesktopSpeech : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("knobless-speech-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override {
    app.reset();
    fs::remove_all(folder);
  }

  // The game as `knobless --speak` starts it, speaking into `speaker`.
  void start(const std::string& language, bool refuses = false) {
    DesktopOptions o;
    o.language = language;
    o.prefsPath = (folder / "prefs.json").string();
    o.ads = false;
    o.hiddenWindow = true;
    o.softwareRenderer = true;
    o.silent = true;
    o.speak = true;
    o.speaker = [this, refuses] {
      auto s = std::make_unique<RecordingSpeaker>(refuses);
      speaker = s.get();
      return s;
    };
    app = std::make_unique<DesktopApp>(
        o, findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));
  }

  void clickAt(double x, double y) {
    const SDL_FPoint at = app->windowPointOf(x, y);
    pushMouseButton(*app, SDL_MOUSEBUTTONDOWN, at);
    pushMouseButton(*app, SDL_MOUSEBUTTONUP, at);
    app->pumpEvents();
    app->drawIfNeeded();
  }
  void key(SDL_Keycode code) {
    pushKey(*app, code);
    app->pumpEvents();
    app->drawIfNeeded();
  }
  void wait(double seconds) {
    app->advance(static_cast<Millis>(seconds * 1000));
    app->drawIfNeeded();
  }
  // Tab until the object has the focus, then Enter, as a player who cannot see it does.
  void press(const std::string& name) {
    for (int tabs = 0; tabs < 40; ++tabs) {
      const SceneObject* f = app->input().focused();
      if (f && f->name() == name) break;
      key(SDLK_TAB);
    }
    ASSERT_EQ(app->input().focused()->name(), name);
    key(SDLK_RETURN);
  }
  std::vector<RecordingSpeaker::Line> said(SpeechKind kind) const {
    std::vector<RecordingSpeaker::Line> out;
    for (const auto& l : speaker->lines)
      if (l.kind == kind) out.push_back(l);
    return out;
  }

  fs::path folder;
  std::unique_ptr<DesktopApp> app;
  RecordingSpeaker* speaker = nullptr;
};

TEST_F(DesktopSpeech, SaysTheNoticeTheFirstFocusEachTabAndTheCaptionInThePlayersLanguage) {
  std::ofstream(folder / "prefs.json") << "not a save";
  start("ja");
  EXPECT_EQ(speaker, nullptr) << "nothing is connected before the first frame";
  app->drawIfNeeded();
  ASSERT_NE(speaker, nullptr);
  EXPECT_EQ(speaker->opened, 1);
  ASSERT_FALSE(speaker->lines.empty());
  EXPECT_EQ(speaker->lines.front().kind, SpeechKind::Notice) << "the damaged save, first";
  EXPECT_EQ(speaker->lines.front().text, noticeText(*app->notices().showing(), 0));
  EXPECT_EQ(speaker->lines.front().language, "ja");
  EXPECT_TRUE(said(SpeechKind::Focus).empty()) << "the notice covers the game";

  clickAt(360, 640);  // closes the notice
  ASSERT_EQ(app->notices().showing(), nullptr);
  const auto first = said(SpeechKind::Focus);
  ASSERT_EQ(first.size(), 1u) << "the title's first focus";
  EXPECT_EQ(first[0].text, "スタート");
  // The first Tab frames the focus the title starts with; the next moves it.
  key(SDLK_TAB);
  key(SDLK_TAB);
  const auto moved = said(SpeechKind::Focus);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_NE(moved[1].text, moved[0].text);
  EXPECT_EQ(moved[1].language, "ja");

  press("START");
  wait(0.7);
  for (double pause : {0.7, 0.7, 0.7, 1.7}) {
    press("opBO");
    wait(pause);
  }
  bool caption = false;
  for (const auto& l : said(SpeechKind::Line))
    caption = caption || l.text == "ドアノブが無くて外に出れない・・・";
  EXPECT_TRUE(caption) << "the opening's first caption is said as it appears";
  const std::size_t count = speaker->lines.size();
  wait(0.1);
  EXPECT_EQ(speaker->lines.size(), count) << "a line that stays is said once";
}

TEST_F(DesktopSpeech, FollowsTheLanguageChosenOnTheTitle) {
  start("en");
  app->drawIfNeeded();
  app->drawIfNeeded();
  ASSERT_FALSE(said(SpeechKind::Focus).empty());
  EXPECT_EQ(said(SpeechKind::Focus).back().language, "en");
  press("LANGE");
  press("LANboK");
  key(SDLK_TAB);
  EXPECT_EQ(said(SpeechKind::Focus).back().language, "ko");
}

TEST_F(DesktopSpeech, WithoutSpeechDispatcherThePlayGoesOnAndSaysSoOnce) {
  start("en", /*refuses=*/true);
  app->drawIfNeeded();
  ASSERT_NE(speaker, nullptr);
  ASSERT_NE(app->notices().showing(), nullptr);
  EXPECT_EQ(app->notices().showing()->kind, NoticeKind::SpeechUnavailable);
  EXPECT_EQ(noticeText(*app->notices().showing(), 1),
            "Speech (speech-dispatcher) is not available, so the game goes on without it.");
  clickAt(360, 640);
  EXPECT_EQ(app->notices().showing(), nullptr);
  EXPECT_TRUE(app->pressButton("START")) << "the game plays on";
  wait(0.7);
  EXPECT_TRUE(app->scene().find("op1")->visible());
  app->relaunch();
  app->drawIfNeeded();
  EXPECT_EQ(app->notices().showing(), nullptr) << "told once";
  EXPECT_EQ(speaker->opened, 1);
}

// speech-dispatcher without a sound card, as design.md says: a private configuration with ALSA
// output, a home whose ALSA device discards, a runtime folder of its own. The daemon the
// connection starts is stopped by its pid at the end.
TEST(SpeechDispatcher, SaysALineThroughTheRealServiceHeadless) {
  if (!fs::exists("/usr/bin/speech-dispatcher") || !fs::exists("/etc/speech-dispatcher"))
    GTEST_SKIP() << "speech-dispatcher is not installed";
  const fs::path root =
      fs::temp_directory_path() / ("knobless-speechd-" + std::to_string(::getpid()));
  fs::create_directories(root / "home");
  fs::create_directories(root / "run");
  fs::create_directories(root / "config");
  ::chmod((root / "run").c_str(), 0700);
  fs::copy("/etc/speech-dispatcher", root / "config" / "speech-dispatcher",
           fs::copy_options::recursive);
  std::ofstream(root / "config" / "speech-dispatcher" / "speechd.conf", std::ios::app)
      << "\nAudioOutputMethod \"alsa\"\n";
  std::ofstream(root / "home" / ".asoundrc") << "pcm.!default { type null }\n";
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  unsetenv("SPEECHD_ADDRESS");

  {
    std::unique_ptr<Speaker> speaker = makeSpeechDispatcherSpeaker();
    ASSERT_TRUE(speaker->open());
    const int before = speechDispatcherLinesFinished();
    speaker->say("ドアノブが無くて外に出れない", "ja", SpeechKind::Line);
    // The service reports the line's end; a bound only stops a broken service hanging the test.
    for (int polls = 0; polls < 600 && speechDispatcherLinesFinished() == before; ++polls)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(speechDispatcherLinesFinished(), before) << "the line was said to its end";
  }
  std::ifstream pidFile(root / "run" / "speech-dispatcher" / "pid" / "speech-dispatcher.pid");
  pid_t pid = 0;
  pidFile >> pid;
  EXPECT_GT(pid, 0) << "the daemon the connection started";
  if (pid > 0) ::kill(pid, SIGTERM);
  fs::remove_all(root);
}

}  // namespace
}  // namespace knobless
