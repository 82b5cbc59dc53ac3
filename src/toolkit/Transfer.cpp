// Moving cells between the screen and buffers, and writing strings with an attribute.
#include <algorithm>

#include "toolkit/Toolkit.h"

namespace vyn {
// Copies the rectangle from the active page into the buffer row after row, with no gap between
// rows, so cell (r, c) lands at r * columns + c. Top, left, bottom and right are one-based and
// inclusive, as Screen::at expects. A bottom of top - 1 gives no rows, but a smaller one wraps in
// count8: 5 to 3 counts as 255.
void Toolkit::SaveArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                       std::span<std::uint16_t> buffer) {
    enter();
    const Screen s = screen(Page::active);
    const int rows = count8(top, bottom), columns = count8(left, right);
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        std::uint16_t at = s.at(top + r, left);
        if (atMemorySpeed()) {
            // Clips the row to what is left of the buffer. With 80 columns and a buffer of 100
            // cells the rows take 80, 20 and then 0. As next never passes buffer.size(), the
            // unsigned subtraction cannot wrap.
            const std::size_t n = std::min(static_cast<std::size_t>(columns), buffer.size() - next);
            machine_.peekCells(s.segment, at, buffer.subspan(next, n));
            next += n;
            continue;
        }
        for (int c = 0; c < columns && next < buffer.size(); ++c, at = static_cast<std::uint16_t>(at + 2))
            buffer[next++] = readCell(s, at);
    }
    traced("SaveArea", {top, left, bottom, right});
}

void Toolkit::pasteRows(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::size_t rowWidth,
                        std::span<const std::uint16_t> from) {
    enter();
    const Screen s = screen(Page::active);
    const int rows = count8(top, bottom), columns = count8(left, right);
    for (int r = 0; r < rows; ++r) {
        std::uint16_t at = s.at(top + r, left);
        const std::size_t rowStart = static_cast<std::size_t>(r) * rowWidth;
        if (atMemorySpeed()) {
            // The test must come before the subtraction and subspan, which are only valid for a
            // start inside the buffer. With rowWidth 80, 10 columns and 165 cells, row 2 starts at
            // 160 and copies 5.
            if (rowStart < from.size()) machine_.pokeCells(s.segment, at, from.subspan(rowStart, std::min(static_cast<std::size_t>(columns), from.size() - rowStart)));
            continue;
        }
        for (int c = 0; c < columns; ++c, at = static_cast<std::uint16_t>(at + 2)) {
            const std::size_t i = rowStart + static_cast<std::size_t>(c);
            if (i >= from.size()) break;
            writeCell(s, at, from[i]);
        }
    }
}

void Toolkit::RestoreArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                          std::span<const std::uint16_t> buffer) {
    // Passing the rectangle's own width as the row distance matches the packed layout SaveArea
    // writes, so the same rectangle must be given to both.
    pasteRows(top, left, bottom, right, static_cast<std::size_t>(count8(left, right)), buffer);
    traced("RestoreArea", {top, left, bottom, right});
}

void Toolkit::PasteArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t rowWidth,
                        std::span<const std::uint16_t> from) {
    // A rowWidth wider than the rectangle lets it be cut out of a larger picture. The cast keeps a
    // negative width within 16 bits instead of extending its sign to a huge size.
    pasteRows(top, left, bottom, right, static_cast<std::uint16_t>(rowWidth), from);
    traced("PasteArea", {top, left, bottom, right, rowWidth});
}

void Toolkit::writeText(const Screen& s, std::uint16_t offset, std::string_view text, std::int16_t attribute) {
    // Low byte 255, which -1 also has, means that only character bytes are written and each cell
    // keeps the attribute byte beside it.
    const bool keepColours = (attribute & 0xFF) == 255;
    for (const char ch : text) {
        // Casting ch to unsigned matters for characters from 0x80 up: a sign-extended one would
        // overwrite the attribute bits. Attribute 7 and 'A' make 0x0741.
        if (keepColours) writeByte(s, offset, static_cast<std::uint8_t>(ch));
        else writeCell(s, offset, static_cast<std::uint16_t>((attribute & 0xFF) << 8 | static_cast<std::uint8_t>(ch)));
        offset = static_cast<std::uint16_t>(offset + 2);
    }
}

void Toolkit::PrintOnPage(std::string_view text, std::int16_t attribute, std::int16_t page) {
    enter();
    Registers r;
    r.ax = 0x0F00;
    // Page -1 stands for the active page, which BIOS function 0Fh returns in BH.
    const std::uint8_t chosen = page == -1 ? machine_.int10(r).bh() : static_cast<std::uint8_t>(page);
    const Screen s = screenOfPage(chosen);
    r.ax = 0x0300;
    r.bx = Registers::pair(chosen, 0);
    const Registers cursor = machine_.int10(r);
    // The BIOS counts the cursor's row and column from 0, Screen::at from 1. The text goes
    // straight to display memory, so the cursor does not advance past it.
    writeText(s, s.at(cursor.dh() + 1, cursor.dl() + 1), text, attribute);
    traced("PrintOnPage", {static_cast<std::int32_t>(text.size()), attribute, page});
}

void Toolkit::PrintAtCursor(std::string_view text, std::int16_t attribute) {
    enter();
    Registers r;
    r.ax = 0x0F00;
    const std::uint8_t active = machine_.int10(r).bh();
    const Screen s = screenOfPage(active);
    r.ax = 0x0300;
    r.bx = Registers::pair(active, 0);
    const Registers cursor = machine_.int10(r);
    writeText(s, s.at(cursor.dh() + 1, cursor.dl() + 1), text, attribute);
    traced("PrintAtCursor", {static_cast<std::int32_t>(text.size()), attribute});
}

// Writes to page zero whichever page is active, unlike SaveArea and PrintAtCursor.
void Toolkit::PrintAt(std::string_view text, std::int16_t row, std::int16_t column, std::int16_t attribute) {
    enter();
    const Screen s = screen(Page::zero);
    writeText(s, s.at(row, column), text, attribute);
    traced("PrintAt", {static_cast<std::int32_t>(text.size()), row, column, attribute});
}

}  // namespace vyn
