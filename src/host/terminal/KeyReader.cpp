#include "host/terminal/KeyReader.h"

namespace vyn::terminal {
namespace {

constexpr auto kEscTimeout = std::chrono::milliseconds(InputDecoder::kEscTimeoutMilliseconds);

}  // namespace

void KeyReader::read(std::string_view bytes, realtime::Wall now, std::vector<TerminalInput>& out) {
    if (!bytes.empty()) {
        decoder_.feed(bytes, out);
        if (decoder_.pending()) heldSince_ = now;
    } else if (decoder_.pending() && now >= *heldSince_ + kEscTimeout) {
        decoder_.flush(out);
    }
}

realtime::Wall KeyReader::deadline() const { return decoder_.pending() ? *heldSince_ + kEscTimeout : realtime::Wall::max(); }

}  // namespace vyn::terminal
