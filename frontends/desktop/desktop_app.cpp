// Input goes to the shared input rules in canvas points (SDL's mouse events that copy a touch
// are ignored), window events become pause and resume, and a frame is drawn only when
// something changed or a clip is running.
#include "frontends/desktop/desktop_app.h"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "frontends/desktop/input_overlay.h"
#include "frontends/desktop/late_libraries.h"
#include "io/settings_loader.h"

namespace knobless {

namespace {

// The longest wait nextWakeIn() asks for while something moves, which comes to about 62 frames a
// second.
constexpr Millis kFrameMs = 16;

void warn(const std::string& message) {
  std::cerr << "knobless: " << message << "\n";
}

// A negative count becomes 0 before the cast, because as an unsigned number it would turn into an
// enormous budget. A setting of 3 gives 3 << 20 = 3145728 bytes.
std::size_t mib(int n) {
  return static_cast<std::size_t>(std::max(n, 0)) << 20;
}

// Without a GPU device node, OpenGL could only run on the processor; asking it would map Mesa's
// software rasteriser (tens of MiB and a dozen threads) for nothing.
bool graphicsDeviceFound() {
#ifdef __linux__
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  // Iterating with an error code makes a missing /dev/dri an empty loop instead of an exception.
  // An entry such as renderD128 matches by its prefix, while card0 does not and leaves the answer
  // false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

// An OpenGL renderer on Mesa's llvmpipe or softpipe, or a renderer that says it is software.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
  // Any doubt is answered with false, which keeps the accelerated renderer: no renderer info, a
  // driver outside the OpenGL family, or no renderer string to read. The six-letter prefix takes
  // in opengl, opengles and opengles2 alike.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!info.name || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // The function is looked up at run time, so the program needs no link to an OpenGL library. It
  // may be called only while a context is current, hence the check beside the call.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name =
      getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

// The keys the input rules know, by their names in a browser.
struct KeyName {
  SDL_Keycode sym;
  const char* name;
};
constexpr KeyName kKeyNames[] = {
    {SDLK_LEFT, "ArrowLeft"},
    {SDLK_RIGHT, "ArrowRight"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_m, "m"},
    {SDLK_h, "h"},
    {SDLK_TAB, "Tab"},
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_SPACE, " "},
};

// Null means the input rules have no such key, and key() then drops the press. SDL keycodes do not
// change with Shift, so the same entry serves m and M, and Shift is passed on separately.
const char* webKeyName(SDL_Keycode sym) {
  for (const KeyName& k : kKeyNames)
    if (k.sym == sym) return k.name;
  return nullptr;
}

}  // namespace

// Members are built in the order the header declares them, whatever the order here. options_ and
// assets_ must stay declared ahead of the scene, settings, storage, clips and device, which read
// them. The parameters have been moved from by then, so the body must use the members.
DesktopApp::DesktopApp(DesktopOptions options, AssetFolders assets,
                       DesktopDevice::Launcher launcher)
    : options_(std::move(options)),
      assets_(std::move(assets)),
      description_(SceneDescription::fromFile(assets_.data + "/scene.json")),
      settings_(loadGameSettings(assets_.data)),
      storage_(options_.prefsPath.empty() ? defaultPrefsPath() : options_.prefsPath),
      clipLibrary_(assets_.data + "/animations", warn),
      device_(options_.language, options_.offline, std::move(launcher)) {
  prefs_.setNotices(&notices_);
  // What the launch finds is logged by openSave; a failing write is logged here, once.
  notices_.listener = [](const Notice& n) {
    if (n.kind == NoticeKind::SaveFailed) warn("the save could not be written: " + n.detail);
  };
  // The game is launched before the window opens, so that its first screen's pictures are
  // decoded while SDL starts; sound starts after the first frame, which it would only delay.
  audio_ = std::make_unique<MixerAudio>(assets_.sounds, !options_.silent,
                                        mib(options_.soundMemoryMiB), true);
  // This has to precede launch(), because ads() picks the service that is handed to the Session.
  if (options_.ads) houseAds_ = std::make_unique<HouseAds>();
  // No SDL renderer exists yet, so the scene renderer starts with a null one. It can already be
  // asked to prefetch, and attach() gives it the real one once the window is open.
  makeRenderer();
  if (!renderer_->hasFont())
    warn("no Noto Sans CJK font was found (Debian: fonts-noto-cjk); texts are not drawn");
  launch();

  // Hints are set ahead of SDL_Init and window creation, since SDL reads several of them only at
  // those moments. Turning off touch events made from the mouse keeps one click from arriving
  // twice; event() filters the opposite direction.
  SDL_SetHint(SDL_HINT_APP_NAME, "Knobless");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options_.hiddenWindow ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Kept as a lambda because the window may have to be opened a second time, with the same size
  // and flags, when the first renderer is rejected.
  const auto openWindow = [&] {
    window_.reset(SDL_CreateWindow("Knobless", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags));
    if (!window_) {
      SDL_Quit();
      throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
  };
  openWindow();
  const char* chosenDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // A driver named by hint or environment settles the matter without looking for a device:
  // "software" goes straight to software, and any other name is tried as accelerated. The device
  // check counts only when no driver was named.
  const bool software =
      options_.softwareRenderer ||
      (chosenDriver ? SDL_strcasecmp(chosenDriver, "software") == 0 : !graphicsDeviceFound());
  if (!software) {
    sdlRenderer_.reset(SDL_CreateRenderer(
        window_.get(), -1,
        SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    // OpenGL drawn by the processor costs more than SDL's own software renderer, in memory and
    // in time; a driver the player chose (SDL_RENDER_DRIVER) is kept.
    if (sdlRenderer_ && !chosenDriver && drawsOnTheProcessor(sdlRenderer_.get())) {
      // The renderer goes before its window, because it draws into it. The empty handle then leads
      // into the software branch below.
      sdlRenderer_.reset();
      // A window that carried an OpenGL context is made again without one.
      window_.reset();
      openWindow();
    }
  }
  // Reached in three ways: software was decided on, the accelerated renderer could not be created,
  // or it was dropped for drawing on the processor.
  if (!sdlRenderer_) {
    // Software drawing stays in software: no OpenGL context behind the window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!sdlRenderer_) {
    window_.reset();
    SDL_Quit();
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  }
  // SDL's software renderer draws into the window's surface, which keeps its pixels from one
  // frame to the next; a GPU's back buffer does not.
  SDL_RendererInfo info{};
  // If the renderer cannot be queried this stays false, and each frame is then drawn and presented
  // whole, which is right for either kind of renderer.
  keepsPixels_ =
      SDL_GetRendererInfo(sdlRenderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  renderer_->attach(sdlRenderer_.get());
  prefetch();  // again, if the output is not the size the window was asked for
}

// Called after each drawn frame, but the flag lets it work once. A missing or unreadable icon
// gives an empty handle and the window keeps its default one.
void DesktopApp::afterFirstFrame() {
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  if (const SurfaceHandle icon{IMG_Load(assets_.icon.c_str())})
    SDL_SetWindowIcon(window_.get(), icon.get());
  audio_->start(scene_->channels());
}

// Teardown runs from users to what they use: the session before the scene it refers to, and the
// drawing side before the SDL renderer, since textures do not outlive the renderer that made them.
// SDL itself goes last.
DesktopApp::~DesktopApp() {
  session_.reset();
  scene_.reset();
  renderer_.reset();
  ripple_.forget();
  audio_.reset();
  // The font library is shut down only if it was loaded and initialised, so a run that drew no
  // text does not load it just to close it.
  if (const TtfCalls* ttf = ttfCallsIfOpen(); ttf && ttf->WasInit()) ttf->Quit();
  IMG_Quit();
  sdlRenderer_.reset();
  window_.reset();
  SDL_Quit();
}

// houseAds_ is set once, in the constructor, so each launch is given the same service. Without it
// the game talks to the null service and needs no checks of its own.
AdService& DesktopApp::ads() {
  if (houseAds_) return *houseAds_;
  return noAds_;
}

// A new renderer has none of the previous one's pictures or drawing state, so the next frame must
// be drawn whole.
void DesktopApp::makeRenderer() {
  wholeNext_ = true;
  ripple_.forget();
  renderer_.reset();
  renderer_ = std::make_unique<SceneRenderer>(sdlRenderer_.get(), assets_.pictures, findCjkFont(),
                                              mib(options_.pictureMemoryMiB));
}

void DesktopApp::prefetch() {
  // Once the handlers of a step have run, not after each: a long wait may pass through views
  // that are never drawn.
  sceneChanged_ = false;
  int w = options_.width, h = options_.height;  // what the window will be, before it opens
  // During the constructor's first launch there is no renderer to ask and the requested size
  // stands. Afterwards the output size is used, which on a high-density display is larger than the
  // window's size in points.
  if (sdlRenderer_.get()) SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
  renderer_->prefetch(*scene_, w, h);
}

// Starts a fresh scene and session over the same window, store and audio. The old session goes
// first because it refers to the old scene. The clips, ads and input are then tied to the new
// session before session_->launch() runs, so nothing it starts can land on the old scheduler.
void DesktopApp::launch(bool readSave) {
  session_.reset();
  scene_ = description_.takeScene();
  scene_->connect(audio_.get(), &clips_);
  if (readSave) openSave(storage_, prefs_, notices_, warn);
  session_ = std::make_unique<Session>(*scene_, prefs_, device_, ads(), settings_);
  // Runs after the game's handlers. Ad callbacks are delivered here, outside the handler that
  // caused them. The two flags are separate because dirty_ asks for a frame, while sceneChanged_
  // asks for pictures and is cleared by prefetch().
  session_->afterHandler = [this] {
    if (houseAds_) houseAds_->deliverCallbacks();
    dirty_ = true;
    sceneChanged_ = true;
  };
  clips_.reset(&session_->scheduler());
  if (houseAds_) houseAds_->reset(&session_->scheduler());
  audio_->attach(scene_->channels());
  input_ = std::make_unique<InputRules>(*session_, houseAds_.get());
  input_->setNotices(&notices_);
  // The pointer led into the scene just replaced, so keeping it would leave it dangling.
  lastTapped_ = nullptr;
  session_->launch();
  prefetch();
  renderer_->prepareText(*scene_, session_->director().LANtoJE);
  dirty_ = true;
  // The narrator is remade so that it starts with no memory of the old scene, while the opened
  // voice and the loaded names are kept. If speech was never connected, it stays absent.
  if (narrator_) narrator_ = std::make_unique<Narrator>(*speaker_, *names_);
}

void DesktopApp::relaunch() {
  // launch() reads the save file again, so changes not yet written would be lost without this
  // commit.
  prefs_.commitIfChanged();
  launch();
}

// A move code replaced the store: a new launch on it, leaving the file's last good copy the
// progress it replaced.
void DesktopApp::relaunchIfMoved() {
  // The request lives in the session, so replacing the session also clears it and one move cannot
  // relaunch twice.
  if (!session_->relaunchWanted()) return;
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
  launch(false);
}

void DesktopApp::typeIntoCodeField(const std::string& text) {
  // The session takes the field's whole text, so typed or pasted text is joined to what is there.
  // With "AB" in the field, typing "C" sends "ABC".
  guarded("typing failed", [&] { session_->typeMoveCode(session_->director().moveCODEin + text); });
  dirty_ = true;
}

// key() calls this before it discards repeats, so holding Backspace keeps deleting. The answer
// true stops the key there; false lets it go on to the shortcuts.
bool DesktopApp::codeFieldKey(const SDL_KeyboardEvent& k) {
  const GameDirector& g = session_->director();
  if (!g.GAcode->visible()) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return false;
  }
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  const SDL_Keycode sym = k.keysym.sym;
  const bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
  if (ctrl && sym == SDLK_v) {
    if (char* pasted = SDL_GetClipboardText()) {
      typeIntoCodeField(pasted);
      SDL_free(pasted);
    }
    return true;
  }
  if (sym == SDLK_BACKSPACE) {
    std::string text = g.moveCODEin;
    if (!text.empty()) text.pop_back();
    guarded("typing failed", [&] { session_->typeMoveCode(text); });
    dirty_ = true;
    return true;
  }
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
    // The same key confirms when codeYES is up and otherwise presses codeOK. If the button could
    // not be tapped, the key is passed on.
    if (!pressButton(g.codeYES->visible() ? "codeYES" : "codeOK")) return false;
    return true;
  }
  // Letters and digits are the field's (as SDL_TEXTINPUT); Tab, Space and Escape stay the
  // game's.
  return sym < 128 && std::isalnum(static_cast<unsigned char>(sym));
}

// Keeps one failing handler from ending the program. The step may have changed part of the scene
// before it threw, so a redraw is asked for. Only std::exception is caught; anything else passes
// through.
void DesktopApp::guarded(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    warn(std::string(what) + ": " + e.what());
    dirty_ = true;
  }
}

std::vector<std::string> DesktopApp::advance(Millis elapsed) {
  device_.reap();
  // This clock runs on while minimised, unlike the session's, because audio settling, picture
  // holding and resting are timed by it. Negative steps are ignored, so it never goes back.
  if (elapsed > 0) wallClock_ += elapsed;
  audio_->settle(wallClock_);
  std::vector<std::string> ran;
  if (minimised_ || elapsed <= 0) return ran;
  // The aid may appear or vanish through time alone, with no handler to set dirty_, so its state
  // is compared across the step.
  const bool aid = input_->aidShowing();
  guarded("a delayed call failed", [&] { ran = session_->advance(elapsed); });
  if (aid != input_->aidShowing()) dirty_ = true;
  clips_.prune();
  if (sceneChanged_) prefetch();  // decoded while the loop gets to drawing
  restIfStill();
  return ran;
}

// Lets pictures go once a drawn screen has been still for kRestAfter. A frame drawn at 5000 sets
// restsAt_ to 6000: a call at 5990 returns, one at 6000 releases them. Clearing restsAt_ makes
// this happen once until another frame is drawn.
void DesktopApp::restIfStill() {
  if (!restsAt_ || wallClock_ < *restsAt_ || dirty_ || clips_.running() || animatedLastFrame_)
    return;
  restsAt_.reset();
  renderer_->rest();
#ifdef __GLIBC__
  malloc_trim(0);  // what the pictures' decoding left in the heap
#endif
}

void DesktopApp::setMinimised(bool minimised) {
  // Several window events can report the same state, so the repeat is dropped here and the session
  // is not paused or resumed twice.
  if (minimised == minimised_) return;
  minimised_ = minimised;
  // A finger or button held at this moment may be lifted where no event reaches the window, so
  // presses are ended now.
  input_->releaseAll();
  audio_->setPaused(minimised);
  guarded(minimised ? "pausing failed" : "resuming failed", [&] { session_->pause(minimised); });
  invalidate();
}

// Goes from window points to output pixels, then out of the letterbox. With a window 400 wide, an
// output of 800, box.x 100 and scale 2, x = 200 becomes pixel 400 and canvas (400 - 100) / 2 =
// 150. A window without size gives a point off the canvas.
SDL_FPoint DesktopApp::canvasOf(double windowX, double windowY) const {
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_.get(), &winW, &winH);
  SDL_GetRendererOutputSize(sdlRenderer_.get(), &outW, &outH);
  if (winW <= 0 || winH <= 0) return {-1, -1};
  const Letterbox box = Letterbox::fit(outW, outH);
  if (box.scale <= 0) return {-1, -1};
  return {static_cast<float>((windowX * outW / winW - box.x) / box.scale),
          static_cast<float>((windowY * outH / winH - box.y) / box.scale)};
}

// The inverse of canvasOf(): canvas 150 with scale 2 and box.x 100 is pixel 400, which is window
// point 200 when 400 points cover 800 pixels.
SDL_FPoint DesktopApp::windowPointOf(double canvasX, double canvasY) const {
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_.get(), &winW, &winH);
  SDL_GetRendererOutputSize(sdlRenderer_.get(), &outW, &outH);
  const Letterbox box = Letterbox::fit(outW, outH);
  const double ox = box.x + canvasX * box.scale, oy = box.y + canvasY * box.scale;
  return {static_cast<float>(outW > 0 ? ox * winW / outW : ox),
          static_cast<float>(outH > 0 ? oy * winH / outH : oy)};
}

