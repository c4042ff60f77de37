// Workers turn files into surfaces (reading, PNG decoding, conversion to the renderer's pixel
// format, reduction to the size drawn); only the main thread makes textures, as SDL requires.
#include "frontends/desktop/picture_cache.h"

#include "frontends/desktop/frame_painter.h"
#include "frontends/desktop/qr_picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace knobless {

namespace {

// Counts whole rows with their padding: a pitch of 400 and 50 rows make 20000 bytes.
std::size_t surfaceBytes(const SDL_Surface* s) {
  return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
}

std::string levelPath(const std::string& folder, std::string_view name, int level) {
  std::string path = folder + "/" + std::string(name);
  if (level != 1) path += "@" + std::to_string(level) + "x";
  return path + ".png";
}

// Takes `s` and answers it in the renderer's pixel format at the size wanted, or larger when
// the file is smaller than that. Reduced first, converted after, so that at most the file and
// one small copy are in memory at once.
SurfaceHandle fitted(SurfaceHandle s, const PictureCache::Want& want) {
  if (!s) return nullptr;
  // Both sides must fit and one must shrink: a 200x100 file wanted at 100x50 is reduced, wanted at
  // 300x50 it stays whole. A zero side asks for the file's own size.
  const bool reduce = want.w > 0 && want.h > 0 && want.w <= s->w && want.h <= s->h &&
                      (want.w < s->w || want.h < s->h);
  // The linear stretch takes 32-bit surfaces only, so palette and 24-bit pictures are converted
  // before it.
  if (reduce && s->format->BytesPerPixel != 4)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (reduce && s) {
    SurfaceHandle small{SDL_CreateRGBSurfaceWithFormat(0, want.w, want.h, 32, s->format->format)};
    // If the stretch fails, the full-size surface is kept and still draws.
    if (small && SDL_SoftStretchLinear(s.get(), nullptr, small.get(), nullptr) == 0)
      s = std::move(small);
  }
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return s;
}

}  // namespace

// Reads 24 bytes and decodes no pixels; `w` and `h` are written only on success.
bool pngSize(const std::string& path, int& w, int& h) {
  // The signature, then the IHDR chunk: length, type, width and height, big-endian.
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return false;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
  // Bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
  auto be32 = [&](std::size_t at) {
    return (static_cast<std::uint32_t>(head[at]) << 24) |
           (static_cast<std::uint32_t>(head[at + 1]) << 16) |
           (static_cast<std::uint32_t>(head[at + 2]) << 8) | head[at + 3];
  };
  const std::uint32_t pw = be32(16), ph = be32(20);
  // Anything above 0x7fffffff would turn negative as an int.
  if (pw == 0 || ph == 0 || pw > 0x7fffffff || ph > 0x7fffffff) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

PictureCache::PictureCache(SDL_Renderer* renderer, std::vector<std::string> folders,
                           std::size_t budgetBytes, int workers)
    : renderer_(renderer), folders_(std::move(folders)), budget_(budgetBytes) {
  IMG_Init(IMG_INIT_PNG);  // loads libpng once here, not racing in the workers
  // At least one worker, or queued pictures would stay in flight and ready() would keep answering
  // false.
  for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { work(); });
}

