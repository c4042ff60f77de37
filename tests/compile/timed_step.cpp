// Compiled, not linked, by the timed_step tests: a timed step names a method of
// core/handlers.def, and any other method is refused while compiling.
#include "core/game_director.h"

namespace knobless {

void scheduleOne(GameDirector& g) {
#ifdef KNOBLESS_REGISTERED_STEP
  g.invoke(stepOf<&GameDirector::SERIHUkesi>, 1.0);
#else
  g.invoke(stepOf<&GameDirector::launch>, 1.0);  // a method, but no registered step
#endif
}

}  // namespace knobless
