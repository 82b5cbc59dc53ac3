#pragma once
// The PC's current folder in a web page: what the PC saves goes to the visitor as a download,
// and is kept for the visit, so that its name stays taken (numbered files go on counting) and
// the PC can read it again.
#include <map>

#include "host/web/Page.h"
#include "pc/Folder.h"

namespace vyn::web {

class WebFolder final : public Folder {
public:
    explicit WebFolder(Page& page) : page_(page) {}

    NewFile createNew(const std::string& name, std::string_view contents) override;
    std::vector<std::string> list() override;
    std::optional<std::string> read(const std::string& name, std::size_t largest) override;
    // A file the visitor gave the page: the PC can read it and its name is taken, but it is
    // not offered back.
    void hold(const std::string& name, std::string contents);

private:
    Page& page_;
    std::map<std::string, std::string> files_;
};

}  // namespace vyn::web
