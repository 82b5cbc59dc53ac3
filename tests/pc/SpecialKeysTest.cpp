// The scan codes of the keys without a character agree with the keys the headless script names.
#include <gtest/gtest.h>

#include "pc/SpecialKeys.h"

namespace vyn {
namespace {

struct Named {
    SpecialKey key;
    KeyModifiers held;
    const char* name;
};

class SpecialKeyStrokes : public ::testing::TestWithParam<Named> {};

TEST_P(SpecialKeyStrokes, AreTheKeystrokesOfTheirNames) {
    const Named& n = GetParam();
    const auto byName = keyForName(n.name);
    ASSERT_TRUE(byName) << n.name;
    EXPECT_EQ(specialKeyStroke(n.key, n.held), *byName) << n.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialKeyStrokes,
    ::testing::Values(Named{SpecialKey::up, {}, "Up"}, Named{SpecialKey::down, {}, "Down"}, Named{SpecialKey::left, {}, "Left"},
                      Named{SpecialKey::right, {}, "Right"}, Named{SpecialKey::home, {}, "Home"}, Named{SpecialKey::end, {}, "End"},
                      Named{SpecialKey::pgUp, {}, "PgUp"}, Named{SpecialKey::pgDn, {}, "PgDn"}, Named{SpecialKey::ins, {}, "Ins"},
                      Named{SpecialKey::del, {}, "Del"}, Named{SpecialKey::f1, {}, "F1"}, Named{functionKey(10), {}, "F10"},
                      Named{SpecialKey::f11, {}, "F11"}, Named{SpecialKey::f12, {}, "F12"},
                      Named{functionKey(3), {.shift = true}, "Shift-F3"}, Named{functionKey(5), {.ctrl = true}, "Ctrl-F5"},
                      Named{functionKey(9), {.alt = true}, "Alt-F9"},
                      // Alt wins over Ctrl and Shift, as the BIOS decides.
                      Named{functionKey(2), {.shift = true, .ctrl = true, .alt = true}, "Alt-F2"},
                      Named{functionKey(2), {.shift = true, .ctrl = true}, "Ctrl-F2"},
                      // Shift changes nothing of a cursor key.
                      Named{SpecialKey::up, {.shift = true}, "Up"}),
    [](const ::testing::TestParamInfo<Named>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(SpecialKeyStrokes, CtrlWithTheCursorKeysHasCodesOfItsOwn) {
    EXPECT_EQ(specialKeyStroke(SpecialKey::left, {.ctrl = true}), (KeyStroke{0x73, 0}));
    EXPECT_EQ(specialKeyStroke(SpecialKey::right, {.ctrl = true}), (KeyStroke{0x74, 0}));
    EXPECT_EQ(specialKeyStroke(SpecialKey::pgUp, {.ctrl = true}), (KeyStroke{0x84, 0}));
    EXPECT_EQ(specialKeyStroke(SpecialKey::f12, {.alt = true}), (KeyStroke{0x8C, 0}));
}

}  // namespace
}  // namespace vyn
