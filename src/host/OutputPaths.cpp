#include "host/OutputPaths.h"

#include "host/CheckedOutputs.h"
#include "host/TemporaryNames.h"

namespace vyn {
namespace {

bool sameFile(const OutputTarget& a, const OutputTarget& b) {
    if (a.existing && b.existing) return *a.existing == *b.existing;
    return a.where == b.where;
}

std::string named(const std::string& label, const std::string& path) { return label + " " + quotedPath(path); }

}  // namespace

void OutputPaths::addOutput(std::string label, std::string path, OutputUse use) {
    outputs_.push_back({std::move(label), std::move(path), use});
}

void OutputPaths::addInput(std::string label, std::string path) { inputs_.push_back({std::move(label), std::move(path), OutputUse::once}); }

void OutputPaths::check() const {
    std::vector<OutputTarget> targets;
    for (const Entry& out : outputs_) {
        try {
            targets.push_back(resolveOutput(out.path));
        } catch (const OutputError& e) {
            throw OutputError(out.path.empty() ? out.label + ": " + e.what() : named(out.label, out.path) + ": " + e.what());
        }
    }
    for (const Entry& in : inputs_) {
        const auto id = fileIdOf(in.path);
        if (!id) continue;
        for (std::size_t i = 0; i < outputs_.size(); ++i)
            if (targets[i].existing == id)
                throw OutputError(named(outputs_[i].label, outputs_[i].path) + " would overwrite the input " + named(in.label, in.path));
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        for (std::size_t j = i + 1; j < outputs_.size(); ++j) {
            const bool checkpoints = outputs_[i].use == OutputUse::checkpoint && outputs_[j].use == OutputUse::checkpoint;
            if (!checkpoints && sameFile(targets[i], targets[j]))
                throw OutputError(named(outputs_[i].label, outputs_[i].path) + " and " + named(outputs_[j].label, outputs_[j].path) +
                                  " are the same file");
        }
    // The writers open what was checked here; and from here on a signal that ends the run
    // takes the half-made files with it, whichever host handles signals later.
    for (std::size_t i = 0; i < outputs_.size(); ++i) keepCheckedOutput(outputs_[i].path, targets[i]);
    removeTemporaryNamesOnSignals();
}

}  // namespace vyn
