#include "host/CheckedOutputs.h"

#include <map>
#include <mutex>

namespace vyn {
namespace {

struct Kept {
    std::mutex lock;
    std::map<std::string, OutputTarget> targets;
};

Kept& kept() {
    static Kept k;
    return k;
}

}  // namespace

void keepCheckedOutput(const std::string& path, const OutputTarget& target) {
    Kept& k = kept();
    const std::lock_guard guard(k.lock);
    k.targets.insert_or_assign(path, target);
}

std::optional<OutputTarget> checkedOutput(const std::string& path) {
    Kept& k = kept();
    const std::lock_guard guard(k.lock);
    const auto it = k.targets.find(path);
    if (it == k.targets.end()) return std::nullopt;
    return it->second;
}

}  // namespace vyn
