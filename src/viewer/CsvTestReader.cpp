// A music test as a spreadsheet saves it: a row "Cell" and the songs' titles, optional rows
// named in their first field (Performer and Category after it; Test and Date anywhere before
// the answers), then a row per respondent: the cell and an answer a song ('.' or empty for unfamiliar). Fields are separated
// by commas (or, as some spreadsheets save, by semicolons), quoted with "" inside.
#include "viewer/TestReader.h"
#include "viewer/TestText.h"

namespace vyn::viewer {
namespace {

struct Field {
    std::string text;
    // One-based position where the field begins, before any leading spaces or quote, used to place
    // error messages.
    int column;
};

// Splits one line into fields and returns at least one, so callers may use fields[0] even for an
// empty line. A separator at the very end yields a further empty field: "a," gives "a" and "".
std::vector<Field> fieldsOf(const TestFile& file, const text::Line& line, char separator) {
    std::vector<Field> fields;
    const std::string& s = line.text;
    std::size_t i = 0;
    for (;;) {
        Field f{"", static_cast<int>(i) + 1};
        while (i < s.size() && s[i] == ' ') ++i;
        // A quote opens a quoted field only as its first character after spaces; further in, it is
        // ordinary text. Separators and spaces inside the quotes are kept.
        if (i < s.size() && s[i] == '"') {
            const int open = static_cast<int>(i) + 1;
            for (++i;; ++i) {
                if (i >= s.size()) throw TestError(file.name, line.number, open, "the quote is not closed on its line");
                // The doubled quote has to be tested before the closing one, or the first of the
                // pair would end the field. "a ""b""" reads as a "b".
                if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                    f.text += '"';
                    ++i;
                } else if (s[i] == '"') {
                    ++i;
                    break;
                } else {
                    f.text += s[i];
                }
            }
            while (i < s.size() && s[i] == ' ') ++i;
            // Only spaces may stand between the closing quote and the next separator, so stray
            // text is reported rather than dropped.
            if (i < s.size() && s[i] != separator)
                throw TestError(file.name, line.number, static_cast<int>(i) + 1, "text after a closing quote");
        } else {
            const std::size_t end = std::min(s.find(separator, i), s.size());
            f.text = s.substr(i, end - i);
            // For an empty text find_last_not_of returns npos, and npos + 1 is 0, so the erase is
            // still valid.
            f.text.erase(f.text.find_last_not_of(' ') + 1);
            i = end;
        }
        fields.push_back(std::move(f));
        if (i >= s.size()) return fields;
        ++i;  // the separator
    }
}

bool blank(const std::vector<Field>& fields) {
    for (const Field& f : fields)
        if (!f.text.empty()) return false;
    return true;
}

}  // namespace

