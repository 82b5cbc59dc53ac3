#include "script/Menu.h"

#include "effects/GeometricTransitions.h"
#include "script/Pictures.h"

namespace vyn {

void PrepareMenu(Demo& demo) {
    FillPicture(demo, demo.aboutBuffer, AboutScreen);
    FillPicture(demo, demo.priceBuffer, PriceScreen);
    FillPicture(demo, demo.viewerMenuBuffer, ViewerMenuScreen);
    FillPicture(demo, demo.sceneBuffer1, MusicTestTitleScreen);
    FillPicture(demo, demo.musicSloganBuffer, MusicTestSloganScreen);
    FillPicture(demo, demo.studyTitleBuffer, StudyTitleScreen);
    RefillPicture(demo, demo.menuBuffer, InfoMenuScreen);  // allocated once, at the end of the title
    WipeTiles(demo.stage, demo.menuBuffer, 2);
}

std::string WaitForMenuKey(Demo& demo) {
    demo.toolkit().FlushKeys();
    demo.machine().readingKeys("menu");
    std::string key;
    while ((key = demo.console().PollKey()).empty()) demo.machine().idle();
    return key;
}

}  // namespace vyn
