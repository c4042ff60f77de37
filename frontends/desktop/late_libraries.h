// SDL_mixer and SDL_ttf are opened when the game first needs them, not at launch: with them come
// some thirty libraries (codecs, FreeType, HarfBuzz, GLib) that a screen without words or sound
// never uses. Each table holds the calls the desktop makes; null when the library is missing.
#pragma once

#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace knobless {

struct MixerCalls {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_ReserveChannels) ReserveChannels;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_GetChunk) GetChunk;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
};

struct TtfCalls {
  decltype(&TTF_Init) Init;
  decltype(&TTF_WasInit) WasInit;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFontIndexRW) OpenFontIndexRW;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_SetFontHinting) SetFontHinting;
  decltype(&TTF_SetFontSize) SetFontSize;
  decltype(&TTF_SetFontOutline) SetFontOutline;
  decltype(&TTF_FontHeight) FontHeight;
  decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;
  decltype(&TTF_SizeUTF8) SizeUTF8;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

// Opens the library on the first call (from any thread); null, said once on stderr, when it
// cannot be opened or lacks a call.
const MixerCalls* mixerCalls();
const TtfCalls* ttfCalls();
// The table if the library was opened already, without opening it.
const TtfCalls* ttfCallsIfOpen();

}  // namespace knobless
