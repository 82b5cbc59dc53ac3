#include <gtest/gtest.h>

#include "console/DataTable.h"
#include "pc/ProgramExit.h"

namespace vyn {
namespace {

TEST(DataTable, RestoreFindsTheFirstLineAtOrAfterTheNumber) {
    const DataLine lines[] = {{338, "\"a\""}, {6072, "\"   *   Features\", x"}, {6073, "y , \"z\""}};
    DataTable t(lines);
    t.RestoreData(5364);
    EXPECT_EQ(t.ReadText(), "   *   Features");
    EXPECT_EQ(t.ReadText(), "x");
    EXPECT_EQ(t.ReadText(), "y");
    EXPECT_EQ(t.ReadText(), "z");
    EXPECT_THROW(t.ReadText(), RuntimeError);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

TEST(DataTable, ItemsFollowTheQuotingAndBlankRules) {
    const DataLine lines[] = {
        {4469, "MUSIC TESTING, PERCEPTUAL RESEARCH"},
        {10839, "\"and quick-key menu system.\","},
        {15898, "\"8\",852,1336,\"0\" , 941 ,  1336"},
        {15899, "  spaced out   ,\"  kept  \""},
        {16000, "\"▒ ■\""},
    };
    DataTable t(lines);
    EXPECT_EQ(t.ReadText(), "MUSIC TESTING");
    EXPECT_EQ(t.ReadText(), "PERCEPTUAL RESEARCH");
    EXPECT_EQ(t.ReadText(), "and quick-key menu system.");
    EXPECT_EQ(t.ReadText(), "");  // the trailing comma's empty item
    EXPECT_EQ(t.ReadText(), "8");
    EXPECT_EQ(t.ReadInt(), 852);
    EXPECT_EQ(t.ReadInt(), 1336);
    EXPECT_EQ(t.ReadText(), "0");
    EXPECT_EQ(t.ReadInt(), 941);
    EXPECT_EQ(t.ReadInt(), 1336);
    EXPECT_EQ(t.ReadText(), "spaced out");
    EXPECT_EQ(t.ReadText(), "  kept  ");
    EXPECT_EQ(t.ReadText(), "\xB1 \xFE");  // written in UTF-8, kept in code page 437
    t.RestoreData(15898);
    EXPECT_EQ(t.ReadText(), "8");
    t.RestoreData(1);
    EXPECT_EQ(t.ReadText(), "MUSIC TESTING");
}

TEST(DataTable, ReadingTextAsANumberIsASyntaxError) {
    const DataLine lines[] = {{1, "\"8\", EIGHT, 99999"}};
    DataTable t(lines);
    EXPECT_THROW(t.ReadInt(), RuntimeError);
    EXPECT_THROW(t.ReadInt(), RuntimeError);
    try {
        t.ReadInt();
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

}  // namespace
}  // namespace vyn
