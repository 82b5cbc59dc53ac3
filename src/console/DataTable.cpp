#include "console/DataTable.h"

#include <charconv>
#include <stdexcept>

#include "pc/Cp437.h"

#include "pc/ProgramExit.h"

namespace vyn {

DataTable::DataTable(std::span<const DataLine> lines) {
    for (const DataLine& line : lines) {
        const auto codes = cp437::fromUtf8(line.items);
        if (!codes) throw std::logic_error("data line " + std::to_string(line.number) + " holds a character outside code page 437");
        const std::string_view s = *codes;
        std::size_t i = 0;
        for (;;) {
            while (i < s.size() && s[i] == ' ') ++i;
            Item item{line.number, "", false};
            if (i < s.size() && s[i] == '"') {
                item.quoted = true;
                const std::size_t close = s.find('"', i + 1);
                const std::size_t end = close == std::string_view::npos ? s.size() : close;
                item.text = std::string(s.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? s.size() : close + 1;
                while (i < s.size() && s[i] != ',') ++i;  // anything between the quote and the comma is ignored
            } else {
                const std::size_t comma = s.find(',', i);
                const std::size_t end = comma == std::string_view::npos ? s.size() : comma;
                std::string_view text = s.substr(i, end - i);
                while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
                item.text = std::string(text);
                i = end;
            }
            items_.push_back(std::move(item));
            if (i >= s.size()) break;
            ++i;  // past the comma: a comma at the end of the line leaves one more, empty item
        }
    }
}

void DataTable::RestoreData(int line) {
    next_ = 0;
    while (next_ < items_.size() && items_[next_].line < line) ++next_;
}

const DataTable::Item& DataTable::take() {
    if (next_ >= items_.size()) throw RuntimeError("Out of DATA");
    return items_[next_++];
}

std::string DataTable::ReadText() { return take().text; }

std::int16_t DataTable::ReadInt() {
    const Item& item = take();
    std::string_view t = item.text;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long value = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (item.quoted || t.empty() || ptr != t.data() + t.size()) throw RuntimeError("Syntax error");
    if (ec != std::errc() || value < INT16_MIN || value > INT16_MAX) throw RuntimeError("Overflow");
    return static_cast<std::int16_t>(value);
}

}  // namespace vyn
