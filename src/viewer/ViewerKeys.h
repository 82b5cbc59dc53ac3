#pragma once
// The keys the viewer answers, as the console's PollKey gives them: one character, or a zero
// and the scan code for the keys that have no character.
#include <string>
#include <string_view>

#include "toolkit/Pc.h"

namespace vyn::viewer::keys {

inline const std::string kEsc = "\x1B";
inline const std::string kEnter = "\r";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kUp{'\0', '\x48'};
inline const std::string kDown{'\0', '\x50'};
inline const std::string kPgUp{'\0', '\x49'};
inline const std::string kPgDn{'\0', '\x51'};
inline const std::string kHome{'\0', '\x47'};
inline const std::string kEnd{'\0', '\x4F'};
inline const std::string kF2{'\0', '\x3C'};
inline const std::string kF3{'\0', '\x3D'};
inline const std::string kF4{'\0', '\x3E'};
inline const std::string kAltD{'\0', '\x20'};

// The next key, waiting for one as long as it takes.
inline std::string next(Pc& pc) {
    std::string key;
    while ((key = pc.console.PollKey()).empty()) pc.machine.idle();
    return key;
}

// A plain character key, upper-cased; 0 for anything else.
inline char letterOf(std::string_view key) {
    if (key.size() != 1) return 0;
    const char c = key[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vyn::viewer::keys