PictureCache::~PictureCache() {
  {
    // Set under the lock, so a worker about to sleep cannot miss it.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  // A worker in the middle of a file finishes it and drops the result; only after the joins is the
  // rest freed.
  for (std::thread& t : workers_) t.join();
  clear();
}

// The size is part of the key, so one picture drawn at two sizes is held twice: "door|120x80" and
// "door|60x40".
std::string PictureCache::keyOf(std::string_view name, int w, int h) {
  // '|' never appears in a picture's name (the scene names files).
  return std::string(name) + "|" + std::to_string(w) + "x" + std::to_string(h);
}

bool PictureCache::holds(std::string_view name) const {
  // With the bar included, "door|" finds "door" at any size but not "doorway".
  const std::string prefix = std::string(name) + "|";
  auto it = held_.lower_bound(prefix);
  return it != held_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Runs without the lock, in workers and on the main thread.
SurfaceHandle PictureCache::decode(const Want& want, int level) const {
  if (std::string_view(want.name).starts_with(kQrPicturePrefix))
    return SurfaceHandle{
        qrPicture(std::string_view(want.name).substr(kQrPicturePrefix.size()), want.w)};
  // Folder order outranks level: the first folder's other level is taken before the second folder
  // is looked at.
  const int other = level == 1 ? 2 : 1;
  for (const std::string& folder : folders_) {
    for (int tried : {level, other}) {
      const std::string path = levelPath(folder, want.name, tried);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      int w = 0, h = 0;
      // The header is checked before decoding, so an oversized picture is never unpacked. A bad
      // file ends the search; later folders are not tried.
      if (!pngSize(path, w, h)) {
        std::cerr << "knobless: " << path << " is not a PNG picture\n";
        return nullptr;
      }
      if (w > kLargestPictureSide || h > kLargestPictureSide) {
        std::cerr << "knobless: " << path << " is " << w << " x " << h
                  << " pixels, larger than a picture may be\n";
        return nullptr;
      }
      return fitted(SurfaceHandle{IMG_Load(path.c_str())}, want);
    }
  }
  return nullptr;
}

void PictureCache::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Decoding is the slow part, so the queue stays open to the other threads meanwhile.
    lock.unlock();
    SurfaceHandle surface = decode(job.want, job.level);
    lock.lock();
    inFlight_.erase(job.key);
    if (stopping_) return;
    decodedBytes_ += surfaceBytes(surface.get());
    // A null surface is stored as well, which tells get() that decoding failed and need not be
    // repeated. An earlier result under this key leaves the count before it is replaced.
    Decoded& d = decoded_[job.key];
    decodedBytes_ -= surfaceBytes(d.surface.get());
    d = Decoded{std::move(surface), job.level};
    noteBytes();
    // Idle workers and a waiting get() share this condition, so all must wake.
    changed_.notify_all();
  }
}

// The caller holds mutex_.
void PictureCache::noteBytes() {
  peak_ = std::max(peak_, textureBytes_ + decodedBytes_);
}

std::size_t PictureCache::bytes() const {
  std::lock_guard lock(mutex_);
  return textureBytes_ + decodedBytes_;
}

// A job already with a worker still arrives at its old level; expect() and get() compare levels
// and discard it.
void PictureCache::setLevel(int level) {
  level = level >= 2 ? 2 : 1;
  if (level == level_) return;
  level_ = level;
  clear();
}

void PictureCache::expect(const std::vector<Want>& wants) {
  std::map<std::string, const Want*, std::less<>> wanted;
  // Duplicate wants collapse to one key. The pointers lead into `wants` and serve only during this
  // call.
  for (const Want& w : wants) wanted.emplace(keyOf(w.name, w.w, w.h), &w);
  {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (wanted.count(it->key)) {
        ++it;
        continue;
      }
      inFlight_.erase(it->key);
      it = queue_.erase(it);
    }
    for (auto it = decoded_.begin(); it != decoded_.end();) {
      if (wanted.count(it->first) && it->second.level == level_) {
        ++it;
        continue;
      }
      decodedBytes_ -= surfaceBytes(it->second.surface.get());
      it = decoded_.erase(it);
    }
    for (const auto& [key, want] : wanted) {
      // Missing pictures are known by name alone: without a file at one size there is none at
      // another.
      if (held_.count(key) || missing_.count(want->name) || inFlight_.count(key) ||
          decoded_.count(key))
        continue;
      inFlight_.insert(key);
      queue_.push_back({key, *want, level_});
    }
  }
  changed_.notify_all();
}

// Only decodes under way count, so a missing picture holds nothing up.
bool PictureCache::ready(const std::vector<Want>& wants) const {
  std::lock_guard lock(mutex_);
  for (const Want& w : wants)
    if (inFlight_.count(keyOf(w.name, w.w, w.h))) return false;
  return true;
}

void PictureCache::beginFrame(const std::vector<Want>& wants) {
  // Marking comes first, so that the eviction below spares what this frame is about to draw.
  for (const Want& w : wants)
    if (auto it = held_.find(keyOf(w.name, w.w, w.h)); it != held_.end())
      it->second.lastDrawn = frame_;
  std::lock_guard lock(mutex_);
  evictBeyond(frame_);
}

