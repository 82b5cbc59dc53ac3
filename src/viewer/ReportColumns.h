#pragma once
// Laying out a report's columns: texts cut or padded to their width, numbers right-aligned,
// a figure of nobody as "--", and the same figures as a spreadsheet's cells.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/Reports.h"

namespace vyn::viewer::columns {

inline std::string padded(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

inline std::string centred(std::string_view text, std::size_t width) {
    const std::size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
    return padded(std::string(left, ' ') + std::string(text), width);
}

inline std::string number(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    return buf;
}

inline std::string figure(const std::optional<int>& value, int width) {
    if (value) return number(*value, width);
    return std::string(static_cast<std::size_t>(std::max(width - 2, 0)), ' ') + "--";
}

// A change since last week, with its sign: "+3", "-12", "0"; "--" when either week has none.
inline std::string change(const std::optional<int>& now, const std::optional<int>& before, int width) {
    if (!now || !before) return figure(std::nullopt, width);
    char buf[16];
    const int d = *now - *before;
    std::snprintf(buf, sizeof buf, d == 0 ? "%*d" : "%+*d", width, d);
    return buf;
}

inline std::string cell(const std::optional<int>& value) { return value ? std::to_string(*value) : ""; }

// A line whose figures all take one zone, with its mark after them.
inline ReportLine zonedLine(std::string text, std::optional<Zone> zone, std::string find = "") {
    ReportLine line{std::move(text), {}, zone, std::move(find)};
    const int mark = static_cast<int>(line.text.size());
    line.text += ' ';
    if (zone) line.spans.push_back({0, mark + 1, *zone, mark});
    return line;
}

inline ReportLine plainLine(std::string text) { return {std::move(text), {}, std::nullopt, ""}; }

}  // namespace vyn::viewer::columns