void DesktopApp::pointer(Uint32 type, std::int64_t id, double windowX, double windowY) {
  const SDL_FPoint at = canvasOf(windowX, windowY);
  guarded("a tap failed", [&] {
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN) {
      input_->pointerDown(id, at.x, at.y);
    } else if (type == SDL_MOUSEMOTION || type == SDL_FINGERMOTION) {
      input_->pointerMove(id, at.x, at.y);
    } else {
      // Set on release only, and a release that hits nothing stores null. If the tap's handler
      // throws, the assignment is skipped and the earlier value remains.
      lastTapped_ = input_->pointerUp(id, at.x, at.y);
    }
  });
  dirty_ = true;
}

// A failing handler counts as not tapped. No redraw is requested here, since a handler that runs
// does so through afterHandler.
bool DesktopApp::pressButton(const std::string& objectName) {
  bool tapped = false;
  guarded("a key failed", [&] { tapped = input_->pressButton(objectName); });
  return tapped;
}

void DesktopApp::key(const SDL_KeyboardEvent& k) {
  if (codeFieldKey(k)) return;
  if (k.repeat) return;
  const SDL_Keycode sym = k.keysym.sym;
  // Tested before the name lookup, where Alt+Enter would otherwise count as plain Enter. The
  // fullscreen bit is also part of the desktop-fullscreen flag, so one test recognises both modes.
  if (sym == SDLK_F11 || (sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT))) {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
    return;
  }
  const char* name = webKeyName(sym);
  if (!name) return;
  const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
  guarded("a key failed", [&] { input_->key(name, shift); });
  dirty_ = true;
}

