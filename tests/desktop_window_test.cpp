// The desktop game in a real SDL window (SDL's offscreen driver, or the X server of
// xvfb-run): mouse clicks at object centres through the title, the opening and the first
// room, checked on the drawn frames; Hangul in Korean; drawing only on change; one tap per
// touch; shortcut keys; pause on minimise.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/script_runner.h"
#include "frontends/desktop/synthetic_input.h"
#include "frontends/desktop/text_layout.h"

// SDL's X11 driver talks to the session bus through libdbus, which keeps a buffer until the
// process ends; LeakSanitizer should not count that against the game.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace knobless {
namespace {

namespace fs = std::filesystem;

using Surface = SurfaceHandle;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Uint32 pixel(const SDL_Surface* s, int x, int y) {
  x = std::clamp(x, 0, s->w - 1);
  y = std::clamp(y, 0, s->h - 1);
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Mean colour of an ARGB8888 surface over a box of pixels.
Rgb mean(const SDL_Surface* s, int x0, int y0, int w, int h) {
  Rgb m;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const Uint32 p = pixel(s, x, y);
      m.r += (p >> 16) & 0xff;
      m.g += (p >> 8) & 0xff;
      m.b += p & 0xff;
      ++n;
    }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

double distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class DesktopWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("knobless-window-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override {
    app.reset();
    fs::remove_all(folder);
  }

  void start(const std::string& language, bool ads = true) {
    DesktopOptions o;
    o.language = language;
    o.prefsPath = (folder / "prefs.json").string();
    o.ads = ads;
    o.hiddenWindow = true;
    o.softwareRenderer = true;
    o.silent = true;
    app = std::make_unique<DesktopApp>(
        o, findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS),
        [this](const std::vector<std::string>& argv) {
          EXPECT_EQ(argv.size(), 2u);
          EXPECT_EQ(argv.front(), "xdg-open");
          links.push_back(argv.back());
          return true;
        });
  }

  SceneObject& object(const std::string& name) {
    SceneObject* o = app->scene().find(name);
    if (!o) throw std::runtime_error("no scene object " + name);
    return *o;
  }

  void pushMouse(Uint32 type, SDL_FPoint at, Uint32 which = 0) {
    pushMouseButton(*app, type, at, which);
  }
  SDL_FPoint centreOf(const std::string& name) {
    const Rect& r = object(name).rect;
    return app->windowPointOf(r.x + r.w / 2.0, r.y + r.h / 2.0);
  }

  // A left click at the centre of an object's rectangle, through SDL's event queue.
  void click(const std::string& name) {
    const Rect& r = object(name).rect;
    const SDL_FPoint at = app->windowPointOf(r.x + r.w / 2.0, r.y + r.h / 2.0);
    pushMouse(SDL_MOUSEBUTTONDOWN, at);
    pushMouse(SDL_MOUSEBUTTONUP, at);
    app->pumpEvents();
    app->drawIfNeeded();
  }

