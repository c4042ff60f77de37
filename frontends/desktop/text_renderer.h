// Label text on SDL_ttf with Noto Sans CJK: one face per language shown (JP, SC, KR), since the
// same code points are drawn differently in each. Laid-out labels are kept as textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

#include "frontends/desktop/late_libraries.h"
#include "frontends/desktop/sdl_handles.h"

namespace knobless {

// Faces of the CJK collection, by the game's language index (0 ja, 1 en, 2 zh, 3 ko).
enum class TextFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2 };
TextFace faceForLanguage(int language);

// The first Noto Sans CJK collection found in the usual system folders, or empty.
std::string findCjkFont();

class TextRenderer {
 public:
  struct Drawn {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // Rows above the first line and below the last that the glyphs may reach (descenders, the
    // halo): the lines themselves take h - 2 * overhang.
    int overhang = 0;
    std::uint64_t id = 0;  // FramePainter::newSourceId() of the texture
  };

  TextRenderer(SDL_Renderer* renderer, const std::string& fontPath);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The font file could be mapped; its faces open on first use.
  void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  bool ready() const { return fontData_ != nullptr; }
  struct Ink {
    SDL_Color colour{59, 42, 32, 255};
    bool halo = true;  // a light outline, for text that may fall on any picture
  };

  // `text` at the largest size up to `maxSize` output pixels that fits a box of boxW x boxH
  // output pixels, wrapped, each line centred; null for empty text or without a font.
  const Drawn* label(std::string_view text, TextFace face, int boxW, int boxH, int maxSize,
                     Ink ink);
  // Opens the font library and a face on a thread of its own, so that the first frame with
  // words finds them ready; the first label waits for it.
  void prepare(TextFace face);
  // Code points asked for that the chosen face does not have, over the renderer's life.
  std::uint64_t missingGlyphs() const { return missingGlyphs_; }
  // Forgets the textures that were not used since the previous call, and the font's pages
  // read since (they come back from the file when read again).
  void endFrame();
  void clear();

 private:
  using Key = std::tuple<std::string, int, int, int, int, Uint32, bool>;
  struct Entry {
    TextureHandle texture;  // owns drawn.texture
    Drawn drawn;
    bool used = true;
  };
  TTF_Font* faceFont(TextFace face);
  TTF_Font* openFace(int index);
  void waitForPreparing();
  Drawn layOut(std::string_view text, TextFace face, int boxW, int boxH, int maxSize, Ink ink);

  SDL_Renderer* renderer_;
  // The collection mapped whole: each face reads it from memory, with no call to the system.
  const void* fontData_ = nullptr;
  std::size_t fontSize_ = 0;
  std::map<int, TTF_Font*> faces_;  // null: the face could not be opened
  const TtfCalls* ttf_ = nullptr;   // SDL_ttf, opened with the first face
  bool laidOut_ = false;
  std::thread preparing_;  // opens a face into faces_, which nothing else touches meanwhile // a
                           // label was laid out since the last endFrame()
  std::map<Key, Entry> cache_;
  std::uint64_t missingGlyphs_ = 0;
};

}  // namespace knobless
