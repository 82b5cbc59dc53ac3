#include "script/Show.h"

#include "effects/MovingTransitions.h"
#include "script/Closing.h"
#include "script/CompanyAndPricePages.h"
#include "script/Introduction.h"
#include "script/Menu.h"
#include "script/MusicTestTour.h"
#include "script/PhoneGeneratorTour.h"
#include "script/Scenes.h"
#include "script/StartUp.h"
#include "script/SurveyTour.h"
#include "script/Title.h"
#include "script/ViewerHandOff.h"

namespace vyn {
namespace {

enum class MenuOutcome { menuBack, menuStays, closing };

// Runs what the menu key names. Every tour ends by bringing the menu back; Q leads to the
// closing; a key that names nothing only sounds a tune.
MenuOutcome RunMenuChoice(Demo& demo, const std::string& key) {
    if (key == "1") {
        StartScene(demo, Scene::music);
        MusicTestTour(demo);
        StartScene(demo, Scene::phone);
        PhoneGeneratorTour(demo);
    } else if (key == "2") {
        StartScene(demo, Scene::tally);
        SurveyTour(demo);
    } else if (key == "3") {
        StartScene(demo, Scene::viewer);
        ViewerHandOff(demo);
    } else if (key == "4") {
        StartScene(demo, Scene::company);
        ShowPage(demo, demo.aboutBuffer);
    } else if (key == "5") {
        StartScene(demo, Scene::price);
        ShowPage(demo, demo.priceBuffer);
    } else if (key == "Q" || key == "q") {
        WipeCurtain(demo.stage, demo.titleBuffer, 0);
        return MenuOutcome::closing;
    } else {
        demo.toolkit().PlayTune(6);
        return MenuOutcome::menuStays;
    }
    return MenuOutcome::menuBack;
}

}  // namespace

void RunShow(Demo& demo) {
    StartScene(demo, Scene::title);
    StartUp(demo);
    Title(demo);
    for (;;) {  // the restart point
        StartScene(demo, Scene::introduction);
        Introduction(demo);
        StartScene(demo, Scene::menu);
        PrepareMenu(demo);
        for (;;) {
            const MenuOutcome outcome = RunMenuChoice(demo, WaitForMenuKey(demo));
            if (outcome == MenuOutcome::closing) break;
            if (outcome == MenuOutcome::menuBack) StartScene(demo, Scene::menu);
        }
        StartScene(demo, Scene::closing);
        Closing(demo);  // ends the program on Esc; any other key comes back here
    }
}

}  // namespace vyn
