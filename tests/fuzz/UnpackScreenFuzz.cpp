// The packed-screen decoder on any bytes: it must stay inside the packed data and the area it
// fills, whatever the header and the runs say. The first byte chooses the row length.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzTarget.h"
#include "screens/Screens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int columns = data[0] % 2 ? 80 : 40 + data[0] % 120;
    // The area exactly as large as a screen of that width, so that a write past it is caught.
    std::vector<std::uint16_t> area(static_cast<std::size_t>(columns) * 25);
    std::vector<std::uint8_t> packed(data + 1, data + size);  // a copy of its own size, for the same reason
    vyn::UnpackScreen(packed, area, columns);
    return 0;
}
