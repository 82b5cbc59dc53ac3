#include "script/Show.h"

#include "effects/MovingTransitions.h"
#include "script/Closing.h"
#include "script/CompanyAndPricePages.h"
#include "script/Introduction.h"
#include "script/Menu.h"
#include "script/MusicTestTour.h"
#include "script/PhoneGeneratorTour.h"
#include "script/StartUp.h"
#include "script/SurveyTour.h"
#include "script/Title.h"
#include "script/ViewerHandOff.h"

namespace vyn {
namespace {

// Runs what the menu key names. Every tour ends by bringing the menu back; false when the key
// was Q, after which the closing follows. A key that names nothing only sounds a tune.
bool RunMenuChoice(Demo& demo, const std::string& key) {
    if (key == "1") {
        MusicTestTour(demo);
        PhoneGeneratorTour(demo);
    } else if (key == "2") {
        SurveyTour(demo);
    } else if (key == "3") {
        ViewerHandOff(demo);
    } else if (key == "4") {
        ShowPage(demo, demo.aboutBuffer);
    } else if (key == "5") {
        ShowPage(demo, demo.priceBuffer);
    } else if (key == "Q" || key == "q") {
        WipeCurtain(demo.stage, demo.titleBuffer, 0);
        return false;
    } else {
        demo.toolkit().PlayTune(6);
    }
    return true;
}

}  // namespace

void RunShow(Demo& demo) {
    StartUp(demo);
    Title(demo);
    for (;;) {  // the restart point
        Introduction(demo);
        PrepareMenu(demo);
        while (RunMenuChoice(demo, WaitForMenuKey(demo))) {
        }
        Closing(demo);  // ends the program on Esc; any other key comes back here
    }
}

}  // namespace vyn
