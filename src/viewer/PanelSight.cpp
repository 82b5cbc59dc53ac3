#include "viewer/PanelSight.h"

#include "toolkit/Pc.h"
#include "viewer/ViewerMenu.h"

namespace vyn::viewer {
namespace {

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

}  // namespace

void PanelSight(Machine& machine, std::string_view tail) {
    Console console(machine, {std::string(tail), "", {}});
    Toolkit toolkit(machine);
    Pc pc{machine, console, toolkit};
    const bool mono = monochrome(pc, tail);
    ViewerMenu(pc, mono ? kMonoPalette : kColourPalette, mono).run();
}

}  // namespace vyn::viewer
