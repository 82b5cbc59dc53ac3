#include <gtest/gtest.h>

#include "host/terminal/InputDecoder.h"

namespace vyn::terminal {
namespace {

using Kind = TerminalInput::Kind;

TerminalInput key(std::uint8_t scan, std::uint8_t ascii) { return {Kind::key, {scan, ascii}}; }

struct Case {
    const char* what;
    std::string bytes;
    std::vector<TerminalInput> keys;
};

std::vector<TerminalInput> decodeAll(const std::string& bytes) {
    InputDecoder d;
    std::vector<TerminalInput> out;
    d.feed(bytes, out);
    d.flush(out);
    return out;
}

class Decoding : public ::testing::TestWithParam<Case> {};

TEST_P(Decoding, GivesWhatAPcKeyboardGives) {
    const Case& c = GetParam();
    const auto got = decodeAll(c.bytes);
    ASSERT_EQ(got.size(), c.keys.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, c.keys[i].kind) << c.what << " #" << i;
        EXPECT_EQ(int(got[i].key.scanCode), int(c.keys[i].key.scanCode)) << c.what << " #" << i;
        EXPECT_EQ(int(got[i].key.ascii), int(c.keys[i].key.ascii)) << c.what << " #" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Decoding,
    ::testing::Values(
        Case{"letters with their scan codes", "aQz", {key(0x1E, 'a'), key(0x10, 'Q'), key(0x2C, 'z')}},
        Case{"digits and shifted symbols", "1!=+", {key(0x02, '1'), key(0x02, '!'), key(0x0D, '='), key(0x0D, '+')}},
        Case{"space", " ", {key(0x39, 32)}},
        Case{"enter as the terminal sends it", "\r", {key(0x1C, 13)}},
        Case{"tab", "\t", {key(0x0F, 9)}},
        Case{"backspace, DEL and ^H", std::string("\x7f\x08"), {key(0x0E, 8), key(0x0E, 8)}},
        Case{"a lone Esc", "\x1b", {key(0x01, 27)}},
        Case{"two Escs", "\x1b\x1b", {key(0x01, 27), key(0x01, 27)}},
        Case{"Ctrl-letters", std::string("\x01\x11\x1a\x03", 4),
             {key(0x1E, 1), key(0x10, 17), {Kind::suspend}, {Kind::interrupt}}},
        Case{"Ctrl-@", std::string(1, '\0'), {key(0x03, 0)}},
        Case{"Alt-letters", "\x1b" "x\x1b" "X", {key(0x2D, 0), key(0x2D, 0)}},
        Case{"Alt-digits", "\x1b" "1\x1b" "0", {key(0x78, 0), key(0x81, 0)}},
        Case{"xterm cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D",
             {key(0x48, 0), key(0x50, 0), key(0x4D, 0), key(0x4B, 0)}},
        Case{"application cursor keys", "\x1bOA\x1bOD", {key(0x48, 0), key(0x4B, 0)}},
        Case{"Home and End, both spellings", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
             {key(0x47, 0), key(0x4F, 0), key(0x47, 0), key(0x4F, 0), key(0x47, 0), key(0x4F, 0), key(0x47, 0),
              key(0x4F, 0)}},
        Case{"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {key(0x52, 0), key(0x53, 0), key(0x49, 0), key(0x51, 0)}},
        Case{"F1-F4 from SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {key(59, 0), key(60, 0), key(61, 0), key(62, 0)}},
        Case{"F1-F5 of rxvt", "\x1b[11~\x1b[15~", {key(59, 0), key(63, 0)}},
        Case{"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
             {key(63, 0), key(64, 0), key(65, 0), key(66, 0), key(67, 0), key(68, 0)}},
        Case{"F11 and F12", "\x1b[23~\x1b[24~", {key(133, 0), key(134, 0)}},
        Case{"Linux console F1-F5", "\x1b[[A\x1b[[E", {key(59, 0), key(63, 0)}},
        Case{"Shift-, Ctrl-, Alt-F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {key(0x54, 0), key(0x5E, 0), key(0x68, 0)}},
        Case{"Ctrl-F10 and Alt-F12", "\x1b[21;5~\x1b[24;3~", {key(0x67, 0), key(0x8C, 0)}},
        Case{"Ctrl-Left and Ctrl-Right", "\x1b[1;5D\x1b[1;5C", {key(0x73, 0), key(0x74, 0)}},
        Case{"Ctrl-Home, Ctrl-End, Ctrl-PgUp, Ctrl-PgDn", "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
             {key(0x77, 0), key(0x75, 0), key(0x84, 0), key(0x76, 0)}},
        Case{"Shift-Up is Up", "\x1b[1;2A", {key(0x48, 0)}},
        Case{"Shift-Tab", "\x1b[Z", {key(0x0F, 0)}},
        Case{"mouse reports and answers are nobody's key", "\x1b[<0;10;5M\x1b[?1;2c", {}},
        Case{"an unknown sequence is dropped whole", "\x1b[99~a", {key(0x1E, 'a')}},
        Case{"a code page 437 character typed in UTF-8", "\xc3\xa9", {key(0, 0x82)}},
        Case{"a character the PC has not", "\xe2\x82\xac", {}},
        Case{"a picture of a control code typed in UTF-8", "\xe2\x98\xba\xe2\x8c\x82", {key(0, 0x01), key(0, 0x7F)}},
        Case{"a lead byte without its continuation gives way to the next key", "\xc3" "a\xe2\x82" "b\xf0" "c",
             {key(0x1E, 'a'), key(0x30, 'b'), key(0x2E, 'c')}},
        Case{"stray continuation and impossible bytes are dropped alone", "\x80\xbf\xff" "d", {key(0x20, 'd')}},
        // Not UTF-8, though shaped like it: no key, whatever character it would decode to.
        Case{"an overlong slash", "\xc0\xaf" "f", {key(0x21, 'f')}},
        Case{"an overlong e acute, three bytes", "\xe0\x83\xa9" "g", {key(0x22, 'g')}},
        Case{"an overlong A, four bytes", "\xf0\x80\x81\x81" "h", {key(0x23, 'h')}},
        Case{"a surrogate", "\xed\xa0\x80" "i", {key(0x17, 'i')}},
        Case{"past U+10FFFF", "\xf4\x90\x80\x80" "j", {key(0x24, 'j')}},
        Case{"a huge parameter is no key", "\x1b[99999999999~\x1b[1;99999999999A" "e", {key(0x48, 0), key(0x12, 'e')}},
        Case{"Esc then [ alone is Alt-[", "\x1b[", {key(0x1A, 0)}},
        Case{"keys after a sequence", "\x1b[Ax", {key(0x48, 0), key(0x2D, 'x')}}));

TEST(InputDecoder, HoldsAnEscUntilTheRestOfItsSequenceComesOrTheWaitEnds) {
    InputDecoder d;
    std::vector<TerminalInput> out;
    d.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(d.pending());
    d.feed("[", out);
    EXPECT_TRUE(d.pending());
    d.feed("2", out);
    d.feed("4~", out);  // F12 in three pieces, as a slow link delivers it
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], key(134, 0));
    EXPECT_FALSE(d.pending());

    out.clear();
    d.feed("\x1b", out);
    d.flush(out);  // nothing more came in time
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], key(0x01, 27));
    EXPECT_FALSE(d.pending());
}

TEST(InputDecoder, DropsAnEndlessSequenceInsteadOfHoldingIt) {
    InputDecoder d;
    std::vector<TerminalInput> out;
    d.feed("\x1b[", out);
    for (int i = 0; i < 100; ++i) d.feed("1234567890;", out);
    EXPECT_FALSE(d.pending());
    d.feed("~g", out);  // its final byte ends it; the next key is a key again
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], key(0x22, 'g'));
}

TEST(InputDecoder, HoldsAHalfCharacterOfUtf8) {
    InputDecoder d;
    std::vector<TerminalInput> out;
    d.feed("\xc3", out);
    EXPECT_TRUE(out.empty());
    d.feed("\xbc", out);  // ü
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], key(0, 0x81));
}

}  // namespace
}  // namespace vyn::terminal
