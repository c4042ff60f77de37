// Creation of the controller: creation values, the item catalogue and the binding of every
// scene reference by name; and delayed calls by method name.
#include "core/game_director.h"

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/handler_registry.h"
#include "core/scene_behaviours.h"

namespace knobless {

namespace {

// The scene's other behaviour classes carry no state of their own.
static_assert(std::is_empty_v<boKESI> && std::is_empty_v<co> && std::is_empty_v<gaHEN>);

// Never returns, so the need... helpers below can use what they looked up right after their check.
[[noreturn]] void missing(const char* kind, std::string_view name) {
  throw std::invalid_argument("scene has no " + std::string(kind) + " '" + std::string(name) +
                              "' that the controller refers to");
}

SceneObject* needObject(Scene& scene, const char* name) {
  SceneObject* o = scene.find(name);
  if (!o) missing("object", name);
  return o;
}

// The result points at the button held by the scene object itself, so it is good only while that
// object keeps it.
Button* needButton(Scene& scene, const char* object) {
  SceneObject* o = needObject(scene, object);
  if (!o->button) missing("button on object", object);
  return &*o->button;
}

// An object without a label is reported by the controller's field name, a missing object by its
// own name.
Label* needLabel(Scene& scene, const char* field, const char* object) {
  SceneObject* o = needObject(scene, object);
  if (!o->label) missing("text label", field);
  return &*o->label;
}

Picture needPicture(const Scene& scene, const char* name) {
  Picture p = scene.findPicture(name);
  if (!p.valid()) missing("picture", name);
  return p;
}

SoundClip needSound(const Scene& scene, const char* name) {
  SoundClip s = scene.findSound(name);
  if (!s.valid()) missing("sound clip", name);
  return s;
}

}  // namespace

// The order must stay that of `kItemNames`, because an item's code is its index here.
Texts<kCatalogueSize> catalogueNames() {
  Texts<kCatalogueSize> names;
  for (int i = 0; i < kCatalogueSize; ++i) names[i] = kItemNames[i];
  return names;
}

// Binding runs in full before the arrays are filled, since they copy the bound pointers; filled
// earlier, they would hold nulls. A missing element throws out of the constructor, so no
// half-bound controller is left.
GameDirector::GameDirector(Platform platform) : platform_(platform) {
  Scene& scene = platform_.scene;
#define KN_OBJECT(n) n = needObject(scene, #n);
#define KN_ROOM_OBJECT(n) n = needObject(scene, #n);
#define KN_ROOM_HOTSPOT(n)   \
  n = needObject(scene, #n); \
  x##n = needButton(scene, #n);
#define KN_PROP_HOTSPOT(n)   \
  n = needObject(scene, #n); \
  x##n = needButton(scene, #n);
#define KN_BUTTON(n) x##n = needButton(scene, #n);
#define KN_LABEL(field, object) field = needLabel(scene, #field, #object);
#define KN_SOUND(n) n = needSound(scene, #n);
#define KN_PICTURE(n) n = needPicture(scene, #n);
#include "core/scene_refs.def"

  // Both arrays are sized from scene_refs.def, so these fill them exactly.
  std::size_t room = 0, hot = 0;
  // The hotspot order is bar, room hotspots, guidebook, props. With 5 bar buttons and 103 room
  // hotspots, the guidebook's two land at 108 and 109 and the props start at 110. The assertion
  // ties this list to the count that sized the array, so a button added to one alone does not
  // compile.
  const auto bar = std::to_array<Button*>({xmenu, xboR, xboL, xboS, xMUSICoffon});
  static_assert(std::tuple_size_v<decltype(bar)> == kBarButtonCount);
  for (Button* b : bar) hotspotButtons[hot++] = b;
// A room hotspot goes into both arrays, a plain room object only into the one the view reset
// hides.
#define KN_ROOM_OBJECT(n) roomObjects[room++] = n;
#define KN_ROOM_HOTSPOT(n) \
  roomObjects[room++] = n; \
  hotspotButtons[hot++] = x##n;
#include "core/scene_refs.def"
  const auto guidebook = std::to_array<Button*>({xtBOOK1, xtBOOKzen});
  static_assert(std::tuple_size_v<decltype(guidebook)> == kGuidebookButtonCount);
  for (Button* b : guidebook) hotspotButtons[hot++] = b;
#define KN_PROP_HOTSPOT(n) hotspotButtons[hot++] = x##n;
#include "core/scene_refs.def"
}

// Only the step's name reaches the scheduler, not its member pointer, so the name has to be one
// that `callByName` can find.
ScheduledCalls GameDirector::invoke(Step step, double seconds) {
  return platform_.scheduler.schedule(step.name, secondsToMillis(seconds));
}

void GameDirector::cancelInvoke(Step step) {
  platform_.scheduler.cancel(step.name);
}

// The view condition is tested when the call runs, not when it was scheduled. A step skipped by it
// still returns true and still has the props dressed; an unknown name returns false before
// anything is touched.
bool GameDirector::callByName(std::string_view method) {
  const HandlerEntry* e = findHandler(method);
  if (!e) return false;
  if (!e->inView || e->inView(*this)) e->run(*this);
  dressProps();
  return true;
}

}  // namespace knobless
