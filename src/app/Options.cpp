#include "app/Options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/QuotedText.h"
#include "host/headless/HeadlessScript.h"
#include "pc/Keys.h"

namespace vyn {
namespace {

// HH:MM:SS, each part one or two digits, read with from_chars so that no part can overflow.
double parseClock(const std::string& text) {
    int parts[3] = {-1, -1, -1};
    const char* p = text.data();
    const char* end = p + text.size();
    bool good = true;
    for (int i = 0; i < 3 && good; ++i) {
        if (i > 0) good = p < end && *p++ == ':';
        good = good && p < end && *p >= '0' && *p <= '9';
        if (!good) break;
        const auto [next, ec] = std::from_chars(p, end, parts[i]);
        good = good && ec == std::errc() && next - p >= 1 && next - p <= 2;
        p = next;
    }
    if (!good || p != end || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        throw OptionsError{"--clock wants a time of day as HH:MM:SS, not " + quoted(text)};
    return parts[0] * 3600.0 + parts[1] * 60.0 + parts[2];
}

Scene parseScene(const std::string& name) {
    if (const SceneInfo* info = findScene(name)) return info->scene;
    std::string known;
    for (const SceneInfo& info : sceneTable()) known += (known.empty() ? "" : ", ") + std::string(info.name);
    throw OptionsError{"unknown scene " + quoted(name) + " (known: " + known + ")"};
}

const AdapterProfile* parseAdapter(const std::string& name) {
    if (const AdapterProfile* p = findAdapterProfile(name)) return p;
    std::string known;
    for (const auto& p : adapterProfiles()) known += (known.empty() ? "" : ", ") + std::string(p.name);
    throw OptionsError{"unknown adapter " + quoted(name) + " (known: " + known + ")"};
}

Phosphor parsePhosphor(const std::string& name) {
    if (name == "green") return Phosphor::green;
    if (name == "amber") return Phosphor::amber;
    if (name == "white") return Phosphor::white;
    throw OptionsError{"--phosphor wants green, amber or white, not " + quoted(name)};
}

int parseScale(const std::string& text) {
    const double v = parseNumber("--scale", text, kSmallestScale, kLargestScale);
    if (v != static_cast<int>(v)) throw OptionsError{"--scale wants a whole number from 1 to 4, not " + quoted(text)};
    return static_cast<int>(v);
}

terminal::ColourDepth parseCastColours(const std::string& text) {
    if (text == "16") return terminal::ColourDepth::sixteen;
    if (text == "256") return terminal::ColourDepth::palette256;
    if (text == "truecolor") return terminal::ColourDepth::direct;
    throw OptionsError{"--cast-colour wants 16, 256 or truecolor, not " + quoted(text)};
}

int parseFps(const std::string& text) {
    if (text == "30") return 30;
    if (text == "60") return 60;
    throw OptionsError{"--fps wants 30 or 60, not " + quoted(text)};
}

// The hosts an option works on.
constexpr unsigned kHeadless = 1u << static_cast<unsigned>(RunHost::headless);
constexpr unsigned kTerminal = 1u << static_cast<unsigned>(RunHost::terminal);
constexpr unsigned kWindow = 1u << static_cast<unsigned>(RunHost::window);
constexpr unsigned kLive = kTerminal | kWindow;
constexpr unsigned kEvery = kHeadless | kLive;

// One row per option: the table drives the parser, the help text, the tail's warnings and
// which hosts take the option.
struct OptionEntry {
    const char* name;       // the long name, without "--"
    char shortName;         // 0 when there is none
    const char* valueName;  // nullptr for a switch
    const char* help;       // one line; continuation lines start with a blank
    void (*apply)(Options& options, const std::string& value);
    unsigned hosts = kEvery;
};

const OptionEntry kOptions[] = {
    {"help", 'h', nullptr, "this text", [](Options& o, const std::string&) { o.help = true; }},
    {"version", 'V', nullptr, "the program's version", [](Options& o, const std::string&) { o.version = true; }},
    {"headless", 0, nullptr, "run without a terminal, at full speed, for tests and recordings",
     [](Options& o, const std::string&) { o.headless = true; }},
    {"window", 0, nullptr, "run in a window of its own (the default without a terminal on standard input\n where a display is present); Alt+Enter or F11 for full screen",
     [](Options& o, const std::string&) { o.window = true; }},
    {"plain", 0, nullptr, "in a terminal, the show's text as lines instead of its picture, for screen\n readers and braille (also where the terminal cannot place its cursor)",
     [](Options& o, const std::string&) { o.plain = true; }, kTerminal},
    {"show", 0, "NAME", "show one of the 24 pictures until a key (--show list names them)",
     [](Options& o, const std::string& v) { o.show = v; }},
    {"program", 0, "NAME", "run a program of the emulated PC alone instead of the show: PNLS.EXE,\n the PanelSight viewer; its arguments follow the name ('PNLS.EXE TEST.CSV')\n or are the DOS command tail",
     [](Options& o, const std::string& v) { o.program = v; }},
    {"viewer", 0, "COMMAND", "run COMMAND through /bin/sh -c where the show starts PNLS.EXE,\n instead of the built-in viewer",
     [](Options& o, const std::string& v) { o.viewer = v; }},
    {"start", 0, "SCENE", "begin at SCENE, prepared as the show prepares it on the way\n (--list-scenes names them)",
     [](Options& o, const std::string& v) { o.start = parseScene(v); }},
    {"list-scenes", 0, nullptr, "name the scenes --start can begin at, in the show's order",
     [](Options& o, const std::string&) { o.listScenes = true; }},
    {"keys", 0, "SCRIPT", "headless input script (see below)", [](Options& o, const std::string& v) { o.keys = v; }, kHeadless},
    {"script", 0, "FILE", "headless input script from a file", [](Options& o, const std::string& v) { o.scriptFile = v; }, kHeadless},
    {"dump", 0, "FILE", "write the screen to FILE when the run ends", [](Options& o, const std::string& v) { o.dumpFile = v; }},
    {"tones", 0, "FILE", "write every speaker change to FILE (SECONDS HZ per line)",
     [](Options& o, const std::string& v) { o.tonesFile = v; }},
    {"wav", 0, "FILE", "write the run's sound track to FILE (16-bit mono WAV, 48 kHz)",
     [](Options& o, const std::string& v) { o.wavFile = v; }},
    {"png", 0, "FILE", "write the screen's picture to FILE (PNG) when the run ends",
     [](Options& o, const std::string& v) { o.pngFile = v; }},
    {"scale", 0, "N", "pictures and the window N times as big, 1 to 4 (default 1)",
     [](Options& o, const std::string& v) { o.scaling.scale = parseScale(v); }},
    {"aspect", 0, nullptr, "pictures at the monitor's 4:3, 720 x 540 at scale 1 (the window always is)",
     [](Options& o, const std::string&) { o.scaling.aspect = true; }},
    {"phosphor", 0, "COLOUR", "a monochrome monitor's glow: green (default), amber or white",
     [](Options& o, const std::string& v) { o.phosphor = parsePhosphor(v); }},
    {"mute", 0, nullptr, "no sound from the speaker while the show runs", [](Options& o, const std::string&) { o.mute = true; }},
    {"cast", 0, "FILE", "record the run as an asciicast v2 file: in a terminal, what it was sent;\n headless and in a window, each frame at its emulated time; a marker at each scene",
     [](Options& o, const std::string& v) { o.castFile = v; }},
    {"cast-colour", 0, "C", "a headless or window cast's colours: 16, 256 or truecolor (default)",
     [](Options& o, const std::string& v) { o.castColours = parseCastColours(v); }, kHeadless | kWindow},
    {"cast-idle", 0, "S", "cut every still of the cast to at most S seconds",
     [](Options& o, const std::string& v) { o.castIdle = parseNumber("--cast-idle", v, kShortestCastIdle, kLongestCastIdle); }},
    {"video", 0, "FILE", "record the run with its sound and captions as .mp4 (H.264 + AAC), .webm\n (VP9 + Opus) or .gif (silent, no captions); --scale, --aspect and --phosphor apply",
     [](Options& o, const std::string& v) { o.videoFile = v; }},
    {"fps", 0, "N", "frames a second of the video: 30 (default) or 60", [](Options& o, const std::string& v) { o.fps = parseFps(v); }},
    {"quiet", 0, nullptr, "no progress line while a video is made", [](Options& o, const std::string&) { o.quiet = true; }},
    {"transcript", 0, "FILE", "write the show's text to FILE as it is told, each line with its time [m:ss.s]",
     [](Options& o, const std::string& v) { o.transcriptFile = v; }},
    {"captions", 0, "FILE", "write the show's text to FILE as WebVTT captions, each shown while it\n stays on the screen", [](Options& o, const std::string& v) { o.captionsFile = v; }},
    {"adapter", 0, "NAME", "the display adapter to emulate (default vga; see below)",
     [](Options& o, const std::string& v) { o.adapter = parseAdapter(v); }},
    {"clock", 0, "HH:MM:SS", "the time of day the emulated clock starts at\n (headless default 09:00:00; otherwise the local time)",
     [](Options& o, const std::string& v) { o.clock = parseClock(v); }},
    {"speed", 0, "X", "live, emulated time runs X times as fast as the wall clock (0.25 to 16), sound too",
     [](Options& o, const std::string& v) { o.speed = parseNumber("--speed", v, kSlowestSpeed, kFastestSpeed); }, kLive},
    {"timeout", 0, "S", "how many emulated seconds a waitfor may take (default 1200)",
     [](Options& o, const std::string& v) { o.timeout = parseNumber("--timeout", v, kShortestTimeout, kLongestTimeout); }, kHeadless},
};

const OptionEntry* findLong(std::string_view name) {
    for (const OptionEntry& entry : kOptions)
        if (name == entry.name) return &entry;
    return nullptr;
}

const OptionEntry* findShort(int c) {
    for (const OptionEntry& entry : kOptions)
        if (entry.shortName != 0 && entry.shortName == c) return &entry;
    return nullptr;
}

// getopt_long tells the long options apart by their values, each its own above every short
// option's character: options that shared one would let a prefix of several pass as the first.
constexpr int kFirstLongValue = 256;

const OptionEntry* entryOfValue(int value) {
    if (value >= kFirstLongValue && value < kFirstLongValue + static_cast<int>(std::size(kOptions)))
        return &kOptions[value - kFirstLongValue];
    return findShort(value);
}

// The long name a word gives, without its dashes and any "=VALUE".
std::string_view longNameOf(std::string_view word) {
    const std::size_t equals = word.find('=');
    return word.substr(2, equals == std::string_view::npos ? equals : equals - 2);
}

// Why getopt_long took no option from `word` ("--s", "--frob=1"), as GNU tools say it.
std::string unknownLongOption(const std::string& word) {
    const std::string_view name = longNameOf(word);
    std::string possibilities;
    int matches = 0;
    for (const OptionEntry& entry : kOptions)
        if (std::string_view(entry.name).starts_with(name)) {
            possibilities += std::string(" '--") + entry.name + "'";
            ++matches;
        }
    if (matches > 1) return "option " + quoted(word.substr(0, 2 + name.size())) + " is ambiguous; possibilities:" + possibilities;
    return "unknown option " + quoted(word) + " (see --help)";
}

// Whether a word of the command tail reads like one of our options ("--dump", "--dump=x", "-h").
bool namesAnOption(const std::string& word) {
    if (word.size() == 2 && word[0] == '-') return findShort(word[1]) != nullptr;
    if (word.rfind("--", 0) != 0) return false;
    return findLong(longNameOf(word)) != nullptr;
}

// For a word of the command tail that names a scene or an option without its dashes, what was
// probably meant; nullopt for any other word.
std::optional<std::string> tailWordHint(const std::string& word, const Options& options) {
    const OptionEntry* option = word.starts_with('-') ? nullptr : findLong(word);
    // A picture or a program alone begins at no scene.
    const SceneInfo* scene = options.show || options.program ? nullptr : findScene(word);
    if (!option && !scene) return std::nullopt;
    std::string hint = quoted(word) + " is part of the DOS command tail";
    if (scene) hint += "; to begin at that scene, use --start " + word;
    if (option) hint += std::string("; for the option, use --") + option->name + (option->valueName ? std::string(" ") + option->valueName : "");
    return hint;
}

// `text` in lines of at most `width` characters, each beginning with `indent`, broken at blanks.
std::string wrapped(const std::string& text, std::size_t width, const std::string& indent) {
    std::string out, line = indent;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + word;
        at = end + 1;
    }
    return out + line + "\n";
}

}  // namespace

double parseNumber(const std::string& option, const std::string& text, double lowest, double highest) {
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v) || v < lowest || v > highest)
        throw OptionsError{option + " wants a number from " + numberText(lowest) + " to " + numberText(highest) + ", not " + quoted(text)};
    return v;
}

