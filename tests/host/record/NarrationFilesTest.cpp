// The show as text through the real program: the transcript holds, in order, what every scene
// writes, and no line of drawing; two runs write the same; a run from a later scene writes the
// lines of a whole run from that scene on; the captions are WebVTT whose cues are the lines
// told, in order and within the run, on the clock of the scene the run begins at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "render/WebVttReader.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// A patient viewer as a headless script: every menu item in turn (PanelSight with a report
// paged on and left), a key that names nothing, the closing and Esc; each screen is read for a
// few seconds before its key. A tour's first step waits, so that the menu it leaves is not
// taken for the menu it comes back to.
struct Step {
    const char* scene;  // where the step is taken
    const char* keys;
};
const Step kShow[] = {
    {"title", "waitfor \"Press Any Key To Begin Demo\" wait 3 key Enter"},
    {"menu", "waitfor \"5.  How much does it cost?\" wait 2 key 1 wait 5"},
    {"menu", "waitfor \"5.  How much does it cost?\" wait 2 key 2 wait 5"},
    {"menu", "waitfor \"5.  How much does it cost?\" wait 2 key 3"},
    {"viewer", "waitfor \"VYN PanelSight is an exclusive feature\" wait 4 key Enter"},
    {"viewer", "waitfor \"VYN PanelSight displays color coded\" wait 4 key Enter"},
    {"viewer", "waitfor \"A - View One Song Per Page Report\" wait 2 key b"},
    {"viewer", "waitfor \"Lines 1-18 of 46\" wait 3 key PgDn"},
    {"viewer", "waitfor \"Lines 19-36 of 46\" wait 3 key Esc"},
    {"viewer", "waitfor \"A - View One Song Per Page Report\" wait 2 key Esc wait 3"},
    {"menu", "waitfor \"5.  How much does it cost?\" wait 2 key 4"},
    {"company", "waitfor \"ABOUT VYN RESEARCH INC.\" wait 4 key Enter wait 3"},
    {"menu", "waitfor \"5.  How much does it cost?\" wait 2 key 5"},
    {"price", "waitfor \"WHAT DOES THIS ALL COST?\" wait 4 key Enter wait 3"},
    {"menu", "waitfor \"5.  How much does it cost?\" wait 2 key x wait 3 key Q"},
    {"closing", "waitfor \"8 0 0 - 5 5 5 - 0 1 9 9\" wait 4 key Esc"},
};

// The steps from the first one taken in `scene` on.
std::string scriptFrom(const std::string& scene) {
    std::string script;
    bool from = scene == "title";
    for (const Step& step : kShow) {
        from = from || step.scene == scene;
        if (from) script += std::string(step.keys) + "\n";
    }
    return script;
}

struct Told {
    std::string transcript, captions;
};

Told narratedRun(std::vector<std::string> args) {
    TempFolder folder;
    args.insert(args.begin(), {"--headless", "--transcript", folder.file("text"), "--captions", folder.file("vtt")});
    const RunResult r = runVyndemo(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {readFile(folder.file("text")), readFile(folder.file("vtt"))};
}

Told wholeShow(const std::string& tail = "") {
    std::vector<std::string> args{"--keys", scriptFrom("title")};
    if (!tail.empty()) args.push_back(tail);
    return narratedRun(args);
}

struct Line {
    double seconds;
    std::string text;
};

// "[m:ss.s] text", read strictly: minutes, two digits of seconds below 60, one of tenths.
std::optional<Line> transcriptLine(const std::string& line) {
    const std::size_t colon = line.find(':'), close = line.find("] ");
    if (line.size() < 9 || line[0] != '[' || colon == std::string::npos || close != colon + 5 || line[colon + 3] != '.' ||
        close + 2 >= line.size())
        return std::nullopt;
    const std::string minutes = line.substr(1, colon - 1), seconds = line.substr(colon + 1, 2), tenth = line.substr(colon + 4, 1);
    const auto digits = [](const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }); };
    if (!digits(minutes) || !digits(seconds) || !digits(tenth) || seconds[0] > '5') return std::nullopt;
    return Line{std::stoi(minutes) * 60 + std::stoi(seconds) + std::stoi(tenth) / 10.0, line.substr(close + 2)};
}

