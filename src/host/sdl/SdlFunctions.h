#pragma once
// Every SDL2 function the program calls, with its exact signature: SdlLibrary.cpp binds each
// one when the library is loaded. A function missing here fails at link time, never at run
// time; a signature that differs from SDL's own header fails to compile. A variadic function
// (SDL_SetError, SDL_Log) cannot be passed on this way and is not used.
//
// F(return type, name, (parameters), (arguments))
#include <SDL.h>

#define VYN_SDL_FUNCTIONS(F)                                                                                       \
    F(const char*, SDL_GetError, (void), ())                                                                       \
    F(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))                                 \
    F(int, SDL_InitSubSystem, (Uint32 flags), (flags))                                                             \
    F(void, SDL_QuitSubSystem, (Uint32 flags), (flags))                                                            \
    F(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                                      \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,                   \
       int allowed_changes),                                                                                       \
      (device, iscapture, desired, obtained, allowed_changes))                                                     \
    F(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))                                                  \
    F(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
