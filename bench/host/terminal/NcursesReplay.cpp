#include "NcursesReplay.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "host/terminal/ColourTables.h"
#include "pc/Cp437.h"

namespace vyn::bench {

std::size_t ncursesBytes(const std::vector<terminal::Frame>& frames) {
    std::setlocale(LC_ALL, "C.UTF-8");  // wide characters go out as UTF-8
    // ncurses takes the size from the environment when its output is not a terminal.
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::tmpfile();
    SCREEN* screen = newterm("xterm-256color", out, in);
    set_term(screen);
    start_color();
    leaveok(stdscr, TRUE);  // the cursor stays hidden, as the show's does
    refresh();
    std::fflush(out);
    const long before = std::ftell(out);

    std::map<std::pair<int, int>, short> pairs;
    for (const terminal::Frame& frame : frames) {
        for (int r = 0; r < terminal::kScreenRows; ++r)
            for (int c = 0; c < terminal::kScreenColumns; ++c) {
                const terminal::ShownCell& cell = frame[static_cast<std::size_t>(r * terminal::kScreenColumns + c)];
                const std::pair<int, int> colours{terminal::palette256Index(cell.look.foreground),
                                                  terminal::palette256Index(cell.look.background)};
                auto [it, added] = pairs.emplace(colours, static_cast<short>(pairs.size() + 1));
                if (added) init_pair(it->second, static_cast<short>(colours.first), static_cast<short>(colours.second));
                const wchar_t glyph[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.code)), 0};
                cchar_t cc;
                setcchar(&cc, glyph, cell.look.underline ? WA_UNDERLINE : WA_NORMAL, it->second, nullptr);
                mvwadd_wch(stdscr, r, c, &cc);
            }
        wrefresh(stdscr);
    }
    std::fflush(out);
    const long after = std::ftell(out);
    endwin();
    delscreen(screen);
    std::fclose(out);
    std::fclose(in);
    return static_cast<std::size_t>(after - before);
}

}  // namespace vyn::bench
