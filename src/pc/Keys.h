#pragma once
// PC keystrokes as the keyboard BIOS reports them: a scan code and an ASCII code (0 for keys
// without a character, such as the function and cursor keys). Shared by the headless script
// ("key F1") and by the terminal's input decoder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyn {

struct KeyStroke {
    std::uint8_t scanCode;
    std::uint8_t ascii;
    bool operator==(const KeyStroke&) const = default;
};

// A printable character (US layout; shifted characters share their key's scan code).
std::optional<KeyStroke> keyForCharacter(char c);
// The keystroke that gives a code page 437 code: its key where the keyboard has one, otherwise
// what the PC gives for the code typed with Alt on the numeric keypad (scan code 0).
KeyStroke keyForCode(std::uint8_t code);
// A key by name: a printable character, Space Esc Enter Tab Backspace Quote Hash, F1-F12, Up
// Down Left Right Home End PgUp PgDn Ins Del, Shift-Tab, Shift-/Ctrl-/Alt-F1..F10, Alt-X,
// Ctrl-X. Names (all but the single characters) are read without regard to case.
std::optional<KeyStroke> keyForName(std::string_view name);
// The names keyForName() accepts, for messages and help.
std::string keyNamesHelp();

}  // namespace vyn
