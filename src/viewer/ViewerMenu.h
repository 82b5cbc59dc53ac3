#pragma once
// The PanelSight menu: the picture of items A to L, one of them highlighted. A letter opens
// its report at once; the arrows move the highlight and Enter opens it; Alt-D asks to delete
// the files, which the working model refuses; Esc leaves the program.
#include "toolkit/Pc.h"
#include "viewer/Palette.h"

namespace vyn::viewer {

class ViewerMenu {
public:
    ViewerMenu(Pc& pc, const Palette& palette, bool mono);
    void run();

private:
    void draw();
    void highlight(int item, bool on);
    void open(int item);

    Pc& pc_;
    const Palette& palette_;
    CellBuffer picture_;
    int chosen_ = 0;
};

// Where the items and the menu's messages are on the picture.
inline constexpr int kFirstItemRow = 7, kItemLeft = 16, kItemRight = 67, kMenuMessageRow = 24;

}  // namespace vyn::viewer
