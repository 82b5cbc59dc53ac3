// The viewer's music test readers on any bytes, as the plain format and as CSV: each either
// refuses the file with a place inside it, or gives a test whose every respondent has an answer
// for every song, ratings 1 to 5, and names the reports have room for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "viewer/Figures.h"
#include "viewer/TestReader.h"

namespace {

void check(const vyn::viewer::MusicTest& test) {
    using namespace vyn::viewer;
    if (test.songs.empty() || test.songs.size() > kMostSongs || test.waves.empty() || test.name.empty()) std::abort();
    for (const Song& s : test.songs)
        if (s.title.empty() || s.title.size() > kLongestName || s.artist.size() > kLongestName) std::abort();
    for (const Wave& w : test.waves) {
        if (w.respondents.empty() || w.respondents.size() > kMostRespondents) std::abort();
        for (const Respondent& r : w.respondents) {
            if (r.answers.size() != test.songs.size()) std::abort();
            for (const Answer& a : r.answers)
                if (a.rating > 5 || (a.burned && !a.familiar())) std::abort();
        }
        for (std::size_t s = 0; s < test.songs.size(); ++s) {
            const Figures f = figuresOf(w, s, Cells::all());
            if (f.score && (*f.score < 0 || *f.score > 100)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"FUZZ.TXT", "FUZZ.CSV"}) {
        try {
            check(vyn::viewer::readTestFile({name, bytes}));
        } catch (const vyn::viewer::TestError& e) {
            if (e.line() < 1 || e.column() < 0) std::abort();
        }
    }
    return 0;
}
