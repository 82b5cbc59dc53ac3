#include "host/terminal/ShownCell.h"

#include "render/CellLook.h"

namespace vyn::terminal {

ShownCell showCell(std::uint8_t character, std::uint8_t attribute, Monitor monitor, bool blinkOn) {
    const CellLook cell = cellLook(attribute, monitor, Phosphor::white, blinkOn);
    const Look look{cell.foreground, cell.background, cell.underline};
    if (character == 0 || !cell.characterShown) return {0x20, look};
    return {character, look};
}

bool recomposeFrame(std::span<const std::uint8_t> page, std::span<const std::uint8_t> previous, bool previousBlinkOn,
                    Monitor monitor, bool blinkOn, Frame& frame) {
    if (previous.size() != page.size()) return composeFrame(page, monitor, blinkOn, frame);
    bool blinking = false;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint8_t character = 2 * i < page.size() ? page[2 * i] : 0;
        const std::uint8_t attribute = 2 * i + 1 < page.size() ? page[2 * i + 1] : 0;
        const bool bytesChanged = 2 * i + 1 < page.size() && (character != previous[2 * i] || attribute != previous[2 * i + 1]);
        if (bytesChanged || ((attribute & 0x80) && blinkOn != previousBlinkOn)) frame[i] = showCell(character, attribute, monitor, blinkOn);
        if ((attribute & 0x80) && !blinking) blinking = !showCell(character, attribute, monitor, true).blank();
    }
    return blinking;
}

bool composeFrame(std::span<const std::uint8_t> page, Monitor monitor, bool blinkOn, Frame& frame) {
    bool blinking = false;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint8_t character = 2 * i < page.size() ? page[2 * i] : 0;
        const std::uint8_t attribute = 2 * i + 1 < page.size() ? page[2 * i + 1] : 0;
        frame[i] = showCell(character, attribute, monitor, blinkOn);
        // A blinking blank looks the same in both phases.
        if ((attribute & 0x80) && !blinking) blinking = !showCell(character, attribute, monitor, true).blank();
    }
    return blinking;
}

}  // namespace vyn::terminal
