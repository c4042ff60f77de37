// What the page draws of the scene: the fixed layout once (names, rectangles, parents, label
// styles), then after every step only the objects whose drawing changed.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene.h"

namespace knobless {

// A colour as the page reads it: "rrggbbaa", the scene's encoding without its "#".
std::string colourHex(Colour c);

class SceneView {
 public:
  explicit SceneView(const Scene& scene);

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
  std::vector<const SceneObject*> objects_;
  std::unordered_map<const SceneObject*, int> index_;
  std::vector<std::optional<Drawn>> sent_;
};

}  // namespace knobless
