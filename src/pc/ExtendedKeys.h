#pragma once
// The extended keys, those without a character (cursor, editing and function keys), as the
// keyboard BIOS reports them: one table of scan codes, plain and with Shift, Ctrl or Alt held,
// shared by every host that turns its own key events into PC keystrokes (the terminal's escape
// sequences, a window's key codes, a browser's key names).
#include "pc/Keys.h"

namespace vyn {

enum class ExtendedKey {
    up, down, right, left, home, end, ins, del, pgUp, pgDn,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

struct KeyModifiers {
    bool shift = false, ctrl = false, alt = false;
};

// The keystroke (ASCII 0) of `key` with `held`. The BIOS looks at Alt first, then Ctrl, then
// Shift; where the PC has no code of its own for a combination, the plain one stands.
KeyStroke extendedKeyStroke(ExtendedKey key, KeyModifiers held = {});

// The n-th function key, F1 for n = 1 ... F12.
inline ExtendedKey functionKey(int n) { return static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::f1) + n - 1); }

}  // namespace vyn
