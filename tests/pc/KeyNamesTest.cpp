#include <gtest/gtest.h>

#include "pc/Keys.h"

namespace vyn {
namespace {

TEST(KeyNames, NamesAreReadWithoutRegardToCaseAndCharactersKeepTheirs) {
    const std::pair<const char*, KeyStroke> named[] = {
        {"Esc", {0x01, 27}},     {"esc", {0x01, 27}},     {"ESC", {0x01, 27}},      {"pgdn", {0x51, 0}},
        {"f1", {0x3B, 0}},       {"F10", {0x44, 0}},      {"shift-f2", {0x55, 0}},  {"CTRL-F10", {0x67, 0}},
        {"alt-x", {0x2D, 0}},    {"ctrl-c", {0x2E, 3}},   {"Quote", {0x28, '"'}},   {"HASH", {0x04, '#'}},
        {"q", {0x10, 'q'}},      {"Q", {0x10, 'Q'}},      {"f12", {0x86, 0}},       {"shift-tab", {0x0F, 0}},
    };
    for (const auto& [name, key] : named) {
        const auto got = keyForName(name);
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(*got, key) << name;
    }
}

TEST(KeyNames, OnlyTheListedNamesAreNames) {
    for (const char* name : {"F0", "F01", "F11x", "F13", "F4294967297", "F4294967306", "Alt-F11", "Ctrl-1", "Alt-",
                             "Ctrl-", "Hyper", "", "Esc2", "Space ", "Alt-XY"})
        EXPECT_FALSE(keyForName(name)) << name;
}

TEST(KeyNames, EveryCodeHasAKeystroke) {
    EXPECT_EQ(keyForCode('a'), (KeyStroke{0x1E, 'a'}));
    EXPECT_EQ(keyForCode('~'), (KeyStroke{0x29, '~'}));
    // The rest of code page 437, as typed with Alt on the numeric keypad.
    EXPECT_EQ(keyForCode(0x82), (KeyStroke{0, 0x82}));
    EXPECT_EQ(keyForCode(0x01), (KeyStroke{0, 0x01}));
    EXPECT_EQ(keyForCode(0x7F), (KeyStroke{0, 0x7F}));
}

}  // namespace
}  // namespace vyn
