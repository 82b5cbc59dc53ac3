#include <gtest/gtest.h>

#include "console/DataTable.h"
#include "platform/ProgramExit.h"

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
