// The logo picture carries the same VYN as the title draws from its data lines, so that the
// introduction's logo continues the title's without a jump.
#include <gtest/gtest.h>

#include "console/DataTable.h"
#include "pc/Cp437.h"
#include "screens/Screens.h"
#include "script/LogoData.h"

namespace vyn {
namespace {

TEST(LogoScreen, HoldsTheTitlesLogoOnRows3To14) {
    DataTable table(logoDataLines());
    table.RestoreData(0);
    std::vector<std::uint16_t> cells(2000, 0);
    UnpackScreen(findScreen("LogoScreen")->packed, cells, 80);
    for (int row = 3; row <= 14; ++row) {
        const std::string logoRow = table.ReadText();
        ASSERT_EQ(logoRow.size(), 80u);
        std::string shown;
        for (int c = 0; c < 80; ++c) shown += static_cast<char>(cells[static_cast<std::size_t>((row - 1) * 80 + c)] & 0xFF);
        EXPECT_EQ(cp437::toUtf8(shown), cp437::toUtf8(logoRow)) << "row " << row;
    }
}

}  // namespace
}  // namespace vyn