  void key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    pushKey(*app, code, mod);
    app->pumpEvents();
  }

  void windowEvent(Uint8 event) {
    pushWindowEvent(*app, event);
    app->pumpEvents();
  }

  void wait(double seconds) {
    // In frame-sized steps, as the window's loop would.
    for (Millis left = secondsToMillis(seconds); left > 0; left -= 16) {
      app->advance(std::min<Millis>(left, 16));
      app->drawIfNeeded();
    }
  }

  Surface frame() { return Surface(app->captureFrame()); }

  // Output box of a canvas rectangle in a frame.
  SDL_Rect onFrame(const SDL_Surface* f, double x, double y, double w, double h) const {
    const Letterbox box = Letterbox::fit(f->w, f->h);
    const SDL_FRect r = box.toOutput(x, y, w, h);
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(1, static_cast<int>(r.w)),
            std::max(1, static_cast<int>(r.h))};
  }

  Surface loadPicture(std::string_view name) {
    const std::string png =
        std::string(KNOBLESS_BUILD_ASSETS) + "/pictures/" + std::string(name) + ".png";
    Surface raw(IMG_Load(png.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }

  // Whether `o` draws anything within 10 canvas pixels of (x, y).
  bool drawsNear(const SceneObject& o, int x, int y) {
    const Rect grown{o.rect.x - 10, o.rect.y - 10, o.rect.w + 20, o.rect.h + 20};
    if (!grown.contains(x, y)) return false;
    if (o.label && !o.label->text().empty()) return true;
    if (!o.image) return false;
    if (!o.image->picture.valid()) return o.image->paintsColour() && o.colour().a > 0;
    Surface picture = loadPicture(o.image->picture.name());
    if (!picture) return true;
    const double sx = static_cast<double>(picture->w) / o.rect.w,
                 sy = static_cast<double>(picture->h) / o.rect.h;
    for (int py = y - 10; py <= y + 10; py += 2)
      for (int px = x - 10; px <= x + 10; px += 2) {
        if (!o.rect.contains(px, py)) continue;
        const Uint32 p = pixel(picture.get(), static_cast<int>((px - o.rect.x) * sx),
                               static_cast<int>((py - o.rect.y) * sy));
        if ((p >> 24) > 8) return true;
      }
    return false;
  }

  // A canvas point inside `target` where no object drawn after it draws anything, or nullopt.
  std::optional<SDL_Point> exposedPoint(const SceneObject& target) {
    const auto drawn = app->scene().visibleInDrawOrder();
    const auto self = std::find(drawn.begin(), drawn.end(), &target);
    if (self == drawn.end()) return std::nullopt;
    const Rect& t = target.rect;
    for (int y = t.y + 12; y < t.y + t.h - 12; y += 24)
      for (int x = t.x + 12; x < t.x + t.w - 12; x += 24) {
        bool covered = false;
        for (auto it = self + 1; it != drawn.end() && !covered; ++it)
          covered = drawsNear(**it, x, y);
        if (!covered) return SDL_Point{x, y};
      }
    return std::nullopt;
  }

  // The object's picture as the source file has it and as the frame shows it, at a point where
  // nothing else is drawn over it.
  struct Seen {
    Rgb expected, shown;
    SDL_Point at;
  };
  std::optional<Seen> seenPicture(const std::string& name) {
    const SceneObject& o = object(name);
    if (!o.visible() || !o.picture().valid()) return std::nullopt;
    const auto at = exposedPoint(o);
    Surface source = loadPicture(o.picture().name());
    if (!at || !source) return std::nullopt;
    const double sx = static_cast<double>(source->w) / o.rect.w,
                 sy = static_cast<double>(source->h) / o.rect.h;
    const Rgb expected =
        mean(source.get(), static_cast<int>((at->x - o.rect.x - 3) * sx),
             static_cast<int>((at->y - o.rect.y - 3) * sy), std::max(1, static_cast<int>(6 * sx)),
             std::max(1, static_cast<int>(6 * sy)));
    Surface f = frame();
    const SDL_Rect patch = onFrame(f.get(), at->x - 3, at->y - 3, 6, 6);
    return Seen{expected, mean(f.get(), patch.x, patch.y, patch.w, patch.h), *at};
  }

  void expectPictureShown(const std::string& name) {
    const auto seen = seenPicture(name);
    ASSERT_TRUE(seen) << name << " is hidden, has no picture or is covered everywhere";
    EXPECT_LT(distance(seen->shown, seen->expected), 12.0)
        << name << " shows " << object(name).picture().name() << " at canvas " << seen->at.x << ","
        << seen->at.y;
  }

  // Pixels of dark ink (the labels' text colour) inside an object's rectangle.
  int inkPixels(const std::string& name) {
    const Rect& r = object(name).rect;
    Surface f = frame();
    const SDL_Rect box = onFrame(f.get(), r.x, r.y, r.w, r.h);
    int ink = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x) {
        const Uint32 p = pixel(f.get(), x, y);
        if (((p >> 16) & 0xff) < 100 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 70) ++ink;
      }
    return ink;
  }

  // From the title to the first monologue: START, then four pages of the opening.
  void playOpeningByClicks() {
    click("START");
    wait(0.8);
    for (int page = 0; page < 4; ++page) {
      ASSERT_TRUE(object("opBO").visible());
      click("opBO");
      wait(page < 3 ? 0.7 : 2.4);  // the last page: until the wipe is gone
    }
  }

  fs::path folder;
  std::unique_ptr<DesktopApp> app;
  std::vector<std::string> links;
};

