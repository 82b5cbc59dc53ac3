#include "render/ScreenReading.h"

#include <algorithm>
#include <numeric>

#include "pc/Cp437.h"
#include "render/CellLook.h"

namespace vyn {
namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kLowerHalfBlock = 220;
constexpr std::uint8_t kRuleLine = 196;
// The logo's letters are twelve rows of half blocks; the pictures' other block letters (the
// slogans' words) are seven rows high.
constexpr int kLogoRows = 8;
constexpr int kLogoBlocksPerRow = 8;
constexpr int kLogoGap = 2;  // blank rows between the logo and the block letters under it
// A song's line holds its scores; the lines between songs (a category's rule, "Song 1 of 46",
// "VYN rank, all demos: 40 of 46") hold two figures at most.
constexpr int kSongFigures = 3;

int background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }

bool isWordCharacter(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 165);
}

// The columns between the drawing characters of a row, left to right.
struct Segment {
    int left, right;
};
std::vector<Segment> rowSegments(const ReadableScreen& s, int row) {
    std::vector<Segment> segments;
    int left = 0;
    for (int c = 0; c <= kScreenColumns; ++c) {
        if (c < kScreenColumns && !isDrawingCharacter(s.character(row, c))) continue;
        if (c > left) segments.push_back({left, c - 1});
        left = c + 1;
    }
    return segments;
}

bool framed(const ReadableScreen& s, int row, int left, int right) {
    return left > 0 && right + 1 < kScreenColumns && isFrameLine(s.character(row, left - 1)) && isFrameLine(s.character(row, right + 1));
}

bool hasSegment(const std::vector<Segment>& segments, int left, int right) {
    return std::any_of(segments.begin(), segments.end(), [&](const Segment& g) { return g.left == left && g.right == right; });
}

int figures(std::string_view codes) {
    int count = 0;
    bool inToken = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool blank = codes[i] == ' ';
        if (!blank && !inToken && codes[i] >= '0' && codes[i] <= '9') ++count;
        inToken = !blank;
    }
    return count;
}

// How many lower half blocks a row made only of them and blanks holds; -1 for any other row.
int logoBlocks(const ReadableScreen& s, int row) {
    int blocks = 0;
    for (int c = 0; c < kScreenColumns; ++c) {
        const std::uint8_t ch = s.character(row, c);
        if (ch == kLowerHalfBlock) ++blocks;
        else if (ch != kBlank) return -1;
    }
    return blocks;
}

struct Joins {
    std::vector<std::size_t> parent;
    std::size_t find(std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) { parent[find(a)] = find(b); }
};

// Whether a character in each attribute shows on the monitor, worked out once per monitor.
const std::array<bool, 256>& shownAttributes(Monitor monitor) {
    static const auto table = [](Monitor m) {
        std::array<bool, 256> shows{};
        for (int a = 0; a < 256; ++a) {
            const CellLook look = cellLook(static_cast<std::uint8_t>(a), m, Phosphor::green, true);
            shows[static_cast<std::size_t>(a)] = look.characterShown && look.foreground != look.background;
        }
        return shows;
    };
    static const std::array<std::array<bool, 256>, 3> tables{table(Monitor::colour), table(Monitor::monochrome), table(Monitor::greyscale)};
    return tables[monitor == Monitor::colour ? 0 : monitor == Monitor::monochrome ? 1 : 2];
}

}  // namespace

ReadableScreen readScreen(std::span<const std::uint8_t> page, Monitor monitor) {
    const std::array<bool, 256>& shows = shownAttributes(monitor);
    ReadableScreen s;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenCells); ++i) {
        const std::uint8_t ch = 2 * i < page.size() ? page[2 * i] : 0;
        const std::uint8_t attribute = 2 * i + 1 < page.size() ? page[2 * i + 1] : 0x07;
        s.characters[i] = shows[attribute] && ch != 0 && ch != 255 ? ch : kBlank;
        s.attributes[i] = attribute;
    }
    return s;
}

bool isDrawingCharacter(std::uint8_t code) { return (code >= 176 && code <= 223) || code == 22; }
bool isFrameLine(std::uint8_t code) { return code >= 179 && code <= 218; }

std::string_view zoneWords(ScoreZone zone) {
    switch (zone) {
    case ScoreZone::safe: return "Safe";
    case ScoreZone::borderline: return "borderline";
    case ScoreZone::poor: return "poor";
    }
    return "";
}

