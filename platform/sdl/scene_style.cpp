// The same "#rrggbb" / "#rrggbbaa" colours as the scene loader reads.
#include "platform/sdl/scene_style.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace knobless {

namespace {
// Collects drawing hints from the scene file, keyed by object name. readSceneStyle walks the
// "objects" array, skips entries without a text name, and sends label colours through colourOf,
// which gives none for a value of the wrong form. A file that cannot be opened or parsed yields an
// empty style.
std::optional<Colour> colourOf(const nlohmann::json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string t = v.get<std::string>();
  if ((t.size() != 7 && t.size() != 9) || t[0] != '#' ||
      t.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    return std::nullopt;
  auto hex = [&](std::size_t at) {
    return static_cast<std::uint8_t>(std::stoul(t.substr(at, 2), nullptr, 16));
  };
  return Colour{hex(1), hex(3), hex(5), t.size() == 9 ? hex(7) : std::uint8_t{255}};
}
}  // namespace

SceneStyle readSceneStyle(const std::string& scenePath) {
  SceneStyle style;
  std::ifstream in(scenePath);
  // With exceptions off, bad or empty input gives a discarded value, which is no object and so
  // fails the next test.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return style;
  for (const auto& o : doc["objects"]) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
    const std::string name = o["name"].get<std::string>();
    if (o.contains("image") && o["image"].is_object() && o["image"].contains("colour"))
      style.colouredImages.insert(name);
    if (o.contains("label") && o["label"].is_object()) {
      const auto& l = o["label"];
      LabelStyle s;
      // A fraction is cut off, so 18.7 becomes 18.
      if (l.contains("size") && l["size"].is_number() && l["size"].get<double>() >= 4)
        s.size = static_cast<int>(l["size"].get<double>());
      if (l.contains("colour")) s.colour = colourOf(l["colour"]);
      // When a name comes twice, the later label replaces the earlier.
      style.labels[name] = s;
    }
  }
  return style;
}

}  // namespace knobless
