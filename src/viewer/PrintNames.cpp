/*
 * Saves a text under the lowest free PANEL number in the folder. The folder is listed once and
 * known names are skipped without touching the disk. Since another program may take a name after
 * the listing, the result of create() decides, and the search moves on if the file exists by then.
 */
#include "viewer/PrintNames.h"

#include <cstdio>
#include <set>

#include "viewer/Search.h"

namespace vyn::viewer {

std::string numberedName(int number, std::string_view extension) {
    char name[32];
    std::snprintf(name, sizeof name, "PANEL%03d.%.*s", number, static_cast<int>(extension.size()), extension.data());
    return name;
}

bool isNumberedName(std::string_view name, std::string_view extension) {
    const std::string n = foldCase(name);
    // "PANEL" is 5 characters, the number 3 and the dot 1, hence 9 before the extension.
    if (n.size() != 9 + extension.size() || n.rfind("PANEL", 0) != 0 || n[8] != '.' || n.substr(9) != foldCase(extension)) return false;
    for (std::size_t i = 5; i < 8; ++i)
        if (n[i] < '0' || n[i] > '9') return false;
    // Numbering starts at 001, so 000 is not one of these names.
    return n.substr(5, 3) != "000";
}

Saved saveNumbered(const Disk& disk, std::string_view extension, std::string_view contents, std::string_view doneVerb,
                   const std::function<void(const std::string& name)>& starting) {
    std::set<std::string> taken;
    for (const std::string& name : disk.names()) taken.insert(foldCase(name));
    for (int n = 1; n <= kNumberedFiles; ++n) {
        const std::string name = numberedName(n, extension);
        if (taken.count(name)) continue;
        starting(name);
        switch (disk.create(name, contents)) {
        case NewFile::created: return {true, std::string(doneVerb) + " to " + name};
        // Continues the for loop, not the switch: the next number is tried.
        case NewFile::exists: continue;
        case NewFile::failed: return {false, name + " cannot be written in the current folder"};
        }
    }
    return {false, numberedName(1, extension) + " to " + numberedName(kNumberedFiles, extension) + " are all taken"};
}

}  // namespace vyn::viewer
