// An installed game keeps one folder; a build tree keeps the sources in the checkout and the
// rasterised pictures and synthesised sounds in the build folder.
#include "frontends/desktop/asset_folders.h"

#include <filesystem>

namespace knobless {

namespace fs = std::filesystem;

namespace {
AssetFolders single(const std::string& dir) {
  return {dir, {dir + "/pictures"}, {dir + "/sounds"}, dir + "/icon.png"};
}
}  // namespace

AssetFolders findAssetFolders(const std::string& chosen, const std::string& executable,
                              const std::string& sourceAssets, const std::string& builtAssets) {
  if (!chosen.empty()) return single(chosen);
  std::error_code ec;
  if (!executable.empty()) {
    const fs::path installed =
        fs::path(executable).parent_path().parent_path() / "share" / "knobless" / "assets";
    if (fs::exists(installed / "scene.json", ec)) return single(installed.string());
  }
  return {sourceAssets,
          {builtAssets + "/pictures"},
          {builtAssets + "/sounds"},
          builtAssets + "/icon.png"};
}

std::string executablePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

}  // namespace knobless
