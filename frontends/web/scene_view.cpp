// Picture-less images are drawn as colour fills only when the scene file gave them a colour or
// the game changed it since, so hotspots stay invisible, as on the desktop.
#include "frontends/web/scene_view.h"

#include <stdexcept>

namespace knobless {

using nlohmann::json;

// Turns a scene into the JSON the page draws from. The constructor numbers the scene's objects in
// order, and the indices sent for parents, animations and hit areas are positions in that
// numbering. layout() gives the fixed part, while changes() compares a fresh snapshot of each
// object with the one last sent. Both work through pointers into the scene, so the scene must
// outlive the view.
std::string colourHex(Colour c) {
  return hexOf(c).substr(1);
}

SceneView::SceneView(const Scene& scene) : scene_(scene) {
  for (const SceneObject& o : scene_.objects()) {
    index_.emplace(&o, static_cast<int>(objects_.size()));
    objects_.push_back(&o);
  }
  sent_.resize(objects_.size());
}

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
    // An object without a parent gets -1, since a null pointer is not in the map.
    j["p"] = indexOf(o->parent);
    if (o->button) j["b"] = 1;  // drawn dimmed while it cannot be tapped
    if (o->label) {
      const LabelStyle& s = o->label->style;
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

SceneView::Drawn SceneView::drawnNow(std::size_t index) const {
  const SceneObject& o = *objects_[index];
  Drawn d;
  d.visible = o.visible();
  d.order = o.drawOrder;
  if (o.image) {
    if (o.image->picture.valid()) {
      d.picture = std::string(o.image->picture.name());
      d.colour = o.image->colour;
    } else if (o.image->paintsColour()) {
      // With neither a picture nor a fill both fields stay empty and go out as nulls.
      d.colour = o.image->colour;
    }
  }
  if (o.label) d.text = o.label->text();
  // A button whose handler is empty counts as not tappable even while it is interactable.
  d.tappable = o.button && o.button->interactable() && !o.button->handler().empty();
  return d;
}

json SceneView::changes() {
  json out = json::array();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    Drawn now = drawnNow(i);
    // An empty slot means the object was never sent, which is what makes the first answer
    // complete. Each call uses up the differences it reports, so a result that is dropped does not
    // come again.
    if (sent_[i] && *sent_[i] == now) continue;
    json entry = {static_cast<int>(i), now.visible ? 1 : 0};
    entry.push_back(now.picture.empty() ? json() : json(now.picture));
    entry.push_back(now.colour ? json(colourHex(*now.colour)) : json());
    entry.push_back(now.text ? json(*now.text) : json());
    entry.push_back(now.tappable ? 1 : 0);
    entry.push_back(now.order);
    out.push_back(std::move(entry));
    sent_[i] = std::move(now);
  }
  return out;
}

}  // namespace knobless
