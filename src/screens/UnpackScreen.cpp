// The run-length decoder shared by all 24 images. It follows the stored format exactly; the
// bounds checks only come into play for damaged data, which the stored images never are.
#include "screens/Screens.h"

namespace vyn {
namespace {

// Reads the packed bytes in order and notices when they run out, so that a damaged image
// stops the expansion instead of reading beyond its end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool has(std::size_t n) const { return bytes_.size() - at_ >= n; }
    std::uint8_t next() { return bytes_[at_++]; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Header sizes are computed in 8 bits, as the stored format defines them.
int extent8(std::uint8_t first, std::uint8_t last) { return static_cast<std::uint8_t>(last - first + 1); }

}  // namespace

std::uint8_t UnpackScreen(std::span<const std::uint8_t> packed, std::span<std::uint16_t> destination, int columns) {
    ByteReader in(packed);
    if (!in.has(4)) return 0;
    const std::uint8_t top = in.next(), left = in.next(), bottom = in.next(), right = in.next();
    const int height = extent8(top, bottom), width = extent8(left, right);

    // Signed and wide: a damaged header may point before the area, and such cells are skipped.
    std::int64_t at = (static_cast<std::int64_t>(top) - 1) * columns + (static_cast<std::int64_t>(left) - 1);
    const auto put = [&](std::uint16_t cell) {
        if (at >= 0 && at < static_cast<std::int64_t>(destination.size())) destination[static_cast<std::size_t>(at)] = cell;
        ++at;
    };

    // A stream cut short has no trailing byte; it reads as 0.
    int repeat = 0;
    std::uint16_t cell = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (repeat > 0) {
                --repeat;
            } else {
                if (!in.has(2)) return 0;
                std::uint8_t character = in.next(), attribute = in.next();
                if (character == 7) {
                    if (!in.has(2)) return 0;
                    repeat = attribute;
                    character = in.next();
                    attribute = in.next();
                }
                cell = static_cast<std::uint16_t>(attribute << 8 | character);
            }
            put(cell);
        }
        at += columns - width;
    }
    return in.has(1) ? in.next() : 0;
}

}  // namespace vyn
