#include "viewer/ReportExport.h"

namespace vyn::viewer {
namespace {

std::string field(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos && (value.empty() || (value.front() != ' ' && value.back() != ' ')))
        return value;
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string row(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line.append(i ? "," : "").append(field(fields[i]));
    return line + "\r\n";
}

}  // namespace

std::string csvText(const Table& table) {
    std::string text = row(table.header);
    for (const auto& r : table.rows) text += row(r);
    return text;
}

}  // namespace vyn::viewer
