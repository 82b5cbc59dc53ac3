#pragma once
// The PC's command interpreter and the programs installed on its disk. A command line names a
// program by its first word (any case, the .EXE or .COM optional, as DOS allowed); an
// installed program runs right here, on this PC, with its screen and keyboard; a name bound to
// an outside command runs that command in the host's shell instead. What names nothing is
// either "Bad command or file name" or, on a PC that reaches the host, handed to the host's
// shell as it is.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vyn {

class Machine;

class CommandInterpreter {
public:
    // A program of this PC: it gets the machine and its command tail, and ends by returning.
    using Program = std::function<void(Machine& machine, std::string_view tail)>;

    void install(std::string_view name, Program program);
    // `name` stands for `hostCommand`, run through the host's shell in its place.
    void installOutside(std::string_view name, std::string hostCommand);
    // Whether a command that names no installed program goes to the host's shell as typed.
    void reachHostForUnknown(bool reach) { reachHost_ = reach; }

    struct Found {
        const Program* program;   // set for a program of this PC
        std::string hostCommand;  // otherwise: what the host's shell runs
        std::string tail;         // what followed the program's name, leading blanks skipped
    };
    // What `commandLine` runs; nothing when it names no program and the host is out of reach.
    std::optional<Found> find(std::string_view commandLine) const;

private:
    struct Entry {
        std::optional<Program> program;
        std::string hostCommand;
    };
    const Entry* lookUp(std::string name) const;

    std::map<std::string, Entry> installed_;  // by upper-case name with its extension
    bool reachHost_ = true;
};

// The interpreter's own words for a command it cannot find.
inline constexpr std::string_view kBadCommand = "Bad command or file name";

}  // namespace vyn
