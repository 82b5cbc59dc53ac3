#pragma once
// The files the viewer sees on the PC's disk: its own database files, built into it and never
// deleted or replaced, and the PC's current folder, where reports are printed and exported and
// a user's test is found.
#include <optional>
#include <string>
#include <vector>

#include "pc/Machine.h"

namespace vyn::viewer {

class Disk {
public:
    explicit Disk(Machine& machine) : machine_(machine) {}

    // The current folder's file names, sorted; none while the PC has no folder.
    std::vector<std::string> names() const;
    // A file's contents when it is a plain file of at most `largest` bytes: one of the viewer's
    // own, or one of the folder (or a path the user gave).
    std::optional<std::string> read(const std::string& name, std::size_t largest) const;
    NewFile create(const std::string& name, std::string_view contents) const { return machine_.createNewFile(name, contents); }

private:
    Machine& machine_;
};

}  // namespace vyn::viewer
