#pragma once
// The terminal as the show uses it: raw input, the alternate screen (where it has one), the
// cursor hidden, auto-wrap off, at least 80 x 25 where the window can be asked to grow. Each change is recorded as an undo step when it is made (see RestoreSteps.h), so
// that every way out, a fatal one included, leaves the terminal as it was found. The modes of
// the terminal are saved once, at the first take.
#include <termios.h>

#include <string>
#include <string_view>

#include "host/terminal/TerminalCapabilities.h"
#include "host/terminal/TerminalSize.h"

namespace vyn::terminal {

// What the show makes of the terminal: its picture, or lines of its text (the plain run),
// where only the input modes change: keys come one at a time and are not echoed, and nothing
// but the lines is sent, so that a terminal that cannot place its cursor gets no sequence.
enum class TerminalUse { picture, lines };

class TerminalSession {
public:
    TerminalSession(int inputFd, int outputFd, const TerminalCapabilities& capabilities, TerminalUse use = TerminalUse::picture);
    ~TerminalSession();  // gives the terminal back
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Takes the terminal for the show; taken again while taken, it asserts the show's modes
    // afresh (after someone else changed them, as a shell may after a stop).
    void take();
    // The terminal as it was before the first take: cooked modes, the main screen, the cursor.
    void release();
    bool taken() const { return taken_; }

    // Writes all of `bytes` with the signals of the signal pipe held off: an escape sequence
    // cut in half by a handler's output or by an exit could wedge the terminal.
    void write(std::string_view bytes);
    // Bytes typed so far, without waiting; `hungUp` is set when the terminal has gone away.
    std::string readAvailable(bool& hungUp);
    TerminalSize size() const;

    int inputFd() const { return in_; }

private:
    int in_, out_;
    TerminalUse use_;
    termios saved_{};
    bool savedValid_ = false;
    bool taken_ = false;
    bool gone_ = false;  // writes fail: the terminal hung up
    bool altScreen_;
    bool lineDrawing_;
    std::string enableLineDrawing_;
};

}  // namespace vyn::terminal
