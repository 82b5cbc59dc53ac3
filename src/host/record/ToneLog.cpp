#include "host/record/ToneLog.h"

#include <cstdio>

namespace vyn {

void ToneLogWriter::change(const SpeakerChange& change) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%.6f %.2f\n", toSeconds(change.at), change.hz());
    out_.write(std::string_view(line, static_cast<std::size_t>(n)));
}

}  // namespace vyn
