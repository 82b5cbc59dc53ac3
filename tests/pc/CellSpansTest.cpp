// The machine's spans of cells against the same cells one access at a time, on the same machine
// state: the same bytes, the same time, the same generation, and at every checkpoint that falls
// inside a span the same cells in place (and, for reads, the same cells read after it), so that
// a dump, a frame or a key at a checkpoint sees what it saw when the toolkit went cell by cell.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "pc/Machine.h"

namespace vyn::test {
namespace {

// A host that wants busy() at fixed times, remembers what display memory held then, and writes a
// mark of its own into it each time (so that a read after the checkpoint reads the mark).
class CheckpointHost final : public Host {
public:
    explicit CheckpointHost(std::vector<Time> times) : times_(std::move(times)) {}
    void idle(Machine& m, Time target) override { m.advanceTo(target); }
    void busy(Machine& m) override {
        while (next_ < times_.size() && times_[next_] <= m.now()) ++next_;
        const auto memory = m.videoMemory();
        seen.push_back({m.now(), m.videoGeneration(), std::vector<std::uint8_t>(memory.begin(), memory.end())});
        stamps.push_back(m.screenStamp());
        // Not through a write of the program's: the generation stays the program's.
        auto& mark = const_cast<std::uint8_t&>(memory[0x8000 + 2 * (seen.size() % 40)]);
        mark = static_cast<std::uint8_t>(0xA0 + seen.size());
    }
    Time nextCheck(const Machine&) const override { return next_ < times_.size() ? times_[next_] : kNever; }
    void noKeyWaiting(Machine&) override {}
    ChildOutcome runChild(Machine&, const ChildCommand&) override { return {false, 0, ""}; }

