#include "host/record/CastRecording.h"

namespace vyn::cast {

CastRecording::CastRecording(const Header& header) : text_(headerLine(header)), cap_(header.idleTimeLimit) {
    output(0, kFrameModes);
}

void CastRecording::output(double seconds, std::string_view bytes) { text_ += eventLine(cap_.place(seconds), "o", bytes); }

void CastRecording::marker(double seconds, std::string_view label) { text_ += eventLine(cap_.place(seconds), "m", label); }

void CastRecording::resize(double seconds, int columns, int rows) {
    text_ += eventLine(cap_.place(seconds), "r", std::to_string(columns) + "x" + std::to_string(rows));
}

}  // namespace vyn::cast
