#include "pc/AdapterProfile.h"

#include <array>

namespace vyn {
namespace {

constexpr std::uint8_t kMono = 0xB4;
constexpr std::uint8_t kColour = 0xD4;

// One profile per detection code 1 to 11, in code order.
const std::array<AdapterProfile, 11> kProfiles{{
    {"mda", "IBM Monochrome Display Adapter", kMono, false, std::nullopt, std::nullopt, false,
     Monitor::monochrome, 1},
    {"hercules", "Hercules Graphics Card", kMono, true, std::nullopt, std::nullopt, false,
     Monitor::monochrome, 2},
    {"cga", "IBM Color Graphics Adapter (retrace-synchronised writes)", kColour, false, std::nullopt,
     std::nullopt, true, Monitor::colour, 3},
    {"ega-mono", "EGA in a monochrome mode", kMono, false, std::nullopt,
     AdapterProfile::Ega{1, 0x0B}, false, Monitor::monochrome, 4},
    {"ega", "EGA in a colour mode", kColour, false, std::nullopt, AdapterProfile::Ega{0, 0x09}, false,
     Monitor::colour, 5},
    {"vga-mono", "VGA through the monochrome controller", kMono, false, std::uint8_t{0x08},
     std::nullopt, false, Monitor::monochrome, 6},
    {"vga", "VGA with a colour display", kColour, false, std::uint8_t{0x08}, std::nullopt, false,
     Monitor::colour, 7},
    {"mcga-mono", "MCGA with an analog monochrome display", kColour, false, std::uint8_t{0x0B},
     std::nullopt, false, Monitor::greyscale, 8},
    {"mcga", "MCGA with an analog colour display", kColour, false, std::uint8_t{0x0C}, std::nullopt,
     false, Monitor::colour, 9},
    {"ega-enhanced", "EGA in a colour mode, switches 1 and 2 set", kColour, false, std::nullopt,
     AdapterProfile::Ega{0, 0x06}, false, Monitor::colour, 10},
    {"vga-analog-mono", "VGA with an analog monochrome display", kColour, false, std::uint8_t{0x07},
     std::nullopt, false, Monitor::greyscale, 11},
}};

}  // namespace

std::span<const AdapterProfile> adapterProfiles() { return kProfiles; }

const AdapterProfile& defaultAdapterProfile() { return kProfiles[6]; }

const AdapterProfile* findAdapterProfile(std::string_view name) {
    for (const auto& p : kProfiles)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace vyn
