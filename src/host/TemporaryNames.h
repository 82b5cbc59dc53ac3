#pragma once
// The names of half-made files that a signal ending the process must not leave behind. A
// file that cannot be made unnamed (no O_TMPFILE in its folder, or no way to link one) has a
// name from the start; while it does, a signal whose default action ends the process removes
// it first. SIGKILL cannot be caught: only an unnamed file survives that without a trace.
//
//   const int slot = holdTemporaryName(folderFd, ".vyndemo-k3x9qa");
//   ...                         // a signal now removes the file, then ends the process
//   releaseTemporaryName(slot); // renamed or removed by us
#include <signal.h>

#include <string_view>

namespace vyn {

// Makes the removal ready before any such file exists: a host that installs its own handlers
// later saves ours as the one to pass a fatal signal on to. Only signals still at their
// default action are caught; one the parent ignores, or a host already handles, is left alone.
void removeTemporaryNamesOnSignals();

// Watches `name` in the folder open as `folderFd` (which must stay open while watched); a
// slot, or -1 when every slot is taken (the file is then removed only by its owner).
int holdTemporaryName(int folderFd, std::string_view name);
void releaseTemporaryName(int slot);

// Holds those signals off this thread while it lives: between making a name and taking it
// into a slot, and while a file is rewritten in place, where a signal would leave half of it.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t old_;
};

}  // namespace vyn
