// Overlapping captions as one text at a time: what shows at every moment, in the order the
// captions began, given out once nothing can change it any more.
#include <gtest/gtest.h>

#include "host/record/CaptionSequence.h"

namespace vyn::video {
namespace {

using Lines = std::vector<std::string>;

TEST(CaptionSequence, ShowsAtEveryMomentTheLinesOfEveryCaptionShownThenAsSoonAsTheyAreFinal) {
    CaptionSequence s;
    // A title, a panel that comes over it while it stays, and after a gap a line alone.
    EXPECT_EQ(s.add(0, 3000, {"TITLE"}), (std::vector<ShownCaption>{}));
    EXPECT_EQ(s.add(1000, 2000, {"panel one", "panel two"}), (std::vector<ShownCaption>{{0, 1000, {"TITLE"}}}));
    EXPECT_EQ(s.add(5000, 6000, {"ALONE"}),
              (std::vector<ShownCaption>{{1000, 2000, {"TITLE", "panel one", "panel two"}}, {2000, 3000, {"TITLE"}}}));
    EXPECT_EQ(s.finish(), (std::vector<ShownCaption>{{5000, 6000, {"ALONE"}}}));
    EXPECT_EQ(s.finish(), (std::vector<ShownCaption>{}));
}

TEST(CaptionSequence, CaptionsBeginningTogetherShowInTheirOrderAndTheSameTextStaysOnePiece) {
    CaptionSequence s;
    std::vector<ShownCaption> all;
    for (auto part : {s.add(0, 500, {"A"}), s.add(0, 900, {"B"}), s.add(500, 900, {"A"}), s.finish()})
        all.insert(all.end(), part.begin(), part.end());
    // A and B, then B and A: the same lines in another order are another text.
    EXPECT_EQ(all, (std::vector<ShownCaption>{{0, 500, {"A", "B"}}, {500, 900, {"B", "A"}}}));

    CaptionSequence again;
    std::vector<ShownCaption> joined;
    for (auto part : {again.add(0, 500, {"X"}), again.add(200, 500, {"Y"}), again.add(200, 800, {"Z"}), again.finish()})
        joined.insert(joined.end(), part.begin(), part.end());
    EXPECT_EQ(joined, (std::vector<ShownCaption>{{0, 200, {"X"}}, {200, 500, {"X", "Y", "Z"}}, {500, 800, {"Z"}}}));
}

}  // namespace
}  // namespace vyn::video
