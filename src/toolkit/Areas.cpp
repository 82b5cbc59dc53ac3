// Panels on page 0: blanking a rectangle, recolouring one, and drawing a box border.
#include <array>

#include "toolkit/Toolkit.h"

namespace vyn {
namespace {

struct BoxStyle {
    std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

BoxStyle boxStyle(std::int16_t style) {
    switch (style & 0xFF) {
    case 1: return {196, 179, 218, 191, 192, 217};
    case 2: return {205, 186, 201, 187, 200, 188};
    case 3: return {205, 179, 213, 184, 212, 190};
    case 4: return {196, 186, 214, 183, 211, 189};
    default: {
        const auto v = static_cast<std::uint8_t>(style);
        return {v, v, v, v, v, v};
    }
    }
}


}  // namespace

void Toolkit::ClearArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t attribute) {
    enter();
    const Screen s = screen(Page::zero);
    const bool keepColours = (attribute & 0xFF) == 255;
    const int rows = count8(top, bottom), columns = count8(left, right);
    for (int r = 0; r < rows; ++r) {
        std::uint16_t at = s.at(top + r, left);
        if (atMemorySpeed()) {
            if (keepColours) machine_.fillCellBytes(s.segment, at, static_cast<std::size_t>(columns), ' ');
            else machine_.fillCells(s.segment, at, static_cast<std::size_t>(columns), static_cast<std::uint16_t>((attribute & 0xFF) << 8 | ' '));
            continue;
        }
        for (int c = 0; c < columns; ++c, at = static_cast<std::uint16_t>(at + 2)) {
            if (keepColours) writeByte(s, at, ' ');
            else writeCell(s, at, static_cast<std::uint16_t>((attribute & 0xFF) << 8 | ' '));
        }
    }
    traced("ClearArea", {top, left, bottom, right, attribute});
}

void Toolkit::PaintArea(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t attribute) {
    enter();
    const Screen s = screen(Page::zero);
    const int rows = count8(top, bottom), columns = count8(left, right);
    for (int r = 0; r < rows; ++r) {
        std::uint16_t at = static_cast<std::uint16_t>(s.at(top + r, left) + 1);
        if (atMemorySpeed()) {
            machine_.fillCellBytes(s.segment, at, static_cast<std::size_t>(columns), static_cast<std::uint8_t>(attribute));
            continue;
        }
        for (int c = 0; c < columns; ++c, at = static_cast<std::uint16_t>(at + 2))
            writeByte(s, at, static_cast<std::uint8_t>(attribute));
    }
    traced("PaintArea", {top, left, bottom, right, attribute});
}

void Toolkit::DrawBox(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t style,
                      std::int16_t attribute) {
    enter();
    Screen s = screen(Page::zero);
    const BoxStyle b = boxStyle(style);
    const bool keepColours = (attribute & 0xFF) == 255;
    const auto put = [&](int row, int column, std::uint8_t ch) {
        Place p{s.segment, s.at(row, column)};
        if (keepColours) PutChar(ch, p);
        else PutCell(ch, static_cast<std::uint8_t>(attribute), p);
    };
    const int innerWidth = right - left - 1;
    put(top, left, b.topLeft);
    for (int i = 1; i <= innerWidth; ++i) put(top, left + i, b.horizontal);
    put(top, right, b.topRight);
    for (int row = top + 1; row <= bottom - 1; ++row) {
        put(row, left, b.vertical);
        put(row, right, b.vertical);
    }
    put(bottom, left, b.bottomLeft);
    for (int i = 1; i <= innerWidth; ++i) put(bottom, left + i, b.horizontal);
    put(bottom, right, b.bottomRight);
    traced("DrawBox", {top, left, bottom, right, style, attribute});
}

}  // namespace vyn
