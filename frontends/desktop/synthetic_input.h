// A player's input built as SDL events at canvas points and pushed on SDL's queue, so scripts
// and tests reach the game the way a mouse, a finger or a key does.
#pragma once

#include <SDL.h>

#include "frontends/desktop/desktop_app.h"

namespace knobless {

// A left-button press or release; `which` is SDL_TOUCH_MOUSEID for SDL's copy of a touch.
void pushMouseButton(const DesktopApp& app, Uint32 type, SDL_FPoint windowPoint, Uint32 which = 0);
// A touch-screen finger going down, moving or lifting at a window point.
void pushFinger(const DesktopApp& app, Uint32 type, SDL_FingerID finger, SDL_FPoint windowPoint);
void pushKey(const DesktopApp& app, SDL_Keycode sym, Uint16 mod = KMOD_NONE);
void pushWindowEvent(const DesktopApp& app, Uint8 event);

}  // namespace knobless
