#pragma once
// A user's text repeated in a message: control characters (an escape sequence could retitle
// or wedge the terminal the message is read in) and bytes that are not UTF-8 shown as \xNN.
#include <string>
#include <string_view>

namespace vyn {

std::string escapedText(std::string_view text);
// The same in single quotes: 'text'.
std::string quoted(std::string_view text);

}  // namespace vyn
