#pragma once
// The PC's current folder, as its host keeps it: where the PC's programs save their files (a
// printed report) and find them again. A terminal or a window keeps it in the folder the
// program was started in; the web page hands what is saved to the visitor.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyn {

// What became of a request to create a file that must not exist yet.
enum class NewFile { created, exists, failed };

class Folder {
public:
    virtual ~Folder() = default;

    // Creates `name` (a plain file name, no folder) with `contents`; a file of that name already
    // there is left alone.
    virtual NewFile createNew(const std::string& name, std::string_view contents) = 0;
    // The names of the plain files there, sorted.
    virtual std::vector<std::string> list() = 0;
    // The contents of `name`, when it is a plain file of at most `largest` bytes. A name with a
    // folder in it is a file the user named (a music test of their own), where the host has
    // such files to give.
    virtual std::optional<std::string> read(const std::string& name, std::size_t largest) = 0;
};

}  // namespace vyn