TEST_F(DesktopWindow, ClicksPlayThroughTheTitleTheOpeningAndTheFirstRoom) {
  start("ja");
  app->drawIfNeeded();
  expectPictureShown("GAstart");
  const int blankCaption = inkPixels("SERIHU");

  playOpeningByClicks();
  EXPECT_EQ(object("SERIHU").label->text(), "ドアノブが無くて外に出れない・・・");
  expectPictureShown("ga001");  // the door close-up, ga03nobuA
  EXPECT_GT(inkPixels("SERIHU"), blankCaption + 200) << "no caption text drawn";

  click("opBO");  // the room itself, with the second monologue
  wait(0.7);
  EXPECT_EQ(object("ga001").picture().name(), "ga01A");
  expectPictureShown("ga001");
  EXPECT_GT(inkPixels("SERIHU"), blankCaption + 200);
  click("opBO");
  wait(0.7);
  click("opBO");  // the how-to overlay, closed by its button
  wait(0.7);
  ASSERT_TRUE(object("RheBO").visible());
  click("RheBO");
  wait(0.5);
  EXPECT_FALSE(object("GAHOWgame").visible());
  expectPictureShown("ga001");

  EXPECT_EQ(app->renderer().missingGlyphs(), 0u);
  EXPECT_TRUE(app->renderer().missingPictures().empty())
      << *app->renderer().missingPictures().begin();
}

TEST_F(DesktopWindow, AButtonThatCannotBePressedNowIsDrawnDimmed) {
  start("en");
  playOpeningByClicks();
  for (const char* step : {"opBO", "opBO", "opBO", "RheBO"}) {
    click(step);
    wait(0.7);
  }
  // The page button with one page of items, then with a second page to turn to.
  Button& page = *object("box6").button;
  ASSERT_FALSE(page.interactable());
  const auto dimmed = seenPicture("box6");
  ASSERT_TRUE(dimmed);
  const auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
  EXPECT_GT(distance(dimmed->shown, dimmed->expected), 30.0) << "the page button looks live";
  EXPECT_LT(brightness(dimmed->shown), brightness(dimmed->expected));
  page.setInteractable(true);
  const auto live = seenPicture("box6");
  ASSERT_TRUE(live);
  EXPECT_LT(distance(live->shown, live->expected), 12.0);

  // A button painted in a colour: the menu button, switched off as a sequence does.
  const Rect& m = object("menu").rect;
  const auto menuColour = [&] {
    Surface f = frame();
    const SDL_Rect r = onFrame(f.get(), m.x + 4, m.y + 4, 20, 20);  // a corner free of its text
    return mean(f.get(), r.x, r.y, r.w, r.h);
  };
  const Rgb menuLive = menuColour();
  object("menu").button->setInteractable(false);
  const Rgb menuDimmed = menuColour();
  EXPECT_GT(distance(menuLive, menuDimmed), 30.0);
  EXPECT_LT(brightness(menuDimmed), brightness(menuLive));
}