Options parseOptions(const std::vector<std::string>& args) {
    // getopt_long wants a C argv it may permute; the words stay in `storage`.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back("vyndemo");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : storage) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<option> getoptTable;
    std::string shortOptions = ":";  // a leading ':' tells a missing value from an unknown option
    for (const OptionEntry& entry : kOptions) {
        const int value = kFirstLongValue + static_cast<int>(&entry - kOptions);
        getoptTable.push_back({entry.name, entry.valueName ? required_argument : no_argument, nullptr, value});
        if (entry.shortName) {
            shortOptions += entry.shortName;
            if (entry.valueName) shortOptions += ':';
        }
    }
    getoptTable.push_back({nullptr, 0, nullptr, 0});

    Options o;
    opterr = 0;
    optind = 0;  // a fresh scan (GNU getopt), so that the parser can be called more than once
    for (;;) {
        const int c = getopt_long(static_cast<int>(argv.size() - 1), argv.data(), shortOptions.c_str(), getoptTable.data(), nullptr);
        if (c == -1) break;
        const std::string word = optind >= 1 ? argv[static_cast<std::size_t>(optind - 1)] : "";
        // optopt: the option that went wrong, or 0 for a long option getopt_long could not pick.
        const OptionEntry* troubled = optopt != 0 ? entryOfValue(optopt) : nullptr;
        if (c == '?') {
            if (optopt >= kFirstLongValue) throw OptionsError{"--" + std::string(troubled->name) + " takes no value"};
            if (optopt != 0) throw OptionsError{"unknown option " + quoted("-" + std::string(1, static_cast<char>(optopt))) + " (see --help)"};
            throw OptionsError{unknownLongOption(word)};
        }
        if (c == ':') throw OptionsError{"--" + std::string(troubled->name) + " needs a value"};
        const OptionEntry* entry = entryOfValue(c);
        entry->apply(o, optarg ? optarg : "");
        o.given.emplace_back(entry->name);
    }
    if (o.keys && o.scriptFile) throw OptionsError{"give --keys or --script, not both"};
    if (o.show && o.program) throw OptionsError{"give --show or --program, not both"};
    if ((o.show || o.program) && o.start != Scene::title)
        throw OptionsError{std::string("give ") + (o.show ? "--show" : "--program") + " or --start, not both"};
    if (o.headless && o.window) throw OptionsError{"give --headless or --window, not both"};
    for (int i = optind; i < static_cast<int>(argv.size() - 1); ++i) {
        const std::string word = argv[static_cast<std::size_t>(i)];
        if (namesAnOption(word))
            o.warnings.push_back(quoted(word) + " is part of the DOS command tail, not an option (it came after '--')");
        else if (auto hint = tailWordHint(word, o))
            o.warnings.push_back(std::move(*hint));
        o.commandTail += (o.commandTail.empty() ? "" : " ") + word;
    }
    return o;
}

