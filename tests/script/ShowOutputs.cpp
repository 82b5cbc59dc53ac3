#include "ShowOutputs.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "pc/Cp437.h"
#include "pc/EmulatedTime.h"

namespace vyn::test {

std::string ScreenDump::text(int row, int from, int to) const {
    return rows.at(static_cast<std::size_t>(row - 1)).substr(static_cast<std::size_t>(from - 1),
                                                             static_cast<std::size_t>(to - from + 1));
}

std::uint8_t ScreenDump::attribute(int row, int column) const {
    return attributes.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::uint16_t ScreenDump::cell(int row, int column) const {
    return static_cast<std::uint16_t>(attribute(row, column) << 8 |
                                      static_cast<std::uint8_t>(text(row, column, column)[0]));
}

bool ScreenDump::contains(const std::string& codes) const {
    for (const auto& r : rows)
        if (r.find(codes) != std::string::npos) return true;
    return false;
}

bool ScreenDump::allAttributes(int top, int left, int bottom, int right, std::uint8_t a) const {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (attribute(r, c) != a) return false;
    return true;
}

ScreenDump parseDump(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    ScreenDump d;
    for (auto& row : d.rows) {
        std::getline(in, line);
        const auto codes = cp437::fromUtf8(line);
        if (!codes || codes->size() != 80) throw std::runtime_error("not a dump row: " + line);
        row = *codes;
    }
    for (auto& row : d.attributes) {
        std::getline(in, line);
        if (line.size() != 160) throw std::runtime_error("not an attribute row: " + line);
        for (std::size_t c = 0; c < 80; ++c) row[c] = static_cast<std::uint8_t>(std::stoi(line.substr(2 * c, 2), nullptr, 16));
    }
    std::getline(in, line);
    if (std::sscanf(line.c_str(), "cursor %d %d", &d.cursorRow, &d.cursorColumn) != 2)
        throw std::runtime_error("no cursor line: " + line);
    return d;
}

std::vector<ToneChange> parseToneLog(const std::string& text) {
    std::vector<ToneChange> tones;
    std::istringstream in(text);
    ToneChange t{};
    while (in >> t.seconds >> t.hz) tones.push_back(t);
    return tones;
}

double pitHz(int hz) {
    const auto count = static_cast<std::uint16_t>(kPitHz / hz);
    return static_cast<double>(kPitHz) / count;
}

std::optional<int> phoneSuffix(std::string_view text) {
    if (text.size() != 8 || text.substr(0, 4) != "555-") return std::nullopt;
    int suffix = 0;
    for (const char c : text.substr(4)) {
        if (c < '0' || c > '9') return std::nullopt;
        suffix = suffix * 10 + (c - '0');
    }
    return suffix;
}

std::string dumpsInto(const std::string& script, const std::string& folder) {
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t found = script.find("dump ", at);
        const bool wordStart = found != std::string::npos && (found == 0 || std::isspace(static_cast<unsigned char>(script[found - 1])));
        if (found == std::string::npos) break;
        out += script.substr(at, found + 5 - at);
        at = found + 5;
        if (wordStart) out += folder + "/";
    }
    return out + script.substr(at);
}

ShowResult runShow(const std::string& script, const std::string& tail, const std::vector<std::string>& environment,
                   const std::vector<std::string>& extraArgs) {
    TempFolder folder;
    const std::string source = dumpsInto(script, folder.path);
    std::vector<std::string> args{"--headless", "--keys", source, "--dump", folder.file("end.dump"), "--tones",
                                  folder.file("tones.log")};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!tail.empty()) args.push_back(tail);
    ShowResult result{runVyndemo(args, environment), {}, {}, {}};
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        const std::string name = entry.path().filename().string();
        if (name == "end.dump") result.end = parseDump(readFile(entry.path().string()));
        else if (name == "tones.log") result.tones = parseToneLog(readFile(entry.path().string()));
        else result.dumps[name] = parseDump(readFile(entry.path().string()));
    }
    return result;
}

}  // namespace vyn::test
