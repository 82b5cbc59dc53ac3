#include "host/terminal/TerminalLookup.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vyn::terminal {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

// terminfo's delays ("$<5>") are for terminals of 1978; the renderer sends none.
std::string withoutPadding(const char* s) {
    std::string out;
    if (!s) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = p + 2;
            while (*end && *end != '>') ++end;
            if (*end == '>') {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// A capability's string as the database has it (nullptr: absent, or not a string).
const char* stringCap(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

std::string plain(const char* name) { return withoutPadding(stringCap(name)); }

std::string expanded(const char* name, long a, long b = 0) {
    const char* s = stringCap(name);
    if (!s) return {};
    return withoutPadding(tparm(s, a, b, 0L, 0L, 0L, 0L, 0L, 0L, 0L));
}

bool flag(const char* name) { return tigetflag(name) > 0; }

bool nonEmpty(const std::optional<std::string>& v) { return v && !v->empty(); }

bool startsWith(const std::optional<std::string>& v, std::string_view prefix) { return v && v->rfind(prefix, 0) == 0; }

// GNU screen 4 passes no 24-bit colour through, whatever COLORTERM the terminal around it set.
bool insideGnuScreen(const TerminalEnvironment& env) {
    return nonEmpty(env.sty) || (startsWith(env.term, "screen") && !nonEmpty(env.tmux));
}

bool colortermSays24Bit(const TerminalEnvironment& env) {
    return (env.colorterm == "truecolor" || env.colorterm == "24bit") && !insideGnuScreen(env);
}

}  // namespace

TerminalEnvironment TerminalEnvironment::ofThisProcess() {
    return {variable("TERM"), variable("COLORTERM"), variable("NO_COLOR"), variable("STY"),
            variable("TMUX"), variable("LC_ALL"),    variable("LC_CTYPE"), variable("LANG")};
}

std::optional<TerminfoEntry> readTerminfo(const std::string& term) {
    int error = 0;
    // Not the standard output: the database entry is all that is wanted, not the window size.
    if (setupterm(term.c_str(), -1, &error) != OK) return std::nullopt;
    TerminfoEntry e;
    e.colours = tigetnum("colors");
    e.rgb = flag("RGB") || tigetnum("RGB") > 0 || stringCap("RGB") != nullptr;
    e.tc = flag("Tc");
    e.bce = flag("bce");
    e.cup = expanded("cup", 4, 6);
    e.cuf = expanded("cuf", 3);
    e.cub = expanded("cub", 3);
    e.cud = expanded("cud", 3);
    e.hpa = expanded("hpa", 6);
    e.vpa = expanded("vpa", 4);
    e.ech = expanded("ech", 3);
    e.cr = plain("cr");
    e.cud1 = plain("cud1");
    e.cub1 = plain("cub1");
    e.el = plain("el");
    e.smcup = plain("smcup");
    e.acsc = plain("acsc");
    e.smacs = plain("smacs");
    e.rmacs = plain("rmacs");
    e.enacs = plain("enacs");
    del_curterm(cur_term);
    return e;
}

bool localeIsUtf8(const TerminalEnvironment& env) {
    std::string locale;
    for (const auto* v : {&env.lcAll, &env.lcCtype, &env.lang})
        if (nonEmpty(*v)) {
            locale = **v;
            break;
        }
    std::transform(locale.begin(), locale.end(), locale.begin(), [](unsigned char c) { return std::tolower(c); });
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

TerminalCapabilities capabilitiesFor(const TerminfoEntry& e, const TerminalEnvironment& env) {
    TerminalCapabilities caps;
    if (nonEmpty(env.noColor) || e.colours < 8) caps.colours = ColourDepth::none;
    else if (e.rgb || e.tc || colortermSays24Bit(env)) caps.colours = ColourDepth::direct;
    else if (e.colours >= 256) caps.colours = ColourDepth::palette256;
    else if (e.colours >= 16) caps.colours = ColourDepth::sixteen;
    else caps.colours = ColourDepth::eight;
    caps.utf8 = localeIsUtf8(env);
    caps.altScreen = e.smcup.find("\x1b[?1049h") != std::string::npos;
    caps.backgroundErase = e.bce;
    caps.ech = e.ech == "\x1b[3X";
    caps.el = e.el == "\x1b[K";
    caps.moves = {
        .cuf = e.cuf == "\x1b[3C",
        .cub = e.cub == "\x1b[3D",
        .cud = e.cud == "\x1b[3B",
        .cha = e.hpa == "\x1b[7G",
        .vpa = e.vpa == "\x1b[5d",
        .cr = e.cr == "\r",
        .lf = e.cud1 == "\n",
        .bs = e.cub1 == "\b",
    };
    for (std::size_t i = 0; i + 1 < e.acsc.size(); i += 2) {
        const auto name = static_cast<unsigned char>(e.acsc[i]);
        if (name < caps.lineDrawing.size()) caps.lineDrawing[name] = e.acsc[i + 1];
    }
    caps.enableLineDrawing = e.enacs;
    caps.enterLineDrawing = e.smacs;
    caps.exitLineDrawing = e.rmacs;
    return caps;
}

TerminalCapabilities capabilitiesOfUnknown(const TerminalEnvironment& env) {
    TerminalCapabilities caps = TerminalCapabilities::xterm();
    caps.colours = nonEmpty(env.noColor) ? ColourDepth::none : colortermSays24Bit(env) ? ColourDepth::direct : ColourDepth::sixteen;
    caps.utf8 = localeIsUtf8(env);
    caps.backgroundErase = false;
    // The VT100's own line-drawing set and switches, which every terminal of this kind has.
    for (const char c : std::string_view("`afgjklmnopqrstuvwxyz{|}~")) caps.lineDrawing[static_cast<std::size_t>(c)] = c;
    caps.enterLineDrawing = "\x1b(0";
    caps.exitLineDrawing = "\x1b(B";
    return caps;
}

TerminalLookup lookUpTerminal(const TerminalEnvironment& env) {
    if (!nonEmpty(env.term)) return {"TERM is not set, so the show cannot tell what this terminal can do", {}};
    const auto entry = readTerminfo(*env.term);
    if (!entry) return {std::nullopt, capabilitiesOfUnknown(env)};
    if (entry->cup != "\x1b[5;7H")
        return {"the terminal TERM=" + *env.term + " names cannot place its cursor as the show needs", {}};
    return {std::nullopt, capabilitiesFor(*entry, env)};
}

}  // namespace vyn::terminal
