// Whole pixels per module, so the code stays sharp for a camera and for zbarimg.
#include "frontends/desktop/qr_picture.h"

#include <qrcodegen/qrcodegen.hpp>
#include <stdexcept>
#include <string>

namespace knobless {

SDL_Surface* qrPicture(std::string_view text, int side) {
  constexpr int kQuietModules = 4;
  try {
    const qrcodegen::QrCode qr =
        qrcodegen::QrCode::encodeText(std::string(text).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int modules = qr.getSize() + 2 * kQuietModules;
    const int scale = std::max(1, (std::max(side, 1) + modules - 1) / modules);
    const int pixels = modules * scale;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    const Uint32 dark = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < qr.getSize(); ++y)
      for (int x = 0; x < qr.getSize(); ++x)
        if (qr.getModule(x, y)) {
          const SDL_Rect r{(x + kQuietModules) * scale, (y + kQuietModules) * scale, scale, scale};
          SDL_FillRect(s, &r, dark);
        }
    return s;
  } catch (const std::exception&) {
    return nullptr;  // longer than a QR code holds
  }
}

}  // namespace knobless
