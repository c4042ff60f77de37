// The end of a close-up a handler draws by hand: its sound, close-up mode and back state.
#include "rooms/close_up.h"

namespace knobless {

void GameDirector::enterCloseUp(SoundClip sound, int backState) {
  play(sound);
  idoRLkesi();
  boSjo = backState;
}

}  // namespace knobless
