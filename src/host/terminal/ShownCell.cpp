#include "host/terminal/ShownCell.h"

namespace vyn::terminal {
namespace {

constexpr int kLightGrey = 7;
constexpr int kWhite = 15;

// A TTL monochrome monitor knows only a few looks: foreground 0 on background 0 is invisible,
// foreground 0 on background 7 is reverse video, foreground 1 is underlined, bit 3 is bright;
// any other colour shows as normal light-on-dark.
Look monochromeLook(std::uint8_t attribute) {
    const Rgb black = vgaColour(0), grey = vgaColour(kLightGrey);
    if ((attribute & 0x77) == 0x00) return {black, black, false};
    if ((attribute & 0x77) == 0x70) return {black, grey, false};
    return {(attribute & 0x08) ? vgaColour(kWhite) : grey, black, (attribute & 0x07) == 0x01};
}

}  // namespace

ShownCell showCell(std::uint8_t character, std::uint8_t attribute, Monitor monitor, bool blinkOn) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;  // bit 7 blinks rather than brightening
    Look look{};
    switch (monitor) {
    case Monitor::colour: look = {vgaColour(foreground), vgaColour(background), false}; break;
    case Monitor::greyscale: look = {vgaGrey(foreground), vgaGrey(background), false}; break;
    case Monitor::monochrome: look = monochromeLook(attribute); break;
    }
    const bool invisible = monitor == Monitor::monochrome && (attribute & 0x77) == 0x00;
    const bool blankedByBlink = (attribute & 0x80) && !blinkOn;
    if (character == 0 || invisible || blankedByBlink) {
        // The blink and the invisible attribute hide the whole foreground, underline included.
        look.underline = look.underline && !invisible && !blankedByBlink;
        return {0x20, look};
    }
    return {character, look};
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
