// The timed wait between a scene's steps, with the demo's two global keys.
#include "effects/Pace.h"

#include <string>
#include <vector>

#include "effects/MovingTransitions.h"
#include "effects/TextEffects.h"

namespace vyn {
namespace {

constexpr std::string_view kPauseBanner = " *  P-A-U-S-E  - Press space bar to continue  * ";
constexpr std::string_view kOrderLine = "To order the VYN Research Systems for your station dial...";
constexpr std::string_view kOrderNumber = "8 0 0 - 5 5 5 - 0 1 9 9";

// What the clock reads in seconds when the tick counter wraps at midnight.
constexpr double kSecondsPerDay = static_cast<double>(kTicksPerDay) * 65536.0 / static_cast<double>(kPitHz);

// The clock in seconds since midnight of the day the wait began: after midnight the reading
// starts again at 0, so a day is added each time it goes back. A deadline taken shortly
// before midnight is then passed after its seconds like any other.
class WaitClock {
public:
    explicit WaitClock(Console& console) : console_(console), last_(console.ClockSeconds()) {}
    float started() const { return last_; }
    double read() {
        const float now = console_.ClockSeconds();
        if (now < last_) days_ += 1;
        last_ = now;
        return now + days_ * kSecondsPerDay;
    }

private:
    Console& console_;
    float last_;
    int days_ = 0;
};

// The banner on row 25 until any key (consumed, not examined), then row 25 exactly as before.
void pause(Stage& stage) {
    Toolkit& toolkit = stage.pc.toolkit;
    stage.pc.machine.readingKeys("paused");
    std::vector<std::uint16_t> saveArea(101);
    toolkit.SaveArea(25, 1, 25, 80, saveArea);
    toolkit.PrintAt(kPauseBanner, 25, 18, 112);
    while (stage.pc.console.PollKey().empty()) stage.pc.machine.idle();
    toolkit.RestoreArea(25, 1, 25, 80, saveArea);
    stage.pc.machine.readingKeys("timed");
}

// Q inside a wait: the buffer's picture closes over the screen, the order line is typed and
// the number shown, and after a short stillness the program ends.
[[noreturn]] void quit(Stage& stage, const CellBuffer& buffer) {
    Console& console = stage.pc.console;
    stage.pc.machine.readingKeys("");
    WipeCurtain(stage, buffer, 0);
    console.SetColor(12, 0);
    TypeText(stage, kOrderLine, 18, 13);
    console.SetColor(14);
    console.MoveCursor(21, 30);
    console.PrintText(kOrderNumber, true);
    stage.pc.toolkit.WaitTicks(39);
    console.EndProgram();
}

}  // namespace

void Pace(Stage& stage, const CellBuffer& buffer, std::int16_t seconds) {
    Console& console = stage.pc.console;
    stage.pc.toolkit.FlushKeys();  // keys typed during the preceding animation do not count
    stage.pc.machine.readingKeys("timed");
    WaitClock clock(console);
    const float deadline = static_cast<float>(static_cast<double>(clock.started()) + seconds);
    for (;;) {
        const std::string key = console.PollKey();
        if (key == "q" || key == "Q") quit(stage, buffer);
        if (key == " ") pause(stage);
        if (!key.empty()) return;
        if (clock.read() > deadline) return;
        stage.pc.machine.idle();
    }
}

}  // namespace vyn