std::vector<LongOption> longOptions() {
    std::vector<LongOption> names;
    for (const OptionEntry& entry : kOptions) names.push_back({entry.name, entry.valueName != nullptr});
    return names;
}

std::optional<std::string> optionRefused(const Options& options, RunHost host) {
    static constexpr const char* kHostNames[] = {"a --headless run", "a terminal", "a window"};
    for (const std::string& name : options.given) {
        const OptionEntry& entry = *findLong(name);
        if (entry.hosts & (1u << static_cast<unsigned>(host))) continue;
        std::string where;
        for (unsigned h = 0; h < 3; ++h)
            if (entry.hosts & (1u << h)) where += std::string(where.empty() ? "" : " or ") + kHostNames[h];
        return "--" + name + " is not for " + kHostNames[static_cast<unsigned>(host)] + " (it works in " + where + ")";
    }
    return std::nullopt;
}

std::string versionText() { return "vyndemo " VYN_VERSION "\n"; }

std::string usageText() {
    constexpr std::size_t kHelpColumn = 23;
    std::string options;
    for (const OptionEntry& entry : kOptions) {
        std::string left = "  ";
        if (entry.shortName) left.append("-").append(1, entry.shortName).append(", ");
        left.append("--").append(entry.name);
        if (entry.valueName) left.append(" ").append(entry.valueName);
        if (left.size() < kHelpColumn) left.resize(kHelpColumn, ' ');
        else left.append("\n").append(kHelpColumn, ' ');
        options += left;
        // Continuation lines start with a blank, which the column's indent replaces.
        for (const char* c = entry.help; *c; ++c) {
            options += *c;
            if (*c == '\n') options.append(kHelpColumn - 1, ' ');
        }
        options += '\n';
    }
    std::string out =
        "usage: vyndemo [options] [DOS command tail]\n"
        "\n"
        "The VYN radio research software sales demonstration of 1990, on an emulated PC.\n"
        "Options may come anywhere and take their value as --opt VALUE or --opt=VALUE; a\n"
        "long option may be shortened to a prefix that no other option begins with. The\n"
        "words that are not options, joined by single blanks, are the DOS command tail, and\n"
        "'--' ends the options (vyndemo -- '/C /M').\n"
        "\n"
        "DOS command tail:\n"
        "  /C or C            force colour rendering\n"
        "  /M or M            force monochrome rendering\n"
        "  (anything else: the display adapter decides)\n"
        "\n"
        "Options:\n";
    out += options;
    out += "\nAdapters:\n";
    for (const auto& p : adapterProfiles()) out += "  " + std::string(p.name) + ": " + std::string(p.description) + "\n";
    out +=
        "\n"
        "Headless script tokens (blanks or new lines between them, # starts a comment):\n"
        "  wait S   at S   key NAME   type \"text\"   waitfor \"text\"   dump FILE   png FILE\n";
    out += wrapped("key names: " + keyNamesHelp(), 84, "  ");
    out += "  (names in any case: esc, ESC; a single character keeps its case)\n";
    out +=
        "\n"
        "Keys during the show:\n"
        "  Space pauses, and any key resumes; Q ends the demo; any other key advances.\n"
        "  On the menu 1-5 choose a tour and Q leads to the closing; in the closing Esc\n"
        "  quits and any other key shows the demo again.\n"
        "  In the PanelSight viewer (menu item 3): A-L, or the arrows and Enter, open a\n"
        "  report; there the arrows, PgUp/PgDn and Home/End scroll, F2 searches for a title\n"
        "  or performer, F3 finds the next, F4 prints into a new PANELnnn.PRN in the current\n"
        "  folder, Tab switches the VYN and artist sorts and Esc goes back; Esc at the\n"
        "  viewer's menu returns to the demo.\n"
        "\n"
        "Exit codes:\n"
        "  0  the demo ended (Esc in the closing, Q in a timed wait) or the script was used up\n"
        "  1  a runtime error such as \"Illegal function call\" (message on standard error)\n"
        "  2  a bad command line or script\n"
        "  3  a headless waitfor did not see its text in time\n"
        "  129, 143  ended by a hang-up (SIGHUP) or SIGTERM; the terminal is restored first\n"
        "  130  interrupted with Ctrl-C\n";
    return out;
}

}  // namespace vyn
