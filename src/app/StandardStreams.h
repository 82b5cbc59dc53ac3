#pragma once
// The standard descriptors at the two ends of a run.
#include "pc/ProgramExit.h"

namespace vyn {

// Any of descriptors 0, 1 and 2 that is closed is opened on /dev/null (0 for reading, 1 and 2
// for writing) before anything else is opened: otherwise the first file the run opens would
// take the number, and the screen dump or an error message would be written into it.
void openClosedStandardDescriptors();

// After the program's own text (usage, version, lists) went to standard output: ok when all
// of it was written and the stream closed cleanly, else badInput with one line saying why, as
// a full disk must not pass for success.
ExitCode finishStandardOutput();

}  // namespace vyn