    struct Seen {
        Time at;
        std::uint64_t generation;
        std::vector<std::uint8_t> memory;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<ScreenStamp> stamps;

private:
    std::vector<Time> times_;  // in order
    std::size_t next_ = 0;
};

// What one way of doing an operation leaves: memory, time, generation, the cells read, the checkpoints.
struct Outcome {
    std::vector<std::uint8_t> memory;
    Time now;
    std::uint64_t generation;
    std::vector<std::uint16_t> read;
    std::vector<CheckpointHost::Seen> seen;
    int events = 0;
    // Row r changed since the stamp taken before the operation and at each checkpoint, as the
    // machine's damage record says afterwards: bit r of each.
    std::vector<std::uint32_t> changedRows;
};

using Operation = std::function<void(Machine&, std::vector<std::uint16_t>& read)>;

Outcome run(const Operation& op, const std::vector<Time>& checkpoints, const std::vector<Time>& events) {
    Machine m;
    auto memory = m.videoMemoryForSetUp();
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    CheckpointHost host(checkpoints);
    m.attach(host);
    Outcome o;
    const ScreenStamp before = m.screenStamp();
    // An event (a key, a tone's end) fires inside the span as it would between two accesses.
    for (const Time t : events) m.schedule(t, [&o, &m] { o.events += static_cast<int>(m.now() % 1000) + 1; });
    op(m, o.read);
    const auto after = m.videoMemory();
    o.memory.assign(after.begin(), after.end());
    o.now = m.now();
    o.generation = m.videoGeneration();
    o.seen = host.seen;
    std::vector<ScreenStamp> stamps{before};
    stamps.insert(stamps.end(), host.stamps.begin(), host.stamps.end());
    for (const ScreenStamp& stamp : stamps) {
        std::uint32_t rows = 0;
        for (int r = 0; r < 25; ++r) rows |= m.rowChangedSince(r, stamp) ? 1u << r : 0u;
        o.changedRows.push_back(rows);
    }
    return o;
}

std::vector<std::uint16_t> someCells(std::size_t n) {
    std::vector<std::uint16_t> cells(n);
    for (std::size_t i = 0; i < n; ++i) cells[i] = static_cast<std::uint16_t>(0x1F00 + 3 * i + 0x41);
    return cells;
}

constexpr std::uint16_t kColour = 0xB800;

struct Case {
    const char* what;
    Operation spans, cellByCell;
};

// Each operation of the spans beside what it stands for, access by access.
std::vector<Case> cases() {
    const auto cells = someCells(80);
    return {
        {"pokeCells, a row", [=](Machine& m, auto&) { m.pokeCells(kColour, 160 * 3 + 10, cells); },
         [=](Machine& m, auto&) {
             for (std::size_t i = 0; i < cells.size(); ++i) m.pokeWord(kColour, static_cast<std::uint16_t>(160 * 3 + 10 + 2 * i), cells[i]);
         }},
        {"pokeCells, across the end of the segment",
         [=](Machine& m, auto&) { m.pokeCells(0xB000, 0xFFF0, std::span(cells).first(20)); },
         [=](Machine& m, auto&) {
             for (std::size_t i = 0; i < 20; ++i) m.pokeWord(0xB000, static_cast<std::uint16_t>(0xFFF0 + 2 * i), cells[i]);
         }},
        {"pokeCells, past the end of display memory",
         [=](Machine& m, auto&) { m.pokeCells(0xBFF0, 0xFFF0, std::span(cells).first(20)); },
         [=](Machine& m, auto&) {
             for (std::size_t i = 0; i < 20; ++i) m.pokeWord(0xBFF0, static_cast<std::uint16_t>(0xFFF0 + 2 * i), cells[i]);
         }},
        {"peekCells, a row",
         [](Machine& m, auto& read) {
             read.resize(70);
             m.peekCells(kColour, 0, read);
         },
         [](Machine& m, auto& read) {
             for (std::uint16_t i = 0; i < 70; ++i) read.push_back(m.peekWord(kColour, static_cast<std::uint16_t>(2 * i)));
         }},
        {"fillCells", [](Machine& m, auto&) { m.fillCells(kColour, 161 * 2, 77, 0x4E20); },
         [](Machine& m, auto&) {
             for (std::uint16_t i = 0; i < 77; ++i) m.pokeWord(kColour, static_cast<std::uint16_t>(161 * 2 + 2 * i), 0x4E20);
         }},
        {"fillCellBytes, attributes", [](Machine& m, auto&) { m.fillCellBytes(kColour, 1, 80, 0x70); },
         [](Machine& m, auto&) {
             for (std::uint16_t i = 0; i < 80; ++i) m.poke(kColour, static_cast<std::uint16_t>(1 + 2 * i), 0x70);
         }},
        {"moveCells, a row up", [](Machine& m, auto&) { m.moveCells(kColour, 0, 160, 80, false); },
         [](Machine& m, auto&) {
             for (std::uint16_t i = 0; i < 80; ++i) m.pokeWord(kColour, static_cast<std::uint16_t>(2 * i), m.peekWord(kColour, static_cast<std::uint16_t>(160 + 2 * i)));
         }},
        {"moveCells, left within a row (overlapping)", [](Machine& m, auto&) { m.moveCells(kColour, 0, 4, 78, false); },
         [](Machine& m, auto&) {
             for (std::uint16_t i = 0; i < 78; ++i) m.pokeWord(kColour, static_cast<std::uint16_t>(2 * i), m.peekWord(kColour, static_cast<std::uint16_t>(4 + 2 * i)));
         }},
        {"moveCells, right within a row, last cell first", [](Machine& m, auto&) { m.moveCells(kColour, 2, 0, 79, true); },
         [](Machine& m, auto&) {
             for (int i = 78; i >= 0; --i) m.pokeWord(kColour, static_cast<std::uint16_t>(2 + 2 * i), m.peekWord(kColour, static_cast<std::uint16_t>(2 * i)));
         }},
        {"moveCells, in an order that overwrites what it reads next", [](Machine& m, auto&) { m.moveCells(kColour, 2, 0, 40, false); },
         [](Machine& m, auto&) {
             for (std::uint16_t i = 0; i < 40; ++i) m.pokeWord(kColour, static_cast<std::uint16_t>(2 + 2 * i), m.peekWord(kColour, static_cast<std::uint16_t>(2 * i)));
         }},
    };
}

TEST(CellSpans, DoWhatTheirAccessesOneByOneDoAtEveryCheckpoint) {
    const Time access = kAtCosts.videoAccess;
    // No checkpoint; checkpoints exactly at an access's end, just before and just after one, two
    // in one access, many close together; and timer events inside the span.
    const struct {
        const char* what;
        std::vector<Time> checkpoints, events;
    } timings[] = {
        {"none", {}, {}},
        {"on an access's end", {5 * access, 40 * access}, {}},
        {"just before and after one", {3 * access - 1, 9 * access + 1}, {}},
        {"two within one access", {20 * access + 2, 20 * access + 3}, {}},
        {"many", [&] {
             std::vector<Time> t(60);
             for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<Time>(i * 37 + 1) * access / 13;
             return t;
         }(), {}},
        {"at the start", {0, 1}, {}},
        {"events", {}, {2 * access + 1, 17 * access, 33 * access - 1}},
        {"events and checkpoints", {11 * access}, {11 * access, 12 * access + 5}},
    };
    for (const Case& c : cases())
        for (const auto& t : timings) {
            SCOPED_TRACE(std::string(c.what) + ", checkpoints " + t.what);
            const Outcome spans = run(c.spans, t.checkpoints, t.events);
            const Outcome cells = run(c.cellByCell, t.checkpoints, t.events);
            EXPECT_EQ(spans.now, cells.now);
            EXPECT_EQ(spans.generation, cells.generation);
            EXPECT_TRUE(spans.memory == cells.memory);
            EXPECT_EQ(spans.read, cells.read);
            EXPECT_EQ(spans.events, cells.events);
            EXPECT_EQ(spans.changedRows, cells.changedRows) << "the rows changed since each checkpoint";
            ASSERT_EQ(spans.seen.size(), cells.seen.size());
            for (std::size_t k = 0; k < spans.seen.size(); ++k) {
                EXPECT_EQ(spans.seen[k].at, cells.seen[k].at) << "checkpoint " << k;
                EXPECT_EQ(spans.seen[k].generation, cells.seen[k].generation) << "checkpoint " << k;
                EXPECT_TRUE(spans.seen[k].memory == cells.seen[k].memory) << "checkpoint " << k;
            }
        }
}

TEST(CellSpans, CostOneAccessACellAndTwoForAMove) {
    Machine m;
    const auto cells = someCells(80);
    const ScreenStamp before = m.screenStamp();
    m.pokeCells(kColour, 160, cells);
    EXPECT_EQ(m.now(), 80 * kAtCosts.videoAccess);
    EXPECT_TRUE(m.rowChangedSince(1, before));
    // The damage record keeps 128-byte pieces, so the rows beside may count as changed too.
    for (int r = 3; r < 25; ++r) EXPECT_FALSE(m.rowChangedSince(r, before)) << r;
    m.pokeCells(kColour, 0, cells);
    std::vector<std::uint16_t> back(80);
    m.peekCells(kColour, 0, back);
    EXPECT_EQ(back, cells);
    m.moveCells(kColour, 160, 0, 80, false);
    EXPECT_EQ(m.now(), 80 * 5 * kAtCosts.videoAccess);
    EXPECT_EQ(m.videoGeneration(), 240u);
    m.pokeCells(kColour, 0, {});
    EXPECT_EQ(m.now(), 80 * 5 * kAtCosts.videoAccess) << "an empty span costs nothing";
}

}  // namespace
}  // namespace vyn::test
