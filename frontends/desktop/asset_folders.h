// Where the desktop finds its assets: the data files (scene, settings, clips) and the
// pictures and sounds built from their sources, installed together or split in a build tree.
#pragma once

#include <string>
#include <vector>

namespace knobless {

struct AssetFolders {
  std::string data;  // scene.json, puzzles.json, animations/
  std::vector<std::string> pictures;
  std::vector<std::string> sounds;
  std::string icon;  // the window icon PNG, may not exist
};

// `chosen` (from --assets) holds everything; otherwise the installed folder beside the
// executable (<prefix>/share/knobless/assets) when it has a scene, else the build tree.
AssetFolders findAssetFolders(const std::string& chosen, const std::string& executablePath,
                              const std::string& sourceAssets, const std::string& builtAssets);

// The running program's own path, for finding the installed assets.
std::string executablePath();

}  // namespace knobless
