/*
 * Looks names up among the viewer's built-in files first and then in the PC's current folder, so a
 * folder file cannot take the place of a built-in one.
 */
#include "viewer/Disk.h"

#include "viewer/Search.h"
#include "viewer/ViewerFiles.h"

namespace vyn::viewer {

std::optional<std::string> Disk::read(const std::string& name, std::size_t largest) const {
    // A built-in file over the limit ends the search with nothing.
    for (const ViewerFile& f : viewerFiles())
        if (foldCase(f.name) == foldCase(name)) return f.bytes.size() <= largest ? std::optional<std::string>(f.bytes) : std::nullopt;
    Folder* folder = machine_.folder();
    return folder ? folder->read(name, largest) : std::nullopt;
}

std::vector<std::string> Disk::names() const {
    Folder* folder = machine_.folder();
    return folder ? folder->list() : std::vector<std::string>{};
}

}  // namespace vyn::viewer
