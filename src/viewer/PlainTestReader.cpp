// The plain format: a record a line, its words separated by blanks, texts in double quotes,
// '#' to the end of the line a comment.
//   TEST "name"
//   SONG number "title" "performer" category
//   WAVE number YYYY-MM-DD
//   R id cell answer answer ...
#include <set>

#include "viewer/TestReader.h"
#include "viewer/TestText.h"

namespace vyn::viewer {
namespace {

// The text is kept without its quotes, so `quoted` is what tells "GOLD" in quotes from the bare
// word; `column` counts from 1, at the opening quote if there is one.
struct Word {
    std::string text;
    int column;
    bool quoted;
};

// Splits one line from left to right, each branch moving `i` past what it took. A '#' inside
// quotes is text, because the quoted branch jumps straight to the closing quote.
std::vector<Word> wordsOf(const TestFile& file, const text::Line& line) {
    std::vector<Word> words;
    const std::string& s = line.text;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        if (s[i] == '#') break;
        const int column = static_cast<int>(i) + 1;
        if (s[i] == '"') {
            const std::size_t end = s.find('"', i + 1);
            if (end == std::string::npos) throw TestError(file.name, line.number, column, "the quote is not closed");
            words.push_back({s.substr(i + 1, end - i - 1), column, true});
            i = end + 1;
            // Text directly behind a closing quote is refused, even a '#', so "A"B is an error and
            // not two words. The end of the line is accepted.
            if (i < s.size() && s[i] != ' ' && s[i] != '\t')
                throw TestError(file.name, line.number, static_cast<int>(i) + 1, "a blank must follow the closing quote");
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t' && s[end] != '#') ++end;
        words.push_back({s.substr(i, end - i), column, false});
        i = end;
    }
    return words;
}

// Builds one test from records in order: songs first, then a wave, then that wave's respondents,
// then the next wave. A broken rule throws TestError with its place, so a test comes out of
// finish() complete or not at all.
class Reader {
public:
    // May be called for several files in turn; songs, waves and ids carry on from one to the next.
    // The address of `file` is kept for later complaints, so the file must outlive the reader.
    void read(const TestFile& file) {
        file_ = &file;
        for (const text::Line& line : text::linesOf(file)) {
            line_ = line.number;
            const std::vector<Word> words = wordsOf(file, line);
            if (!words.empty()) record(words);
        }
        // Kept for finish(), whose complaints about missing songs or waves belong to no single
        // record.
        lastLine_ = line_;
    }

    MusicTest finish(std::string_view fallbackName) {
        if (test_.songs.empty()) fail(lastLine_, 0, "no SONG in the test");
        if (test_.waves.empty()) fail(lastLine_, 0, "no WAVE of answers in the test");
        // The last wave has no following WAVE record to trigger this check, so it is made here.
        checkWaveHasAnswers();
        if (test_.name.empty()) test_.name = std::string(fallbackName);
        // Moves the test out, so finish() is to be called once, after the last read().
        return std::move(test_);
    }

private:
    [[noreturn]] void fail(int line, int column, const std::string& what) const { throw TestError(file_->name, line, column, what); }
    [[noreturn]] void fail(const Word& w, const std::string& what) const { fail(line_, w.column, what); }

