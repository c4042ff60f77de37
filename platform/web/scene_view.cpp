// Picture-less images are drawn as colour fills only when the scene file gave them a colour or
// the game changed it since, so hotspots stay invisible, as on the desktop.
#include "platform/web/scene_view.h"

#include <cstdio>
#include <stdexcept>

namespace knobless {

using nlohmann::json;

namespace {

// Describes the scene as JSON for a drawing side that keeps its own copy. readSceneStyles takes
// from the scene file what the model does not hold, and the SceneView constructor gives each
// object a number, its place in objects_. layout() states the fixed part, and changes() then
// reports the objects whose drawn state differs from the one last reported. Both use the same
// numbers, so the scene's objects must stay where they are in memory while the view is in use.
std::optional<Colour> parseHex(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so a six-digit colour is opaque.
  unsigned v[4] = {0, 0, 0, 255};
  // Seven characters give three rounds and nine give four, one for each pair of digits after the
  // '#'.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned byte = 0;
    for (char c : text.substr(1 + i * 2, 2)) {
      // The first digit moves up four bits to make room for the second: "c8" gives 12, then 12 *
      // 16 + 8 = 200.
      byte <<= 4;
      if (c >= '0' && c <= '9')
        byte |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        byte |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        byte |= static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    v[i] = byte;
  }
  return Colour{static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3])};
}

}  // namespace

std::string colourHex(Colour c) {
  // Eight digits and the closing zero. No '#' is written, unlike the form parseHex reads.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buf;
}

SceneStyles readSceneStyles(const std::string& sceneJson, const std::string& origin) {
  const json doc = json::parse(sceneJson, nullptr, false);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw std::runtime_error(origin + ": not a scene file (no \"objects\" array)");
  SceneStyles styles;
  for (const json& o : doc["objects"]) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
    const std::string name = o["name"].get<std::string>();
    if (o.contains("image") && o["image"].is_object() && o["image"].contains("colour"))
      styles.explicitColour.insert(name);
    if (!o.contains("label") || !o["label"].is_object()) continue;
    const json& l = o["label"];
    LabelStyle style;
    if (l.contains("size") && l["size"].is_number_integer() && l["size"].get<int>() > 0)
      style.size = l["size"].get<int>();
    if (l.contains("colour") && l["colour"].is_string())
      style.colour = parseHex(l["colour"].get<std::string>());
    // emplace keeps the first label when a name comes twice.
    styles.labels.emplace(name, style);
  }
  return styles;
}

SceneView::SceneView(const Scene& scene, SceneStyles styles)
    : scene_(scene), styles_(std::move(styles)) {
  for (const SceneObject& o : scene_.objects()) {
    // The size is read before the push, so it is the index this object is about to get.
    index_.emplace(&o, static_cast<int>(objects_.size()));
    objects_.push_back(&o);
    initialColour_.push_back(o.colour());
    explicitColour_.push_back(styles_.explicitColour.count(o.name()) > 0);
  }
  // The entries start out empty, which makes the first changes() report every object.
  sent_.resize(objects_.size());
}

// A null parent is not in the map either, so a top-level object gets -1 as its parent.
int SceneView::indexOf(const SceneObject* object) const {
  auto it = index_.find(object);
  return it == index_.end() ? -1 : it->second;
}

json SceneView::layout() const {
  json objects = json::array();
  for (const SceneObject* o : objects_) {
    json j;
    j["n"] = o->name();
    j["r"] = {o->rect.x, o->rect.y, o->rect.w, o->rect.h};
    j["p"] = indexOf(o->parent);
    if (o->label) {
      auto style = styles_.labels.find(o->name());
      // A label without a style entry gets the LabelStyle defaults. Its colour is then absent, and
      // "c" is left out.
      const LabelStyle s = style == styles_.labels.end() ? LabelStyle{} : style->second;
      j["l"] = {{"s", s.size}};
      if (s.colour) j["l"]["c"] = colourHex(*s.colour);
    }
    objects.push_back(std::move(j));
  }
  json channels = json::array();
  for (const SoundChannel& c : scene_.channels())
    channels.push_back({{"n", c.name()},
                        {"clip", c.clip()},
                        {"loop", c.looping()},
                        {"volume", c.volume()},
                        {"playing", c.isPlaying()}});
  return {{"canvas", {kCanvasWidth, kCanvasHeight}},
          {"objects", std::move(objects)},
          {"channels", std::move(channels)}};
}

// Gathers all that decides how an object looks or reacts, so that comparing two Drawn values is
// enough to detect a change.
SceneView::Drawn SceneView::drawnNow(std::size_t index) const {
  const SceneObject& o = *objects_[index];
  Drawn d;
  d.visible = o.visible();
  d.order = o.drawOrder;
  if (o.image) {
    if (o.image->picture.valid()) {
      d.picture = std::string(o.image->picture.name());
      // The comparison is with the colour at construction, not with the last one: a fill set back
      // to its starting colour counts as unchanged and is no longer drawn, unless the scene file
      // named a colour.
      d.colour = o.image->colour;
    } else if (explicitColour_[index] || !(o.image->colour == initialColour_[index])) {
      d.colour = o.image->colour;
    }
  }
  if (o.label) d.text = o.label->text();
  // A button counts as tappable only when it is enabled and has a handler to run.
  d.tappable = o.button && o.button->interactable() && !o.button->handler().empty();
  return d;
}

// Each call moves the record forward, so a result that is dropped is not sent again until the
// object changes once more.
json SceneView::changes() {
  json out = json::array();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    Drawn now = drawnNow(i);
    if (sent_[i] && *sent_[i] == now) continue;
    // The reader has to go by position: number, visible, picture, colour, text, tappable, order.
    // Absent values are written as null to keep the later ones in place.
    json entry = {static_cast<int>(i), now.visible ? 1 : 0};
    entry.push_back(now.picture.empty() ? json() : json(now.picture));
    entry.push_back(now.colour ? json(colourHex(*now.colour)) : json());
    entry.push_back(now.text ? json(*now.text) : json());
    entry.push_back(now.tappable ? 1 : 0);
    entry.push_back(now.order);
    out.push_back(std::move(entry));
    // The move must come last, since the entry is built from now.
    sent_[i] = std::move(now);
  }
  return out;
}

}  // namespace knobless