std::vector<ScreenPiece> readPieces(const ReadableScreen& s) {
    std::vector<ScreenPiece> pieces;
    const auto take = [&](int row, int from, int to, const Segment& holder) {
        while (from <= to && s.character(row, from) == kBlank) ++from;
        while (to >= from && s.character(row, to) == kBlank) --to;
        std::string codes;
        bool words = false;
        for (int c = from; c <= to; ++c) {
            codes.push_back(static_cast<char>(s.character(row, c)));
            words = words || isWordCharacter(s.character(row, c));
        }
        if (words) pieces.push_back({row, from, to, holder.left, holder.right, std::move(codes), std::nullopt});
    };
    for (int r = 0; r < kScreenRows; ++r)
        for (const Segment& g : rowSegments(s, r)) {
            int from = g.left;
            for (int c = g.left + 1; c <= g.right; ++c)
                if (s.character(r, c) == kBlank && s.character(r, c - 1) == kBlank && background(s.attribute(r, c)) != 0 &&
                    background(s.attribute(r, c - 1)) != 0 && background(s.attribute(r, c)) != background(s.attribute(r, c - 1))) {
                    take(r, from, c - 1, g);
                    from = c;
                }
            take(r, from, g.right, g);
        }
    return pieces;
}

std::vector<std::vector<std::size_t>> groupBlocks(const ReadableScreen& s, const std::vector<ScreenPiece>& pieces) {
    Joins joins{std::vector<std::size_t>(pieces.size())};
    std::iota(joins.parent.begin(), joins.parent.end(), std::size_t{0});
    std::array<std::vector<std::size_t>, kScreenRows> onRow;
    for (std::size_t i = 0; i < pieces.size(); ++i) onRow[static_cast<std::size_t>(pieces[i].row)].push_back(i);
    std::array<std::vector<Segment>, kScreenRows> segments;
    for (int r = 0; r < kScreenRows; ++r) segments[static_cast<std::size_t>(r)] = rowSegments(s, r);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ScreenPiece& p = pieces[i];
        const bool inFrame = framed(s, p.row, p.left, p.right);
        for (int r = p.row + 1; r < kScreenRows; ++r) {
            const auto& below = onRow[static_cast<std::size_t>(r)];
            bool joined = false, held = false;
            for (const std::size_t j : below) {
                const ScreenPiece& q = pieces[j];
                const bool sameHolder = q.left == p.left && q.right == p.right;
                const bool qFramed = framed(s, q.row, q.left, q.right);
                if (inFrame ? sameHolder : (!qFramed && q.first <= p.last && p.first <= q.last)) {
                    joins.join(i, j);
                    joined = true;
                }
                held = held || sameHolder;
            }
            // Only a panel's empty row (the same frame, nothing written in it) is looked across.
            const bool emptyPanelRow = inFrame && !held && hasSegment(segments[static_cast<std::size_t>(r)], p.left, p.right) &&
                                       framed(s, r, p.left, p.right);
            if (joined || !emptyPanelRow) break;
        }
    }

    std::vector<std::vector<std::size_t>> blocks;
    std::vector<std::size_t> blockOf(pieces.size(), SIZE_MAX);
    for (std::size_t i = 0; i < pieces.size(); ++i) {  // pieces come in reading order already
        const std::size_t root = joins.find(i);
        if (blockOf[root] == SIZE_MAX) {
            blockOf[root] = blocks.size();
            blocks.emplace_back();
        }
        blocks[blockOf[root]].push_back(i);
    }
    return blocks;
}

std::optional<LogoArea> findLogo(const ReadableScreen& s) {
    for (int top = 0; top + kLogoRows <= kScreenRows; ++top) {
        int run = 0;
        while (top + run < kScreenRows && logoBlocks(s, top + run) >= kLogoBlocksPerRow) ++run;
        if (run < kLogoRows) continue;
        int bottom = top + run - 1;
        // The block letters under it, a blank row or two apart, are the same picture.
        for (int r = bottom + 1, gap = 0; r < kScreenRows && gap <= kLogoGap; ++r) {
            const int blocks = logoBlocks(s, r);
            if (blocks > 0) {
                bottom = r;
                gap = 0;
            } else if (blocks == 0) {
                ++gap;
            } else {
                break;
            }
        }
        int left = kScreenColumns;
        for (int r = top; r <= bottom; ++r)
            for (int c = 0; c < left; ++c)
                if (s.character(r, c) == kLowerHalfBlock) left = c;
        return LogoArea{top, bottom, left};
    }
    return std::nullopt;
}

