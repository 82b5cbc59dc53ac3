#pragma once
// The terminal's bytes as the show's input, for both ways of showing it (the picture, the
// plain lines): decoded as they come (InputDecoder), and a lone Esc, held back while it may
// begin a sequence, let go once its timeout has passed.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/realtime/LiveDevice.h"
#include "host/realtime/Wall.h"
#include "host/terminal/InputDecoder.h"

namespace vyn::terminal {

class KeyReader {
public:
    // `bytes` came at `now` (none: only the timeout is looked at), told as the real-time core's
    // events: keys at `now`, Ctrl-C as the end of the run. Ctrl-Z (read as a byte, the terminal
    // being raw) is the host's to act on: `suspend` is called where it came.
    void read(std::string_view bytes, realtime::Wall now, std::vector<realtime::LiveEvent>& events,
              const std::function<void()>& suspend);
    // When read() must be called again even if no byte comes; Wall::max() when never.
    realtime::Wall deadline() const;

private:
    InputDecoder decoder_;
    std::optional<realtime::Wall> heldSince_;  // the decoder holds an incomplete sequence
};

}  // namespace vyn::terminal
