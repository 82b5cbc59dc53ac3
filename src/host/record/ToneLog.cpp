#include "host/record/ToneLog.h"

#include <cstdio>

namespace vyn {

std::string formatToneLog(const std::vector<SpeakerChange>& timeline) {
    std::string out;
    char line[64];
    for (const auto& change : timeline) {
        std::snprintf(line, sizeof line, "%.6f %.2f\n", toSeconds(change.at), change.hz());
        out += line;
    }
    return out;
}

}  // namespace vyn
