#pragma once
// Reading what a headless run of vyndemo leaves behind: screen dumps and the tone log, and a
// helper that runs the binary on a script in a fresh folder and reads every dump it wrote.
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace vyn::test {

// A parsed dump: texts as code page 437 bytes, attributes, the cursor. Rows and columns 1-based.
struct ScreenDump {
    std::array<std::string, 25> rows;
    std::array<std::array<std::uint8_t, 80>, 25> attributes{};
    int cursorRow = 0, cursorColumn = 0;

    std::string text(int row, int from = 1, int to = 80) const;
    std::uint8_t attribute(int row, int column) const;
    std::uint16_t cell(int row, int column) const;
    bool contains(const std::string& codes) const;
    // Whether every cell of the rectangle has attribute `a`.
    bool allAttributes(int top, int left, int bottom, int right, std::uint8_t a) const;
};
ScreenDump parseDump(const std::string& text);

struct ToneChange {
    double seconds;
    double hz;  // 0 when the speaker falls silent
};
std::vector<ToneChange> parseToneLog(const std::string& text);
// The frequency the log shows for a tone asked for in Hz: the timer divides its input clock.
double pitHz(int hz);
// The suffix of a generated phone number "555-NNNN" (four digits), if `text` is one.
std::optional<int> phoneSuffix(std::string_view text);

// `script` with the file of every dump step put into `folder`.
std::string dumpsInto(const std::string& script, const std::string& folder);

struct ShowResult {
    RunResult run;
    std::map<std::string, ScreenDump> dumps;  // by the name given in the script's dump steps
    ScreenDump end;                           // the screen when the run ended
    std::vector<ToneChange> tones;
};

// Runs `vyndemo --headless` with the script in a fresh folder; `dump NAME` in the script
// writes NAME there. `extraArgs` go before the DOS tail `tail`.
ShowResult runShow(const std::string& script, const std::string& tail = "",
                   const std::vector<std::string>& environment = {}, const std::vector<std::string>& extraArgs = {});

}  // namespace vyn::test
