#pragma once
// Captions that may overlap, as a track that shows one text at a time (3GPP timed text, the
// captions of an .mp4): at every moment the lines of every caption shown then, in the order
// the captions began. Captions come in the order of their starts, each once its end is known,
// so that what lies before the latest start can no longer change: it is given out then.
#include <cstdint>
#include <string>
#include <vector>

namespace vyn::video {

struct ShownCaption {
    std::int64_t start, end;  // milliseconds, end > start
    std::vector<std::string> lines;
    bool operator==(const ShownCaption&) const = default;
};

class CaptionSequence {
public:
    // A caption shown from `start` to `end`; returns what has become final, in time order,
    // no two overlapping and none empty.
    std::vector<ShownCaption> add(std::int64_t start, std::int64_t end, std::vector<std::string> lines);
    // No more captions: the rest.
    std::vector<ShownCaption> finish();

private:
    // What shows before `until`, given out and forgotten.
    void giveOutUntil(std::int64_t until, std::vector<ShownCaption>& out);

    struct Caption {
        std::int64_t start, end;
        std::vector<std::string> lines;
    };
    std::vector<Caption> open_;  // in the order they began; each still shows after given_
    std::int64_t given_ = 0;     // everything before this has been given out
};

}  // namespace vyn::video