    // Missing words are reported just behind the last word present, surplus ones at the first word
    // too many. Once this returns, a record may index its words up to `count`.
    void expectCount(const std::vector<Word>& words, std::size_t count, const char* form) const {
        if (words.size() < count) fail(line_, static_cast<int>(lineEnd(words)), std::string("missing words: ") + form);
        if (words.size() > count) fail(words[count], std::string("too many words: ") + form);
    }
    // The column after the last word: in TEST "Ohio" the word starts at column 6, has 4 letters
    // and 2 quotes, and so gives 12.
    static std::size_t lineEnd(const std::vector<Word>& words) {
        const Word& last = words.back();
        return static_cast<std::size_t>(last.column) + last.text.size() + (last.quoted ? 2 : 0);
    }
    const Word& quoted(const Word& w, const char* what) const {
        if (!w.quoted) fail(w, std::string(what) + " must be in double quotes");
        return w;
    }
    // At most four digits and no sign, so stoi can neither throw nor overflow; the result lies
    // between 0 and 9999, and "007" reads as 7.
    int number(const Word& w, const char* what) const {
        if (w.quoted || w.text.empty() || w.text.size() > 4 || w.text.find_first_not_of("0123456789") != std::string::npos)
            fail(w, "\"" + w.text + "\" is not a " + what);
        return std::stoi(w.text);
    }

    void record(const std::vector<Word>& words) {
        const Word& key = words[0];
        if (key.quoted) fail(key, "a line begins with TEST, SONG, WAVE or R");
        if (text::sameWord(key.text, "TEST")) return testRecord(words);
        if (text::sameWord(key.text, "SONG")) return songRecord(words);
        if (text::sameWord(key.text, "WAVE")) return waveRecord(words);
        if (text::sameWord(key.text, "R")) return respondentRecord(words);
        fail(key, "\"" + key.text + "\" is not TEST, SONG, WAVE or R");
    }

    // No order is asked of TEST: it may stand after songs or waves, and finish() supplies a name
    // if none came.
    void testRecord(const std::vector<Word>& words) {
        expectCount(words, 2, "TEST \"name\"");
        if (!test_.name.empty()) fail(words[0], "a second TEST");
        text::checkName(quoted(words[1], "the test's name").text, "the test's name", *file_, line_, words[1].column);
        test_.name = words[1].text;
    }

    void songRecord(const std::vector<Word>& words) {
        constexpr const char* kForm = "SONG number \"title\" \"performer\" category";
        expectCount(words, 5, kForm);
        // Respondents hold one answer a song by position, so a song added after answers exist
        // would leave those lists too short.
        if (!test_.waves.empty()) fail(words[0], "a SONG after the first WAVE");
        const int n = number(words[1], "song number");
        // Song numbers run from 1 without gaps or repeats: after three songs only 4 is accepted.
        // The number then equals the position plus one and need not be stored.
        if (static_cast<std::size_t>(n) != test_.songs.size() + 1)
            fail(words[1], "song " + words[1].text + " where song " + std::to_string(test_.songs.size() + 1) + " comes next");
        // With 99 songs held, SONG 100 passes the sequence check above and is stopped here.
        if (test_.songs.size() == kMostSongs) fail(words[1], "more than " + std::to_string(kMostSongs) + " songs");
        text::checkName(quoted(words[2], "the title").text, "the title", *file_, line_, words[2].column);
        text::checkName(quoted(words[3], "the performer").text, "the performer", *file_, line_, words[3].column);
        const auto category = categoryNamed(words[4].text);
        if (!category || words[4].quoted)
            fail(words[4], "\"" + words[4].text + "\" is not CURRENT, RECURRENT, GOLD or POWER-GOLD");
        test_.songs.push_back({words[2].text, words[3].text, *category});
    }

    void waveRecord(const std::vector<Word>& words) {
        expectCount(words, 3, "WAVE number YYYY-MM-DD");
        if (test_.songs.empty()) fail(words[0], "a WAVE before any SONG");
        // Must run before the new wave is pushed, because it looks at the last wave in the list.
        checkWaveHasAnswers();
        Wave wave;
        wave.number = number(words[1], "wave number");
        // Wave numbers must rise but may skip: 5 can follow 3, while a second 3 is refused.
        if (!test_.waves.empty() && wave.number <= test_.waves.back().number)
            fail(words[1], "wave " + words[1].text + " after wave " + std::to_string(test_.waves.back().number));
        wave.date = text::dateFrom(words[2].text, *file_, line_, words[2].column);
        // Dates compare by year, month and day, and must rise strictly, so the same date twice is
        // refused too.
        if (!test_.waves.empty() && wave.date <= test_.waves.back().date) fail(words[2], "this wave is dated before the last");
        test_.waves.push_back(std::move(wave));
        // An empty wave is noticed later, when line_ and file_ may have moved on; these keep the
        // place of its WAVE record.
        waveLine_ = line_;
        waveFile_ = file_;
        // Ids are unique within a wave only, so the same respondent may answer again next week.
        ids_.clear();
    }