// Reads the rows in one pass whose state is two facts: whether the songs' row has been seen
// (header) and whether any respondent has been stored. Test and Date rows may come before the
// songs' row; Performer, Category and respondents need it, since they are matched to songs by
// position. The first error throws, so a test is returned only when the whole file was accepted.
MusicTest readCsvTest(const TestFile& file) {
    const std::vector<text::Line> lines = text::linesOf(file);
    MusicTest test;
    test.waves.push_back({1, {}, {}});
    // This reference points into the vector, so adding another wave to test.waves below could
    // leave it dangling.
    Wave& wave = test.waves.back();
    char separator = ',';
    bool header = false;
    int lastLine = 0;
    for (const text::Line& line : lines) {
        lastLine = line.number;
        // Decided line by line until the songs' row is accepted, then fixed. "Cell;A;B" switches
        // to semicolons, while a line that also holds a comma leaves the separator as it was.
        if (!header && line.text.find(',') == std::string::npos && line.text.find(';') != std::string::npos) separator = ';';
        std::vector<Field> fields = fieldsOf(file, line, separator);
        if (blank(fields)) continue;
        const auto fail = [&](const Field& f, const std::string& what) { throw TestError(file.name, line.number, f.column, what); };
        // Spreadsheets pad rows with empty fields; only the songs' columns count.
        while (fields.size() > 1 && fields.back().text.empty() && (!header || fields.size() > test.songs.size() + 1)) fields.pop_back();
        // Taken after the padding is removed. The vector must not grow from here on, as first and
        // the fields passed on are references into it.
        const std::string& first = fields[0].text;
        const bool beforeAnswers = wave.respondents.empty();
        // Handled ahead of the header check so that these rows may stand on either side of the
        // songs' row. If one is repeated, the later value replaces the earlier.
        if (text::sameWord(first, "Test") || text::sameWord(first, "Date")) {
            if (!beforeAnswers) fail(fields[0], "the " + first + " row comes before the answers");
            if (fields.size() < 2) fail(fields[0], "the " + first + " row gives it in its second field");
            if (text::sameWord(first, "Test")) {
                text::checkName(fields[1].text, "the test's name", file, line.number, fields[1].column);
                test.name = fields[1].text;
            } else {
                wave.date = text::dateFrom(fields[1].text, file, line.number, fields[1].column);
            }
            continue;
        }
        if (!header) {
            if (!text::sameWord(first, "Cell")) fail(fields[0], "the songs' row is \"Cell\" and their titles");
            if (fields.size() < 2) fail(fields[0], "no songs in the first row");
            // Field 0 is the word "Cell", so index kMostSongs + 1 is the first title too many, and
            // it exists whenever this test is true.
            if (fields.size() - 1 > kMostSongs) fail(fields[kMostSongs + 1], "more than " + std::to_string(kMostSongs) + " songs");
            for (std::size_t i = 1; i < fields.size(); ++i) {
                text::checkName(fields[i].text, "the title", file, line.number, fields[i].column);
                // The empty performer and the current category stay in place when the optional
                // rows are absent.
                test.songs.push_back({fields[i].text, "", Category::current});
            }
            header = true;
            continue;
        }
        // Gives song i's field, which is one further on because field 0 names the row. Performer
        // and Category rows go through it and so must reach every song; a short row is reported
        // just past its last field.
        const auto songField = [&](std::size_t i) -> const Field& {
            if (i + 1 >= fields.size()) {
                const Field& last = fields.back();
                throw TestError(file.name, line.number, last.column + static_cast<int>(last.text.size()),
                                std::to_string(fields.size() - 1) + " fields for " + std::to_string(test.songs.size()) + " songs");
            }
            return fields[i + 1];
        };
        // Empty padding is already gone, so a row that is still too long has text beyond the last
        // song's column.
        if (fields.size() > test.songs.size() + 1)
            fail(fields[test.songs.size() + 1], std::to_string(fields.size() - 1) + " fields for " + std::to_string(test.songs.size()) + " songs");
        if (text::sameWord(first, "Performer") || text::sameWord(first, "Artist")) {
            if (!beforeAnswers) fail(fields[0], "the performers' row comes before the answers");
            for (std::size_t i = 0; i < test.songs.size(); ++i) {
                const Field& f = songField(i);
                text::checkName(f.text, "the performer", file, line.number, f.column);
                test.songs[i].artist = f.text;
            }
        } else if (text::sameWord(first, "Category")) {
            if (!beforeAnswers) fail(fields[0], "the categories' row comes before the answers");
            for (std::size_t i = 0; i < test.songs.size(); ++i) {
                const Field& f = songField(i);
                const auto c = categoryNamed(f.text);
                if (!c) fail(f, "\"" + f.text + "\" is not CURRENT, RECURRENT, GOLD or POWER-GOLD");
                test.songs[i].category = *c;
            }
        } else {
            const auto cell = cellNamed(first);
            if (!cell) fail(fields[0], "\"" + first + "\" is not M25-34, W25-34, M35-49 or W35-49 (nor Performer, Category, Test, Date)");
            if (wave.respondents.size() == kMostRespondents) fail(fields[0], "more than " + std::to_string(kMostRespondents) + " respondents");
            Respondent r{std::to_string(line.number), *cell, {}};
            for (std::size_t i = 0; i < test.songs.size(); ++i) {
                // A respondent's row may stop early: a missing field is read as empty, the same as
                // unfamiliar. With three songs, "M25-34,5" gives one rating and two empty answers.
                // Column 0 marks the missing field, and the next line reports the last real
                // field's column instead.
                const Field& f = i + 1 < fields.size() ? fields[i + 1] : Field{"", 0};
                r.answers.push_back(text::answerFrom(f.text, true, file, line.number, f.column > 0 ? f.column : fields.back().column));
            }
            // The loop has added exactly one answer per song, which countAnswers depends on when
            // it indexes answers by song.
            wave.respondents.push_back(std::move(r));
        }
    }
    if (!header) throw TestError(file.name, std::max(lastLine, 1), 0, "empty: no row of songs");
    if (wave.respondents.empty()) throw TestError(file.name, lastLine, 0, "no respondents' rows");
    if (test.name.empty()) test.name = text::nameFromFile(file.name);
    return test;
}

}  // namespace vyn::viewer