std::vector<Line> transcriptLines(const std::string& transcript) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < transcript.size()) {
        const std::size_t end = transcript.find('\n', at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the transcript does not end with a new line";
            break;
        }
        const std::string text = transcript.substr(at, end - at);
        if (const auto line = transcriptLine(text)) lines.push_back(*line);
        else ADD_FAILURE() << "not a transcript line: " << text;
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> textsOf(const std::vector<Line>& lines) {
    std::vector<std::string> texts;
    for (const Line& l : lines) texts.push_back(l.text);
    return texts;
}

bool isHeading(const std::string& text) { return text.rfind("Scene: ", 0) == 0; }

// What every scene writes, in the order the viewer meets it.
const std::vector<std::string> kInOrder{
    "Scene: Title", "VYN logo", "RESEARCH SOFTWARE FOR RADIO",
    "This is a demonstration of the VYN Duduv Eroz and Tally Perceptual Research",
    "demo.  Pressing any other key will usually advance you to the next screen.",
    "Scene: Introduction", "A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS", "* FORMULA *",
    "1. Find out what your listeners want.", "2. Give it to them.", "3. Tell them you gave it to them.",
    "VYN Research is in the business of helping", "radio station's achieve Great Ratings!", "pieces of your programming puzzle.",
    "Scene: Information menu", "* VYN INFORMATION MENU *", "1.  VYN Duduv Eroz", "2.  Tally Perceptual Test", "3.  VYN PanelSight",
    "4.  Who's VYN Research?", "5.  How much does it cost?",
    "Scene: VYN Duduv Eroz tour", "*   Features Include  *", "■ Test Up To 900 Songs", "The Ratings Key is a description of",
    "Scene: Random phone number generator tour", "VYN provides you with a Random Phone Number", "The Random Phone Generator will",
    "Scene: Tally tour", "Tally features an easy to use drop-down", "Tally allows the entry of verbatim responses to any question!",
    "an auto-dial file or printed list.",
    "Scene: VYN PanelSight tour", "VYN PanelSight is an exclusive feature of the VYN Music",
    "VYN PanelSight displays color coded music test results.", "red signifies the song scored poorly.",
    "VYN PanelSight   B - VYN Sort: All Demo's                     Lines 1-18 of 46",
    "1   Lucky Streetcar     Ray Dalton      POWER GOLD   98   59    2   17   87 (Safe)", "Lines 19-36 of 46",
    "28S  Café Au Lait        Renée Dubois    RECURRENT    89   14   20   10   61 (borderline)",
    "Scene: Company page", "ABOUT VYN RESEARCH INC.", "Thank you from all of us at VYN Music Research!",
    "Scene: Price page", "WHAT DOES THIS ALL COST?", "Prices subject to change without notice.",
    "Scene: Information menu", "[tune]",
    "Scene: Closing", "To order the VYN Research Systems for your station dial...", "[touch tones: 8 0 0 5 5 5 0 1 9 9]",
    "800-555-0199", "Press any key to see the demo again or press Esc to quit.....",
};

// Box drawing, blocks and shades are U+2500 to U+259F: E2 94 80 to E2 96 9F in UTF-8.
bool holdsDrawing(const std::string& line) {
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(line[i + k]); };
        if (b(0) == 0xE2 && (b(1) == 0x94 || b(1) == 0x95 || (b(1) == 0x96 && b(2) <= 0x9F))) return true;
    }
    return false;
}

TEST(Transcript, HoldsInOrderWhatEverySceneWritesAndNoLineOfDrawingInColourAndMonochrome) {
    for (const char* tail : {"", "/M"}) {
        SCOPED_TRACE(*tail ? tail : "colour");
        const std::vector<Line> lines = transcriptLines(wholeShow(tail).transcript);
        const std::vector<std::string> told = textsOf(lines);
        auto at = told.begin();
        for (const std::string& want : kInOrder) {
            const auto found = std::find(at, told.end(), want);
            ASSERT_NE(found, told.end()) << "not told (after the line before it): " << want;
            at = found + 1;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) << text;
            EXPECT_FALSE(holdsDrawing(text)) << text;
            if (i > 0) {
                EXPECT_LE(lines[i - 1].seconds, lines[i].seconds) << text;
            }
        }
    }
}

