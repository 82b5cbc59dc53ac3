// The full tour through the real program, in colour and with /M: at each moment the scenes
// describe, the screen they describe, and the closing's touch tones.
#include <gtest/gtest.h>


#include "TourScript.h"

namespace vyn::test {
namespace {

// What differs between the two modes: the colour/mono pairs the scenes draw with.
struct Mode {
    const char* tail;
    bool mono;
    std::uint8_t introText, book, heading, headingPanel, barAround, blinkingStep;
    std::uint8_t featuresHeading;
    std::array<std::uint8_t, 8> featureRows;
    std::uint8_t viewerFirst[2], viewerSecond[2], viewerPrompt[2];
};

constexpr Mode kColour{"", false, 0x1E, 0x1F, 0x4F, 0x4F, 0x4E, 0xCE, 0x4E,
                       {0x0A, 0x2F, 0x0D, 0x6E, 0x0C, 0x5F, 0x0E, 0x4F},
                       {0x1F, 0x4F}, {0x1E, 0x4E}, {0x1D, 0x4D}};
constexpr Mode kMono{"/M", true, 0x0F, 0x0F, 0x70, 0x70, 0x0F, 0x8A, 0x0F,
                     {0x70, 0x0F, 0x70, 0x0F, 0x70, 0x0F, 0x70, 0x0F},
                     {0x0F, 0x0F}, {0x0F, 0x0F}, {0x0E, 0x0E}};

constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC, kDouble = 0xCD;

struct Rect {
    int top, left, bottom, right;
    bool holds(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};

// Every cell outside `covered` is the picture's.
void expectPictureAround(const ScreenDump& d, const std::vector<std::uint16_t>& picture, const std::vector<Rect>& covered) {
    int wrong = 0;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            if (std::any_of(covered.begin(), covered.end(), [&](const Rect& x) { return x.holds(r, c); })) continue;
            const std::uint16_t want = picture[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
            // A dump shows character 0 as a blank.
            const std::uint16_t shown = d.cell(r, c);
            const bool same = shown == want || ((want & 0xFF) == 0 && shown == (want | ' '));
            if (!same && ++wrong <= 5) ADD_FAILURE() << "row " << r << " column " << c << ": " << std::hex << shown << " not " << want;
        }
}

void expectText(const ScreenDump& d, int row, int column, const std::string& text, std::uint8_t attribute) {
    EXPECT_EQ(d.text(row, column, column + static_cast<int>(text.size()) - 1), text) << "row " << row;
    EXPECT_TRUE(d.allAttributes(row, column, row, column + static_cast<int>(text.size()) - 1, attribute))
        << "row " << row << " attribute " << std::hex << int(d.attribute(row, column)) << " not " << int(attribute);
}

void expectDoubleFrame(const ScreenDump& d, Rect f, std::uint8_t attribute) {
    EXPECT_EQ(static_cast<std::uint8_t>(d.text(f.top, f.left, f.left)[0]), kTopLeft);
    EXPECT_EQ(static_cast<std::uint8_t>(d.text(f.top, f.right, f.right)[0]), kTopRight);
    EXPECT_EQ(static_cast<std::uint8_t>(d.text(f.bottom, f.left, f.left)[0]), kBottomLeft);
    EXPECT_EQ(static_cast<std::uint8_t>(d.text(f.bottom, f.right, f.right)[0]), kBottomRight);
    EXPECT_TRUE(d.allAttributes(f.top, f.left, f.top, f.right, attribute));
    EXPECT_TRUE(d.allAttributes(f.bottom, f.left, f.bottom, f.right, attribute));
    EXPECT_TRUE(d.allAttributes(f.top, f.left, f.bottom, f.left, attribute));
    EXPECT_TRUE(d.allAttributes(f.top, f.right, f.bottom, f.right, attribute));
}

void checkTitle(const ScreenDump& d) {
    expectText(d, 17, 16, "R E S E A R C H   S O F T W A R E   F O R   R A D I O", 0x0F);
    expectDoubleFrame(d, {19, 2, 24, 80}, 0x0E);
    expectText(d, 20, 4, "This is a demonstration of the VYN Duduv Eroz and Tally Perceptual Research", 0x0A);
    expectText(d, 21, 4, "Software Systems.  To pause and unpause the demo, you may press the space", 0x0A);
}

void checkFormula(const ScreenDump& d, const Mode& m) {
    expectText(d, 3, 17, "A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS", m.introText);
    expectText(d, 14, 7, "Book. . .", m.book);
    for (const auto& [row, column] : {std::pair{17, 24}, {20, 43}, {23, 62}}) expectText(d, row, column, "after book. . .", m.book);
    expectDoubleFrame(d, {4, 35, 13, 75}, 0x4F);
    expectText(d, 5, 50, "* FORMULA *", 0x0F);
    expectText(d, 7, 37, "1. Find out what your listeners want.", 0x0E);
    expectText(d, 9, 37, "2. Give it to them.", 0x0A);
    expectText(d, 11, 37, "3. Tell them you gave it to them.", 0x0C);
    for (const int row : {6, 8, 10, 12}) EXPECT_TRUE(d.allAttributes(row, 36, row, 74, 0)) << row;  // hidden, not erased
    EXPECT_TRUE(d.allAttributes(5, 33, 14, 34, 0x08));   // the shadow, left of the panel
    EXPECT_TRUE(d.allAttributes(14, 35, 14, 72, 0x08));  // and below it
    expectPictureAround(d, imageCells(GreatRatingsScreen, m.mono),
                        {{4, 33, 14, 75}, {3, 17, 3, 64}, {14, 7, 14, 15}, {17, 24, 17, 38}, {20, 43, 20, 57}, {23, 62, 23, 76}});
}

void checkBlinkingStep(const ScreenDump& d, const Mode& m) {
    expectText(d, 19, 4, "The key to the formula is Step #1", m.introText);
    expectText(d, 7, 36, " ", m.barAround);
    expectText(d, 7, 37, "1. Find out what your listeners want.", m.blinkingStep);
    expectText(d, 7, 74, " ", m.barAround);
}

void checkPuzzleHeading(const ScreenDump& d, const Mode& m) {
    expectText(d, 2, 8, "Programming for ratings success is like working with a puzzle...", m.heading);
    expectDoubleFrame(d, {1, 5, 3, 75}, m.headingPanel);
    EXPECT_TRUE(d.allAttributes(2, 6, 2, 7, m.headingPanel));
    // The screen had dissolved to black.
    EXPECT_TRUE(d.allAttributes(4, 1, 25, 80, 0));
    EXPECT_EQ(d.text(25), std::string(80, ' '));
}

void checkOffer(const ScreenDump& d, const Mode& m) {
    expectDoubleFrame(d, {8, 15, 16, 65}, 0x4F);
    EXPECT_TRUE(d.allAttributes(9, 16, 15, 16, 0x4F));
    EXPECT_TRUE(d.allAttributes(9, 64, 15, 64, 0x4F));
    expectText(d, 10, 19, "VYN Research is in the business of helping", 0x0F);
    expectText(d, 11, 19, "radio station's achieve Great Ratings!", 0x0F);
    expectText(d, 13, 19, "VYN can assist you in putting together the", 0x0E);
    expectText(d, 14, 19, "pieces of your programming puzzle.", 0x0E);
    EXPECT_TRUE(d.allAttributes(9, 13, 17, 14, 0x07));
    EXPECT_TRUE(d.allAttributes(17, 15, 17, 63, 0x07));
    // Around the panel: the pieces over the black screen and the heading.
    const Rect panel{8, 13, 17, 65};
    int pieceCells = 0;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            if (panel.holds(r, c)) continue;
            const int a = d.attribute(r, c);
            const int fg = a & 15, bg = a >> 4;
            const bool piece = m.mono ? a == 0x70 : (bg >= 1 && bg <= 6 && (fg == 11 || fg == 14 || fg == 15));
            pieceCells += piece;
            EXPECT_TRUE(piece || a == 0 || a == m.headingPanel) << r << "," << c << " " << std::hex << a;
        }
    EXPECT_GT(pieceCells, 800);
}

void checkMenu(const ScreenDump& d, const Mode& m) {
    expectPictureAround(d, imageCells(InfoMenuScreen, m.mono), {});
    for (const char* line : {"* VYN INFORMATION MENU *", "1.  VYN Duduv Eroz", "2.  Tally Perceptual Test", "3.  VYN PanelSight",
                             "4.  Who's VYN Research?", "5.  How much does it cost?"})
        EXPECT_TRUE(d.contains(line)) << line;
}

void checkFeatures(const ScreenDump& d, const Mode& m) {
    expectText(d, 11, 42, "   *   Features Include  *    ", m.featuresHeading);
    const char* features[] = {"Test Up To 900 Songs       ", "Over 100 Reports Per Test  ", "Sort by Demo's and Station ",
                              "Weekly Tracking of Currents", "Exclusive VYN PanelSight   ", "Print Reports in Color     ",
                              "Easy Pop-Up Menu System    ", "Master Music Data Base     "};
    for (int i = 0; i < 8; ++i)
        expectText(d, 12 + i, 42, std::string(" \xFE ") + features[i], m.featureRows[static_cast<std::size_t>(i)]);
    // Row 20, the panel's lower frame, and everything else is the title page's.
    expectPictureAround(d, imageCells(MusicTestTitleScreen, m.mono), {{11, 42, 19, 71}});
}

void checkParameters(const ScreenDump& d, const Mode& m) {
    expectText(d, 7, 41, "October 15, 1990", 0x70);
    expectPictureAround(d, imageCells(ParameterInputScreen, m.mono), {{7, 41, 7, 57}});
}

void checkPhoneNumbers(const ScreenDump& d) {
    expectDoubleFrame(d, {13, 54, 21, 65}, 0x4F);
    for (int row = 14; row <= 20; ++row) {
        const std::string shown = d.text(row, 56, 63);
        const auto number = phoneSuffix(shown);
        ASSERT_TRUE(number) << row << ": " << shown;
        const int suffix = *number;
        EXPECT_GE(suffix, 1000);
        EXPECT_LE(suffix, 9998);
        EXPECT_TRUE(d.allAttributes(row, 56, row, 63, 0x0F));
        EXPECT_EQ(d.text(row, 64, 64), " ");
    }
    expectText(d, 6, 55, "555", 0x70);
    expectText(d, 7, 21, "How many numbers to generate:", 0x0F);
    expectText(d, 7, 55, "500", 0x70);
    // The closing panel: a black-on-green frame, black inside, the four lines.
    EXPECT_TRUE(d.allAttributes(14, 14, 14, 49, 0x20));
    expectText(d, 15, 16, "The Random Phone Generator will", 0x0F);
    expectText(d, 18, 16, "if you have a modem.", 0x0F);
    EXPECT_TRUE(d.allAttributes(15, 15, 18, 15, 0));
}

void checkTallyPanel1(const ScreenDump& d) {
    expectDoubleFrame(d, {12, 24, 19, 66}, 0x20);
    expectText(d, 13, 26, "Tally features an easy to use drop-down", 0x0F);
    expectText(d, 14, 26, "and quick-key menu system.", 0x0F);
    expectText(d, 15, 25, std::string(41, static_cast<char>(kDouble)), 0x0E);  // the rule, nothing over it
    expectText(d, 16, 26, "From this main menu you select options", 0x0F);
    expectText(d, 17, 26, "and design the parameters, questions ", 0x0F);
    expectText(d, 18, 26, "and responses for each study.", 0x0F);
    EXPECT_TRUE(d.allAttributes(13, 25, 14, 25, 0));
    EXPECT_TRUE(d.allAttributes(13, 22, 20, 23, 0));  // the shadow
    EXPECT_TRUE(d.allAttributes(20, 24, 20, 63, 0));
}

void checkViewerPanel(const ScreenDump& d, const Mode& m, int panel, const std::vector<std::string>& items) {
    const auto p = static_cast<std::size_t>(panel - 1);
    const std::uint8_t panelAttribute = m.viewerFirst[p];
    EXPECT_EQ(static_cast<std::uint8_t>(d.text(8, 11, 11)[0]), kTopLeft);
    EXPECT_EQ(static_cast<std::uint8_t>(d.text(21, 72, 72)[0]), kBottomRight);
    for (int i = 1; i <= 10; ++i) {
        const std::string& item = items[static_cast<std::size_t>(i - 1)];
        const int row = 9 + i;
        // The item in its attribute; the rest of the row as the panel was cleared.
        EXPECT_EQ(d.text(row, 12, 71), std::string(2, ' ') + item + std::string(58 - item.size(), ' ')) << i;
        const int end = 13 + static_cast<int>(item.size());
        if (!item.empty()) {
            EXPECT_TRUE(d.allAttributes(row, 14, row, end, i <= 5 ? m.viewerFirst[p] : m.viewerSecond[p])) << i;
        }
        EXPECT_TRUE(d.allAttributes(row, 11, row, 13, panelAttribute)) << i;
        EXPECT_TRUE(d.allAttributes(row, end + 1, row, 72, panelAttribute)) << i;
    }
    EXPECT_TRUE(d.allAttributes(8, 11, 9, 72, panelAttribute));
    EXPECT_TRUE(d.allAttributes(21, 11, 21, 34, panelAttribute));
    expectText(d, 21, 35, "[Press Any Key]", m.viewerPrompt[p]);
    EXPECT_TRUE(d.allAttributes(21, 50, 21, 72, panelAttribute));
    EXPECT_TRUE(d.allAttributes(9, 9, 22, 10, 0x08));   // the shadow
    EXPECT_TRUE(d.allAttributes(22, 11, 22, 70, 0x08));
    expectPictureAround(d, imageCells(ViewerMenuScreen, m.mono), {{8, 9, 22, 72}});
}

void checkClosing(const ScreenDump& d, const ScreenDump& end) {
    expectText(d, 18, 14, "To order the VYN Research Systems for your station dial...", 0x0C);
    expectText(d, 21, 31, "8 0 0 - 5 5 5 - 0 1 9 9 ", 0x0E);
    const std::string marquee = std::string(18, ' ') + "Press any key to see the demo again or press Esc to quit.....";
    EXPECT_NE((marquee + marquee).find(d.text(24, 1, 79)), std::string::npos) << d.text(24);
    EXPECT_TRUE(d.allAttributes(24, 1, 24, 79, 0x0A));
    // Esc: the marquee's row blank in light grey on black; the order line and number stay.
    EXPECT_EQ(end.text(24), std::string(80, ' '));
    EXPECT_TRUE(end.allAttributes(24, 1, 24, 80, 0x07));
    expectText(end, 21, 31, "8 0 0 - 5 5 5 - 0 1 9 9", 0x0E);
    expectText(end, 18, 14, "To order the VYN Research Systems for your station dial...", 0x0C);
}

// Row tone 2 ticks, then column tone 1 tick, symbol after symbol; the log shows a change only
// when the frequency changes (a dash's two tones are one).
void checkDialTones(const std::vector<ToneChange>& tones) {
    const int pairs[12][2] = {{852, 1336}, {941, 1336}, {941, 1336}, {30000, 30000}, {770, 1336}, {770, 1336},
                              {770, 1336}, {30000, 30000}, {941, 1336}, {697, 1209}, {852, 1477}, {852, 1477}};
    const double tick = 65536.0 / 1193182.0;
    std::vector<ToneChange> expected;
    for (int i = 0; i < 12; ++i)
        for (const auto& [at, hz] : {std::pair{3 * i, pairs[i][0]}, {3 * i + 2, pairs[i][1]}})
            if (expected.empty() || std::abs(expected.back().hz - pitHz(hz)) > 0.01) expected.push_back({at * tick, pitHz(hz)});
    std::vector<ToneChange> sounding;
    for (const auto& t : tones)
        if (t.hz > 0) sounding.push_back(t);
    ASSERT_GE(sounding.size(), expected.size());
    const std::vector<ToneChange> dial(sounding.end() - static_cast<std::ptrdiff_t>(expected.size()), sounding.end());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(dial[i].hz, expected[i].hz, 0.01) << "change " << i;
        // Each tone starts a few port writes (microseconds) after the one before has ended.
        EXPECT_NEAR(dial[i].seconds - dial[0].seconds, expected[i].seconds, 1e-3) << "change " << i;
    }
    // The last column tone ends the dialling.
    EXPECT_EQ(tones.back().hz, 0);
    EXPECT_NEAR(tones.back().seconds - dial[0].seconds, 36 * tick, 1e-3);
}

void expectTuneSix(const std::vector<ToneChange>& tones) {
    // The tune player divides a 1190000 Hz clock, not the timer's own.
    const double high = 1193182.0 / (1190000 / 659), low = 1193182.0 / (1190000 / 523);
    int found = 0;
    for (std::size_t i = 0; i + 3 < tones.size(); ++i)
        found += std::abs(tones[i].hz - high) < 0.01 && std::abs(tones[i + 1].hz - low) < 0.01 &&
                 std::abs(tones[i + 2].hz - high) < 0.01 && std::abs(tones[i + 3].hz - low) < 0.01;
    EXPECT_EQ(found, 1);
}

std::vector<std::string> viewerItems(int panel) {
    static const std::vector<std::string> items[2] = {
        {"VYN PanelSight is an exclusive feature of the VYN Music", "Test. PanelSight allows you to quickly view the results",
         "of your music test without shuffling through hundreds of", "pages of paper.  Every report you send to your printer",
         "may also be saved and viewed with VYN Panel Sight.", "", "This is a working model of VYN PanelSight.  Included is",
         "a sample music test data base for you to view.  Press", "any key to begin using it.  When you want to return to",
         "the demo, press the Esc key from the VYN PanelSight Menu."},
        {"VYN PanelSight displays color coded music test results.", "Green indicates the over all score for the song was in",
         "the Safe Zone.  White indicates a borderline song and", "red signifies the song scored poorly.", "",
         "This VYN PanelSight model is fully functional except you", "cannot delete the database files.  You may view, search,",
         "print and scroll through any of the reports.  Remember,", "to return to the VYN Research Demo, press the Esc key",
         "from the VYN PanelSight Menu."}};
    return items[panel - 1];
}

void runAndCheck(const Mode& m) {
    std::string viewerLog;
    const ShowResult r = runFullTour(m.tail, &viewerLog);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_EQ(r.run.err, "");
    for (const char* moment : {"title", "formula", "blink", "puzzle", "offer", "menu", "features", "parameters", "phone", "tally1",
                               "viewer1", "back", "viewer2", "about", "price", "unknown", "closing"})
        ASSERT_EQ(r.dumps.count(moment), 1u) << "no dump at " << moment;
    const auto& d = r.dumps;
    { SCOPED_TRACE("title"); checkTitle(d.at("title")); }
    { SCOPED_TRACE("formula panel"); checkFormula(d.at("formula"), m); }
    { SCOPED_TRACE("blinking step 1"); checkBlinkingStep(d.at("blink"), m); }
    { SCOPED_TRACE("puzzle heading"); checkPuzzleHeading(d.at("puzzle"), m); }
    { SCOPED_TRACE("offer over the pieces"); checkOffer(d.at("offer"), m); }
    { SCOPED_TRACE("menu"); checkMenu(d.at("menu"), m); }
    { SCOPED_TRACE("features list"); checkFeatures(d.at("features"), m); }
    { SCOPED_TRACE("parameter input"); checkParameters(d.at("parameters"), m); }
    { SCOPED_TRACE("phone numbers"); checkPhoneNumbers(d.at("phone")); }
    { SCOPED_TRACE("Tally panel 1"); checkTallyPanel1(d.at("tally1")); }
    { SCOPED_TRACE("viewer panel 1"); checkViewerPanel(d.at("viewer1"), m, 1, viewerItems(1)); }
    { SCOPED_TRACE("menu after Esc"); checkMenu(d.at("back"), m); }
    { SCOPED_TRACE("viewer panel 2"); checkViewerPanel(d.at("viewer2"), m, 2, viewerItems(2)); }
    { SCOPED_TRACE("company page"); expectPictureAround(d.at("about"), imageCells(AboutScreen, m.mono), {}); }
    { SCOPED_TRACE("price page"); expectPictureAround(d.at("price"), imageCells(PriceScreen, m.mono), {}); }
    { SCOPED_TRACE("unknown key"); checkMenu(d.at("unknown"), m); expectTuneSix(r.tones); }
    { SCOPED_TRACE("closing"); checkClosing(d.at("closing"), r.end); checkDialTones(r.tones); }
    // Only the second visit of item 3 went through both panels into the viewer.
    EXPECT_EQ(viewerLog, "started with /\n");
}

TEST(FullTour, InColour) { runAndCheck(kColour); }

TEST(FullTour, InMonochrome) { runAndCheck(kMono); }

}  // namespace
}  // namespace vyn::test
