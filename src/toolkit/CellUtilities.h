#pragma once
// Helpers that never touch the display: the monochrome attribute conversion and the integer
// helpers of the effects.
#include <cstdint>
#include <span>

namespace vyn {

// A cell with a coloured foreground becomes light grey (or white, when bright) on black; blink
// stays. Cells whose foreground is black or dark grey (reverse video, shadows) stay as they are.
constexpr std::uint8_t MonoAttribute(std::uint8_t a) {
    return (a & 7) != 0 ? static_cast<std::uint8_t>((a & 0x8F) | 7) : a;
}
// Converts the attributes of the first n cells (n <= 0: nothing; never past the span's end).
void MonoCells(std::span<std::uint16_t> cells, std::int16_t n);
// start, start + 1, ... into the first n elements.
void FillSeries(std::span<std::int16_t> series, std::int16_t start, std::int16_t n);

constexpr std::int16_t MaxOf(std::int16_t a, std::int16_t b) { return b > a ? b : a; }
constexpr std::int16_t MinOf(std::int16_t a, std::int16_t b) { return b < a ? b : a; }
// The lower bound is tested first: with low > high a value below low yields low.
constexpr std::int16_t Clamp(std::int16_t value, std::int16_t low, std::int16_t high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace vyn