// Tries the held texture, then a finished decode, then decodes on the spot. The pointer holds
// until its entry is evicted or cleared.
const PictureCache::Drawable* PictureCache::get(std::string_view name, int w, int h) {
  const std::string key = keyOf(name, w, h);
  if (auto it = held_.find(key); it != held_.end()) {
    it->second.lastDrawn = frame_;
    return &it->second.drawable;
  }
  if (missing_.count(std::string(name))) return nullptr;

  SurfaceHandle surface;
  bool found = false;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (auto it = decoded_.find(key); it != decoded_.end()) {
        decodedBytes_ -= surfaceBytes(it->second.surface.get());
        // A surface of another level is thrown away and the search goes on.
        if (it->second.level == level_) {
          surface = std::move(it->second.surface);
          found = true;
        }
        decoded_.erase(it);
        if (found) break;
      }
      if (!inFlight_.count(key)) break;
      // Still queued: take it back and decode it here rather than wait behind the others.
      auto queued =
          std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
      if (queued != queue_.end()) {
        queue_.erase(queued);
        inFlight_.erase(inFlight_.find(key));
        break;
      }
      // A worker has this one. Waiting releases the lock, and the loop looks again because any
      // finished picture wakes it.
      changed_.wait(lock);
    }
  }
  if (!found) surface = decode({std::string(name), w, h}, level_);

  Entry entry;
  if (surface) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    entry.drawable.texture = entry.texture.get();
    entry.drawable.w = surface->w;
    entry.drawable.h = surface->h;
    entry.drawable.id = FramePainter::newSourceId();
    entry.bytes = surfaceBytes(surface.get());
    surface.reset();
  }
  // No file, a failed decode and a failed texture all end here; the name is not tried again until
  // clear().
  if (!entry.drawable.texture) {
    missing_.emplace(name);
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.drawable.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.drawable.texture, SDL_ScaleModeLinear);
  entry.lastDrawn = frame_;
  {
    std::lock_guard lock(mutex_);
    textureBytes_ += entry.bytes;
    noteBytes();
  }
  return &held_.emplace(key, std::move(entry)).first->second.drawable;
}

// Evicts before counting up, so pictures drawn in this frame still carry its number and stay.
void PictureCache::endFrame() {
  std::lock_guard lock(mutex_);
  evictBeyond(frame_);
  ++frame_;
}

// The caller holds mutex_. With keptFrame 7, an entry last drawn in frame 5 goes before one from
// 6, and those from 7 stay even over budget.
void PictureCache::evictBeyond(std::uint64_t keptFrame) {
  // Decodes not yet drawn are what the next frame expects: expect() drops the stale ones.
  while (textureBytes_ + decodedBytes_ > budget_) {
    auto oldest = held_.end();
    for (auto it = held_.begin(); it != held_.end(); ++it)
      if (it->second.lastDrawn < keptFrame &&
          (oldest == held_.end() || it->second.lastDrawn < oldest->second.lastDrawn))
        oldest = it;
    if (oldest == held_.end()) break;  // all of it is on screen
    textureBytes_ -= oldest->second.bytes;
    held_.erase(oldest);
  }
}

void PictureCache::clear() {
  std::lock_guard lock(mutex_);
  held_.clear();
  textureBytes_ = 0;
  // Only queued keys are dropped; a picture being decoded stays in flight until its worker stores
  // it.
  for (const Job& j : queue_) inFlight_.erase(j.key);
  queue_.clear();
  forgetDecoded();
  missing_.clear();
}

// Unlike clear(), keeps decoded surfaces, the queue and the missing names, since none of them
// depend on a texture.
void PictureCache::letGoOfTextures() {
  std::lock_guard lock(mutex_);
  held_.clear();
  textureBytes_ = 0;
}

// The caller holds mutex_.
void PictureCache::forgetDecoded() {
  decoded_.clear();
  decodedBytes_ = 0;
}

}  // namespace knobless
