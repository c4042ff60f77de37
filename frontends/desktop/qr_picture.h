// Pictures named "qr:<text>": the QR code of the text, drawn by Debian's QR library, for the
// move screen's link.
#pragma once

#include <SDL.h>

#include <string_view>

namespace knobless {

inline constexpr std::string_view kQrPicturePrefix = "qr:";

// A square surface at least `side` pixels wide (with the standard quiet zone of four modules),
// black modules on white; null when the text does not fit in a QR code.
SDL_Surface* qrPicture(std::string_view text, int side);

}  // namespace knobless
