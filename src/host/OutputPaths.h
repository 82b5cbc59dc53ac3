#pragma once
// Every file a run will write, checked before the show starts, so that a bad name is found at
// once and not after minutes of show: each output must be writable (OutputTarget), none may be
// an input of the run, and no two may be the same file. The outputs are then written as they
// were found here (CheckedOutputs).
//
//   OutputPaths paths;
//   paths.addInput("--script", scriptPath);
//   paths.addOutput("--dump", dumpPath);
//   paths.addOutput("script line 4: dump", path, OutputUse::checkpoint);
//   paths.check();  // throws OutputError with the whole message
#include <string>
#include <vector>

#include "host/OutputTarget.h"

namespace vyn {

enum class OutputUse {
    once,        // written by one output only
    checkpoint,  // written whole at a moment, again and again: such outputs may share a file
};

class OutputPaths {
public:
    // `label` names the output in messages: "--dump", "script line 4: dump".
    void addOutput(std::string label, std::string path, OutputUse use = OutputUse::once);
    void addInput(std::string label, std::string path);
    // Throws OutputError: "LABEL 'PATH': reason", "LABEL 'PATH' would overwrite the input
    // --script 'PATH'", "LABEL 'PATH' and LABEL 'PATH' are the same file".
    void check() const;

private:
    struct Entry {
        std::string label, path;
        OutputUse use;
    };
    std::vector<Entry> outputs_, inputs_;
};

}  // namespace vyn
