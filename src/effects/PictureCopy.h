#pragma once
// How the transitions address a prepared picture: the cell of row r, column c lies at
// startIndex + (r - 1) * 80 + (c - 1), and every copy goes through PasteArea with a row width
// of 80, starting at the picture's cell under (or beside) the rectangle's top-left corner.
#include <cstddef>
#include <cstdint>
#include <span>

#include "effects/Stage.h"

namespace vyn::picture {

inline constexpr std::int16_t kRowWidth = 80;

// The buffer's highest index divided by 80: 25 for both the snapshot and the picture layout.
inline std::int16_t rowsOf(const CellBuffer& buffer) {
    return static_cast<std::int16_t>(buffer.empty() ? 0 : (buffer.size() - 1) / kRowWidth);
}

// The picture's cells from (row, column) on. A place beyond the buffer gives an empty span, so
// a paste from it writes nothing rather than reading foreign memory.
inline std::span<const std::uint16_t> cellsFrom(const CellBuffer& buffer, std::size_t startIndex, int row, int column) {
    const std::ptrdiff_t at =
        static_cast<std::ptrdiff_t>(startIndex) + static_cast<std::ptrdiff_t>(row - 1) * kRowWidth + (column - 1);
    if (at < 0 || static_cast<std::size_t>(at) >= buffer.size()) return {};
    return std::span<const std::uint16_t>(buffer).subspan(static_cast<std::size_t>(at));
}

// paste(top, left, bottom, right; P, row, column): the screen's rectangle receives the picture's
// cells starting at (row, column), with the same shape.
inline void paste(Stage& stage, int top, int left, int bottom, int right, const CellBuffer& buffer, std::size_t startIndex,
                  int row, int column) {
    stage.pc.toolkit.PasteArea(static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                               static_cast<std::int16_t>(bottom), static_cast<std::int16_t>(right), kRowWidth,
                               cellsFrom(buffer, startIndex, row, column));
}

// copy(top, left, bottom, right): the picture's rectangle onto the same place of the screen.
inline void copy(Stage& stage, int top, int left, int bottom, int right, const CellBuffer& buffer, std::size_t startIndex) {
    paste(stage, top, left, bottom, right, buffer, startIndex, top, left);
}

}  // namespace vyn::picture
