#include "host/window/WindowKeys.h"

#include <string>
#include <vector>

#include "host/terminal/InputDecoder.h"
#include "pc/ExtendedKeys.h"

namespace vyn::window {
namespace {

constexpr char kEsc = 0x1b;

std::optional<ExtendedKey> extendedKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP: return ExtendedKey::up;
    case SDLK_DOWN: return ExtendedKey::down;
    case SDLK_RIGHT: return ExtendedKey::right;
    case SDLK_LEFT: return ExtendedKey::left;
    case SDLK_HOME: return ExtendedKey::home;
    case SDLK_END: return ExtendedKey::end;
    case SDLK_INSERT: return ExtendedKey::ins;
    case SDLK_DELETE: return ExtendedKey::del;
    case SDLK_PAGEUP: return ExtendedKey::pgUp;
    case SDLK_PAGEDOWN: return ExtendedKey::pgDn;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return functionKey(static_cast<int>(key - SDLK_F1) + 1);
    return std::nullopt;
}

// The keypad without Num Lock is the cursor block; with it, digits and a point.
std::optional<SDL_Keycode> keypadAsMain(SDL_Keycode key, bool numLock) {
    static constexpr struct {
        SDL_Keycode keypad, withNumLock, without;
    } kKeypad[] = {
        {SDLK_KP_0, SDLK_0, SDLK_INSERT}, {SDLK_KP_1, SDLK_1, SDLK_END},   {SDLK_KP_2, SDLK_2, SDLK_DOWN},
        {SDLK_KP_3, SDLK_3, SDLK_PAGEDOWN}, {SDLK_KP_4, SDLK_4, SDLK_LEFT}, {SDLK_KP_5, SDLK_5, 0},
        {SDLK_KP_6, SDLK_6, SDLK_RIGHT},  {SDLK_KP_7, SDLK_7, SDLK_HOME},  {SDLK_KP_8, SDLK_8, SDLK_UP},
        {SDLK_KP_9, SDLK_9, SDLK_PAGEUP}, {SDLK_KP_PERIOD, SDLK_PERIOD, SDLK_DELETE},
        {SDLK_KP_ENTER, SDLK_RETURN, SDLK_RETURN}, {SDLK_KP_PLUS, SDLK_PLUS, SDLK_PLUS},
        {SDLK_KP_MINUS, SDLK_MINUS, SDLK_MINUS}, {SDLK_KP_MULTIPLY, SDLK_ASTERISK, SDLK_ASTERISK},
        {SDLK_KP_DIVIDE, SDLK_SLASH, SDLK_SLASH},
    };
    for (const auto& k : kKeypad)
        if (k.keypad == key) return numLock ? k.withNumLock : k.without;
    return key;
}

// The character a US keyboard gives for the key whose unshifted character is `plain`: the
// other character of the PC's key with the same scan code.
char shifted(char plain) {
    const auto own = keyForCharacter(plain);
    if (!own) return plain;
    for (int c = 33; c < 127; ++c)
        if (c != plain && keyForCharacter(static_cast<char>(c))->scanCode == own->scanCode) return static_cast<char>(c);
    return plain;
}

// What a terminal sends for the key (xterm's conventions, as the decoder reads them).
std::string terminalBytes(SDL_Keycode key, bool shift, bool ctrl, bool alt, bool capsLock) {
    std::string bytes;
    switch (key) {
    case SDLK_RETURN: bytes = "\r"; break;
    case SDLK_ESCAPE: bytes = std::string(1, kEsc); break;
    case SDLK_BACKSPACE: bytes = "\x7f"; break;
    case SDLK_TAB: bytes = shift ? "\x1b[Z" : "\t"; break;
    default:
        if (key < 32 || key >= 127) return {};
        char c = static_cast<char>(key);
        const bool letter = c >= 'a' && c <= 'z';
        if (shift != (letter && capsLock)) c = shifted(c);
        if (ctrl) {
            if (letter) c = static_cast<char>(c & 0x1F);
            else if (c == '2' || c == ' ' || c == '@') c = 0;
            else if (c == '\\' || c == '|') c = 0x1C;
            else if (c == ']' || c == '}') c = 0x1D;
            else if (c == '6' || c == '^') c = 0x1E;
            else if (c == '-' || c == '_') c = 0x1F;
            else if (!alt) return {};
        }
        bytes = std::string(1, c);
        break;
    }
    return alt && bytes.size() == 1 ? std::string(1, kEsc) + bytes : bytes;
}

}  // namespace

std::optional<WindowInput> windowInput(SDL_Keycode key, std::uint16_t modifiers) {
    const bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT;
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt) return WindowInput{WindowInput::Kind::toggleFullScreen};
    if (key == SDLK_F11 && !shift && !ctrl && !alt) return WindowInput{WindowInput::Kind::toggleFullScreen};
    const auto main = keypadAsMain(key, modifiers & KMOD_NUM);
    if (!main || *main == 0) return std::nullopt;
    if (const auto extended = extendedKey(*main))
        return WindowInput{WindowInput::Kind::key, extendedKeyStroke(*extended, {.shift = shift, .ctrl = ctrl, .alt = alt})};
    const std::string bytes = terminalBytes(*main, shift, ctrl, alt, modifiers & KMOD_CAPS);
    if (bytes.empty()) return std::nullopt;
    terminal::InputDecoder decoder;
    std::vector<terminal::TerminalInput> inputs;
    decoder.feed(bytes, inputs);
    decoder.flush(inputs);  // a lone Esc is complete: the key has been let go of
    if (inputs.size() != 1) return std::nullopt;
    switch (inputs[0].kind) {
    case terminal::TerminalInput::Kind::key: return WindowInput{WindowInput::Kind::key, inputs[0].key};
    case terminal::TerminalInput::Kind::interrupt: return WindowInput{WindowInput::Kind::interrupt};
    case terminal::TerminalInput::Kind::suspend: return std::nullopt;  // a window has no job control
    }
    return std::nullopt;
}

}  // namespace vyn::window