void DesktopApp::event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer(e.type, -1, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only with the left button held, so plain hovering neither reaches the input
      // rules nor causes a redraw.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        pointer(e.type, -1, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A touchpad's fingers move the pointer; only a touch screen's fingers tap.
      const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(e.tfinger.touchId);
      if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
          device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
        break;
      int winW = 0, winH = 0;
      SDL_GetWindowSize(window_.get(), &winW, &winH);
      // SDL reports touch positions as fractions of the window, so 0.5 across a window 400 wide is
      // point 200, the unit pointer() expects.
      const double x = static_cast<double>(e.tfinger.x) * winW;
      const double y = static_cast<double>(e.tfinger.y) * winH;
      // The mouse uses the id -1, so a negative finger id is replaced by 0 to keep the two apart.
      pointer(e.type, e.tfinger.fingerId < 0 ? 0 : e.tfinger.fingerId, x, y);
      break;
    }
    case SDL_KEYDOWN:
      key(e.key);
      break;
    case SDL_TEXTINPUT:
      if (session_->director().GAcode->visible()) typeIntoCodeField(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          setMinimised(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          setMinimised(false);
          invalidate();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          invalidate();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          running_ = false;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setMinimised(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setMinimised(false);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Textures are gone with the device: start the drawing side afresh.
      makeRenderer();
      invalidate();
      break;
    default:
      break;
  }
}

void DesktopApp::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    event(e);
    // Checked between events, when no handler is running, so the session is not destroyed under
    // its own call. Events still queued then go to the new session.
    relaunchIfMoved();
  }
}

