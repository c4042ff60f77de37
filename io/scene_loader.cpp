// The scene file: canvas, the controller's sound channels, asset names and every object with
// its components. Checked once when parsed so that building a scene cannot fail.
#include "io/scene_loader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "core/handler_registry.h"
#include "io/text_file.h"

namespace knobless {

using nlohmann::json;

// Turns the text of a scene file into Scene objects by walking its JSON once for each scene built.
// fromFile passes the text it read to fromText, which parses it and runs buildInto straight away
// on a Scene kept in Parsed, so a fault surfaces there as std::runtime_error with the origin in
// front. takeScene hands that first scene out once; build walks the kept document again for a
// further one. buildInto resolves names against what it has added so far, so pictures are interned
// before the objects that use them.
struct SceneDescription::Parsed {
  json doc;
  std::string origin;
  std::unique_ptr<Scene> checked;  // built by the check, until taken
};

namespace {

// Being noreturn, it lets parseCarrier end without a return and parseColour dereference its
// optional right after the check. A message reads like "assets/scene.json: object 'Door': rect
// must be [x, y, w, h]".
[[noreturn]] void fault(const std::string& origin, const std::string& where,
                        const std::string& what) {
  throw std::runtime_error(origin + ": " + where + ": " + what);
}

Colour parseColour(const std::string& text, const std::string& origin, const std::string& where) {
  const std::optional<Colour> colour = colourFromHex(text);
  if (!colour) fault(origin, where, "colour '" + text + "' is not #rrggbb or #rrggbbaa");
  return *colour;
}

AdCarrier parseCarrier(const std::string& kind, const std::string& origin,
                       const std::string& where) {
  if (kind == "rewarded_video") return AdCarrier::RewardedVideo;
  if (kind == "interstitial_video") return AdCarrier::InterstitialVideo;
  if (kind == "interstitial") return AdCarrier::InterstitialAd;
  fault(origin, where,
        "ad carrier '" + kind + "' is not rewarded_video, interstitial_video or interstitial");
}

// The four lists fetched with at() must be present, though they may be empty. A value() default
// stands in only for an absent key; a key present with the wrong type throws. After a throw the
// scene is half filled, so callers hold it in a unique_ptr that discards it.
void buildInto(Scene& scene, const json& doc, const std::string& origin) {
  for (const auto& p : doc.at("pictures")) scene.internPicture(p.get<std::string>());
  for (const auto& s : doc.at("sounds")) scene.internSound(s.get<std::string>());

  for (const auto& c : doc.at("channels")) {
    SoundChannel& ch = scene.channels().emplace_back(c.at("name").get<std::string>(),
                                                     c.value("clip", std::string()));
    ch.configure(c.value("loop", false), c.value("volume", 1.0), c.value("playing", false));
  }

  for (const auto& o : doc.at("objects")) {
    const std::string name = o.at("name").get<std::string>();
    const std::string where = "object '" + name + "'";
    if (scene.find(name)) fault(origin, where, "duplicate scene object '" + name + "'");
    SceneObject& obj = scene.add(name);
    if (o.contains("parent")) {
      const std::string parent = o["parent"].get<std::string>();
      obj.parent = scene.find(parent);
      if (!obj.parent) fault(origin, where, "parent '" + parent + "' is not an earlier object");
    }
    if (o.contains("rect")) {
      const auto& r = o["rect"];
      if (!r.is_array() || r.size() != 4) fault(origin, where, "rect must be [x, y, w, h]");
      // Four elements are certain here. A fractional number is truncated, so 10.7 becomes 10.
      obj.rect = {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    }
    obj.drawOrder = o.value("order", 0);
    obj.setShown(o.value("shown", true));
    obj.blocksInput = o.value("blocks", false);
    if (o.contains("ad")) obj.adCarrier = parseCarrier(o["ad"].get<std::string>(), origin, where);
    if (o.contains("image")) {
      const auto& im = o["image"];
      Image image;
      // A null picture counts as none given, while a name has to be among the interned ones.
      if (im.contains("picture") && !im["picture"].is_null()) {
        const std::string pic = im["picture"].get<std::string>();
        image.picture = scene.findPicture(pic);
        if (!image.picture.valid()) fault(origin, where, "picture '" + pic + "' is not listed");
      }
      if (im.contains("colour")) {
        image.colour = parseColour(im["colour"].get<std::string>(), origin, where);
        image.colourGiven = true;
      }
      // Copied after the colour is read, so it holds the file's colour, or the default when none
      // was given.
      image.sceneColour = image.colour;
      obj.image = image;
    }
    if (o.contains("button")) {
      const auto& b = o["button"];
      obj.button.emplace(obj);
      obj.button->setInteractable(b.value("interactable", true));
      if (b.contains("handler") && !b["handler"].is_null()) {
        const std::string handler = b["handler"].get<std::string>();
        // Looked up now so that a misspelt name stops the load instead of surfacing at a press.
        if (!findHandler(handler))
          fault(origin, where, "button handler '" + handler + "' is not a controller method");
        obj.button->setHandler(handler);
      }
    }
    if (o.contains("label")) {
      const auto& l = o["label"];
      obj.label.emplace(obj);
      obj.label->setText(l.value("text", std::string()));
      obj.labelField = l.value("field", std::string());
      if (l.contains("size")) {
        // The type is tested first because get<double>() on a text would throw a JSON error that
        // does not name the object.
        if (!l["size"].is_number() || l["size"].get<double>() < 1)
          fault(origin, where, "label size must be a number of canvas pixels");
        // Rounds halves up here: 17.5 gives 18. The check above keeps the result at 1 or more.
        obj.label->style.size = static_cast<int>(std::lround(l["size"].get<double>()));
      }
      if (l.contains("colour"))
        obj.label->style.colour = parseColour(l["colour"].get<std::string>(), origin, where);
    }
    if (o.contains("animations")) {
      obj.animator.emplace(obj);
      obj.animator->clips = o["animations"].get<std::vector<std::string>>();
    }
  }
}

}  // namespace

SceneDescription::SceneDescription(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
// Defaulted here, where Parsed is complete: unique_ptr needs the full type to delete it, and the
// header only declares it.
SceneDescription::~SceneDescription() = default;
// The source is left with a null parsed_, so build and takeScene must not be called on it
// afterwards.
SceneDescription::SceneDescription(SceneDescription&&) noexcept = default;
SceneDescription& SceneDescription::operator=(SceneDescription&&) noexcept = default;

SceneDescription SceneDescription::fromFile(const std::string& path) {
  const std::optional<std::string> text = readTextFile(path);
  if (!text) throw std::runtime_error(path + ": cannot open the scene file");
  return fromText(*text, path);
}

SceneDescription SceneDescription::fromText(const std::string& text, const std::string& origin) {
  auto parsed = std::make_unique<Parsed>();
  parsed->origin = origin;
  try {
    parsed->doc = json::parse(text);
    parsed->checked = std::make_unique<Scene>();  // every check runs once here
    buildInto(*parsed->checked, parsed->doc, origin);
  } catch (const json::exception& e) {
    // Catches both syntax errors and the missing or mistyped fields met in buildInto, which lack
    // the origin. Errors from fault() are no json::exception and pass through with the origin they
    // already carry.
    throw std::runtime_error(origin + ": " + e.what());
  }
  return SceneDescription(std::move(parsed));
}

std::unique_ptr<Scene> SceneDescription::build() const {
  auto scene = std::make_unique<Scene>();
  buildInto(*scene, parsed_->doc, parsed_->origin);
  return scene;
}

std::unique_ptr<Scene> SceneDescription::takeScene() {
  // Moving the pointer out leaves it null, which is what sends the next call to build().
  if (parsed_->checked) return std::move(parsed_->checked);
  return build();
}

}  // namespace knobless
