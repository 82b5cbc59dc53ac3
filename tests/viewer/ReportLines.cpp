#include "ReportLines.h"

#include <cstdio>

namespace vyn::test {

std::optional<Position> positionOf(const ScreenDump& d) {
    const std::string bar = d.text(1);
    Position p{};
    if (const auto at = bar.find("Lines "); at != std::string::npos &&
                                            std::sscanf(bar.c_str() + at, "Lines %d-%d of %d", &p.first, &p.last, &p.of) == 3)
        return p;
    if (const auto at = bar.find("Page "); at != std::string::npos && std::sscanf(bar.c_str() + at, "Page %d of %d", &p.first, &p.of) == 2) {
        p.last = p.first;
        return p;
    }
    return std::nullopt;
}

std::string dumpPages(const std::string& prefix, int pages) {
    std::string script;
    for (int i = 1; i <= pages; ++i) script += (i > 1 ? "key PgDn wait 0.5 " : "") + std::string("dump ") + prefix + std::to_string(i) + " ";
    return script;
}

std::vector<ShownLine> reportLines(const std::map<std::string, ScreenDump>& dumps, const std::string& prefix, int pages) {
    std::vector<ShownLine> lines;
    for (int i = 1; i <= pages; ++i) {
        const ScreenDump& d = dumps.at(prefix + std::to_string(i));
        const auto at = positionOf(d);
        if (!at) return {};
        for (int row = kFirstLineRow; row <= kLastLineRow; ++row) {
            const auto index = static_cast<std::size_t>(at->first - 1 + row - kFirstLineRow);
            if (index >= static_cast<std::size_t>(at->of)) break;
            if (lines.size() <= index) lines.resize(index + 1);
            lines[index] = {d.text(row), d.attribute(row, 1), d.allAttributes(row, 1, row, single::kMark, d.attribute(row, 1))};
        }
    }
    return lines;
}

int numberAt(const ShownLine& line, int from, int to) { return std::stoi(line.text.substr(from - 1, to - from + 1)); }

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

bool isSongLine(const ShownLine& line) {
    const std::string rank = trimmed(line.text.substr(0, 2));
    return !rank.empty() && std::isdigit(static_cast<unsigned char>(rank[0]));
}

}  // namespace vyn::test
