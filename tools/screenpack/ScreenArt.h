#pragma once
// One screen image as its art file holds it: the name, the rectangle on the 80 x 25 screen,
// the trailing byte and the rectangle's cells. The art file is the readable source of a
// packed image (see the README in src/screens); parseScreenArt reads it and refuses anything
// it cannot take with the file, line and column of the fault.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vyn::screenpack {

struct ScreenArt {
    std::string fileName;
    std::string name;
    int top = 0, left = 0, bottom = 0, right = 0;
    std::uint8_t trailing = 0;
    std::vector<std::uint16_t> cells;  // the rectangle's cells row after row: attribute << 8 | character
    int charsLine = 0;                 // where the picture starts, for faults found after parsing

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// A fault in an art file; what() is "FILE:LINE:COLUMN: message".
class ArtError : public std::runtime_error {
public:
    ArtError(const std::string& file, int line, int column, const std::string& message);
    int line() const { return line_; }
    int column() const { return column_; }

private:
    int line_, column_;
};

// `fileName` is used for messages, and its stem must be the image's name.
ScreenArt parseScreenArt(std::string_view text, const std::string& fileName);

}  // namespace vyn::screenpack
