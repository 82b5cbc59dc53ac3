// A window's keys become the keystrokes the terminal host makes of the same keys: each case
// gives what a terminal sends for the key, read by the terminal's decoder, as the expectation.
#include <gtest/gtest.h>

#include "host/terminal/InputDecoder.h"
#include "host/window/WindowKeys.h"

namespace vyn::window {
namespace {

using Kind = WindowInput::Kind;

// The terminal's reading of `bytes`, as one window input.
std::optional<WindowInput> terminalReading(std::string_view bytes) {
    terminal::InputDecoder decoder;
    std::vector<terminal::TerminalInput> inputs;
    decoder.feed(bytes, inputs);
    decoder.flush(inputs);
    if (inputs.size() != 1) return std::nullopt;
    if (inputs[0].kind == terminal::TerminalInput::Kind::interrupt) return WindowInput{Kind::interrupt};
    if (inputs[0].kind == terminal::TerminalInput::Kind::suspend) return std::nullopt;
    return WindowInput{Kind::key, inputs[0].key};
}

struct SameAsTerminal {
    SDL_Keycode key;
    std::uint16_t modifiers;
    std::string_view terminalBytes;
};

TEST(WindowKeys, MapLikeTheTerminal) {
    const SameAsTerminal cases[] = {
        {SDLK_a, 0, "a"},
        {SDLK_a, KMOD_LSHIFT, "A"},
        {SDLK_a, KMOD_CAPS, "A"},
        {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, "a"},
        {SDLK_1, KMOD_LSHIFT, "!"},
        {SDLK_SLASH, KMOD_RSHIFT, "?"},
        {SDLK_q, 0, "q"},
        {SDLK_q, KMOD_LSHIFT, "Q"},
        {SDLK_SPACE, 0, " "},
        {SDLK_RETURN, 0, "\r"},
        {SDLK_KP_ENTER, 0, "\r"},
        {SDLK_ESCAPE, 0, "\x1b"},
        {SDLK_BACKSPACE, 0, "\x7f"},
        {SDLK_TAB, 0, "\t"},
        {SDLK_TAB, KMOD_LSHIFT, "\x1b[Z"},
        {SDLK_a, KMOD_LCTRL, "\x01"},
        {SDLK_c, KMOD_LCTRL, "\x03"},
        {SDLK_2, KMOD_RCTRL, std::string_view("\0", 1)},
        {SDLK_x, KMOD_LALT, "\x1bx"},
        {SDLK_5, KMOD_LALT, "\x1b\x35"},
        {SDLK_EQUALS, KMOD_LALT, "\x1b="},
        {SDLK_F1, 0, "\x1bOP"},
        {SDLK_F5, KMOD_LSHIFT, "\x1b[15;2~"},
        {SDLK_F10, KMOD_LCTRL, "\x1b[21;5~"},
        {SDLK_F12, 0, "\x1b[24~"},
        {SDLK_UP, 0, "\x1b[A"},
        {SDLK_LEFT, KMOD_LCTRL, "\x1b[1;5D"},
        {SDLK_PAGEDOWN, 0, "\x1b[6~"},
        {SDLK_DELETE, 0, "\x1b[3~"},
        {SDLK_KP_8, 0, "\x1b[A"},
        {SDLK_KP_8, KMOD_NUM, "8"},
        {SDLK_KP_PERIOD, 0, "\x1b[3~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " modifiers " + std::to_string(c.modifiers));
        const auto expected = terminalReading(c.terminalBytes);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(windowInput(c.key, c.modifiers), expected);
    }
}

TEST(WindowKeys, TheBiosCodesOfAFewKeys) {
    EXPECT_EQ(windowInput(SDLK_q, KMOD_LSHIFT), (WindowInput{Kind::key, {0x10, 'Q'}}));
    EXPECT_EQ(windowInput(SDLK_ESCAPE, 0), (WindowInput{Kind::key, {0x01, 27}}));
    EXPECT_EQ(windowInput(SDLK_F1, 0), (WindowInput{Kind::key, {0x3B, 0}}));
    EXPECT_EQ(windowInput(SDLK_c, KMOD_LCTRL), (WindowInput{Kind::interrupt}));
}

TEST(WindowKeys, FullScreenAndKeysThatGiveNothing) {
    EXPECT_EQ(windowInput(SDLK_F11, 0), (WindowInput{Kind::toggleFullScreen}));
    EXPECT_EQ(windowInput(SDLK_RETURN, KMOD_LALT), (WindowInput{Kind::toggleFullScreen}));
    EXPECT_EQ(windowInput(SDLK_KP_ENTER, KMOD_RALT), (WindowInput{Kind::toggleFullScreen}));
    // Shift-F11 is the PC's own key.
    EXPECT_EQ(windowInput(SDLK_F11, KMOD_LSHIFT)->kind, Kind::key);
    EXPECT_FALSE(windowInput(SDLK_LSHIFT, KMOD_LSHIFT));
    EXPECT_FALSE(windowInput(SDLK_CAPSLOCK, 0));
    EXPECT_FALSE(windowInput(SDLK_z, KMOD_LCTRL));  // job control has no meaning in a window
    EXPECT_FALSE(windowInput(SDLK_KP_5, 0));
}

}  // namespace
}  // namespace vyn::window
