#pragma once
// Every SDL2 function the program calls (the live sound's, then the window's), with its exact signature: SdlLibrary.cpp binds each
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
    F(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))                      \
    F(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),                  \
      (title, x, y, w, h, flags))                                                                                  \
    F(void, SDL_DestroyWindow, (SDL_Window * window), (window))                                                    \
    F(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))                                                    \
    F(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))                                                 \
    F(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))                         \
    F(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h), (window, min_w, min_h))         \
    F(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))                          \
    F(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))    \
    F(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))                                            \
    F(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info))               \
    F(void*, SDL_GL_GetProcAddress, (const char* proc), (proc))                                                    \
    F(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))                 \
    F(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),         \
      (renderer, format, access, w, h))                                                                            \
    F(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))                                                \
    F(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))        \
    F(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),        \
      (texture, rect, pixels, pitch))                                                                              \
    F(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),                  \
      (renderer, r, g, b, a))                                                                                      \
    F(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))                                                 \
    F(int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,                \
                            const SDL_Rect* dstrect),                                                              \
      (renderer, texture, srcrect, dstrect))                                                                       \
    F(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))                                              \
    F(int, SDL_PollEvent, (SDL_Event * event), (event))                                                            \
    F(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
