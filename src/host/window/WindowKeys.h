#pragma once
// A window's key presses as PC keystrokes, exactly as the terminal host makes them: the keys
// without a character go through the PC's table of extended keys (pc/ExtendedKeys.h), every
// other key is spelt as the bytes a terminal sends for it and read by the terminal's own
// decoder, so that Ctrl, Alt and Shift combine the same way in both hosts. Ctrl-C ends the run
// as in the terminal; Alt+Enter and F11 belong to the window (full screen).
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "pc/Keys.h"

namespace vyn::window {

struct WindowInput {
    enum class Kind { key, interrupt, toggleFullScreen };
    Kind kind;
    KeyStroke key{};
    bool operator==(const WindowInput&) const = default;
};

// nullopt for a key that gives the PC nothing (a modifier alone, Ctrl-Z, keys it lacks).
std::optional<WindowInput> windowInput(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace vyn::window
