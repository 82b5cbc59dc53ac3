#pragma once
// The animated features list of the two product title pages: a blinking heading that settles,
// then eight bulleted features, each with its chirp, inside the page's text panel (row 11 on,
// columns 42 to 71). The items come from the data table at its current read position.
#include <array>

#include "script/ModeColours.h"

namespace vyn {

struct FeatureRowColours {
    TextColours colour;
    TextColours mono;
};

// Colours of the feature rows 12 to 19.
using FeatureColours = std::array<FeatureRowColours, 8>;

// Shows the heading blinking, waits 5 seconds (Pace), shows it steady, then the features.
void PresentFeatures(Demo& demo, const FeatureColours& rows);

}  // namespace vyn