void DesktopApp::render() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
  const FrameInput frame{*scene_,
                         clips_,
                         houseAds_.get(),
                         session_->director().LANtoJE,
                         options_.showHotspots,
                         notices_.showing()};
  renderer_->draw(frame, w, h, wholeNext_ || !keepsPixels_,
                  [&](FramePainter& painter, const Letterbox& box) {
                    if (!notices_.showing())
                      drawInputOverlay(painter, box, *input_, sdlRenderer_.get(), &ripple_);
                  });
  wholeNext_ = false;
  ++framesDrawn_;
}

// With kept pixels and nothing drawn, nothing is sent to the screen at all.
void DesktopApp::present() {
  const FramePainter& painter = renderer_->painter();
  if (!keepsPixels_ || painter.drewWhole()) {
    SDL_RenderPresent(sdlRenderer_.get());
  } else if (!painter.drawn().empty()) {
    // Only the rectangles drawn go to the screen.
    SDL_RenderFlush(sdlRenderer_.get());
    const std::vector<SDL_Rect>& rects = painter.drawn();
    if (SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size())) !=
        0)
      SDL_RenderPresent(sdlRenderer_.get());
  }
}

void DesktopApp::speak() {
  if (framesDrawn_ == 0) return;
  if (!speechAsked_) {
    // Set before any attempt, so a refused connection or a missing names file is not tried again
    // on later frames.
    speechAsked_ = true;
    if (!options_.speak.value_or(screenReaderRunning())) return;
    speaker_ = options_.speaker ? options_.speaker() : makeSpeechDispatcherSpeaker();
    if (!speaker_->open()) {
      warn("speech-dispatcher is missing or refused the connection: the game plays silently");
      Notice notice;
      notice.kind = NoticeKind::SpeechUnavailable;
      notices_.post(std::move(notice));
      dirty_ = true;
      return;
    }
    try {
      names_ = AccessibleNames::fromFile(assets_.data + "/names.json");
    } catch (const std::exception& e) {
      warn(e.what());
      speaker_.reset();
      return;
    }
    narrator_ = std::make_unique<Narrator>(*speaker_, *names_);
  }
  if (narrator_) narrator_->update(*scene_, session_->director(), *input_, notices_);
}

