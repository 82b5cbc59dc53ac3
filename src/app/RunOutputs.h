#pragma once
// The files a run can leave behind (--dump, --tones, --wav, --png), the same for every host: checked
// before the show starts, written once it has ended.
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "host/record/PngFile.h"
#include "pc/Machine.h"

namespace vyn {

// How --png, the script's png and the window draw the screen.
PictureSettings pictureSettings(const Options& options);
// False, after one line on standard error, when an output file could not be written.
bool outputsWritable(const Options& options);
// Writes the outputs and reports the outcome's message; returns the run's exit code (2 when a
// file could not be written after an otherwise clean run).
int finishRun(const Options& options, const Machine& machine, const ProgramOutcome& outcome);

}  // namespace vyn
