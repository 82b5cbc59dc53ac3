#include "console/Console.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "pc/ProgramExit.h"

namespace vyn {
namespace {

constexpr const char* kIllegal = "Illegal function call";
constexpr std::size_t kLongestChildCommand = 124;

}  // namespace

// The runtime starts its program with the cursor off, as the compilers of the time did: the
// show draws a cursor of its own where it types, and a program that wants the PC's turns it on.
Console::Console(Machine& machine, ConsoleSetup setup) : machine_(machine), setup_(std::move(setup)) { machine_.hideCursorAtStart(); }

std::uint16_t Console::segment() const {
    return machine_.biosByte(bios::kVideoMode) == 7 ? 0xB000 : 0xB800;
}

std::uint16_t Console::pageOffset() const {
    return static_cast<std::uint16_t>(machine_.biosByte(bios::kActivePage) * machine_.biosWord(bios::kPageSize));
}

void Console::syncCursor() {
    Registers r;
    r.ax = 0x0200;
    r.bx = Registers::pair(machine_.biosByte(bios::kActivePage), 0);
    r.dx = Registers::pair(static_cast<std::uint8_t>(row_ - 1), static_cast<std::uint8_t>(column_ - 1));
    machine_.int10(r);
}

void Console::ClearScreen() {
    machine_.spend(machine_.costs().consoleCall);
    const std::uint16_t cell = static_cast<std::uint16_t>(attribute_ << 8 | ' ');
    for (int i = 0; i < 2000; ++i) machine_.pokeWord(segment(), static_cast<std::uint16_t>(pageOffset() + 2 * i), cell);
    row_ = column_ = 1;
    wrapPending_ = false;
    syncCursor();
}

void Console::SetColor(std::optional<int> foreground, std::optional<int> background, std::optional<int> border) {
    machine_.spend(machine_.costs().consoleCall);
    if ((foreground && (*foreground < 0 || *foreground > 31)) || (background && (*background < 0 || *background > 7)) ||
        (border && (*border < 0 || *border > 15)))
        throw RuntimeError(kIllegal);
    if (foreground) foreground_ = *foreground;
    if (background) background_ = *background;
    attribute_ = static_cast<std::uint8_t>((foreground_ % 16) + 16 * background_ + (foreground_ >= 16 ? 128 : 0));
    if (border) {
        Registers r;
        r.ax = 0x0B00;
        r.bx = Registers::pair(0, static_cast<std::uint8_t>(*border));
        machine_.int10(r);
    }
}

void Console::MoveCursor(int row, int column) {
    machine_.spend(machine_.costs().consoleCall);
    if (row < 1 || row > 25 || column < 1 || column > 80) throw RuntimeError(kIllegal);
    row_ = row;
    column_ = column;
    wrapPending_ = false;
    syncCursor();
}

// Rows 1 to 24 are the text window: leaving row 24 (or row 25) scrolls them up by one row and
// puts the cursor at the start of row 24; row 25 itself never scrolls.
void Console::newLine() {
    wrapPending_ = false;
    column_ = 1;
    if (row_ < 24) {
        ++row_;
        return;
    }
    const std::uint16_t seg = segment();
    const std::uint16_t base = pageOffset();
    for (int r = 1; r < 24; ++r)
        for (int c = 0; c < 80; ++c) {
            const std::uint16_t from = static_cast<std::uint16_t>(base + (r * 80 + c) * 2);
            machine_.pokeWord(seg, static_cast<std::uint16_t>(from - 160), machine_.peekWord(seg, from));
        }
    const std::uint16_t blank = static_cast<std::uint16_t>(attribute_ << 8 | ' ');
    for (int c = 0; c < 80; ++c) machine_.pokeWord(seg, static_cast<std::uint16_t>(base + (23 * 80 + c) * 2), blank);
    row_ = 24;
}

void Console::PrintText(std::string_view text, bool lineEnd) {
    machine_.spend(machine_.costs().consoleCall);
    for (const char ch : text) {
        if (wrapPending_) newLine();
        machine_.spend(machine_.costs().consoleChar);
        const std::uint16_t at = static_cast<std::uint16_t>(pageOffset() + ((row_ - 1) * 80 + column_ - 1) * 2);
        machine_.pokeWord(segment(), at, static_cast<std::uint16_t>(attribute_ << 8 | static_cast<std::uint8_t>(ch)));
        if (column_ == 80) wrapPending_ = true;
        else ++column_;
    }
    if (lineEnd) newLine();
    syncCursor();
}

std::string Console::PollKey() {
    machine_.spend(machine_.costs().consoleCall);
    Registers r;
    r.ax = 0x0100;
    if (machine_.int16(r).zeroFlag) return "";
    r.ax = 0x0000;
    const Registers key = machine_.int16(r);
    if (key.al() == 0) return std::string{'\0', static_cast<char>(key.ah())};
    return std::string(1, static_cast<char>(key.al()));
}

void Console::stopTone() {
    if (*toneStop_) machine_.cancel(**toneStop_);
    toneStop_->reset();
    machine_.out(0x61, machine_.in(0x61) & ~3);
}

void Console::SoundTone(int hz, double ticks) {
    machine_.spend(machine_.costs().consoleCall);
    if (hz < 37 || hz > 32767 || !(ticks >= 0) || ticks > 65535) throw RuntimeError(kIllegal);
    if (ticks == 0) {
        stopTone();
        toneEnd_ = machine_.now();
        return;
    }
    while (machine_.now() < toneEnd_) machine_.idle();
    // The previous tone's stop is called off first, so that back-to-back tones join without
    // a gap; the timer then simply takes the new count.
    if (*toneStop_) machine_.cancel(**toneStop_);
    const std::uint16_t count = static_cast<std::uint16_t>(kPitHz / hz);
    machine_.out(0x43, 0xB6);
    machine_.out(0x42, static_cast<std::uint8_t>(count));
    machine_.out(0x42, static_cast<std::uint8_t>(count >> 8));
    machine_.out(0x61, machine_.in(0x61) | 3);
    toneEnd_ = machine_.now() + fromTicks(ticks);
    // The timer ends the tone whether or not this runtime is still there (a child program's
    // runtime may have ended before its last tone did).
    *toneStop_ = machine_.schedule(toneEnd_, [&machine = machine_, slot = std::weak_ptr(toneStop_)] {
        if (const auto pending = slot.lock()) pending->reset();
        machine.interruptOut(0x61, machine.speaker().gate() & ~3);
    });
}

float Console::ClockSeconds() {
    machine_.spend(machine_.costs().consoleCall);
    const std::uint32_t ticks = machine_.peekWord(bios::kDataSegment, bios::kTickCounter) |
                                static_cast<std::uint32_t>(machine_.peekWord(bios::kDataSegment, bios::kTickCounter + 2)) << 16;
    return static_cast<float>(ticks * 65536.0 / static_cast<double>(kPitHz));
}

// A 24-bit linear congruential generator, as the BASIC runtimes of the time used.
void Console::SeedRandom(double seed) {
    machine_.spend(machine_.costs().consoleCall);
    // The float's bits (memcpy rather than bit_cast: the web build's library lacks it).
    const float single = static_cast<float>(seed);
    std::uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    random_ = (bits * 2654435761u) >> 8;
}

float Console::NextRandom() {
    machine_.spend(machine_.costs().randomNumber);
    random_ = (random_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(random_) / 16777216.0f;
}

std::string Console::CommandLine() const {
    std::string tail = setup_.commandTail;
    tail.erase(0, tail.find_first_not_of(' ') == std::string::npos ? tail.size() : tail.find_first_not_of(' '));
    for (char& c : tail)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return tail;
}

void Console::RunChild(std::string_view command) {
    machine_.spend(machine_.costs().consoleCall);
    if (command.size() > kLongestChildCommand) throw RuntimeError(kIllegal);
    const auto found = machine_.programs().find(command);
    if (!found) {
        PrintText(kBadCommand, true);
    } else if (found->program) {
        // A program of this PC has the screen and the keyboard until it returns; a runtime
        // error ends it, not its caller, and its message stays on the screen.
        try {
            (*found->program)(machine_, found->tail);
        } catch (const RuntimeError& e) {
            PrintText(e.what(), true);
        }
    } else {
        runOnHost(found->hostCommand);
    }
}

void Console::runOnHost(const std::string& command) {
    ChildCommand child;
    // The interpreter is fixed: taking it from the environment (as COMSPEC once did) would let
    // outside input choose what runs.
    child.argv = {"/bin/sh", "-c", command};
    bool pathSet = false;
    for (const std::string& var : setup_.environment) {
        if (var.rfind("PATH=", 0) == 0) {
            child.environ.push_back("PATH=" + setup_.programFolder + ":" + var.substr(5));
            pathSet = true;
        } else {
            child.environ.push_back(var);
        }
    }
    if (!pathSet) child.environ.push_back("PATH=" + setup_.programFolder + ":/usr/local/bin:/usr/bin:/bin");
    const ChildOutcome outcome = machine_.host().runChild(machine_, child);
    if (!outcome.started) throw RuntimeError(kIllegal);
    // Like the command interpreter of the time, a complaint (a program not found, say) ends up
    // on the screen at the cursor.
    std::string_view rest = outcome.complaint;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        PrintText(line, true);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void Console::EndProgram() {
    if (*toneStop_) machine_.cancel(**toneStop_);
    toneStop_->reset();
    machine_.interruptOut(0x61, machine_.speaker().gate() & ~3);
    throw ProgramEnded{ExitCode::ok};
}

}  // namespace vyn
