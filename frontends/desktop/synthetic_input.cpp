// Each event carries the app's window, so SDL treats it as that window's input.
#include "frontends/desktop/synthetic_input.h"

namespace knobless {

// Each function fills a zeroed SDL event for one kind of input and pushes it; SDL copies the
// event, so the local may go out of scope. Nothing is handled here: the event waits until the
// queue is pumped, and a caller makes a click or a tap by pushing the down event before the up
// event.
void pushMouseButton(const DesktopApp& app, Uint32 type, SDL_FPoint at, Uint32 which) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = app.windowId();
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
}

void pushFinger(const DesktopApp& app, Uint32 type, SDL_FingerID finger, SDL_FPoint at) {
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(app.windowId()), &w, &h);
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.windowID = app.windowId();
  // SDL gives finger positions as fractions of the window: x 400 in a window 800 wide is sent as
  // 0.5. A zero size gives 0 instead of a division by zero.
  e.tfinger.x = w > 0 ? at.x / static_cast<float>(w) : 0;
  e.tfinger.y = h > 0 ? at.y / static_cast<float>(h) : 0;
  SDL_PushEvent(&e);
}

void pushKey(const DesktopApp& app, SDL_Keycode sym, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = app.windowId();
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void pushWindowEvent(const DesktopApp& app, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = app.windowId();
  e.window.event = event;
  SDL_PushEvent(&e);
}

}  // namespace knobless
