#pragma once
// The command line: options anywhere (getopt_long), the other words the DOS command tail.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/TerminalCapabilities.h"
#include "pc/AdapterProfile.h"
#include "render/RasterScale.h"
#include "render/TextColours.h"
#include "script/Scenes.h"

namespace vyn {

// The hosts a command line can choose.
enum class RunHost { headless, terminal, window };

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool window = false;                    // --window
    std::optional<std::string> show;        // --show NAME: one picture instead of the show
    std::optional<std::string> program;     // --program NAME: a program of the PC instead of the show
    std::optional<std::string> viewer;      // --viewer COMMAND: an outside viewer for PNLS.EXE
    Scene start = Scene::title;             // --start SCENE
    bool listScenes = false;                // --list-scenes
    std::optional<std::string> keys;        // --keys SCRIPT
    std::optional<std::string> scriptFile;  // --script FILE
    std::optional<std::string> dumpFile;    // --dump FILE
    std::optional<std::string> tonesFile;   // --tones FILE
    std::optional<std::string> wavFile;     // --wav FILE
    std::optional<std::string> pngFile;     // --png FILE
    RasterScaling scaling;                  // --scale N, --aspect
    Phosphor phosphor = Phosphor::green;    // --phosphor
    bool mute = false;                      // --mute
    std::optional<std::string> castFile;    // --cast FILE
    terminal::ColourDepth castColours = terminal::ColourDepth::direct;  // --cast-colour
    std::optional<double> castIdle;         // --cast-idle S
    std::optional<std::string> videoFile;   // --video FILE
    int fps = 30;                           // --fps 30|60
    bool quiet = false;                     // --quiet
    std::optional<std::string> transcriptFile;  // --transcript FILE
    std::optional<std::string> captionsFile;    // --captions FILE
    bool plain = false;                     // --plain: the narration as lines instead of the picture
    const AdapterProfile* adapter = &defaultAdapterProfile();
    std::optional<double> clock;            // --clock HH:MM:SS, seconds since midnight
    double timeout = 1200;                  // --timeout S, for waitfor
    double speed = 1;                       // --speed X, live runs: emulated against wall time
    std::string commandTail;                // the words that are not options, joined by blanks
    std::vector<std::string> warnings;      // for standard error, one line each
    std::vector<std::string> given;         // the long names of the options given, in order
};

// The range of --timeout: a waitfor may give up at once, or wait for about eleven days.
inline constexpr double kShortestTimeout = 0.001;
inline constexpr double kLongestTimeout = 1e6;
// The range of --speed: a quarter of real time up to sixteen times it.
inline constexpr double kSlowestSpeed = 0.25;
inline constexpr double kFastestSpeed = 16;
// The range of --cast-idle: a still may be cut to a hundredth of a second, or kept a day.
inline constexpr double kShortestCastIdle = 0.01;
inline constexpr double kLongestCastIdle = 86400;

struct OptionsError {
    std::string message;
};

// A finite number from `lowest` to `highest`; OptionsError naming `option` otherwise.
double parseNumber(const std::string& option, const std::string& text, double lowest, double highest);
// Throws OptionsError for anything it cannot take. A long option may be shortened to any
// prefix that no other long option shares.
Options parseOptions(const std::vector<std::string>& args);
// The first option given that a run on `host` cannot take, as one line saying where it works;
// nullopt when every option fits.
std::optional<std::string> optionRefused(const Options& options, RunHost host);
// The long options, in the order --help lists them.
struct LongOption {
    std::string_view name;  // without "--"
    bool takesValue;
};
std::vector<LongOption> longOptions();
std::string usageText();
std::string versionText();

}  // namespace vyn
