// The browser's key names become the PC's keystrokes, through the key table every host uses.
#include <gtest/gtest.h>

#include "host/web/WebKeys.h"

namespace vyn::web {
namespace {

struct Case {
    DomKey key;
    std::optional<KeyStroke> expected;
};

TEST(WebKeys, BrowserKeysTypeThePcsScanCodesAndCharacters) {
    const Case cases[] = {
        {{"a"}, KeyStroke{0x1E, 'a'}},
        {{"A", true}, KeyStroke{0x1E, 'A'}},
        {{"1"}, KeyStroke{0x02, '1'}},
        {{"!", true}, KeyStroke{0x02, '!'}},
        {{" "}, KeyStroke{0x39, ' '}},
        {{"Enter"}, KeyStroke{0x1C, 13}},
        {{"Escape"}, KeyStroke{0x01, 27}},
        {{"Backspace"}, KeyStroke{0x0E, 8}},
        {{"Tab"}, KeyStroke{0x0F, 9}},
        {{"Tab", true}, KeyStroke{0x0F, 0}},
        {{"ArrowUp"}, KeyStroke{0x48, 0}},
        {{"ArrowDown"}, KeyStroke{0x50, 0}},
        {{"ArrowLeft"}, KeyStroke{0x4B, 0}},
        {{"ArrowRight"}, KeyStroke{0x4D, 0}},
        {{"Home"}, KeyStroke{0x47, 0}},
        {{"End"}, KeyStroke{0x4F, 0}},
        {{"PageUp"}, KeyStroke{0x49, 0}},
        {{"PageDown"}, KeyStroke{0x51, 0}},
        {{"Insert"}, KeyStroke{0x52, 0}},
        {{"Delete"}, KeyStroke{0x53, 0}},
        {{"F1"}, KeyStroke{0x3B, 0}},
        {{"F10"}, KeyStroke{0x44, 0}},
        {{"F12"}, KeyStroke{0x86, 0}},
        {{"F1", true}, KeyStroke{0x54, 0}},
        {{"F2", false, true}, KeyStroke{0x5F, 0}},
        {{"F10", false, false, true}, KeyStroke{0x71, 0}},
        {{"x", false, true}, KeyStroke{0x2D, 24}},
        {{"q", false, false, true}, KeyStroke{0x10, 0}},
        {{"ArrowRight", false, true}, KeyStroke{0x74, 0}},
        {{"F12", false, false, true}, KeyStroke{0x8C, 0}},
        // Keys the PC never sees: modifiers alone, composition, characters beyond the keyboard.
        {{"Shift", true}, std::nullopt},
        {{"Control", false, true}, std::nullopt},
        {{"Dead"}, std::nullopt},
        {{"AudioVolumeUp"}, std::nullopt},
        {{"\xC3\xA9"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.key));
        EXPECT_EQ(keyStrokeFor(c.key), c.expected);
    }
}

}  // namespace
}  // namespace vyn::web
