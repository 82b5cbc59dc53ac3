#pragma once
// The menu's item M: the printed reports saved in the current folder, one a row with the
// report each holds; Enter shows the chosen one as the reports are shown, or says in one line
// why it cannot. The viewer's own database files are named at the foot: they are on the disk
// too, and cannot be deleted.
#include <map>
#include <string>
#include <vector>

#include "viewer/Session.h"

namespace vyn::viewer {

class SavedList {
public:
    explicit SavedList(Session& session);
    void run();

private:
    void draw();
    void drawRows();
    void say(std::string_view message);
    const std::string& titleOf(const std::string& name);
    void open();

    Session& session_;
    std::vector<std::string> names_;
    std::map<std::string, std::string> titles_;
    int chosen_ = 0, top_ = 0;
};

}  // namespace vyn::viewer