TEST_F(DesktopWindow, KoreanChosenOnTheTitleDrawsHangul) {
  start("ko");  // a Korean device starts in English; the language panel picks Korean
  EXPECT_EQ(app->session().director().LANtoJE, 1);
  click("LANGE");
  click("LANboK");
  ASSERT_EQ(app->session().director().LANtoJE, 3);
  const int blankCaption = inkPixels("SERIHU");
  playOpeningByClicks();

  const std::string& line = object("SERIHU").label->text();
  const auto codes = decodeUtf8(line);
  EXPECT_TRUE(std::any_of(codes.begin(), codes.end(), [](char32_t c) {
    return c >= 0xac00 && c <= 0xd7a3;
  })) << line;
  EXPECT_GT(inkPixels("SERIHU"), blankCaption + 200);
  EXPECT_EQ(app->renderer().missingGlyphs(), 0u);
}

TEST_F(DesktopWindow, NothingIsDrawnWhileNothingChanges) {
  start("ja");
  app->drawIfNeeded();
  const std::uint64_t drawn = app->framesDrawn();
  // The idle title wakes once, to let its pictures go, then sleeps until input.
  EXPECT_EQ(app->nextWakeIn(), kRestAfter);
  app->advance(kRestAfter);
  EXPECT_EQ(app->nextWakeIn(), std::nullopt);
  EXPECT_EQ(app->renderer().pictures().bytes(), 0u);  // the window's pixels keep the screen
  app->advance(10000);
  EXPECT_FALSE(app->drawIfNeeded());
  EXPECT_EQ(app->framesDrawn(), drawn);

  click("START");  // the wipe's clip runs and two calls are pending
  EXPECT_EQ(app->framesDrawn(), drawn + 1);
  ASSERT_TRUE(app->nextWakeIn());
  EXPECT_LE(*app->nextWakeIn(), 16);
  wait(3.0);
  app->advance(kRestAfter);
  EXPECT_EQ(app->nextWakeIn(), std::nullopt);
  const std::uint64_t settled = app->framesDrawn();
  app->advance(5000);
  EXPECT_FALSE(app->drawIfNeeded());
  EXPECT_EQ(app->framesDrawn(), settled);
}

// A tap that changes nothing (the sun, no paper held up) leaves a ring where it landed; the
// ring grows and fades away, each of its frames drawn in parts as it would be drawn whole, and
// once it has gone the desktop sleeps again.
TEST_F(DesktopWindow, AQuietTapLeavesARingThatFadesWhereItLanded) {
  std::ofstream(folder / "prefs.json") << R"({"hatu00": 1})";
  start("en");
  click("START");
  wait(2.5);
  click("tobira1");
  wait(1.0);
  const Rect& sun = object("sun1").rect;
  const int cx = sun.x + sun.w / 2, cy = sun.y + sun.h / 2;
  const Surface before = frame();
  click("sun1");
  ASSERT_TRUE(app->input().ripple());
  const auto changedAroundTheTap = [&](const SDL_Surface* a, const SDL_Surface* b) {
    const SDL_Rect r = onFrame(a, cx - 100, cy - 100, 200, 200);
    int changed = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Uint32 p = pixel(a, x, y), q = pixel(b, x, y);
        const auto d = [&](int shift) {
          return std::abs(static_cast<int>((p >> shift) & 0xff) -
                          static_cast<int>((q >> shift) & 0xff));
        };
        if (d(16) + d(8) + d(0) > 60) ++changed;
      }
    return changed;
  };
  for (const double at : {0.05, 0.2, 0.35}) {
    wait(at - (at > 0.05 ? 0.15 : 0.0));
    const Surface parts = frame();
    app->invalidate();
    const Surface whole = frame();
    EXPECT_EQ(changedAroundTheTap(parts.get(), whole.get()), 0) << at << " s: drawn in parts";
    EXPECT_GT(changedAroundTheTap(before.get(), parts.get()), 150) << "the ring at " << at << " s";
  }
  wait(0.3);
  EXPECT_FALSE(app->input().ripple());
  const Surface after = frame();
  EXPECT_EQ(changedAroundTheTap(before.get(), after.get()), 0) << "the ring has gone";
  wait(5.5);  // the caption clears
  EXPECT_EQ(app->nextWakeIn(), std::nullopt) << "and the desktop sleeps";
}

