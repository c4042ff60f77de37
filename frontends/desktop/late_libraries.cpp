// Each library is opened by its soname, the name its Debian package installs, and every call is
// looked up once; a table is complete or not given at all.
#include "frontends/desktop/late_libraries.h"

#include <dlfcn.h>

#include <atomic>
#include <iostream>

namespace knobless {

namespace {

// Looks up `name` into `slot`; false, saying which, when the library lacks it.
template <class Call>
bool find(void* library, const char* soname, const char* name, Call& slot) {
  // The type of `slot` picks the cast, so each pointer gets the signature its table field
  // declares.
  slot = reinterpret_cast<Call>(dlsym(library, name));
  if (!slot) std::cerr << "knobless: " << soname << " has no " << name << "\n";
  return slot != nullptr;
}

void* openLibrary(const char* soname) {
  // RTLD_NOW resolves the library's own functions here, so a broken install fails at opening and
  // not at some later call. The handle is never closed, which keeps the table's pointers valid
  // until the process ends.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) std::cerr << "knobless: cannot open " << soname << ": " << dlerror() << "\n";
  return library;
}

// One field name serves twice: (Mix_, Volume) looks up "Mix_Volume" and fills calls.Volume. It
// needs `library`, `soname` and `calls` in scope.
#define KNOBLESS_FIND(prefix, field) find(library, soname, #prefix #field, calls.field)

const MixerCalls* openMixer() {
  static constexpr const char* soname = "libSDL2_mixer-2.0.so.0";
  void* library = openLibrary(soname);
  if (!library) return nullptr;
  static MixerCalls calls{};
  // The chain stops at the first call not found, so one name is reported and the half-filled table
  // stays private.
  const bool complete = KNOBLESS_FIND(Mix_, OpenAudioDevice) && KNOBLESS_FIND(Mix_, QuerySpec) &&
                        KNOBLESS_FIND(Mix_, AllocateChannels) &&
                        KNOBLESS_FIND(Mix_, ReserveChannels) && KNOBLESS_FIND(Mix_, CloseAudio) &&
                        KNOBLESS_FIND(Mix_, LoadWAV) && KNOBLESS_FIND(Mix_, FreeChunk) &&
                        KNOBLESS_FIND(Mix_, PlayChannel) && KNOBLESS_FIND(Mix_, HaltChannel) &&
                        KNOBLESS_FIND(Mix_, Playing) && KNOBLESS_FIND(Mix_, GetChunk) &&
                        KNOBLESS_FIND(Mix_, Volume) && KNOBLESS_FIND(Mix_, Pause) &&
                        KNOBLESS_FIND(Mix_, Resume);
  return complete ? &calls : nullptr;
}

// Atomic because ttfCallsIfOpen() reads it without passing through the guarded static in
// ttfCalls().
std::atomic<const TtfCalls*> ttfOpened{nullptr};

const TtfCalls* openTtf() {
  static constexpr const char* soname = "libSDL2_ttf-2.0.so.0";
  void* library = openLibrary(soname);
  if (!library) return nullptr;
  static TtfCalls calls{};
  const bool complete = KNOBLESS_FIND(TTF_, Init) && KNOBLESS_FIND(TTF_, WasInit) &&
                        KNOBLESS_FIND(TTF_, Quit) && KNOBLESS_FIND(TTF_, OpenFontIndexRW) &&
                        KNOBLESS_FIND(TTF_, CloseFont) && KNOBLESS_FIND(TTF_, SetFontHinting) &&
                        KNOBLESS_FIND(TTF_, SetFontSize) && KNOBLESS_FIND(TTF_, SetFontOutline) &&
                        KNOBLESS_FIND(TTF_, FontHeight) && KNOBLESS_FIND(TTF_, GlyphIsProvided32) &&
                        KNOBLESS_FIND(TTF_, SizeUTF8) && KNOBLESS_FIND(TTF_, RenderUTF8_Blended);
  return complete ? &calls : nullptr;
}

#undef KNOBLESS_FIND

}  // namespace

const MixerCalls* mixerCalls() {
  // A local static is initialised once, with other threads waiting for it. A failure is kept too:
  // later calls get the same null without another try.
  static const MixerCalls* const calls = openMixer();
  return calls;
}

const TtfCalls* ttfCalls() {
  static const TtfCalls* const calls = [] {
    const TtfCalls* opened = openTtf();
    ttfOpened = opened;
    return opened;
  }();
  return calls;
}

// Null before the first ttfCalls() and also after one that failed.
const TtfCalls* ttfCallsIfOpen() {
  return ttfOpened;
}

}  // namespace knobless
