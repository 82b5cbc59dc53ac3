#pragma once
// An asciicast v2 file read back strictly: a header object, then events [time, code, data].
// Faults (bad JSON, invalid UTF-8, a malformed event) are reported as test failures.
#include <string>
#include <vector>

#include "support/Json.h"

namespace vyn::test {

struct CastEvent {
    double time;
    std::string code, data;
};

struct CastFile {
    Json header;
    std::vector<CastEvent> events;
};

CastFile readCast(const std::string& text);
// The data of every output event with time <= `until`, joined.
std::string outputUntil(const CastFile& cast, double until);
// The data of the output events before event `index`, joined.
std::string outputBefore(const CastFile& cast, std::size_t index);

}  // namespace vyn::test
