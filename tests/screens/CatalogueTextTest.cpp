// Every text of the screen catalogue at its row, column and attribute, checked against the
// expanded images. One table for all 24 images; a row per text.
#include <gtest/gtest.h>

#include <string>

#include "platform/Cp437.h"
#include "screens/Screens.h"

namespace vyn {
namespace {

struct CatalogueText {
    const char* image;
    int row, column;
    std::uint8_t attribute;
    const char* text;  // UTF-8; code page 437 glyphs
};

const CatalogueText kCatalogueTexts[] = {
    {"InfoMenuScreen", 3, 26, 0x0F, "VYN RESEARCH SOFTWARE LIBRARY"},
    {"InfoMenuScreen", 9, 29, 0x1E, "* VYN INFORMATION MENU *"},
    {"InfoMenuScreen", 11, 28, 0x1B, "1.  VYN Duduv Eroz"},
    {"InfoMenuScreen", 12, 28, 0x1B, "2.  Tally Perceptual Test"},
    {"InfoMenuScreen", 13, 28, 0x1B, "3.  VYN PanelSight"},
    {"InfoMenuScreen", 14, 28, 0x1B, "4.  Who's VYN Research?"},
    {"InfoMenuScreen", 15, 28, 0x1B, "5.  How much does it cost?"},
    {"InfoMenuScreen", 17, 55, 0x7A, "▬"},
    {"InfoMenuScreen", 24, 9, 0x8E, "Press"},
    {"InfoMenuScreen", 24, 14, 0x0E, ": Number key for desired menu selection or \"Q\" key to end demo"},

    {"PriceScreen", 1, 28, 0x4F, " WHAT DOES THIS ALL COST? "},
    {"PriceScreen", 3, 8, 0x0A, "When you order VYN Research Software, you own the software.  There"},
    {"PriceScreen", 4, 8, 0x0A, "are no monthly lease payments. . . although you may purchase our"},
    {"PriceScreen", 5, 8, 0x0A, "software over a 12 monthly payment period."},
    {"PriceScreen", 7, 8, 0x0A, "Pricing is based on market size:"},
    {"PriceScreen", 9, 12, 0x0C, "MARKET"},
    {"PriceScreen", 9, 31, 0x0C, "MONTHLY PAYMENT"},
    {"PriceScreen", 9, 55, 0x0C, "FULL ADVANCE PAYMENT"},
    {"PriceScreen", 10, 13, 0x0C, "RANK"},
    {"PriceScreen", 10, 30, 0x0E, "Duduv Eroz"},
    {"PriceScreen", 10, 41, 0x0F, "- Tally"},
    {"PriceScreen", 10, 56, 0x0E, "Duduv Eroz"},
    {"PriceScreen", 10, 67, 0x0F, "- Tally"},
    {"PriceScreen", 11, 9, 0x0C, "═════════════"},
    {"PriceScreen", 11, 29, 0x0C, "════════════════════"},
    {"PriceScreen", 11, 55, 0x0C, "═════════════════════"},
    {"PriceScreen", 12, 13, 0x0C, "1-10"},
    {"PriceScreen", 12, 32, 0x0E, "$360"},
    {"PriceScreen", 12, 43, 0x0F, "$ 75"},
    {"PriceScreen", 12, 58, 0x0E, "$3,900"},
    {"PriceScreen", 12, 70, 0x0F, "$780"},
    {"PriceScreen", 13, 12, 0x0C, "11-25"},
    {"PriceScreen", 13, 32, 0x0E, "$320"},
    {"PriceScreen", 13, 43, 0x0F, "$ 65"},
    {"PriceScreen", 13, 58, 0x0E, "$3,400"},
    {"PriceScreen", 13, 70, 0x0F, "$680"},
    {"PriceScreen", 14, 12, 0x0C, "26-50"},
    {"PriceScreen", 14, 32, 0x0E, "$275"},
    {"PriceScreen", 14, 43, 0x0F, "$ 55"},
    {"PriceScreen", 14, 58, 0x0E, "$2,900"},
    {"PriceScreen", 14, 70, 0x0F, "$580"},
    {"PriceScreen", 15, 12, 0x0C, "51-74"},
    {"PriceScreen", 15, 32, 0x0E, "$250"},
    {"PriceScreen", 15, 43, 0x0F, "$ 50"},
    {"PriceScreen", 15, 58, 0x0E, "$2,500"},
    {"PriceScreen", 15, 70, 0x0F, "$500"},
    {"PriceScreen", 16, 12, 0x0C, "75-100"},
    {"PriceScreen", 16, 32, 0x0E, "$225"},
    {"PriceScreen", 16, 45, 0x0F, "*"},
    {"PriceScreen", 16, 58, 0x0E, "$2,100"},
    {"PriceScreen", 16, 70, 0x0F, "$420"},
    {"PriceScreen", 17, 11, 0x0C, "101-150"},
    {"PriceScreen", 17, 32, 0x0E, "$175"},
    {"PriceScreen", 17, 45, 0x0F, "*"},
    {"PriceScreen", 17, 58, 0x0E, "$1,700"},
    {"PriceScreen", 17, 70, 0x0F, "$340"},
    {"PriceScreen", 18, 13, 0x0C, "151+"},
    {"PriceScreen", 18, 32, 0x0E, "$150"},
    {"PriceScreen", 18, 45, 0x0F, "*"},
    {"PriceScreen", 18, 58, 0x0E, "$1,400"},
    {"PriceScreen", 18, 70, 0x0F, "$280"},
    {"PriceScreen", 19, 10, 0x0C, "Working Demo"},
    {"PriceScreen", 19, 34, 0x0E, "*"},
    {"PriceScreen", 19, 45, 0x0F, "*"},
    {"PriceScreen", 19, 58, 0x0E, "$   30"},
    {"PriceScreen", 19, 70, 0x0F, "$ 30"},
    {"PriceScreen", 21, 8, 0x0A, "Updates and technical assistance free for one year."},
    {"PriceScreen", 22, 8, 0x0A, "Extended update/support service and multiple discounts available."},
    {"PriceScreen", 23, 8, 0x0A, "Prices subject to change without notice."},
    {"PriceScreen", 25, 33, 0x4E, "[ Press any key... ]"},

    {"ViewerMenuScreen", 1, 31, 0x70, "VYN Music Research"},
    {"ViewerMenuScreen", 4, 31, 0x4E, "* VYN PanelSight *"},
    {"ViewerMenuScreen", 6, 15, 0x70, "[Menu]"},
    {"ViewerMenuScreen", 7, 20, 0x70, "A - View One Song Per Page Report"},
    {"ViewerMenuScreen", 8, 20, 0x71, "B - VYN & Artist Sort Reports: All Demo's"},
    {"ViewerMenuScreen", 9, 20, 0x71, "C - VYN & Artist Sort Reports: M25-34 & W25-34"},
    {"ViewerMenuScreen", 10, 20, 0x71, "D - VYN & Artist Sort Reports: M35-49 & W35-49"},
    {"ViewerMenuScreen", 11, 20, 0x71, "E - VYN & Artist Sort Reports: M25-34 & M35-49"},
    {"ViewerMenuScreen", 12, 20, 0x71, "F - VYN & Artist Sort Reports: W25-34 & W35-49"},
    {"ViewerMenuScreen", 13, 20, 0x74, "G - Category Sort Report: All Demo's"},
    {"ViewerMenuScreen", 14, 20, 0x74, "H - Category Sort Report: M25-34 & W25-34"},
    {"ViewerMenuScreen", 15, 20, 0x74, "I - Category Sort Report: M35-49 & W35-49"},
    {"ViewerMenuScreen", 16, 20, 0x74, "J - Category Sort Report: M25-34 & M35-49"},
    {"ViewerMenuScreen", 17, 20, 0x74, "K - Category Sort Report: W25-34 & W35-49"},
    {"ViewerMenuScreen", 18, 20, 0x70, "L - View Weekly Analysis Report"},
    {"ViewerMenuScreen", 21, 23, 0x4F, "Press Alt-D key combination to delete files"},
    {"ViewerMenuScreen", 22, 21, 0x4E, "[Press key for menu option or Esc key to quit]"},
    {"ViewerMenuScreen", 25, 12, 0x70, "ANYTOWN-SEPTEMBER 1990:  46 titles and 55 respondents tested."},

    {"MusicTestTitleScreen", 12, 44, 0x1C, "VYN"},
    {"MusicTestTitleScreen", 12, 48, 0x1F, "Duduv Eroz"},
    {"MusicTestTitleScreen", 12, 59, 0x1E, "is a music"},
    {"MusicTestTitleScreen", 13, 44, 0x1E, "research software system."},
    {"MusicTestTitleScreen", 15, 44, 0x1F, "Duduv Eroz"},
    {"MusicTestTitleScreen", 15, 55, 0x1E, "will perform"},
    {"MusicTestTitleScreen", 16, 44, 0x1E, "Auditorium and Weekly Call-"},
    {"MusicTestTitleScreen", 17, 44, 0x1E, "out music research."},
    {"MusicTestTitleScreen", 20, 4, 0x0F, "Research Software For Radio"},
    {"MusicTestTitleScreen", 20, 71, 0x7A, "▬"},

    {"StudyTitleScreen", 12, 44, 0x1C, "VYN"},
    {"StudyTitleScreen", 12, 48, 0x1F, "Tally"},
    {"StudyTitleScreen", 12, 54, 0x1E, "is a Perceptual"},
    {"StudyTitleScreen", 13, 44, 0x1E, "Research Software System."},
    {"StudyTitleScreen", 15, 44, 0x1F, "Tally"},
    {"StudyTitleScreen", 15, 50, 0x1E, "will help you find"},
    {"StudyTitleScreen", 16, 44, 0x1E, "out listener attitudes on"},
    {"StudyTitleScreen", 17, 44, 0x1E, "your product, promotion,"},
    {"StudyTitleScreen", 18, 44, 0x1E, "competition and so forth."},
    {"StudyTitleScreen", 20, 4, 0x0F, "Research Software For Radio"},
    {"StudyTitleScreen", 20, 71, 0x7A, "▬"},

    {"GreatRatingsScreen", 8, 13, 0x70, "GREAT"},
    {"GreatRatingsScreen", 9, 13, 0x70, "RATINGS"},
    {"GreatRatingsScreen", 11, 31, 0x70, "GREAT"},
    {"GreatRatingsScreen", 12, 31, 0x70, "RATINGS"},
    {"GreatRatingsScreen", 14, 49, 0x70, "GREAT"},
    {"GreatRatingsScreen", 15, 49, 0x70, "RATINGS"},
    {"GreatRatingsScreen", 17, 67, 0x70, "GREAT"},
    {"GreatRatingsScreen", 18, 67, 0x70, "RATINGS"},

    {"BadRatingsScreen", 8, 13, 0x70, "SHAKEY"},
    {"BadRatingsScreen", 9, 13, 0x70, "RATINGS"},
    {"BadRatingsScreen", 11, 34, 0x70, "BAD"},
    {"BadRatingsScreen", 12, 32, 0x70, "RATINGS"},
    {"BadRatingsScreen", 14, 51, 0x70, "WORSE"},
    {"BadRatingsScreen", 15, 50, 0x70, "RATINGS"},
    {"BadRatingsScreen", 17, 67, 0x70, "TERRIBLE"},
    {"BadRatingsScreen", 18, 68, 0x70, "RATINGS"},

    {"MusicTestSloganScreen", 13, 47, 0x1C, "VYN"},
    {"MusicTestSloganScreen", 13, 51, 0x1F, "Duduv Eroz"},
    {"MusicTestSloganScreen", 13, 61, 0x1E, ". . ."},
    {"MusicTestSloganScreen", 15, 44, 0x1E, "The most complete, accurate"},
    {"MusicTestSloganScreen", 16, 44, 0x1E, "and flexible music test"},
    {"MusicTestSloganScreen", 17, 44, 0x1E, "software package for radio."},
    {"MusicTestSloganScreen", 20, 4, 0x0F, "Research Software For Radio"},
    {"MusicTestSloganScreen", 20, 71, 0x7A, "▬"},

    {"StudySloganScreen", 13, 49, 0x1C, "VYN"},
    {"StudySloganScreen", 13, 53, 0x1F, "Tally"},
    {"StudySloganScreen", 13, 58, 0x1E, ". . ."},
    {"StudySloganScreen", 15, 43, 0x1E, "The most complete, accurate"},
    {"StudySloganScreen", 16, 43, 0x1E, "and flexible perceptual"},
    {"StudySloganScreen", 17, 43, 0x1E, "research package for radio."},
    {"StudySloganScreen", 20, 4, 0x0F, "Research Software For Radio"},
    {"StudySloganScreen", 20, 71, 0x7A, "▬"},

    {"AboutScreen", 1, 29, 0x0F, " ABOUT VYN RESEARCH INC."},
    {"AboutScreen", 3, 7, 0x1E, "VYN Research was founded in 1983 by a radio programmer who wrote the"},
    {"AboutScreen", 4, 7, 0x1E, "first VYN music test software to score auditorium tests for his own"},
    {"AboutScreen", 5, 7, 0x1E, "stations.  Other programmers soon asked for it, and since 1986 VYN has"},
    {"AboutScreen", 6, 7, 0x1E, "offered its research software and services to the radio industry."},
    {"AboutScreen", 8, 14, 0x1F, "Some of our research clients over the years include:"},
    {"AboutScreen", 9, 11, 0x1F, "══════════════════════════════════════════════════════════"},
    {"AboutScreen", 10, 11, 0x1B, "WQTL  Tallahassee, FL   AC"},
    {"AboutScreen", 11, 11, 0x1B, "KZRB  Amarillo, TX      Country"},
    {"AboutScreen", 12, 11, 0x1B, "WBRN  Bangor, ME        Oldies"},
    {"AboutScreen", 13, 11, 0x1B, "KMVR  Boise, ID         CHR"},
    {"AboutScreen", 14, 11, 0x1B, "WJXQ  Lansing, MI       AOR"},
    {"AboutScreen", 15, 11, 0x1B, "KTWB  Tulsa, OK         Country"},
    {"AboutScreen", 10, 43, 0x1B, "WRQE  Erie, PA      Urban"},
    {"AboutScreen", 11, 43, 0x1B, "KSGN  Fresno, CA    AC"},
    {"AboutScreen", 12, 43, 0x1B, "WDMV  Dayton, OH    CHR"},
    {"AboutScreen", 13, 43, 0x1B, "KRVQ  Reno, NV      AOR"},
    {"AboutScreen", 14, 43, 0x1B, "WXMN  Macon, GA     Gospel"},
    {"AboutScreen", 15, 43, 0x1B, "KFYX  Fargo, ND     Country"},
    {"AboutScreen", 16, 11, 0x1F, "═══════════════════════════════════════════════════════════"},
    {"AboutScreen", 18, 7, 0x1E, "All of VYN's research software and services are written and performed"},
    {"AboutScreen", 19, 7, 0x1E, "by veteran radio programming people.  VYN not only provides research"},
    {"AboutScreen", 20, 7, 0x1E, "software, but each system includes a printed guide on proper research"},
    {"AboutScreen", 21, 7, 0x1E, "techniques and setting up your stations research department."},
    {"AboutScreen", 23, 17, 0x1E, "Thank you from all of us at VYN Music Research!"},
    {"AboutScreen", 25, 30, 0x1F, "["},
    {"AboutScreen", 25, 31, 0x4F, " Press any key... "},
    {"AboutScreen", 25, 49, 0x1F, "]"},
};

// The cells of an image expanded into a zero-filled 80 x 25 area.
std::vector<std::uint16_t> expanded(const ScreenImage& image) {
    std::vector<std::uint16_t> area(2000, 0);
    UnpackScreen(image.packed, area, 80);
    return area;
}

void PrintTo(const CatalogueText& t, std::ostream* os) { *os << t.image << " row " << t.row << " column " << t.column; }

class CatalogueTexts : public testing::TestWithParam<CatalogueText> {};

TEST_P(CatalogueTexts, StandAtTheirRowColumnAndAttribute) {
    const CatalogueText& t = GetParam();
    const ScreenImage* image = findScreen(t.image);
    ASSERT_NE(image, nullptr) << t.image;
    ASSERT_FALSE(image->packed.empty()) << t.image << " has no art yet";
    const auto codes = cp437::fromUtf8(t.text);
    ASSERT_TRUE(codes) << t.text;
    ASSERT_LE(t.column - 1 + static_cast<int>(codes->size()), 80) << "the text runs off the row";
    const auto area = expanded(*image);
    std::string shown;
    std::string wrongColours;
    for (std::size_t i = 0; i < codes->size(); ++i) {
        const std::uint16_t cell = area[static_cast<std::size_t>((t.row - 1) * 80 + t.column - 1) + i];
        shown += static_cast<char>(cell & 0xFF);
        if ((cell >> 8) != t.attribute) wrongColours += " column " + std::to_string(t.column + static_cast<int>(i));
    }
    EXPECT_EQ(cp437::toUtf8(shown), t.text);
    EXPECT_EQ(wrongColours, "") << "cells not in attribute " << std::hex << int{t.attribute};
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueTexts, testing::ValuesIn(kCatalogueTexts), [](const auto& info) {
    return std::string(info.param.image) + "_" + std::to_string(info.param.row) + "_" + std::to_string(info.param.column);
});

}  // namespace
}  // namespace vyn
