#pragma once
// The PanelSight menu: the picture of items A to L, one of them highlighted, and under the
// panel item M, the saved reports. A letter opens its item at once; the arrows move the
// highlight and Enter opens it; F1 explains the figures; Alt-D asks to delete the files,
// which the working model refuses; Esc leaves the program.
#include "toolkit/Pc.h"
#include "viewer/Session.h"

namespace vyn::viewer {

class ViewerMenu {
public:
    explicit ViewerMenu(Session& session);
    void run();

private:
    void draw();
    void drawHint();
    void highlight(int item, bool on);
    void open(int item);

    Session& session_;
    Pc& pc_;
    const Palette& palette_;
    CellBuffer picture_;
    int chosen_ = 0;
};

// Where the items and the menu's messages are on the picture.
inline constexpr int kFirstItemRow = 7, kItemLeft = 16, kItemRight = 67, kMenuMessageRow = 24;
inline constexpr char kSavedReportsLetter = 'M';

}  // namespace vyn::viewer
