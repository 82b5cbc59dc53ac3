#include "host/record/ProgressLine.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace vyn {
namespace {

constexpr auto kRedraw = std::chrono::milliseconds(200);

void writeAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;  // a progress line is not worth failing for
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ProgressLine::ProgressLine(bool wanted) : shown_(wanted && ::isatty(STDERR_FILENO)), start_(Clock::now()), last_(start_) {}

ProgressLine::~ProgressLine() {
    if (drawn_) writeAll("\r\x1b[K");
}

void ProgressLine::update(std::string_view scene, double emulatedSeconds, std::int64_t frames) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    if (now - last_ < kRedraw) return;
    last_ = now;
    const double wall = std::chrono::duration<double>(now - start_).count();
    char text[160];
    std::snprintf(text, sizeof text, "\rvyndemo: %-12.12s %8.1f s  %7lld frames  %5.1fx real time\x1b[K",
                  scene.empty() ? "starting" : std::string(scene).c_str(), emulatedSeconds, static_cast<long long>(frames),
                  wall > 0 ? emulatedSeconds / wall : 0.0);
    writeAll(text);
    drawn_ = true;
}

}  // namespace vyn