    void respondentRecord(const std::vector<Word>& words) {
        if (test_.waves.empty()) fail(words[0], "answers before any WAVE");
        const std::size_t songs = test_.songs.size();
        // Guarantees words[1] and words[2], and keeps the unsigned words.size() - 3 below from
        // wrapping round to a huge number.
        if (words.size() < 3) fail(line_, static_cast<int>(lineEnd(words)), "missing words: R id cell answers");
        const Word& id = words[1];
        if (id.quoted || id.text.size() > 8) fail(id, "a respondent's id is a word of at most 8 characters");
        // The set compares exactly, so a1 and A1 count as two respondents.
        if (!ids_.insert(id.text).second) fail(id, "respondent " + id.text + " answered twice in this wave");
        Wave& wave = test_.waves.back();
        if (wave.respondents.size() == kMostRespondents) fail(id, "more than " + std::to_string(kMostRespondents) + " respondents");
        const auto cell = cellNamed(words[2].text);
        if (!cell || words[2].quoted) fail(words[2], "\"" + words[2].text + "\" is not M25-34, W25-34, M35-49 or W35-49");
        if (words.size() - 3 < songs)
            fail(line_, static_cast<int>(lineEnd(words)),
                 std::to_string(words.size() - 3) + " answers for " + std::to_string(songs) + " songs");
        // words[3 + songs] is the first answer too many: with 10 songs the answers are words 3 to
        // 12, and word 13 is reported.
        if (words.size() - 3 > songs)
            fail(words[3 + songs], std::to_string(words.size() - 3) + " answers for " + std::to_string(songs) + " songs");
        Respondent r{id.text, *cell, {}};
        for (std::size_t i = 0; i < songs; ++i) {
            const Word& w = words[3 + i];
            if (w.quoted) fail(w, "an answer is not quoted");
            r.answers.push_back(text::answerFrom(w.text, false, *file_, line_, w.column));
        }
        wave.respondents.push_back(std::move(r));
    }

    void checkWaveHasAnswers() const {
        if (!test_.waves.empty() && test_.waves.back().respondents.empty())
            throw TestError(waveFile_ ? waveFile_->name : file_->name, waveLine_, 0,
                            "wave " + std::to_string(test_.waves.back().number) + " has no answers");
    }

    MusicTest test_;
    // Both file pointers refer to the caller's files and own nothing.
    const TestFile* file_ = nullptr;
    const TestFile* waveFile_ = nullptr;
    int line_ = 0, lastLine_ = 0, waveLine_ = 0;
    std::set<std::string> ids_;
};

}  // namespace

// One reader takes the files in order, so songs may stand in one file and waves in later ones. The
// first file's name serves when no TEST names the test.
MusicTest readPlainTest(std::span<const TestFile> files) {
    Reader reader;
    for (const TestFile& f : files) reader.read(f);
    return reader.finish(files.empty() ? "" : text::nameFromFile(files.front().name));
}

MusicTest readTestFile(const TestFile& file) {
    const std::string& n = file.name;
    // More than four characters are required, so a file called just ".CSV" goes to the plain
    // reader, as does every other ending.
    if (n.size() > 4 && text::sameWord(std::string_view(n).substr(n.size() - 4), ".CSV")) return readCsvTest(file);
    return readPlainTest(std::span(&file, 1));
}

}  // namespace vyn::viewer
