#include "host/terminal/Cp437Fallback.h"

#include <string_view>

namespace vyn::terminal {
namespace {

// Every code's ASCII stand-in, 16 to a line: the printable ASCII codes are themselves; letters
// with accents lose them (é e, Ä A, ß B, Greek letters their look-alikes); lines are | - = and
// corners and crossings +; the shades . : # and half blocks #, the full block a blank (drawn on
// its foreground's colour); arrows and triangles < > ^ v; faces,
// dots and circles o; card suits * (hearts v); the other signs their nearest ASCII sign.
constexpr std::string_view kStandIns =
    " oov***o#o#o+dd*"  // 00-0F
    "><|!PS=|^v><L-^v"  // 10-1F
    " !\"#$%&'()*+,-./"  // 20-2F
    "0123456789:;<=>?"  // 30-3F
    "@ABCDEFGHIJKLMNO"  // 40-4F
    "PQRSTUVWXYZ[\\]^_"  // 50-5F
    "`abcdefghijklmno"  // 60-6F
    "pqrstuvwxyz{|}~^"  // 70-7F
    "CueaaaaceeeiiiAA"  // 80-8F
    "EaAooouuyOUcLYPf"  // 90-9F
    "aiounNao?--%%!<>"  // A0-AF
    ".:#|++++++|+++++"  // B0-BF
    "++++-++++++++=++"  // C0-CF
    "+++++++++++ ####"  // D0-DF
    "aBrnEoutOOOd8oen"  // E0-EF
    "=+><()/~o..vn2# "; // F0-FF
static_assert(kStandIns.size() == 256);

struct Drawn {
    std::uint8_t code;
    char vt100;
};
// acsc names: j k l m corners, t u v w tees, n crossing, q x lines, a checkerboard, + , - .
// arrows, ` diamond, ~ bullet, f degree, g plus-minus, y z less/greater-or-equal,
// { pi, } pound.
constexpr Drawn kLineDrawing[] = {
    {0x04, '`'}, {0x07, '~'}, {0x10, '+'}, {0x11, ','}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},
    {0x1E, '-'}, {0x1F, '.'}, {0x9C, '}'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xB3, 'x'}, {0xB4, 'u'},
    {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'}, {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'},
    {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'},
    {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'}, {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'},
    {0xCD, 'q'}, {0xCE, 'n'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'},
    {0xD5, 'l'}, {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'}, {0xE3, '{'},
    {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xF8, 'f'}, {0xF9, '~'}, {0xFA, '~'},
};

}  // namespace

std::optional<char> lineDrawingFor(std::uint8_t code) {
    for (const Drawn& d : kLineDrawing)
        if (d.code == code) return d.vt100;
    return std::nullopt;
}

char asciiStandIn(std::uint8_t code) { return kStandIns[code]; }

bool fillsCell(std::uint8_t code) { return code == 0xDB; }

}  // namespace vyn::terminal
