#pragma once
// A host decides how emulated time relates to real time and where keys come from. The program
// never talks to one directly: the machine calls it when the program waits (idle), when busy
// work reaches the host's next check, to run a child program, and when a scene of the show
// begins. What the run shows and sounds goes to observers of the machine, not through here.
#include <string>
#include <string_view>
#include <vector>

#include "pc/EmulatedTime.h"

namespace vyn {

class Machine;

struct ChildCommand {
    std::vector<std::string> argv;     // argv[0] is the program to execute
    std::vector<std::string> environ;  // the child's whole environment, NAME=value
};

struct ChildOutcome {
    bool started;         // false: the interpreter itself could not be started
    int status;           // exit status (128 + signal when killed)
    std::string complaint;  // what the child wrote to its error stream
    bool endedAtLimit = false;  // it ran past the time it was given and was ended
};

class Host {
public:
    virtual ~Host() = default;

    // Nothing in the machine changes before `target` unless input arrives. The host must move
    // emulated time forward (to `target`, or to the moment input arrived) or stop the run.
    virtual void idle(Machine& machine, Time target) = 0;
    // Busy work crossed the time that nextCheck() named.
    virtual void busy(Machine& machine) = 0;
    // The emulated time at which the host next wants busy() called. It must depend only on
    // what the host itself did last, never on when it is asked: the machine asks at moments
    // that observers of the run may add.
    virtual Time nextCheck(const Machine& machine) const = 0;
    // The program looked for a key and found none.
    virtual void noKeyWaiting(Machine& machine) = 0;
    // Hand the terminal (if any) to a child program, wait for it, take the terminal back.
    virtual ChildOutcome runChild(Machine& machine, const ChildCommand& command) = 0;
    // A scene of the show begins (a window names it in its title).
    virtual void sceneStarted(Machine&, std::string_view /*scene*/) {}
    // The program waits for keys of a kind it names ("menu", "timed", ...; "" when it reads
    // none): a page on a touch screen offers those keys.
    virtual void keysRead(Machine&, std::string_view /*context*/) {}
};

}  // namespace vyn