void markScoreZones(const ReadableScreen& s, std::vector<ScreenPiece>& pieces) {
    for (int legend = 1; legend < kScreenRows; ++legend) {
        // The legend names the zones in its own capitals: "Safe Zone", "borderline", "Poor".
        std::string codes(s.row(legend));
        std::transform(codes.begin(), codes.end(), codes.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        const std::size_t safe = codes.find("safe"), borderline = codes.find("borderline"), poor = codes.find("poor");
        if (safe == std::string_view::npos || borderline == std::string_view::npos || poor == std::string_view::npos) continue;
        const std::array<std::uint8_t, 3> bands{s.attribute(legend, static_cast<int>(safe)), s.attribute(legend, static_cast<int>(borderline)),
                                                s.attribute(legend, static_cast<int>(poor))};
        if (bands[0] == bands[1] || bands[1] == bands[2] || bands[0] == bands[2]) return;
        const auto isRule = [&](int row) {
            const std::string_view line = s.row(row);
            return std::count(line.begin(), line.end(), static_cast<char>(kRuleLine)) >= kScreenColumns / 2;
        };
        int rule = legend - 1;
        while (rule >= 0 && !isRule(rule)) --rule;
        if (rule < 0) return;
        for (ScreenPiece& p : pieces) {
            if (p.row <= rule || p.row >= legend || figures(p.codes) < kSongFigures) continue;
            const std::uint8_t a = s.attribute(p.row, p.first);
            for (std::size_t b = 0; b < bands.size(); ++b) {
                // A line that a search found keeps its band's foreground (colour) or blinks (mono).
                const bool same = (a & 0x7F) == bands[b] || ((bands[b] & 0x70) == 0 && (a & 0x0F) == bands[b]);
                if (same) {
                    p.zone = static_cast<ScoreZone>(b);
                    break;
                }
            }
        }
        return;
    }
}

std::string closeUpLetterSpacing(std::string_view codes) {
    // Groups of single characters one blank apart; a wider gap, or a mark of several
    // characters ("** C A U T I O N **"), parts groups.
    std::vector<std::string> groups{""};
    int letters = 0;
    bool longGroup = false;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t end = i;
        while (end < codes.size() && codes[end] != ' ') ++end;
        const std::string_view token = codes.substr(i, end - i);
        std::size_t next = end;
        while (next < codes.size() && codes[next] == ' ') ++next;
        if (token.size() == 1) {
            groups.back().append(token);
            ++letters;
            longGroup = longGroup || groups.back().size() >= 3;
            if (next - end > 1) groups.emplace_back();
        } else if (std::none_of(token.begin(), token.end(), [](char c) { return isWordCharacter(static_cast<std::uint8_t>(c)); })) {
            if (!groups.back().empty()) groups.emplace_back();
            groups.back().append(token);
            groups.emplace_back();
        } else {
            return std::string(codes);  // a word of two letters or more: not letter-spaced
        }
        i = next;
    }
    if (letters < 4 || !longGroup) return std::string(codes);
    std::string closed;
    for (const std::string& g : groups) {
        if (g.empty()) continue;
        if (!closed.empty()) closed.push_back(' ');
        closed += g;
    }
    return closed;
}

std::string spokenText(const ScreenPiece& piece) {
    std::string text = cp437::toUtf8(closeUpLetterSpacing(piece.codes));
    if (piece.zone) text.append(" (").append(zoneWords(*piece.zone)).append(")");
    return text;
}

bool isListItem(std::string_view codes) {
    std::size_t i = 0;
    while (i < codes.size() && codes[i] == ' ') ++i;
    const std::size_t keyStart = i;
    while (i < codes.size() && i - keyStart < 2 && codes[i] >= '0' && codes[i] <= '9') ++i;
    if (i == keyStart) {
        if (i >= codes.size() || codes[i] < 'A' || codes[i] > 'Z') return false;
        ++i;
    }
    if (i < codes.size() && codes[i] == ' ') ++i;
    if (i >= codes.size() || std::string_view(".-)=").find(codes[i]) == std::string_view::npos) return false;
    ++i;
    if (i >= codes.size() || codes[i] != ' ') return false;
    while (i < codes.size() && codes[i] == ' ') ++i;
    return i < codes.size() && isWordCharacter(static_cast<std::uint8_t>(codes[i]));
}

std::vector<ReadingPart> shapeBlock(const std::vector<ScreenPiece>& pieces, const std::vector<std::size_t>& block) {
    const auto items = std::count_if(block.begin(), block.end(), [&](std::size_t i) { return isListItem(pieces[i].codes); });
    std::vector<ReadingPart> parts;
    const auto add = [&](bool list, std::size_t piece) {
        if (parts.empty() || parts.back().list != list) parts.push_back({list, {}, {}});
        parts.back().lines.push_back(spokenText(pieces[piece]));
        parts.back().pieces.push_back(piece);
    };
    if (items < 2) {
        for (const std::size_t i : block) add(false, i);
        return parts;
    }
    std::optional<int> itemColumn;  // where the current list's items begin
    for (const std::size_t i : block) {
        const ScreenPiece& p = pieces[i];
        if (isListItem(p.codes)) {
            if (!itemColumn || parts.back().list == false) itemColumn = p.first;
            add(true, i);
        } else if (itemColumn && parts.back().list && p.first > *itemColumn) {
            parts.back().lines.back().append(" ").append(spokenText(p));  // an item's second line
            parts.back().pieces.push_back(i);
        } else {
            itemColumn.reset();
            add(false, i);
        }
    }
    return parts;
}

}  // namespace vyn
