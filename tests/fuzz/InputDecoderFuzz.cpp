// The terminal's input decoder on any bytes, in any pieces: every byte is decoded or held, and
// once the wait for the rest of a sequence is over nothing stays held. Each input is split into
// pieces at its 0xFE bytes, as reads from a slow link would split it; the first byte says
// whether the wait runs out between pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "host/terminal/InputDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool flushBetween = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    vyn::terminal::InputDecoder decoder;
    std::vector<vyn::terminal::TerminalInput> out;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t cut = std::min(bytes.find('\xFE', start), bytes.size());
        decoder.feed(bytes.substr(start, cut - start), out);
        if (flushBetween) decoder.flush(out);
        start = cut + 1;
    }
    decoder.flush(out);
    if (decoder.pending()) std::abort();
    // No byte gives more than one input.
    if (out.size() > bytes.size()) std::abort();
    return 0;
}
