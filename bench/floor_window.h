// The floor the desktop is measured against: a bare 540 x 960 SDL window with SDL's software
// renderer and one 720 x 1280 texture, the least a program can do to show the game's canvas.
// Used by the floor program and by the frame benchmark, so both measure the same window.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace knobless::floor {

inline constexpr int kWindowW = 540, kWindowH = 960;
inline constexpr int kTextureW = 720, kTextureH = 1280;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

class FloorWindow {
 public:
  // Starts SDL's video (and audio, when `audioSamples` > 0: a silent 44.1 kHz mono stream fed
  // by a callback of that many samples) and opens the window; with `texture`, also makes the
  // texture, filled with a gradient.
  explicit FloorWindow(bool texture, int audioSamples = 0) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audioSamples > 0 ? SDL_INIT_AUDIO : 0)) != 0)
      throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_.reset(SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kWindowW, kWindowH, SDL_WINDOW_SHOWN));
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error(std::string("floor window: ") + SDL_GetError());
    if (texture) makeTexture();
    if (audioSamples > 0) openAudio(audioSamples);
  }
  ~FloorWindow() {
    if (audio_) SDL_CloseAudioDevice(audio_);
    texture_.reset();
    renderer_.reset();
    window_.reset();
    SDL_Quit();
  }
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  // One frame: the texture copied over the whole window (without one, the window filled with
  // one colour), then presented.
  void frame() {
    if (texture_) {
      SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    } else {
      SDL_SetRenderDrawColor(renderer_.get(), 58, 42, 34, 255);
      SDL_RenderClear(renderer_.get());
    }
    SDL_RenderPresent(renderer_.get());
  }

 private:
  void makeTexture() {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, kTextureW, kTextureH));
    if (!texture_) throw std::runtime_error(std::string("floor texture: ") + SDL_GetError());
    auto pixels = std::make_unique<Uint32[]>(std::size_t{kTextureW} * kTextureH);
    for (int y = 0; y < kTextureH; ++y)
      for (int x = 0; x < kTextureW; ++x)
        pixels[std::size_t(y) * kTextureW + x] =
            0xff000000u | Uint32(x * 255 / kTextureW) << 16 | Uint32(y * 255 / kTextureH) << 8 | 96;
    SDL_UpdateTexture(texture_.get(), nullptr, pixels.get(), kTextureW * 4);
  }
  void openAudio(int samples) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(samples);
    want.callback = [](void*, Uint8* stream, int len) { SDL_memset(stream, 0, len); };
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_) SDL_PauseAudioDevice(audio_, 0);
  }

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  SDL_AudioDeviceID audio_ = 0;
};

}  // namespace knobless::floor
