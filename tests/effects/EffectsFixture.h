#pragma once
// What the effects tests share: a headless PC with a Stage calibrated as the start-up does it,
// an old screen and a new picture whose cells all differ, and a watch on the toolkit's trace
// hook that records every call and keeps the screen as it was right after chosen calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "effects/Stage.h"
#include "support/TestPc.h"

namespace vyn::test {

// The cells of a screen-shaped picture laid into a buffer of either layout.
inline CellBuffer bufferOf(const std::vector<std::uint16_t>& cells, std::size_t startIndex) {
    CellBuffer buffer(startIndex == 0 ? kSnapshotSize : kPictureSize);
    for (std::size_t i = 0; i < cells.size(); ++i) buffer[startIndex + i] = cells[i];
    return buffer;
}

struct RecordedCall {
    std::string routine;
    std::array<std::int32_t, 7> args;
};

// Watches the toolkit: every call in order, and screens taken after the n-th call of a routine.
class ToolkitWatch {
public:
    explicit ToolkitWatch(TestPc& pc) : pc_(pc) {
        pc.toolkit.trace = [this](const ToolkitCall& call) {
            calls_.push_back({std::string(call.routine), call.args});
            const int n = ++counts_[calls_.back().routine];
            const auto wanted = wanted_.find({calls_.back().routine, n});
            if (wanted != wanted_.end()) shots_[wanted->first] = pc_.screenCells();
            if (onCall) onCall(calls_.back(), n);
        };
    }
    ~ToolkitWatch() { pc_.toolkit.trace = nullptr; }

    // Keep the screen as it is right after the n-th (1-based) call of `routine`.
    void screenAfter(const std::string& routine, int n) { wanted_.insert({{routine, n}, {}}); }
    const std::vector<std::uint16_t>& shot(const std::string& routine, int n) const { return shots_.at({routine, n}); }
    bool hasShot(const std::string& routine, int n) const { return shots_.count({routine, n}) != 0; }

    int count(const std::string& routine) const {
        const auto it = counts_.find(routine);
        return it == counts_.end() ? 0 : it->second;
    }
    // The calls of one routine, in order.
    std::vector<RecordedCall> callsOf(const std::string& routine) const {
        std::vector<RecordedCall> out;
        for (const auto& c : calls_)
            if (c.routine == routine) out.push_back(c);
        return out;
    }
    const std::vector<RecordedCall>& calls() const { return calls_; }

    // Called after every recorded call with the call and its number among its routine's calls.
    std::function<void(const RecordedCall&, int)> onCall;

private:
    TestPc& pc_;
    std::vector<RecordedCall> calls_;
    std::map<std::string, int> counts_;
    std::map<std::pair<std::string, int>, char> wanted_;
    std::map<std::pair<std::string, int>, std::vector<std::uint16_t>> shots_;
};

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : calibration(pc.toolkit.CountTickLoops() - 1000), stage{pc.pc, calibration} {
        pc.fillScreen(oldCells);
    }

    // The cell of a screen-shaped cell list, 1-based.
    static std::uint16_t at(const std::vector<std::uint16_t>& cells, int row, int column) {
        return cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
    }
    // Every cell of `screen` in the rectangle equals `expected` at (row, column) moved by the
    // offsets: screen (r, c) shows expected (r + dr, c + dc).
    static void expectRegion(const std::vector<std::uint16_t>& screen, const std::vector<std::uint16_t>& expected, int top,
                             int left, int bottom, int right, int dr, int dc, const std::string& what) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                ASSERT_EQ(at(screen, r, c), at(expected, r + dr, c + dc)) << what << " at row " << r << ", column " << c;
    }
    // The whole new picture is on the screen.
    void expectPictureShown() { expectRegion(pc.screenCells(), newCells, 1, 1, 25, 80, 0, 0, "final screen"); }

    TestPc pc;
    std::int32_t calibration;
    Stage stage;
    const std::vector<std::uint16_t> oldCells = patternCells(0);
    const std::vector<std::uint16_t> newCells = patternCells(1);
};

}  // namespace vyn::test
