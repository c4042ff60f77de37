// The pictures the renderer draws, decoded at the level that fits the window (NAME.png at the
// scene's points, NAME@2x.png at twice them) and reduced to the size drawn on worker threads,
// and kept within a byte budget.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frontends/desktop/sdl_handles.h"

namespace knobless {

// Larger than this on a side, a picture is refused unread, as if it were missing.
inline constexpr int kLargestPictureSide = 4096;

// A PNG's size from its header; false when the file is no PNG or cannot be read.
bool pngSize(const std::string& path, int& w, int& h);

class PictureCache {
 public:
  struct Drawable {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t id = 0;  // FramePainter::newSourceId() of the texture
  };
  // A picture at the size it is drawn at rest, in output pixels (0 x 0: as the file has it).
  // A smaller size is made from the file by SDL's scaler once; a larger one is left to the
  // renderer, so a picture never takes more memory than its file decoded.
  struct Want {
    std::string name;
    int w = 0, h = 0;
  };

  // `folders` are searched in order. Beyond the pictures on screen, the cache holds at most
  // `budgetBytes` of others.
  PictureCache(SDL_Renderer* renderer, std::vector<std::string> folders, std::size_t budgetBytes,
               int workers = 2);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The renderer the textures are made for; until it is set, pictures are decoded only.
  void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  // 1: the scene's points, 2: twice them. A change lets go of every picture.
  void setLevel(int level);
  int level() const { return level_; }
  // The pictures the next frame will draw: those not held start decoding off the main thread,
  // and decodes asked for earlier that it will not draw are dropped.
  void expect(const std::vector<Want>& wants);
  // Starts a frame that draws `names`: they are kept, and the others let go, least recently
  // drawn first, while the cache holds more than the budget.
  void beginFrame(const std::vector<Want>& wants);
  // The picture for this frame, waiting for its decode if it is on its way; null when missing.
  const Drawable* get(std::string_view name, int w = 0, int h = 0);
  // Whether every one of `wants` can be drawn without waiting for a worker.
  bool ready(const std::vector<Want>& wants) const;
  // Ends a frame: what it did not draw is let go down to the budget.
  void endFrame();
  void clear();
  // Lets every texture go, those on screen too (the window keeps their pixels); decodes on
  // their way and the names known missing stay.
  void letGoOfTextures();

  // Whether a picture's texture is held now, at any size.
  bool holds(std::string_view name) const;
  // Decoded bytes held: textures and decodes waiting for upload.
  std::size_t bytes() const;
  std::size_t peakBytes() const { return peak_; }
  std::size_t budget() const { return budget_; }
  // Names asked for that have no readable picture.
  const std::set<std::string>& missing() const { return missing_; }

 private:
  struct Entry {
    TextureHandle texture;  // owns drawable.texture
    Drawable drawable;
    std::size_t bytes = 0;
    std::uint64_t lastDrawn = 0;
  };
  struct Job {
    std::string key;
    Want want;
    int level = 1;
  };
  struct Decoded {
    SurfaceHandle surface;  // null: missing or refused
    int level = 1;
  };

  static std::string keyOf(std::string_view name, int w, int h);
  SurfaceHandle decode(const Want& want, int level) const;
  void work();
  void noteBytes();
  void forgetDecoded();
  void evictBeyond(std::uint64_t keptFrame);

  SDL_Renderer* renderer_;
  std::vector<std::string> folders_;
  std::size_t budget_;
  int level_ = 1;
  std::uint64_t frame_ = 1;
  std::size_t textureBytes_ = 0;
  std::size_t peak_ = 0;
  std::map<std::string, Entry, std::less<>> held_;  // by keyOf()
  std::set<std::string> missing_;

  // Shared with the workers.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::set<std::string, std::less<>> inFlight_;  // keys queued or being decoded
  std::map<std::string, Decoded, std::less<>> decoded_;
  std::size_t decodedBytes_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace knobless
