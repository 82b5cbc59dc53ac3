#include "host/record/CaptionSequence.h"

#include <algorithm>
#include <limits>

namespace vyn::video {

std::vector<ShownCaption> CaptionSequence::add(std::int64_t start, std::int64_t end, std::vector<std::string> lines) {
    std::vector<ShownCaption> out;
    giveOutUntil(start, out);
    if (end > std::max(start, given_)) open_.push_back({start, end, std::move(lines)});
    return out;
}

std::vector<ShownCaption> CaptionSequence::finish() {
    std::vector<ShownCaption> out;
    giveOutUntil(std::numeric_limits<std::int64_t>::max(), out);
    return out;
}

void CaptionSequence::giveOutUntil(std::int64_t until, std::vector<ShownCaption>& out) {
    while (!open_.empty() && given_ < until) {
        // The first moment something shows, and the next at which what shows changes.
        std::int64_t from = until;
        for (const Caption& c : open_) from = std::min(from, std::max(c.start, given_));
        if (from >= until) break;
        std::int64_t to = until;
        std::vector<std::string> lines;
        for (const Caption& c : open_) {
            if (c.start > from) to = std::min(to, c.start);
            else lines.insert(lines.end(), c.lines.begin(), c.lines.end());
            to = std::min(to, c.end);
        }
        // The same text on across a boundary stays one caption.
        if (!out.empty() && out.back().end == from && out.back().lines == lines) out.back().end = to;
        else out.push_back({from, to, std::move(lines)});
        given_ = to;
        std::erase_if(open_, [&](const Caption& c) { return c.end <= given_; });
    }
    given_ = std::max(given_, until);
}

}  // namespace vyn::video
