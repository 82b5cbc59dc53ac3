#include "render/CellLook.h"

namespace vyn {
namespace {

constexpr Rgb kBlack{0, 0, 0};

CellLook monochromeLook(std::uint8_t attribute, Phosphor phosphor) {
    const PhosphorShades shades = phosphorShades(phosphor);
    if ((attribute & 0x77) == 0x00) return {kBlack, kBlack, false, false};
    if ((attribute & 0x77) == 0x70) return {kBlack, shades.normal, true, false};
    return {(attribute & 0x08) ? shades.bright : shades.normal, kBlack, true, (attribute & 0x07) == 0x01};
}

}  // namespace

CellLook cellLook(std::uint8_t attribute, Monitor monitor, Phosphor phosphor, bool blinkOn) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;  // bit 7 blinks rather than brightening
    CellLook look{};
    switch (monitor) {
    case Monitor::colour: look = {vgaColour(foreground), vgaColour(background), true, false}; break;
    case Monitor::greyscale: look = {vgaGrey(foreground), vgaGrey(background), true, false}; break;
    case Monitor::monochrome: look = monochromeLook(attribute, phosphor); break;
    }
    if ((attribute & 0x80) && !blinkOn) {
        // The blink hides the whole foreground, underline included.
        look.characterShown = false;
        look.underline = false;
    }
    return look;
}

}  // namespace vyn
