// The scan codes of the keys without a character agree with the keys the headless script names.
#include <gtest/gtest.h>

#include "pc/ExtendedKeys.h"

namespace vyn {
namespace {

struct Named {
    ExtendedKey key;
    KeyModifiers held;
    const char* name;
};

class ExtendedKeyStrokes : public ::testing::TestWithParam<Named> {};

TEST_P(ExtendedKeyStrokes, AreTheKeystrokesOfTheirNames) {
    const Named& n = GetParam();
    const auto byName = keyForName(n.name);
    ASSERT_TRUE(byName) << n.name;
    EXPECT_EQ(extendedKeyStroke(n.key, n.held), *byName) << n.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ExtendedKeyStrokes,
    ::testing::Values(Named{ExtendedKey::up, {}, "Up"}, Named{ExtendedKey::down, {}, "Down"}, Named{ExtendedKey::left, {}, "Left"},
                      Named{ExtendedKey::right, {}, "Right"}, Named{ExtendedKey::home, {}, "Home"}, Named{ExtendedKey::end, {}, "End"},
                      Named{ExtendedKey::pgUp, {}, "PgUp"}, Named{ExtendedKey::pgDn, {}, "PgDn"}, Named{ExtendedKey::ins, {}, "Ins"},
                      Named{ExtendedKey::del, {}, "Del"}, Named{ExtendedKey::f1, {}, "F1"}, Named{functionKey(10), {}, "F10"},
                      Named{ExtendedKey::f11, {}, "F11"}, Named{ExtendedKey::f12, {}, "F12"},
                      Named{functionKey(3), {.shift = true}, "Shift-F3"}, Named{functionKey(5), {.ctrl = true}, "Ctrl-F5"},
                      Named{functionKey(9), {.alt = true}, "Alt-F9"},
                      // Alt wins over Ctrl and Shift, as the BIOS decides.
                      Named{functionKey(2), {.shift = true, .ctrl = true, .alt = true}, "Alt-F2"},
                      Named{functionKey(2), {.shift = true, .ctrl = true}, "Ctrl-F2"},
                      // Shift changes nothing of a cursor key.
                      Named{ExtendedKey::up, {.shift = true}, "Up"}),
    [](const ::testing::TestParamInfo<Named>& named) {
        std::string name = named.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name + "_" + std::to_string(named.index);
    });

TEST(ExtendedKeyStrokes, CtrlWithTheCursorKeysHasCodesOfItsOwn) {
    EXPECT_EQ(extendedKeyStroke(ExtendedKey::left, {.ctrl = true}), (KeyStroke{0x73, 0}));
    EXPECT_EQ(extendedKeyStroke(ExtendedKey::right, {.ctrl = true}), (KeyStroke{0x74, 0}));
    EXPECT_EQ(extendedKeyStroke(ExtendedKey::pgUp, {.ctrl = true}), (KeyStroke{0x84, 0}));
    EXPECT_EQ(extendedKeyStroke(ExtendedKey::f12, {.alt = true}), (KeyStroke{0x8C, 0}));
}

}  // namespace
}  // namespace vyn
