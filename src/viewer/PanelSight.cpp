#include "viewer/PanelSight.h"

#include "toolkit/Pc.h"
#include "viewer/ViewerMenu.h"

namespace vyn::viewer {
namespace {

constexpr int kQuietHz = 1000;  // any pitch the console takes: a duration of 0 only stops the tone

// The BIOS's display controller byte (0040:0063) names the monochrome port on a monochrome
// adapter; a switch in the tail overrides it.
bool monochrome(Pc& pc, std::string_view tail) {
    bool mono = pc.toolkit.PeekByte(0, 0x463) == 0xB4;
    for (std::size_t at = tail.find('/'); at != std::string_view::npos; at = tail.find('/', at + 1)) {
        const char c = at + 1 < tail.size() ? tail[at + 1] : ' ';
        if (c == 'M' || c == 'm') mono = true;
        if (c == 'C' || c == 'c') mono = false;
    }
    return mono;
}

// Nothing on the viewer's screens takes typing at the cursor, so it goes below the last row,
// out of sight, the way programs of the day hid it.
void hideCursor(Machine& machine) {
    Registers r;
    r.ax = 0x0200;
    r.dx = Registers::pair(25, 0);
    machine.int10(r);
}

}  // namespace

void PanelSight(Machine& machine, std::string_view tail) {
    Console console(machine, {std::string(tail), "", {}});
    Toolkit toolkit(machine);
    Pc pc{machine, console, toolkit};
    const bool mono = monochrome(pc, tail);
    hideCursor(machine);
    ViewerMenu(pc, mono ? kMonoPalette : kColourPalette, mono).run();
    // A tone still sounding (the refusal's, say) ends with the program, as SOUND f, 0 ends it.
    console.SoundTone(kQuietHz, 0);
}

}  // namespace vyn::viewer
