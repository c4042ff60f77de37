// Reads assets/scene.json into a Scene. Any fault of the file (an unknown parent, picture or
// handler, a malformed field) is an error naming the object and the field.
#pragma once

#include <memory>
#include <string>

#include "engine/scene.h"

namespace knobless {

class SceneDescription {
 public:
  // Parses the file once; build() makes as many fresh scenes from it as the caller needs.
  static SceneDescription fromFile(const std::string& path);
  static SceneDescription fromText(const std::string& json, const std::string& origin);
  ~SceneDescription();
  SceneDescription(SceneDescription&&) noexcept;
  SceneDescription& operator=(SceneDescription&&) noexcept;

  std::unique_ptr<Scene> build() const;
  // The scene the check built, the first time; a fresh build each time after. A launch takes
  // its scene so, and the first launch builds none twice.
  std::unique_ptr<Scene> takeScene();

 private:
  struct Parsed;
  explicit SceneDescription(std::unique_ptr<Parsed> parsed);
  std::unique_ptr<Parsed> parsed_;
};

}  // namespace knobless
