#pragma once
// A terminal on a simulated clock, for testing the terminal host without real time: waiting
// jumps the clock to the deadline (or to the next scheduled input, signal or resize), a little
// late as an operating system wakes a sleeper, and every write is kept with its time.
#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>

#include "host/terminal/TerminalDevice.h"

namespace vyn::test {

using terminal::TerminalSize;
using terminal::Wall;

class FakeTerminal final : public terminal::TerminalDevice {
public:
    const Wall start = Wall{} + std::chrono::hours(1);
    Wall clock = start;
    // Each wake-up from a timed wait comes up to this much late (chosen at random).
    std::chrono::microseconds lateness{0};
    std::mt19937 random{42};

    struct Write {
        Wall at;
        std::string bytes;
    };
    std::vector<Write> writes;
    TerminalSize currentSize{80, 25};
    bool taken = false;
    int takes = 0, waits = 0;
    // Ctrl-Z: how long the process stays stopped; a child program: how long it runs.
    std::chrono::milliseconds stoppedFor{0}, childRunsFor{0};
    std::optional<bool> takenWhileStopped, takenWhileChildRan;

    double seconds() const { return std::chrono::duration<double>(clock - start).count(); }
    Wall at(double s) const { return start + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(s)); }
    void typeAt(double s, std::string bytes) { schedule({at(s), std::move(bytes), 0, std::nullopt}); }
    void signalAt(double s, int signo) { schedule({at(s), "", signo, std::nullopt}); }
    void resizeAt(double s, TerminalSize size) { schedule({at(s), "", SIGWINCH, size}); }

    Wall now() override { return clock; }
    void waitUntil(Wall deadline) override {
        ++waits;
        if (ready()) return;
        if (deadline == Wall::max() && events_.empty()) throw std::logic_error("the host would sleep for ever");
        Wall wake = deadline == Wall::max() ? Wall::max() : deadline + late();
        if (!events_.empty()) wake = std::min(wake, events_.front().at);
        clock = std::max(clock, wake);
    }
    std::string takeInput() override {
        std::string bytes;
        for (auto it = events_.begin(); it != events_.end() && it->at <= clock;) {
            if (it->signo == 0) {
                bytes += it->bytes;
                it = events_.erase(it);
            } else {
                ++it;
            }
        }
        return bytes;
    }
    std::vector<int> takeSignals() override {
        std::vector<int> signals;
        for (auto it = events_.begin(); it != events_.end() && it->at <= clock;) {
            if (it->signo != 0) {
                if (it->size) currentSize = *it->size;
                signals.push_back(it->signo);
                it = events_.erase(it);
            } else {
                ++it;
            }
        }
        return signals;
    }
    void write(std::string_view bytes) override { writes.push_back({clock, std::string(bytes)}); }
    TerminalSize size() override { return currentSize; }
    void take() override {
        taken = true;
        ++takes;
    }
    void release() override { taken = false; }
    void stopProcess() override {
        takenWhileStopped = taken;
        clock += stoppedFor;
        schedule({clock, "", SIGCONT, std::nullopt});
    }
    ChildOutcome runChild(const ChildCommand&) override {
        takenWhileChildRan = taken;
        clock += childRunsFor;
        return {true, 0, ""};
    }

    // Everything written from `from` on, as one stream.
    std::string written(Wall from = Wall::min()) const {
        std::string all;
        for (const auto& w : writes)
            if (w.at >= from) all += w.bytes;
        return all;
    }

private:
    struct Event {
        Wall at;
        std::string bytes;
        int signo;
        std::optional<TerminalSize> size;
    };
    void schedule(Event e) {
        auto it = events_.begin();
        while (it != events_.end() && it->at <= e.at) ++it;
        events_.insert(it, std::move(e));
    }
    bool ready() const { return !events_.empty() && events_.front().at <= clock; }
    Wall::duration late() {
        if (lateness.count() == 0) return {};
        return std::chrono::microseconds(std::uniform_int_distribution<long>(0, lateness.count())(random));
    }

    std::deque<Event> events_;
};

}  // namespace vyn::test
