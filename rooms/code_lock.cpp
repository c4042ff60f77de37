// Entering a code lock and pressing one of its buttons: the one sequence every lock follows,
// so its sounds, its save and the buttons it takes away come in the same order everywhere.
#include "rooms/code_lock.h"

namespace knobless {

void GameDirector::enterCodeLock(const CodeLock& lock) {
  bokesi();
  ga001->setPicture(this->*lock.closeUp);
  lock.clear(*this);
  for (ObjectField part : lock.parts) (this->*part)->show();
  enterCloseUp(idoPlayer, lock.backState);
  SERIHU2x(lock.caption);
}

void GameDirector::pressCodeLock(const CodeLock& lock, int entry) {
  if (entry < lock.first || entry >= lock.first + lock.count) return;
  play(this->*lock.press);
  lock.turn(*this, entry);
  if (!lock.solved(*this, platform_.settings.puzzles)) return;
  if (lock.opens) play(this->*lock.opens);
  boOFF();
  if (!lock.barStaysOn) boxEN();
  for (const rooms::FlagValue& set : lock.sets)
    if (set.field) this->*set.field = set.value;
  schedule(*this, lock.opening);
}

}  // namespace knobless
