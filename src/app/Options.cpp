#include "app/Options.h"

#include <charconv>
#include <cstdio>

namespace vyn {
namespace {

double parseClock(const std::string& text) {
    int h = -1, m = -1, s = -1;
    char extra;
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &extra) != 3 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 ||
        s > 59)
        throw OptionsError{"--clock wants a time of day as HH:MM:SS, not '" + text + "'"};
    return h * 3600.0 + m * 60.0 + s;
}

double parsePositive(const std::string& option, const std::string& text) {
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || !(v > 0))
        throw OptionsError{option + " wants a positive number of seconds, not '" + text + "'"};
    return v;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    std::size_t i = 0;
    const auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= args.size()) throw OptionsError{option + " needs a value"};
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") { ++i; break; }
        if (a.rfind("--", 0) != 0) break;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--show") o.show = value(a);
        else if (a == "--keys") o.keys = value(a);
        else if (a == "--script") o.scriptFile = value(a);
        else if (a == "--dump") o.dumpFile = value(a);
        else if (a == "--tones") o.tonesFile = value(a);
        else if (a == "--wav") o.wavFile = value(a);
        else if (a == "--mute") o.mute = true;
        else if (a == "--clock") o.clock = parseClock(value(a));
        else if (a == "--timeout") o.timeout = parsePositive(a, value(a));
        else if (a == "--adapter") {
            const std::string name = value(a);
            o.adapter = findAdapterProfile(name);
            if (!o.adapter) {
                std::string known;
                for (const auto& p : adapterProfiles()) known += (known.empty() ? "" : ", ") + std::string(p.name);
                throw OptionsError{"unknown adapter '" + name + "' (known: " + known + ")"};
            }
        } else {
            throw OptionsError{"unknown option '" + a + "' (see --help)"};
        }
    }
    if (o.keys && o.scriptFile) throw OptionsError{"give --keys or --script, not both"};
    for (; i < args.size(); ++i) o.commandTail += (o.commandTail.empty() ? "" : " ") + args[i];
    return o;
}

std::string versionText() { return "vyndemo 0.1.0\n"; }

std::string usageText() {
    std::string adapters;
    for (const auto& p : adapterProfiles()) adapters += "                      " + std::string(p.name) + ": " + std::string(p.description) + "\n";
    return "usage: vyndemo [options] [DOS command tail]\n"
           "\n"
           "The VYN radio research software sales demonstration of 1990, on an emulated PC.\n"
           "\n"
           "DOS command tail:\n"
           "  /C or C            force colour rendering\n"
           "  /M or M            force monochrome rendering\n"
           "  (anything else: the display adapter decides)\n"
           "\n"
           "Options:\n"
           "  --help             this text\n"
           "  --version          the program's version\n"
           "  --headless         run without a terminal, at full speed, for tests and recordings\n"
           "  --show NAME        show one of the 24 pictures until a key (--show list names them)\n"
           "  --keys 'SCRIPT'    headless input script (see below)\n"
           "  --script FILE      headless input script from a file\n"
           "  --dump FILE        write the screen to FILE when the run ends\n"
           "  --tones FILE       write every speaker change to FILE (SECONDS HZ per line)\n"
           "  --wav FILE         write the run's sound track to FILE (16-bit mono WAV, 48 kHz)\n"
           "  --mute             no sound from the speaker while the show runs\n"
           "  --adapter NAME     the display adapter to emulate (default vga):\n" +
           adapters +
           "  --clock HH:MM:SS   the time of day the emulated clock starts at\n"
           "                     (headless default 09:00:00; otherwise the local time)\n"
           "  --timeout S        how many emulated seconds a waitfor may take (default 1200)\n"
           "\n"
           "Headless script tokens (blanks or new lines between them, # starts a comment):\n"
           "  wait S   at S   key NAME   type \"text\"   waitfor \"text\"   dump FILE\n"
           "  key names: a printable character, Space Esc Enter Tab Backspace F1-F12 Up Down\n"
           "  Left Right Home End PgUp PgDn Ins Del Alt-X Ctrl-X\n"
           "\n"
           "Keys during the show:\n"
           "  Space pauses and resumes; Q ends the demo; any other key advances.\n"
           "  On the menu 1-5 choose a tour and Q leads to the closing; in the closing Esc\n"
           "  quits and any other key shows the demo again.\n"
           "\n"
           "Exit codes:\n"
           "  0  the demo ended (Esc in the closing, Q in a timed wait) or the script was used up\n"
           "  1  a runtime error such as \"Illegal function call\" (message on standard error)\n"
           "  2  a bad command line or script\n"
           "  3  a headless waitfor did not see its text in time\n"
           "  129, 143  ended by a hang-up (SIGHUP) or SIGTERM; the terminal is restored first\n"
           "  130  interrupted with Ctrl-C\n";
}

}  // namespace vyn
