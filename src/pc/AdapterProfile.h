#pragma once
// The display adapters the virtual PC can pretend to be. Each profile answers the detection
// questions the toolkit asks (controller byte, status ports, display-combination and EGA BIOS
// services) the way that adapter's BIOS and hardware do, so every detection path is real.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vyn {

// How the monitor attached to the adapter turns attributes into light.
enum class Monitor {
    colour,      // the 16 text colours
    monochrome,  // a TTL monochrome monitor: normal, bright, underline, reverse, invisible
    greyscale,   // an analog monochrome monitor on a colour adapter: colours as grey levels
};

struct AdapterProfile {
    std::string_view name;
    std::string_view description;
    std::uint8_t controllerByte;  // 0040:0063, low byte of the CRT controller's base port
    bool statusBit7Toggles;       // Hercules: vertical sync visible in bit 7 of port 0x3BA
    std::optional<std::uint8_t> displayCombination;  // int 10h AX=1A00h: active display code
    struct Ega {
        std::uint8_t monoMode;  // BH: 0 colour mode, 1 monochrome mode
        std::uint8_t switches;  // CL: switch settings
    };
    std::optional<Ega> ega;     // int 10h AH=12h BL=10h
    bool snow;                  // writes outside retrace show snow: the BIOS-era CGA
    Monitor monitor;
    std::uint8_t expectedCode;  // the detection code this profile is built to produce

    bool monochromeController() const { return controllerByte == 0xB4; }
    // The segment the adapter displays page 0 from.
    std::uint16_t displaySegment() const { return monochromeController() ? 0xB000 : 0xB800; }
};

std::span<const AdapterProfile> adapterProfiles();
const AdapterProfile& defaultAdapterProfile();
const AdapterProfile* findAdapterProfile(std::string_view name);

}  // namespace vyn
