#pragma once
// Raw terminal input turned into keystrokes exactly as a PC keyboard gives them (scan code and
// ASCII code), plus the two keys the host acts on itself: Ctrl-C and Ctrl-Z. Escape sequences
// of the common terminals (xterm, VT220, rxvt, the Linux console) become the function and
// cursor keys; a lone Esc is told from the start of a sequence only by time, so the decoder
// holds an incomplete sequence until more bytes come or the host says the wait is over.
#include <string>
#include <string_view>
#include <vector>

#include "pc/Keys.h"

namespace vyn::terminal {

struct TerminalInput {
    enum class Kind {
        key,        // a keystroke for the PC
        interrupt,  // Ctrl-C: ends the demo as Ctrl-Break did
        suspend,    // Ctrl-Z: the shell's job control
    };
    Kind kind;
    KeyStroke key{};
    bool operator==(const TerminalInput&) const = default;
};

class InputDecoder {
public:
    // How long a lone Esc waits for the rest of a sequence.
    static constexpr int kEscTimeoutMilliseconds = 50;

    // Decodes what it can of `bytes` (after anything held back) into `out`.
    void feed(std::string_view bytes, std::vector<TerminalInput>& out);
    // Bytes are held back waiting for the rest of a sequence.
    bool pending() const { return !held_.empty(); }
    // The wait is over: what is held back counts as typed on its own (a lone Esc, Alt-[ ...).
    void flush(std::vector<TerminalInput>& out);

private:
    enum class Parse { complete, incomplete };
    Parse decodeOne(std::string_view bytes, std::size_t& used, std::vector<TerminalInput>& out, bool final);

    std::string held_;
    bool skippingSequence_ = false;  // inside a control sequence too long to be a key
};

}  // namespace vyn::terminal
