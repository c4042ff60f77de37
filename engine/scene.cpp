// Scene objects, their visibility through parents, asset interning and hit testing.
#include "engine/scene.h"

#include <algorithm>
#include <stdexcept>

namespace knobless {

// Alpha is written even when it is 255, so the text has nine characters whatever the colour. Each
// component gives its high four bits first: 200 is 0xc8, so v >> 4 picks "c" and v & 0xf picks
// "8".
std::string hexOf(Colour c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t v : {c.r, c.g, c.b, c.a}) {
    text += kDigits[v >> 4];
    text += kDigits[v & 0xf];
  }
  return text;
}

std::optional<Colour> colourFromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  auto digit = [](char d) -> int {
    if (d >= '0' && d <= '9') return d - '0';
    if (d >= 'a' && d <= 'f') return d - 'a' + 10;
    if (d >= 'A' && d <= 'F') return d - 'A' + 10;
    return -1;
  };
  // Alpha starts at 255, so the seven-character form, which never reaches parts[3], comes out
  // opaque.
  std::uint8_t parts[4] = {0, 0, 0, 255};
  // k counts components: seven characters give k = 0 to 2, nine give 0 to 3. Both accepted lengths
  // are odd, so the second digit at 2 + 2 * k is there whenever the first one is.
  for (std::size_t k = 0; 1 + 2 * k < text.size(); ++k) {
    const int hi = digit(text[1 + 2 * k]), lo = digit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[k] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Colour{parts[0], parts[1], parts[2], parts[3]};
}

void Animator::play(std::string_view clip) {
  // The clip is recorded before the sink is told and also when there is no sink, so lastClip()
  // answers the same with or without a front end connected.
  lastClip_ = clip;
  if (sink) sink->animationStarted(*owner_, clip);
}

bool SceneObject::visible() const {
  // The walk ends at a null parent or the first hidden object, so the parent links must not form a
  // loop. Going through shown() rather than the field reports each object looked at to its watch.
  for (const SceneObject* o = this; o; o = o->parent)
    if (!o->shown()) return false;
  return true;
}

void SceneObject::setPicture(Picture p) {
  if (!image) throw std::logic_error("scene object '" + name_ + "' has no image for a picture");
  image->picture = p;
  if (watch) watch->written(*this, SceneWatch::Facet::Artwork);
}

Picture SceneObject::picture() const {
  // The read is reported before the image is checked, so a watch also hears of reads on an object
  // without an image. Those answer a default picture, where setPicture throws.
  if (watch) watch->read(*this, SceneWatch::Facet::Artwork);
  return image ? image->picture : Picture();
}

void SceneObject::setColour(Colour c) {
  if (!image) throw std::logic_error("scene object '" + name_ + "' has no image for a colour");
  image->colour = c;
  if (watch) watch->written(*this, SceneWatch::Facet::Colour);
}

Colour SceneObject::colour() const {
  if (watch) watch->read(*this, SceneWatch::Facet::Colour);
  return image ? image->colour : Colour{};
}

SceneObject& Scene::add(std::string name) {
  // Checked before anything is stored, so a refused duplicate leaves the scene as it was.
  if (byName_.count(name)) throw std::invalid_argument("duplicate scene object '" + name + "'");
  SceneObject& o = objects_.emplace_back(std::move(name));
  // The key is a view into the object's own name, not the parameter, which has been moved from. It
  // stays good because the name has no setter and the deque does not move its objects as it grows.
  byName_.emplace(o.name(), &o);
  return o;
}

SceneObject* Scene::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

SceneObject* Scene::findByComponentField(std::string_view field) const {
  // A label's own field name is tried over the whole scene before the x rule. After that "xdoor"
  // finds the object "door", provided it has a button or a label without a field name of its own.
  for (const SceneObject& o : objects_)
    if (o.label && o.labelField == field) return const_cast<SceneObject*>(&o);
  if (field.size() > 1 && field.front() == 'x') {
    SceneObject* o = find(field.substr(1));
    if (o && (o->button || (o->label && o->labelField.empty()))) return o;
  }
  return nullptr;
}

SceneObject* Scene::findAdCarrier(AdCarrier kind) const {
  for (const SceneObject& o : objects_)
    if (o.adCarrier == kind) return const_cast<SceneObject*>(&o);
  return nullptr;
}

namespace {
template <class Handle>
Handle intern(std::unordered_map<std::string, std::unique_ptr<std::string>>& table,
              std::string_view name) {
  // One lookup both finds and reserves the entry. A new entry starts with a null pointer and must
  // be filled before the handle is made. A known name keeps its string, so its handles share one
  // address.
  auto [it, added] = table.try_emplace(std::string(name));
  if (added) it->second = std::make_unique<std::string>(name);
  return Handle(it->second.get());
}
template <class Handle>
Handle lookup(const std::unordered_map<std::string, std::unique_ptr<std::string>>& table,
              std::string_view name) {
  auto it = table.find(std::string(name));
  // An unknown name gives a default handle and is not added, so looking a picture up leaves
  // pictureCount() alone.
  return it == table.end() ? Handle() : Handle(it->second.get());
}
}  // namespace

Picture Scene::internPicture(std::string_view name) {
  return intern<Picture>(pictures_, name);
}
Picture Scene::findPicture(std::string_view name) const {
  return lookup<Picture>(pictures_, name);
}
SoundClip Scene::internSound(std::string_view name) {
  return intern<SoundClip>(sounds_, name);
}
SoundClip Scene::findSound(std::string_view name) const {
  return lookup<SoundClip>(sounds_, name);
}

void Scene::connect(AudioSink* audio, AnimationSink* animation) {
  // Only the channels and animators that exist at this moment are connected; those added later
  // need another call.
  for (SoundChannel& c : channels_) c.sink = audio;
  for (SceneObject& o : objects_)
    if (o.animator) o.animator->sink = animation;
}

std::vector<const SceneObject*> Scene::visibleInDrawOrder() const {
  std::vector<const SceneObject*> out;
  for (const SceneObject& o : objects_)
    if (o.visible()) out.push_back(&o);
  // The sort must be stable: equal draw orders keep the order of adding, and touchTargetAt counts
  // on that when it walks the list from the back.
  std::stable_sort(out.begin(), out.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->drawOrder < b->drawOrder;
  });
  return out;
}

const SceneObject* Scene::touchTargetAt(int x, int y) const {
  const auto drawn = visibleInDrawOrder();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const SceneObject* o = *it;
    // Objects that are neither buttons nor blockers are passed over, so a plain picture on top
    // does not take the touch from a button beneath. The right and bottom edges are outside: x = 0
    // with w = 100 takes 0 to 99.
    if (!(o->button || o->blocksInput) || !o->rect.contains(x, y)) continue;
    if (o->button && !o->button->interactable()) continue;  // a disabled button lets touches by
    return o;
  }
  return nullptr;
}

}  // namespace knobless