bool DesktopApp::drawIfNeeded() {
  if (minimised_) return false;
  speak();
  // An animation gets one more frame after it ends, by way of animatedLastFrame_, so that its
  // final state reaches the screen.
  const bool animating = clips_.running() || input_->ripple();
  // The countdown changes with time and not through a handler, so the number last drawn is
  // compared: going from 5 to 4 asks for a frame, and -1 stands for no ad showing.
  const int adSeconds = houseAds_ && houseAds_->showing() ? houseAds_->secondsLeft() : -1;
  if (adSeconds != adSecondsDrawn_) dirty_ = true;
  if (!dirty_ && !animating && !animatedLastFrame_) return false;
  if (sceneChanged_) prefetch();
  // Returning here leaves dirty_ as it was, so a frame that was due is tried again on the next
  // call.
  if (holdingForPictures()) return false;
  holdingSince_.reset();
  render();
  present();
  restsAt_ = wallClock_ + kRestAfter;
  afterFirstFrame();
  speak();
  animatedLastFrame_ = animating;
  adSecondsDrawn_ = adSeconds;
  dirty_ = false;
  return true;
}

// The first unready look starts the wait and drawing ends it. Held from 5000, a frame still waits
// at 5099 and is drawn at 5100 with whatever pictures there are.
bool DesktopApp::holdingForPictures() {
  if (!options_.holdFramesForPictures) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
  if (renderer_->picturesReady(*scene_, w, h)) return false;
  if (!holdingSince_) holdingSince_ = wallClock_;
  return wallClock_ - *holdingSince_ < kPictureHold;
}

