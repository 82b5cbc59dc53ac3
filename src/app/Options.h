#pragma once
// The command line: options first, then the DOS command tail.
#include <optional>
#include <string>
#include <vector>

#include "pc/AdapterProfile.h"

namespace vyn {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> show;        // --show NAME: one picture instead of the show
    std::optional<std::string> keys;        // --keys SCRIPT
    std::optional<std::string> scriptFile;  // --script FILE
    std::optional<std::string> dumpFile;    // --dump FILE
    std::optional<std::string> tonesFile;   // --tones FILE
    std::optional<std::string> wavFile;     // --wav FILE
    bool mute = false;                      // --mute
    const AdapterProfile* adapter = &defaultAdapterProfile();
    std::optional<double> clock;            // --clock HH:MM:SS, seconds since midnight
    double timeout = 1200;                  // --timeout S, for waitfor
    std::string commandTail;                // everything after the options, joined by blanks
};

struct OptionsError {
    std::string message;
};

// Throws OptionsError for anything it cannot take.
Options parseOptions(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();

}  // namespace vyn
