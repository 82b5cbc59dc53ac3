#include "app/RunOutputs.h"

#include <iostream>

#include "host/Files.h"
#include "host/record/ScreenDump.h"
#include "host/record/SoundTrackFile.h"
#include "host/record/ToneLog.h"

namespace vyn {

PictureSettings pictureSettings(const Options& options) { return {{options.phosphor}, options.scaling}; }

bool outputsWritable(const Options& options) {
    for (const auto* file : {&options.dumpFile, &options.tonesFile, &options.wavFile, &options.pngFile}) {
        std::string reason;
        if (*file && !canWriteFile(**file, &reason)) {
            std::cerr << "vyndemo: cannot write " << reason << "\n";
            return false;
        }
    }
    return true;
}

int finishRun(const Options& options, const Machine& machine, const ProgramOutcome& outcome) {
    int exitCode = outcome.exitCode;
    try {
        if (options.dumpFile) writeFileAtomically(*options.dumpFile, formatScreenDump(machine));
        if (options.tonesFile) writeFileAtomically(*options.tonesFile, formatToneLog(machine.speaker().timeline()));
        if (options.wavFile) audio::writeSoundTrack(*options.wavFile, machine.speaker().timeline(), machine.now());
        if (options.pngFile) writeScreenPng(*options.pngFile, machine, pictureSettings(options));
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        if (exitCode == 0) exitCode = 2;
    }
    if (!outcome.message.empty()) std::cerr << outcome.message << "\n";
    return exitCode;
}

}  // namespace vyn
