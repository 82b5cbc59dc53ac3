#pragma once
// What both test readers share: the file's text as code page 437 lines with their numbers, a
// refusal of what is not text, and the checks on names and dates.
#include <string>
#include <string_view>
#include <vector>

#include "viewer/TestReader.h"

namespace vyn::viewer::text {

struct Line {
    int number;
    std::string text;  // code page 437, without its line end
};

// The file's lines. UTF-8 (as a spreadsheet saves it, with or without its mark) becomes code
// page 437; anything else is taken as code page 437 already. Control characters other than
// tabs, line ends and a final Ctrl-Z, and a file larger than kLargestTestFile, are refused.
std::vector<Line> linesOf(const TestFile& file);

// A title, performer or test name: 1 to kLongestName printable characters.
void checkName(std::string_view value, std::string_view what, const TestFile& file, int line, int column);
// YYYY-MM-DD, a real day from 1900 to 2099.
Date dateFrom(std::string_view value, const TestFile& file, int line, int column);
// One answer: '.' (or nothing, where `emptyIsUnfamiliar`), or a rating 1-5 and an optional B.
Answer answerFrom(std::string_view value, bool emptyIsUnfamiliar, const TestFile& file, int line, int column);

// A test's name when its file gives none: the file's name without folder or extension, in capitals.
std::string nameFromFile(std::string_view path);

// Whether two words are the same but for the case of their letters.
bool sameWord(std::string_view a, std::string_view b);

}  // namespace vyn::viewer::text
