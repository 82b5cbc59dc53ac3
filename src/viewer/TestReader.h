#pragma once
// Reading a music test from its files. The plain format (doc: src/viewer/README.md) is a file
// of songs and a file per wave, or everything in one file; a spreadsheet's CSV (one row per
// respondent, a column per song) holds one wave. A file that is not a test is refused with the
// first fault found, naming its file, line and column.
#include <span>
#include <stdexcept>
#include <string>

#include "viewer/MusicTest.h"

namespace vyn::viewer {

struct TestFile {
    std::string name;   // as the messages name it
    std::string bytes;  // code page 437 or UTF-8 text
};

class TestError : public std::runtime_error {
public:
    TestError(const std::string& file, int line, int column, const std::string& what);
    int line() const { return line_; }
    int column() const { return column_; }

private:
    int line_, column_;
};

// The plain format, the files read one after the other as if they were one.
MusicTest readPlainTest(std::span<const TestFile> files);
// One wave from a CSV file.
MusicTest readCsvTest(const TestFile& file);
// A file the user names: CSV when its name ends in .CSV, else the plain format.
MusicTest readTestFile(const TestFile& file);

// The largest test file read.
inline constexpr std::size_t kLargestTestFile = 1 << 20;

}  // namespace vyn::viewer
