// The front ends' loop step around the controller.
#include "core/session.h"

#include <stdexcept>

namespace knobless {

const char* describe(TapResult result) {
  switch (result) {
    case TapResult::Tapped:
      return "tapped";
    case TapResult::Hidden:
      return "is hidden (or a parent is)";
    case TapResult::NoButton:
      return "has no button";
    case TapResult::NotInteractable:
      return "has a button that is not interactable";
    case TapResult::Unbound:
      return "has a button bound to no handler";
  }
  return "?";
}

Session::Session(Scene& scene, PreferenceStore& prefs, DeviceServices& device, AdService& ads,
                 const GameSettings& settings)
    : scene_(scene), prefs_(prefs), device_(device), ads_(ads), settings_(settings) {}

// Must run before any tap, call, advance or pause, since those go straight to director_.
void Session::launch() {
  director_ = std::make_unique<GameDirector>(
      Platform{scene_, scheduler_, prefs_, device_, ads_, settings_});
  director_->launch();
  finishHandler();
}

// Commits once per finished handler, however many saves it made, and before afterHandler, so the
// hook runs after the commit.
void Session::finishHandler() {
  prefs_.commitIfChanged();
  if (afterHandler) afterHandler();
}

// The first failed check names the reason, so a hidden object without a button reports Hidden. A
// refused tap runs no handler and commits nothing.
TapResult Session::tap(const SceneObject& object) {
  if (!object.visible()) return TapResult::Hidden;
  if (!object.button) return TapResult::NoButton;
  if (!object.button->interactable()) return TapResult::NotInteractable;
  if (object.button->handler().empty()) return TapResult::Unbound;
  director_->callByName(object.button->handler());
  finishHandler();
  return TapResult::Tapped;
}

// Returns the object even when tap refuses it, for example because its button is not interactable;
// null means that nothing with a bound button was hit.
const SceneObject* Session::touch(int x, int y) {
  const SceneObject* target = scene_.touchTargetAt(x, y);
  if (!target || !target->button || target->button->handler().empty()) return nullptr;
  tap(*target);
  return target;
}

// The end time is fixed up front, but the queue is asked again after each call, so a call that a
// handler schedules within the span also runs in this step.
std::vector<std::string> Session::advance(Millis elapsed) {
  std::vector<std::string> ran;
  const Millis until = laterBy(scheduler_.now(), elapsed);
  while (auto call = scheduler_.popDue(until)) {
    if (!director_->callByName(call->method))
      throw std::logic_error("delayed call of unknown method '" + call->method + "'");
    // Moved out only now, because the lookup and the error message above still need the name.
    ran.push_back(std::move(call->method));
    finishHandler();
  }
  // Covers the time after the last due call, and the whole span when nothing was due.
  scheduler_.advanceClockTo(until);
  return ran;
}

// An unknown name returns false without a commit or the hook, whereas advance treats one as a
// logic error.
bool Session::call(std::string_view method) {
  if (!director_->callByName(method)) return false;
  finishHandler();
  return true;
}

void Session::typeMoveCode(std::string_view text) {
  director_->typeMoveCode(text);
  finishHandler();
}

void Session::offerMoveCode(std::string_view text) {
  director_->offerMoveCode(text);
  finishHandler();
}

void Session::pause(bool paused) {
  director_->onAppPause(paused);
  finishHandler();
}

}  // namespace knobless
