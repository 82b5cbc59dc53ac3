#include "script/CompanyAndPricePages.h"

#include "effects/GeometricTransitions.h"
#include "effects/MovingTransitions.h"

namespace vyn {

void ShowPage(Demo& demo, const CellBuffer& page) {
    WipeClock(demo.stage, page, 2);
    demo.machine().readingKeys("page");
    demo.toolkit().GetKey();
    WipePageTurn(demo.stage, page, 2, demo.menuBuffer, 2);
}

}  // namespace vyn