TEST_F(DesktopWindow, ATouchIsOneTapThoughSdlAlsoReportsItAsAMouseClick) {
  start("ja");
  const SDL_FPoint at = centreOf("START");
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    pushFinger(*app, type, 7, at);
    pushMouse(type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, at,
              SDL_TOUCH_MOUSEID);
  }
  app->pumpEvents();
  // START runs the new-game start once; a second tap would have scheduled the opening twice.
  const auto pending = app->session().scheduler().pending();
  EXPECT_EQ(std::count_if(pending.begin(), pending.end(),
                          [](const PendingCall& c) { return c.method == "Hst1"; }),
            1);
}

TEST_F(DesktopWindow, AClickReleasedElsewhereTapsNothing) {
  start("ja");
  const Rect& r = object("START").rect;
  pushMouse(SDL_MOUSEBUTTONDOWN, centreOf("START"));
  pushMouse(SDL_MOUSEBUTTONUP, app->windowPointOf(r.x + r.w / 2.0, r.y - 40.0));
  app->pumpEvents();
  EXPECT_TRUE(app->session().scheduler().empty());
  // The same press released where it went down is a tap.
  pushMouse(SDL_MOUSEBUTTONDOWN, centreOf("START"));
  pushMouse(SDL_MOUSEBUTTONUP, centreOf("START"));
  app->pumpEvents();
  EXPECT_FALSE(app->session().scheduler().empty());
}

TEST_F(DesktopWindow, APinchTapsNothing) {
  start("ja");
  const SDL_FPoint at = centreOf("START");
  pushFinger(*app, SDL_FINGERDOWN, 1, at);
  pushFinger(*app, SDL_FINGERDOWN, 2, {at.x + 20, at.y});
  pushFinger(*app, SDL_FINGERUP, 2, {at.x + 20, at.y});
  pushFinger(*app, SDL_FINGERUP, 1, at);
  app->pumpEvents();
  EXPECT_TRUE(app->session().scheduler().empty());
  pushFinger(*app, SDL_FINGERDOWN, 3, at);
  pushFinger(*app, SDL_FINGERUP, 3, at);
  app->pumpEvents();
  EXPECT_FALSE(app->session().scheduler().empty()) << "one finger alone taps";
}

TEST_F(DesktopWindow, AScriptedTouchIsAFingerAndTheHouseCardTakesIt) {
  start("ja");
  ScriptRunner script(*app);
  click("START");
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(app->houseAds()->showing());
  wait(0.8);
  ASSERT_TRUE(object("opBO").visible());
  const Rect& page = object("opBO").rect;
  const std::string touchPage =
      "touch " + std::to_string(page.x + page.w / 2) + " " + std::to_string(page.y + page.h / 2);
  EXPECT_EQ(script.execute(touchPage), R"({"ok":true,"hit":null})") << "the card is in front";
  EXPECT_TRUE(object("op1").visible());
  wait(3.0);
  ASSERT_TRUE(app->houseAds()->closable());
  EXPECT_EQ(script.execute("touch " + std::to_string(kHouseAdClose.x + 40) + " " +
                           std::to_string(kHouseAdClose.y + 40)),
            R"({"ok":true,"hit":null})");
  EXPECT_FALSE(app->houseAds()->showing()) << "the touch closed the card";
  EXPECT_EQ(script.execute(touchPage), R"({"ok":true,"hit":"opBO"})");
  EXPECT_TRUE(object("op2").visible());
}

