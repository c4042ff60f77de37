// knobless_desktop_floor: the bare window the desktop's figures are divided by. It draws one
// frame and waits for the window to close; --audio N also keeps a silent sound stream of N
// samples a callback running, for the wake-ups a stream costs at that size.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "floor_window.h"

int main(int argc, char** argv) {
  int audioSamples = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--audio") == 0 && i + 1 < argc) {
      audioSamples = std::atoi(argv[++i]);
    } else {
      std::cerr << "usage: knobless_desktop_floor [--audio SAMPLES]\n";
      return 2;
    }
  }
  try {
    knobless::floor::FloorWindow window(false, audioSamples);
    window.frame();
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) window.frame();
    }
  } catch (const std::exception& e) {
    std::cerr << "knobless_desktop_floor: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