std::optional<Millis> DesktopApp::nextWakeIn() const {
  if (minimised_) return std::nullopt;
  // Must come before the dirty_ test: a held frame usually leaves dirty_ set, and answering 0
  // would spin the loop for the whole wait.
  if (holdingSince_) return 2;  // a look whether the pictures have come
  if (dirty_) return 0;
  std::optional<Millis> wake;
  // Keeps the nearest of the deadlines offered, with overdue ones counted as 0. Offers of 16, 250
  // and 5 give 5.
  auto sooner = [&](Millis m) {
    m = std::max<Millis>(m, 0);
    if (!wake || m < *wake) wake = m;
  };
  if (clips_.running() || input_->ripple() || animatedLastFrame_) sooner(kFrameMs);
  const Scheduler& clock = session_->scheduler();
  if (!clock.empty()) sooner(clock.pending().front().at - clock.now());
  if (houseAds_)
    if (auto change = houseAds_->nextChangeIn()) sooner(*change);
  if (auto audio = audio_->settleIn(wallClock_)) sooner(*audio);
  if (auto change = input_->nextChangeIn()) sooner(*change);
  if (restsAt_) sooner(*restsAt_ - wallClock_);
  return wake;
}

SurfaceHandle DesktopApp::captureFrame() {
  render();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
  SurfaceHandle frame{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)};
  // The pixels are read before present(), because a GPU's back buffer is undefined once it has
  // been shown. If the surface or the reading fails, the caller gets an empty handle, which
  // saveFrame() answers with false.
  if (frame && SDL_RenderReadPixels(sdlRenderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                    frame->pixels, frame->pitch) != 0)
    frame.reset();
  present();
  return frame;
}

bool DesktopApp::saveFrame(const std::string& pngPath) {
  const SurfaceHandle frame = captureFrame();
  return frame && IMG_SavePNG(frame.get(), pngPath.c_str()) == 0;
}

}  // namespace knobless