TEST_F(DesktopWindow, TabAndEnterPlayTheTitleAndATurn) {
  start("ja", false);
  auto tabTo = [&](const std::string& name) {
    key(SDLK_TAB);
    for (int presses = 0; presses < 40 && app->input().focused() != &object(name); ++presses)
      key(SDLK_TAB);
    ASSERT_EQ(app->input().focused(), &object(name)) << name;
  };
  tabTo("START");
  key(SDLK_RETURN);
  wait(0.8);
  for (int page = 0; page < 4; ++page) {
    ASSERT_TRUE(object("opBO").visible());
    tabTo("opBO");
    key(SDLK_SPACE);
    wait(page < 3 ? 0.7 : 2.4);
  }
  for (int step = 0; step < 3; ++step) {
    tabTo("opBO");
    key(SDLK_RETURN);
    wait(0.7);
  }
  tabTo("RheBO");
  key(SDLK_RETURN);
  wait(0.5);
  ASSERT_EQ(app->session().director().viewIDO, 1);
  tabTo("boR");
  // The focus frame is drawn around the turn button.
  const Surface f = frame();
  const auto area = app->input().hitMap().find(&object("boR"));
  ASSERT_TRUE(area);
  const SDL_Rect edge = onFrame(f.get(), area->area.x + 4, area->area.y + area->area.h / 2, 2, 2);
  const Rgb shown = mean(f.get(), edge.x, edge.y, edge.w, edge.h);
  EXPECT_LT(distance(shown, {120, 220, 255}), 30.0) << "the frame's light blue";
  key(SDLK_RETURN);
  EXPECT_NE(app->session().director().viewIDO, 1);
  key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_NE(app->input().focused(), nullptr);
}

TEST_F(DesktopWindow, ShortcutKeysPressOnlyButtonsAFingerCouldTap) {
  start("ja", false);
  playOpeningByClicks();
  for (int step = 0; step < 3; ++step) {
    click("opBO");
    wait(0.7);
  }
  key(SDLK_RIGHT);  // the how-to overlay covers the turn buttons
  EXPECT_EQ(app->session().director().viewIDO, 1);
  click("RheBO");
  wait(0.5);

  key(SDLK_RIGHT);
  EXPECT_NE(app->session().director().viewIDO, 1);
  key(SDLK_LEFT);
  EXPECT_EQ(app->session().director().viewIDO, 1);
  key(SDLK_ESCAPE);
  ASSERT_TRUE(object("GAmenu").visible());
  key(SDLK_LEFT);  // under the menu panel
  EXPECT_EQ(app->session().director().viewIDO, 1);
  key(SDLK_ESCAPE);
  EXPECT_FALSE(object("GAmenu").visible());
}

TEST_F(DesktopWindow, TheReviewLinkIsHandedToXdgOpen) {
  start("ja");
  click("REVIEW");
  ASSERT_TRUE(object("RheYES").visible());
  click("RheYES");
  ASSERT_EQ(links.size(), 1u);
  std::ifstream file(std::string(KNOBLESS_ASSETS) + "/links.json");
  const std::string package = nlohmann::json::parse(file).at("store_package");
  EXPECT_NE(links[0].find(package), std::string::npos) << links[0];
}

