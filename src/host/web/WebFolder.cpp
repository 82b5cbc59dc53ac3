#include "host/web/WebFolder.h"

#include <utility>

namespace vyn::web {

NewFile WebFolder::createNew(const std::string& name, std::string_view contents) {
    if (!files_.emplace(name, std::string(contents)).second) return NewFile::exists;
    page_.offerFile(name, contents);
    return NewFile::created;
}

std::vector<std::string> WebFolder::list() {
    std::vector<std::string> names;
    for (const auto& [name, contents] : files_) names.push_back(name);
    return names;
}

std::optional<std::string> WebFolder::read(const std::string& name, std::size_t largest) {
    const auto found = files_.find(name);
    if (found == files_.end() || found->second.size() > largest) return std::nullopt;
    return found->second;
}

void WebFolder::hold(const std::string& name, std::string contents) { files_[name] = std::move(contents); }

}  // namespace vyn::web
