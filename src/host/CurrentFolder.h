#pragma once
// The PC's current folder on a terminal, in a window and headless: the folder the program was
// started in. Only plain files are seen; links there are not followed, so that what the PC saves
// or reads stays in that folder. A path the user named is read as the user named it.
#include "pc/Folder.h"

namespace vyn {

class CurrentFolder final : public Folder {
public:
    NewFile createNew(const std::string& name, std::string_view contents) override;
    std::vector<std::string> list() override;
    std::optional<std::string> read(const std::string& name, std::size_t largest) override;
};

}  // namespace vyn
