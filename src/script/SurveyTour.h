#pragma once
// Menu item 2: the Tally survey product, its title page with the features list, then its
// screens, each explained by a framed panel of text.
#include <span>

#include "console/DataTable.h"
#include "script/Demo.h"

namespace vyn {

void SurveyTour(Demo& demo);

// Data lines 10829 to 10853: the features list and the panels' texts.
std::span<const DataLine> surveyDataLines();

}  // namespace vyn
