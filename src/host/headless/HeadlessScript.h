#pragma once
// The headless host's input script: timed key presses and checkpoints.
//   wait S        let S emulated seconds pass       at S          until emulated second S
//   key NAME      press one key                     type "text"   one key per character
//   waitfor "t"   until the screen shows t          dump FILE     write the screen now
//   png FILE      write the screen's picture now
// Tokens are separated by blanks or new lines; # starts a comment.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Keys.h"

namespace vyn {

struct ScriptStep {
    enum class Kind { wait, at, key, type, waitfor, dump, png };
    Kind kind = Kind::wait;
    double seconds = 0;               // wait, at
    std::vector<KeyStroke> keys;      // key (one), type (one per character)
    std::string text;                 // waitfor: code page 437 bytes; dump, png: the file path
    int line = 0, column = 0;
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, int column, const std::string& what);
    int line, column;
};

// The longest single wait or at, and the furthest second all of them together may reach: far
// beyond any show, and far inside the emulated clock's range.
inline constexpr double kLongestWait = 1e7;
inline constexpr double kLongestScript = 1e8;
// The largest script file read: some 170,000 key presses, far more than any run needs, parsed
// in some 30 MB.
inline constexpr std::size_t kLargestScriptBytes = 1u << 20;

// Throws ScriptError naming the line and column of the first bad token.
std::vector<ScriptStep> parseScript(std::string_view source);
// A number as messages show it: 10000000, 0.5.
std::string numberText(double v);

}  // namespace vyn