TEST(Transcript, TwoRunsWriteTheSameTranscriptAndCaptions) {
    const Told first = wholeShow(), second = wholeShow();
    EXPECT_GT(first.transcript.size(), 10000u);
    EXPECT_EQ(first.transcript, second.transcript);
    EXPECT_EQ(first.captions, second.captions);
}

// From the heading a scene begins with to the end, or (stopAtNext) to the next heading.
std::vector<std::string> fromHeading(const std::vector<std::string>& told, const std::string& heading, bool stopAtNext) {
    const auto begins = std::find(told.begin(), told.end(), heading);
    if (begins == told.end()) return {};
    auto ends = told.end();
    if (stopAtNext) ends = std::find_if(begins + 1, told.end(), isHeading);
    return {begins, ends};
}

TEST(Transcript, FromASceneOnARunWritesTheLinesOfAWholeRunTimedFromTheScene) {
    const std::vector<std::string> whole = textsOf(transcriptLines(wholeShow().transcript));
    // The menu's tours draw random numbers, which a run that skipped the title and the
    // introduction draws in another order: the menu is compared up to its first tour.
    const struct {
        const char* scene;
        const char* heading;
        bool toTheEnd;
    } scenes[] = {
        {"menu", "Scene: Information menu", false}, {"viewer", "Scene: VYN PanelSight tour", true},
        {"price", "Scene: Price page", true},       {"closing", "Scene: Closing", true},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.scene);
        const std::vector<Line> lines = transcriptLines(narratedRun({"--start", s.scene, "--keys", scriptFrom(s.scene)}).transcript);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().seconds, 0);
        EXPECT_EQ(lines.front().text, s.heading);
        const std::vector<std::string> expected = fromHeading(whole, s.heading, !s.toTheEnd);
        EXPECT_GE(expected.size(), 5u);
        EXPECT_EQ(fromHeading(textsOf(lines), s.heading, !s.toTheEnd), expected);
    }
}

// The cue lines, in order, with their references resolved.
std::vector<std::string> cueTexts(const std::vector<WebVttCue>& cues) {
    std::vector<std::string> texts;
    for (const WebVttCue& c : cues)
        for (const std::string& line : c.lines) texts.push_back(unescapeWebVtt(line));
    return texts;
}

TEST(Captions, AreWebVttWhoseCuesAreTheLinesToldInOrderWithinTheRun) {
    const struct {
        std::vector<std::string> args;
        double seconds;  // the run's length: its script is used up there
    } runs[] = {
        {{"--keys", "wait 3 key Enter at 100"}, 100},
        {{"--start", "closing", "--keys", "at 20"}, 20},
        {{"--keys", scriptFrom("title")}, 0},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args.back());
        const Told told = narratedRun(run.args);
        std::vector<WebVttCue> cues;
        try {
            cues = readWebVtt(told.captions);
        } catch (const std::runtime_error& e) {
            FAIL() << e.what();
        }
        ASSERT_FALSE(cues.empty());
        std::vector<std::string> shown;
        for (const std::string& text : textsOf(transcriptLines(told.transcript)))
            if (!isHeading(text)) shown.push_back(text);
        EXPECT_EQ(cueTexts(cues), shown) << "every line but the headings, in order";
        for (std::size_t i = 0; i < cues.size(); ++i) {
            EXPECT_LT(cues[i].start, cues[i].end) << i;
            if (i > 0) {
                EXPECT_LE(cues[i - 1].start, cues[i].start) << i;
            }
        }
        if (run.seconds > 0) {
            // The script is used up at its last second, and the run ends where the program next
            // looks for a key: what stays on the screen is shown until then.
            const auto last = std::max_element(cues.begin(), cues.end(), [](const WebVttCue& a, const WebVttCue& b) { return a.end < b.end; });
            EXPECT_GE(last->end, static_cast<std::int64_t>(run.seconds * 1000));
            EXPECT_LE(last->end, static_cast<std::int64_t>(run.seconds * 1000) + 500);
        }
    }
}

}  // namespace
}  // namespace vyn::test
