// Handles for pictures, sound clips and animation clips: interned asset names.
// Two handles are equal exactly when they name the same asset.
#pragma once

#include <string>
#include <string_view>

namespace knobless {

template <class Tag>
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(const std::string* interned) : name_(interned) {}

  std::string_view name() const { return name_ ? std::string_view(*name_) : std::string_view(); }
  bool valid() const { return name_ != nullptr; }

  friend bool operator==(AssetHandle a, AssetHandle b) { return a.name_ == b.name_; }

 private:
  const std::string* name_ = nullptr;
};

struct PictureTag;
struct SoundClipTag;
using Picture = AssetHandle<PictureTag>;
using SoundClip = AssetHandle<SoundClipTag>;

}  // namespace knobless
