// Three behaviour classes that objects of the scene carry besides the controller. They hold no
// state and their start-up and per-frame hooks do nothing; the game runs no per-frame logic.
#pragma once

namespace knobless {

class boKESI {
 public:
  void start() {}
  void update() {}
};

class co {
 public:
  void start() {}
  void update() {}
};

class gaHEN {
 public:
  void start() {}
  void update() {}
};

}  // namespace knobless
