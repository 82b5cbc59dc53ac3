#include "pc/CommandInterpreter.h"

namespace vyn {
namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

void CommandInterpreter::install(std::string_view name, Program program) {
    installed_[upper(name)] = Entry{std::move(program), {}};
}

void CommandInterpreter::installOutside(std::string_view name, std::string hostCommand) {
    installed_[upper(name)] = Entry{std::nullopt, std::move(hostCommand)};
}

const CommandInterpreter::Entry* CommandInterpreter::lookUp(std::string name) const {
    if (auto it = installed_.find(name); it != installed_.end()) return &it->second;
    // Typed without its extension, the name may be any of the runnable kinds.
    if (name.find('.') != std::string::npos) return nullptr;
    for (const char* extension : {".COM", ".EXE"})
        if (auto it = installed_.find(name + extension); it != installed_.end()) return &it->second;
    return nullptr;
}

std::optional<CommandInterpreter::Found> CommandInterpreter::find(std::string_view commandLine) const {
    const std::size_t start = commandLine.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = commandLine.find(' ', start);
    const std::string_view name = commandLine.substr(start, end == std::string_view::npos ? end : end - start);
    std::string_view tail = end == std::string_view::npos ? std::string_view{} : commandLine.substr(end);
    tail.remove_prefix(std::min(tail.find_first_not_of(' '), tail.size()));
    if (const Entry* entry = lookUp(upper(name))) {
        if (entry->program) return Found{&*entry->program, {}, std::string(tail)};
        return Found{nullptr, entry->hostCommand, std::string(tail)};
    }
    if (reachHost_) return Found{nullptr, std::string(commandLine), std::string(tail)};
    return std::nullopt;
}

}  // namespace vyn
