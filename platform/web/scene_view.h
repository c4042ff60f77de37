// What the page draws of the scene: the fixed layout once (names, rectangles, parents, label
// styles), then after every step only the objects whose drawing changed.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace knobless {

struct LabelStyle {
  int size = 36;  // the largest size in canvas pixels; the page shrinks a text to fit its box
  std::optional<Colour> colour;
};

// The parts of scene.json that only drawing needs and the scene model does not keep.
struct SceneStyles {
  std::unordered_map<std::string, LabelStyle> labels;
  std::set<std::string> explicitColour;  // images whose colour the file gives
};
// Throws std::runtime_error naming `origin` when the text is not a scene file.
SceneStyles readSceneStyles(const std::string& sceneJson, const std::string& origin);

std::string colourHex(Colour c);

class SceneView {
 public:
  SceneView(const Scene& scene, SceneStyles styles);

  nlohmann::json layout() const;
  // [index, visible, picture, colour, text, tappable, order] for each object drawn differently
  // since the last call; every object the first time.
  nlohmann::json changes();
  int indexOf(const SceneObject* object) const;

 private:
  struct Drawn {
    bool visible = false;
    std::string picture;
    std::optional<Colour> colour;  // the fill, or the tint of the picture
    std::optional<std::string> text;
    bool tappable = false;
    int order = 0;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };
  Drawn drawnNow(std::size_t index) const;

  const Scene& scene_;
  SceneStyles styles_;
  std::vector<const SceneObject*> objects_;
  std::unordered_map<const SceneObject*, int> index_;
  std::vector<Colour> initialColour_;
  std::vector<bool> explicitColour_;
  std::vector<std::optional<Drawn>> sent_;
};

}  // namespace knobless
