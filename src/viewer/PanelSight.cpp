#include "viewer/PanelSight.h"

#include "pc/ProgramExit.h"
#include "toolkit/Pc.h"
#include "viewer/SampleTest.h"
#include "viewer/TestReader.h"
#include "viewer/ViewerMenu.h"

namespace vyn::viewer {
namespace {

constexpr int kQuietHz = 1000;  // any pitch the console takes: a duration of 0 only stops the tone
// What the toolkit's detection calls the colour adapters with an analog monochrome monitor,
// whose greys make green and white alike.
constexpr std::int16_t kMcgaMono = 8, kVgaAnalogMono = 11;

// The BIOS's display controller byte (0040:0063) names the monochrome port on a monochrome
// adapter; a switch in the tail overrides it.
bool monochrome(Pc& pc, const ViewerArguments& args) {
    return args.mono.value_or(pc.toolkit.PeekByte(0, 0x463) == 0xB4);
}

bool noColourAsked(const std::vector<std::string>& environment) {
    for (const std::string& var : environment)
        if (var.rfind("NO_COLOR=", 0) == 0 && var.size() > 9) return true;
    return false;
}

// Nothing on the viewer's screens takes typing at the cursor, so it goes below the last row,
// out of sight, the way programs of the day hid it.
void hideCursor(Machine& machine) {
    Registers r;
    r.ax = 0x0200;
    r.dx = Registers::pair(25, 0);
    machine.int10(r);
}

// The test the tail names, or the reason it cannot be opened; one line, as DOS programs said it.
std::optional<MusicTest> openTest(const Disk& disk, const std::string& file, std::string& complaint) {
    const auto bytes = disk.read(file, kLargestTestFile);
    if (!bytes) {
        complaint = "PNLS: cannot open " + file + ": no plain file of at most " + std::to_string(kLargestTestFile >> 10) + " KiB";
        return std::nullopt;
    }
    try {
        return readTestFile({file, *bytes});
    } catch (const TestError& e) {
        complaint = std::string("PNLS: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace

ViewerArguments viewerArguments(std::string_view tail) {
    ViewerArguments args;
    for (;;) {
        tail.remove_prefix(std::min(tail.find_first_not_of(' '), tail.size()));
        // A switch is a slash and at most one letter; anything longer is a path the user named.
        const std::size_t word = std::min(tail.find(' '), tail.size());
        if (tail.empty() || tail[0] != '/' || word > 2) break;
        const char c = tail.size() > 1 ? tail[1] : ' ';
        if (c == 'M' || c == 'm') args.mono = true;
        if (c == 'C' || c == 'c') args.mono = false;
        tail.remove_prefix(std::min(tail.find(' '), tail.size()));
    }
    args.file = std::string(tail.substr(0, tail.find_last_not_of(' ') + 1));
    return args;
}

void PanelSight(Machine& machine, std::string_view tail, const std::vector<std::string>& environment) {
    Console console(machine, {std::string(tail), "", environment});
    Toolkit toolkit(machine);
    Pc pc{machine, console, toolkit};
    const ViewerArguments args = viewerArguments(tail);
    Disk disk(machine);
    std::optional<MusicTest> test;
    if (args.file.empty()) {
        test = sampleTest();
    } else {
        std::string complaint;
        test = openTest(disk, args.file, complaint);
        if (!test) {
            console.PrintText(complaint, true);
            // Nothing else happens: the program ends as a DOS program does on bad input.
            throw ProgramEnded{ExitCode::runtimeError};
        }
    }
    const bool mono = monochrome(pc, args);
    const std::int16_t adapter = toolkit.DetectAdapter();
    const bool marks = mono || adapter == kMcgaMono || adapter == kVgaAnalogMono || noColourAsked(environment);
    Session session{pc, {mono ? &kMonoPalette : &kColourPalette, marks}, std::move(*test), disk, {}};
    hideCursor(machine);
    ViewerMenu(session).run();
    // A tone still sounding (the refusal's, say) ends with the program, as SOUND f, 0 ends it.
    console.SoundTone(kQuietHz, 0);
}

}  // namespace vyn::viewer
