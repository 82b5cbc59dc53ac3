#include <gtest/gtest.h>

#include "host/headless/HeadlessScript.h"

namespace vyn {
namespace {

using Kind = ScriptStep::Kind;

TEST(HeadlessScript, ReadsEveryToken) {
    const auto steps = parseScript(
        "# a comment\n"
        "wait 1.5 at 20 key Q key F1 key Alt-X\n"
        "key Ctrl-C key Esc key PgDn type \"hi there\" # trailing comment\n"
        "waitfor \"MENU ═\" dump out.txt key \"#\"\n");
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, Kind::wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[1].kind, Kind::at);
    EXPECT_DOUBLE_EQ(steps[1].seconds, 20);
    EXPECT_EQ(steps[2].keys[0], (KeyStroke{0x10, 'Q'}));
    EXPECT_EQ(steps[3].keys[0], (KeyStroke{59, 0}));
    EXPECT_EQ(steps[4].keys[0], (KeyStroke{0x2D, 0}));
    EXPECT_EQ(steps[5].keys[0], (KeyStroke{0x2E, 3}));
    EXPECT_EQ(steps[6].keys[0], (KeyStroke{0x01, 27}));
    EXPECT_EQ(steps[7].keys[0], (KeyStroke{0x51, 0}));
    EXPECT_EQ(steps[8].kind, Kind::type);
    ASSERT_EQ(steps[8].keys.size(), 8u);
    EXPECT_EQ(steps[8].keys[2], (KeyStroke{0x39, ' '}));
    EXPECT_EQ(steps[9].kind, Kind::waitfor);
    EXPECT_EQ(steps[9].text, "MENU \xCD");  // code page 437
    EXPECT_EQ(steps[10].kind, Kind::dump);
    EXPECT_EQ(steps[10].text, "out.txt");
    EXPECT_EQ(steps[11].keys[0].ascii, '#');
    EXPECT_EQ(steps[11].line, 4);
}

TEST(HeadlessScript, PngNamesItsFile) {
    const auto steps = parseScript("png shot.png dump \"a b.txt\"");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, Kind::png);
    EXPECT_EQ(steps[0].text, "shot.png");
    EXPECT_EQ(steps[1].kind, Kind::dump);
    EXPECT_EQ(steps[1].text, "a b.txt");
}

struct BadScript {
    std::string_view source;
    int line, column;
};

TEST(HeadlessScript, BadTokensNameTheirLineAndColumn) {
    const BadScript cases[] = {
        {"jump 3", 1, 1},
        {"wait", 1, 1},
        {"wait soon", 1, 6},
        {"wait -1", 1, 6},
        {"key 1\n  key Hyper", 2, 7},
        {"key F13", 1, 5},
        {"type hello", 1, 6},
        {"waitfor \"\"", 1, 9},
        {"waitfor \"never ends", 1, 9},
        {"waitfor \"x€\"", 1, 11},
        {"key Q\nat 5 dump", 2, 6},
        {"png", 1, 1},
        {"key F4294967297", 1, 5},
        {"wait 10000001", 1, 6},
        {"at 1e400", 1, 4},
        {"wait inf", 1, 6},
        {"type \"ab\xE2\x82\xAC\"", 1, 9},
        {"type \"a\tb\"", 1, 8},
        {"type \"\xC3x\"", 1, 7},
        {"wait 10000000\n" "wait 10000000 wait 10000000 wait 10000000 wait 10000000 wait 10000000 wait 10000000 "
         "wait 10000000 wait 10000000 wait 10000000 wait 10000000", 2, 132},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source));
        try {
            parseScript(c.source);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line);
            EXPECT_EQ(e.column, c.column);
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
        }
    }
}

TEST(HeadlessScript, TypesEveryCharacterOfTheCodePageAndQuotesTheWholeCharacterItCannot) {
    const auto steps = parseScript("type \"é☺a⌂\" key Quote key hash key ESC");
    ASSERT_EQ(steps.size(), 4u);
    const std::vector<KeyStroke> typed{{0, 0x82}, {0, 0x01}, {0x1E, 'a'}, {0, 0x7F}};
    EXPECT_EQ(steps[0].keys, typed);
    EXPECT_EQ(steps[1].keys[0], (KeyStroke{0x28, '"'}));
    EXPECT_EQ(steps[2].keys[0], (KeyStroke{0x04, '#'}));
    EXPECT_EQ(steps[3].keys[0], (KeyStroke{0x01, 27}));
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"type \"x€\"", "script line 1, column 8: no key types '€'"},
        {"type \"x\x01\"", "script line 1, column 8: no key types '\\x01'"},
        {"type \"\xE2\x82\"", "script line 1, column 7: no key types '\\xE2'"},
        // Forms that are not UTF-8 are refused byte by byte, and shown as bytes, never raw.
        {"type \"\xC0\xAF\"", "script line 1, column 7: no key types '\\xC0'"},
        {"type \"a\xE0\x83\xA9\"", "script line 1, column 8: no key types '\\xE0'"},
        {"type \"\xED\xA0\x80\"", "script line 1, column 7: no key types '\\xED'"},
        {"type \"\xF4\x90\x80\x80\"", "script line 1, column 7: no key types '\\xF4'"},
        {"waitfor \"\xC0\xAF\"", "script line 1, column 10: a character outside code page 437"},
        {"Wait\xED\xA0\x80 1", "script line 1, column 1: unknown word 'Wait\\xED\\xA0\\x80' (expected"},
        {std::string_view("key a\0b", 7), "script line 1, column 5: unknown key 'a\\x00b' (keys: "},
        {"Wait\x1b[2J 1", "script line 1, column 1: unknown word 'Wait\\x1B[2J' (expected"},
        {"wait 1e999", "script line 1, column 6: 'wait' needs a number of seconds from 0 to 10000000, not '1e999'"},
    };
    for (const auto& [source, message] : refused) {
        try {
            parseScript(source);
            ADD_FAILURE() << source << " accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string_view(e.what()).substr(0, message.size()), message);
        }
    }
}

}  // namespace
}  // namespace vyn
