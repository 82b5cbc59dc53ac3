#include "script/DemoData.h"

#include <vector>

#include "script/Closing.h"
#include "script/Introduction.h"
#include "script/LogoData.h"
#include "script/MusicTestTour.h"
#include "script/SurveyTour.h"
#include "script/Title.h"
#include "script/ViewerHandOff.h"

namespace vyn {

// In line order, and nothing else: RestoreData(698) and RestoreData(5364) rely on the gaps.
DataTable demoDataTable() {
    std::vector<DataLine> lines;
    for (const auto& part : {logoDataLines(), titleDataLines(), introductionDataLines(), musicTestDataLines(),
                             surveyDataLines(), viewerDataLines(), closingDataLines()})
        lines.insert(lines.end(), part.begin(), part.end());
    return DataTable(lines);
}

}  // namespace vyn
