#include "host/terminal/KeyReader.h"

namespace vyn::terminal {
namespace {

constexpr auto kEscTimeout = std::chrono::milliseconds(InputDecoder::kEscTimeoutMilliseconds);

}  // namespace

void KeyReader::read(std::string_view bytes, realtime::Wall now, std::vector<realtime::LiveEvent>& events,
                     const std::function<void()>& suspend) {
    std::vector<TerminalInput> inputs;
    if (!bytes.empty()) {
        decoder_.feed(bytes, inputs);
        if (decoder_.pending()) heldSince_ = now;
    } else if (decoder_.pending() && now >= *heldSince_ + kEscTimeout) {
        decoder_.flush(inputs);
    }
    using realtime::LiveEvent;
    for (const TerminalInput& input : inputs) {
        switch (input.kind) {
        case TerminalInput::Kind::interrupt: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::interrupted}); break;
        case TerminalInput::Kind::suspend: suspend(); break;
        case TerminalInput::Kind::key: events.push_back({LiveEvent::Kind::key, input.key, now}); break;
        }
    }
}

realtime::Wall KeyReader::deadline() const { return decoder_.pending() ? *heldSince_ + kEscTimeout : realtime::Wall::max(); }

}  // namespace vyn::terminal
