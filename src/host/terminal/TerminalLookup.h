#pragma once
// What the terminal the show runs in can do, from the terminfo database (the entry TERM
// names) and the environment (COLORTERM, NO_COLOR, the locale, the multiplexer around it).
#include <optional>
#include <string>

#include "host/terminal/TerminalCapabilities.h"

namespace vyn::terminal {

struct TerminalEnvironment {
    std::optional<std::string> term, colorterm, noColor, sty, tmux, lcAll, lcCtype, lang;
    static TerminalEnvironment ofThisProcess();
};

// What the terminfo entry says, the parameterised strings expanded with sample counts so that
// they can be compared with the ECMA-48 sequences the renderer sends. Padding is left out.
struct TerminfoEntry {
    int colours = -1;
    bool rgb = false, tc = false, bce = false;
    std::string cup, cuf, cub, cud, hpa, vpa, cr, cud1, cub1, ech, el, smcup, acsc, smacs, rmacs, enacs;
};

// The entry for `term`; nullopt when the database has none.
std::optional<TerminfoEntry> readTerminfo(const std::string& term);

// The terminal's capabilities from its entry and the environment. A cursor move or erase is
// used only when the terminal's own string for it is the ECMA-48 one the renderer sends.
TerminalCapabilities capabilitiesFor(const TerminfoEntry& entry, const TerminalEnvironment& env);
// A terminal the database does not know: what a current xterm does, 16 colours unless COLORTERM
// says 24-bit, and no background erase (wrong there, it would leave stripes of another colour).
TerminalCapabilities capabilitiesOfUnknown(const TerminalEnvironment& env);
// Whether the locale's character set is UTF-8 (LC_ALL, else LC_CTYPE, else LANG; none: "C").
bool localeIsUtf8(const TerminalEnvironment& env);

struct TerminalLookup {
    // The show needs a terminal that can place its cursor; `whyNot` says why this one cannot.
    std::optional<std::string> whyNot;
    TerminalCapabilities capabilities;
};
TerminalLookup lookUpTerminal(const TerminalEnvironment& env);

}  // namespace vyn::terminal
