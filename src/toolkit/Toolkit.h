#pragma once
// The screen toolkit: routines that work directly on the text display memory and on the PC's
// BIOS, timer and speaker. Every routine that touches display memory detects the adapter
// lazily, takes the row stride from the current column count, and obeys the retrace rule for
// each single access.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "pc/Machine.h"

namespace vyn {

// A place in memory: a segment and a byte offset in it.
struct Place {
    std::uint16_t segment;
    std::uint16_t offset;
};

// What a routine was called with; handed to the trace hook after the routine has run.
struct ToolkitCall {
    std::string_view routine;
    std::array<std::int32_t, 7> args{};
};

class Toolkit {
public:
    explicit Toolkit(Machine& machine) : machine_(machine) {}

    // --- detection, measurement, single cells ----------------------------------------------
    std::int16_t DetectAdapter();
    std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);
    std::int32_t CountTickLoops();
    void PutChar(std::uint8_t character, Place& place);
    void PutCell(std::uint8_t character, std::uint8_t attribute, Place& place);

    // --- rectangles and boxes (page 0) -------------------------------------------------------
    void ClearArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t attribute);
    void PaintArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t attribute);
    void DrawBox(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t style,
                 std::int16_t attribute);

    // --- saving, restoring, writing, scrolling --------------------------------------------------
    // Buffers are spans starting at the first cell to fill or copy; nothing outside them is
    // touched, whatever the rectangle.
    void SaveArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::span<std::uint16_t> buffer);
    void RestoreArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                     std::span<const std::uint16_t> buffer);
    void PasteArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t rowWidth,
                   std::span<const std::uint16_t> from);
    void PrintAtCursor(std::string_view text, std::int16_t attribute);
    void PrintOnPage(std::string_view text, std::int16_t attribute, std::int16_t page);
    void PrintAt(std::string_view text, std::int16_t row, std::int16_t column, std::int16_t attribute);
    void ScrollUp(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n, std::int16_t page);
    void ScrollDown(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n, std::int16_t page);
    void ScrollLeft(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n, std::int16_t page);
    void ScrollRight(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n, std::int16_t page);

    // --- timing, keyboard, speaker ------------------------------------------------------------
    void WaitTicks(std::int16_t n);
    void Delay(std::int16_t n, std::int32_t calibration);
    void FlushKeys();
    std::int16_t GetKey();
    void PlayTune(std::int16_t tune);

    // --- detection state ------------------------------------------------------------------------
    std::uint16_t videoSegment() const { return videoSegment_; }
    std::uint16_t snowPort() const { return snowPort_; }
    std::uint16_t adapterCode() const { return adapterCode_; }

    Machine& machine() { return machine_; }

    // Tests watch the routines through this: it is called after each one, with its arguments.
    std::function<void(const ToolkitCall&)> trace;

private:
    struct Screen {
        std::uint16_t segment;  // of the page addressed
        std::uint8_t stride;    // bytes per row, computed in 8 bits as the original did
        std::uint16_t at(int row, int column) const {
            return static_cast<std::uint16_t>((row - 1) * stride + (column - 1) * 2);
        }
    };
    enum class Page { zero, active };

    void enter();
    Screen screen(Page which);
    Screen screenOfPage(std::uint8_t page);
    Screen scrollPage(std::int16_t page);
    void moveRow(const Screen& s, int to, int from, int left, int right, int shift);
    void blankRow(const Screen& s, int row, int left, int right);
    // The single-access rule, inline: the copies of whole screens go through these cell by
    // cell, and on an adapter without snow the rule costs one test.
    void waitForRetrace() {
        if (snowPort_ != 0) waitForRetraceOnPort();
    }
    void waitForRetraceOnPort();
    // Without the retrace rule a row of cells goes to or from display memory at once (the
    // machine's spans: each cell's cost and every checkpoint as cell by cell); with it, each
    // access waits for its own retrace, so cell by cell.
    bool atMemorySpeed() const { return snowPort_ == 0; }
    std::uint16_t readCell(const Screen& s, std::uint16_t offset) {
        waitForRetrace();
        return machine_.peekWord(s.segment, offset);
    }
    void writeCell(const Screen& s, std::uint16_t offset, std::uint16_t cell) {
        waitForRetrace();
        machine_.pokeWord(s.segment, offset, cell);
    }
    void writeByte(const Screen& s, std::uint16_t offset, std::uint8_t value) {
        waitForRetrace();
        machine_.poke(s.segment, offset, value);
    }
    void writeText(const Screen& s, std::uint16_t offset, std::string_view text, std::int16_t attribute);
    // The copy behind RestoreArea and PasteArea: rows of the rectangle from a buffer whose rows
    // are `rowWidth` cells apart.
    void pasteRows(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::size_t rowWidth,
                   std::span<const std::uint16_t> from);
    // Row and column counts are 8-bit, as on the original.
    static int count8(std::int16_t from, std::int16_t to) { return static_cast<std::uint8_t>(to - from + 1); }
    std::uint8_t tickLowByte();
    void traced(std::string_view routine, std::initializer_list<std::int32_t> args);

    Machine& machine_;
    std::uint16_t videoSegment_ = 0;
    std::uint16_t snowPort_ = 0;
    std::uint16_t adapterCode_ = 0;
};

}  // namespace vyn
