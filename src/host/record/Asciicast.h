#pragma once
// asciicast v2, the recording format of asciinema: a header line (a JSON object), then one JSON
// array per event, [seconds, code, data]. Code "o" is output to the terminal, "m" a marker
// (a named point the player can jump to), "r" a new terminal size ("COLSxROWS").
#include <optional>
#include <string>
#include <string_view>

namespace vyn::cast {

struct Header {
    int width = 80, height = 25;
    std::optional<long long> timestamp;  // Unix seconds when the recording began
    std::optional<double> idleTimeLimit;  // the longest still a player should show
    std::string title;
    std::string term, shell;  // the env object: TERM and SHELL
};

std::string headerLine(const Header& header);
// `data` is UTF-8; anything that is not valid UTF-8 becomes U+FFFD, so that every cast is.
std::string eventLine(double seconds, std::string_view code, std::string_view data);

// The times of a recording with every still longer than `limit` seconds cut to `limit`
// (asciinema's idle time limit). Raw times must not decrease.
class IdleCap {
public:
    explicit IdleCap(std::optional<double> limit) : limit_(limit) {}
    double place(double raw);

private:
    std::optional<double> limit_;
    std::optional<double> lastRaw_;
    double lastPlaced_ = 0;
};

}  // namespace vyn::cast