TEST_F(DesktopWindow, MinimisingStopsTheClockAndRestoringShowsTheHouseCard) {
  start("ja");
  click("START");
  const Millis before = app->session().scheduler().now();
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  app->advance(5000);
  EXPECT_EQ(app->session().scheduler().now(), before);
  EXPECT_EQ(app->nextWakeIn(), std::nullopt);
  EXPECT_FALSE(app->houseAds()->showing());  // going away shows nothing

  windowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(app->houseAds()->showing());
  EXPECT_EQ(app->houseAds()->showing()->kind, HouseAdKind::Interstitial);
  // The card is drawn from its pictures, the countdown's place until it can be closed.
  const auto drawn = [&](const char* name) {
    frame();
    const auto& names = app->renderer().picturesDrawn();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(drawn("gaAD"));
  EXPECT_TRUE(drawn("gaADwait"));
  EXPECT_EQ(app->renderer().cardsDrawn(), 0u) << "no picture of the card is missing";
  wait(0.8);  // the opening goes on under the card, but the card takes the taps
  ASSERT_TRUE(object("opBO").visible());
  click("opBO");
  EXPECT_TRUE(object("op1").visible());
  wait(3.0);
  ASSERT_TRUE(app->houseAds()->closable());
  EXPECT_TRUE(drawn("gaADbatu"));
  const SDL_FPoint close = app->windowPointOf(kHouseAdClose.x + kHouseAdClose.w / 2.0,
                                              kHouseAdClose.y + kHouseAdClose.h / 2.0);
  pushMouse(SDL_MOUSEBUTTONDOWN, close);
  pushMouse(SDL_MOUSEBUTTONUP, close);
  app->pumpEvents();
  EXPECT_FALSE(app->houseAds()->showing());
  click("opBO");
  EXPECT_TRUE(object("op2").visible());
}

// A damaged save: the notice is drawn over the title, and the first click anywhere only closes
// it, even one on a button; the next reaches the game.
TEST_F(DesktopWindow, ADamagedSaveIsToldOverTheGameAndATapClosesIt) {
  std::ofstream(folder / "prefs.json") << R"({"hatu00": 1, "stYYY": 1e400})";
  start("ja");
  ASSERT_NE(app->notices().showing(), nullptr);
  EXPECT_EQ(app->notices().showing()->kind, NoticeKind::SaveDamaged);
  const Surface frame(app->captureFrame());
  ASSERT_TRUE(frame);
  const SDL_FPoint card = app->windowPointOf(360, 460);
  const Rgb paper =
      mean(frame.get(), static_cast<int>(card.x) - 60, static_cast<int>(card.y), 120, 8);
  EXPECT_LT(distance(paper, {255, 250, 240}), 12) << "the notice's card is drawn";
  if (const char* shots = std::getenv("KNOBLESS_SHOTS"))
    IMG_SavePNG(frame.get(), (fs::path(shots) / "notice-ja.png").c_str());

  click("START");
  EXPECT_EQ(app->notices().showing(), nullptr);
  EXPECT_TRUE(app->session().scheduler().empty()) << "the click under the notice tapped START";
  click("START");
  EXPECT_FALSE(app->session().scheduler().empty());
}

// A second window on a save another one holds: it tells the player, in their language, that it
// will not save, writes nothing while it plays, and saves once it is launched again alone.
TEST_F(DesktopWindow, ASecondWindowOnTheSameSaveSaysItWillNotSave) {
  const std::string saved = R"({"hatu00": 1, "item2[0]": 1, "boxIN0": 1})";
  std::ofstream(folder / "prefs.json") << saved;
  auto first = std::make_unique<FileStorage>((folder / "prefs.json").string());
  ASSERT_EQ(first->load().outcome, LoadOutcome::Loaded);
  start("ja");
  ASSERT_NE(app->notices().showing(), nullptr);
  EXPECT_EQ(app->notices().showing()->kind, NoticeKind::SaveInUse);
  const Surface frame(app->captureFrame());
  ASSERT_TRUE(frame);
  EXPECT_EQ(app->renderer().missingGlyphs(), 0u);
  if (const char* shots = std::getenv("KNOBLESS_SHOTS"))
    IMG_SavePNG(frame.get(), (fs::path(shots) / "notice-in-use-ja.png").c_str());
  click("START");  // closes the notice
  click("START");
  wait(2);
  click("boL");
  EXPECT_NE(app->session().director().viewIDO, 1) << "turned";
  EXPECT_FALSE(app->prefs().takeCommitError().has_value());
  std::stringstream onDisk;
  onDisk << std::ifstream(folder / "prefs.json").rdbuf();
  EXPECT_EQ(onDisk.str(), saved) << "the first window's save, untouched";

  first.reset();
  app->relaunch();
  EXPECT_EQ(app->notices().showing(), nullptr);
  click("START");
  wait(2);
  click("boR");
  std::stringstream now;
  now << std::ifstream(folder / "prefs.json").rdbuf();
  EXPECT_NE(now.str().find("CALL00"), std::string::npos) << "saved once alone";
}

}  // namespace
}  // namespace knobless
