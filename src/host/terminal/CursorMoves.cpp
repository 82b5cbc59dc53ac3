#include "host/terminal/CursorMoves.h"

#include <array>

namespace vyn::terminal {
namespace {

// A control sequence with one count; a count of 1 is the default and goes unsaid.
std::string sequence(int n, char final) {
    std::string s = "\x1b[";
    if (n != 1) s += std::to_string(n);
    s += final;
    return s;
}

std::string cup(CursorPosition to) {
    if (to.column == 1) return to.row == 1 ? "\x1b[H" : sequence(to.row, 'H');
    return "\x1b[" + std::to_string(to.row) + ';' + std::to_string(to.column) + 'H';
}

// The ways along one axis: fewer than four candidates each.
struct Ways {
    std::array<std::string, 4> way;
    std::size_t count = 0;
    void add(std::string s) { way[count++] = std::move(s); }
};

Ways rowWays(int from, int to, const CursorMoves& m) {
    Ways w;
    if (from == to) {
        w.add("");
        return w;
    }
    if (to > from && m.lf && to - from <= 8) w.add(std::string(static_cast<std::size_t>(to - from), '\n'));
    if (to > from && m.cud) w.add(sequence(to - from, 'B'));
    if (m.vpa) w.add(sequence(to, 'd'));
    return w;
}

Ways columnWays(int from, int to, const CursorMoves& m) {
    Ways w;
    if (from == to) {
        w.add("");
        return w;
    }
    if (to > from && m.cuf) w.add(sequence(to - from, 'C'));
    if (to < from && m.bs && from - to <= 8) w.add(std::string(static_cast<std::size_t>(from - to), '\b'));
    else if (to < from && m.cub) w.add(sequence(from - to, 'D'));
    if (m.cha) w.add(sequence(to, 'G'));
    if (m.cr && to == 1) w.add("\r");
    else if (m.cr && m.cuf) w.add(sequence(to - 1, 'C').insert(0, 1, '\r'));
    return w;
}

std::string cheapest(const std::optional<CursorPosition>& from, CursorPosition to, const CursorMoves& moves) {
    if (from && *from == to) return {};
    std::string best = cup(to);
    if (!from) return best;
    const Ways rows = rowWays(from->row, to.row, moves), columns = columnWays(from->column, to.column, moves);
    for (std::size_t r = 0; r < rows.count; ++r)
        for (std::size_t c = 0; c < columns.count; ++c) {
            const std::size_t length = rows.way[r].size() + columns.way[c].size();
            if (length < best.size()) best = rows.way[r] + columns.way[c];
        }
    return best;
}

}  // namespace

std::size_t appendCheapestMove(std::string& out, const std::optional<CursorPosition>& from, CursorPosition to,
                               const CursorMoves& moves) {
    const std::string move = cheapest(from, to, moves);
    out += move;
    return move.size();
}

std::size_t cheapestMoveLength(const std::optional<CursorPosition>& from, CursorPosition to, const CursorMoves& moves) {
    return cheapest(from, to, moves).size();
}

}  // namespace vyn::terminal
