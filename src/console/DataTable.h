#pragma once
// The program's constant tables: numbered data lines of comma-separated items, read in order
// from a position that RestoreData sets.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyn {

struct DataLine {
    int number;
    std::string_view items;  // the text after the line's DATA keyword, written in UTF-8
};

class DataTable {
public:
    DataTable() = default;
    // Lines must come in ascending number order; their text is turned into code page 437.
    explicit DataTable(std::span<const DataLine> lines);

    // The read position moves to the first item of the first line numbered `line` or more.
    void RestoreData(int line);
    // The next item as text; "Out of DATA" past the last item.
    std::string ReadText();
    // The next item as a 16-bit integer; "Syntax error" for text, "Overflow" beyond 16 bits.
    std::int16_t ReadInt();

    std::size_t position() const { return next_; }
    std::size_t size() const { return items_.size(); }

private:
    struct Item {
        int line;
        std::string text;
        bool quoted;
    };
    const Item& take();

    std::vector<Item> items_;
    std::size_t next_ = 0;
};

}  // namespace vyn
