#include <gtest/gtest.h>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

struct DetectionCase {
    std::string_view profile;
    std::int16_t code;
    std::uint16_t segment;
    std::uint16_t snowPort;
};

// Each detection path, reached by the adapter profile built for it.
const DetectionCase kDetectionCases[] = {
    {"mda", 1, 0xB000, 0},      {"hercules", 2, 0xB000, 0}, {"cga", 3, 0xB800, 0x3DA},
    {"ega-mono", 4, 0xB000, 0}, {"ega", 5, 0xB800, 0},      {"vga-mono", 6, 0xB000, 0},
    {"vga", 7, 0xB800, 0},      {"mcga-mono", 8, 0xB800, 0}, {"mcga", 9, 0xB800, 0},
    {"ega-enhanced", 10, 0xB800, 0}, {"vga-analog-mono", 11, 0xB800, 0},
};

TEST(Detection, EveryProfileReachesItsCodeAndASecondCallTouchesNothing) {
    for (const auto& c : kDetectionCases) {
        SCOPED_TRACE(std::string(c.profile));
        const AdapterProfile* profile = findAdapterProfile(c.profile);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->expectedCode, c.code);
        TestPc pc(*profile);
        EXPECT_EQ(pc.toolkit.DetectAdapter(), c.code);
        EXPECT_EQ(pc.toolkit.videoSegment(), c.segment);
        EXPECT_EQ(pc.toolkit.snowPort(), c.snowPort);
        // A second call reads no port and calls no BIOS service: both would cost time.
        const Time before = pc.machine.now();
        EXPECT_EQ(pc.toolkit.DetectAdapter(), c.code);
        EXPECT_EQ(pc.machine.now(), before);
    }
}

TEST(Detection, ControllerBytePeekedByTheStartUp) {
    TestPc colour;
    EXPECT_EQ(colour.toolkit.PeekByte(0, 1123), 212);
    TestPc mono(*findAdapterProfile("mda"));
    EXPECT_EQ(mono.toolkit.PeekByte(0, 1123), 180);
}

TEST(Detection, MonochromeWithoutTogglingStatusReadsThePortAllTheWay) {
    // An MDA's status bit 7 never changes: all 32768 further readings are made before going on.
    TestPc mda(*findAdapterProfile("mda"));
    const Time before = mda.machine.now();
    mda.toolkit.DetectAdapter();
    EXPECT_GE(mda.machine.now() - before, 32768 * mda.machine.costs().portAccess);
    // A Hercules card shows its sync within a frame and stops reading early.
    TestPc herc(*findAdapterProfile("hercules"));
    const Time start = herc.machine.now();
    herc.toolkit.DetectAdapter();
    EXPECT_LT(herc.machine.now() - start, 32768 * herc.machine.costs().portAccess);
}

TEST(Detection, DrawingDetectsLazily) {
    TestPc pc(*findAdapterProfile("cga"));
    EXPECT_EQ(pc.toolkit.adapterCode(), 0);
    pc.toolkit.PaintArea(1, 1, 1, 1, 0x1F);
    EXPECT_EQ(pc.toolkit.adapterCode(), 3);
}

TEST(Detection, RetraceSynchronisedWritesWaitForTheBeam) {
    // The same copy takes far longer on the CGA, whose every access waits for a retrace.
    const std::vector<std::uint16_t> picture(2000, 0x1F41);
    Time vgaTime = 0, cgaTime = 0;
    for (const char* name : {"vga", "cga"}) {
        TestPc pc(*findAdapterProfile(name));
        pc.toolkit.DetectAdapter();
        const Time before = pc.machine.now();
        pc.toolkit.PasteArea(1, 1, 25, 80, 80, picture);
        (std::string_view(name) == "vga" ? vgaTime : cgaTime) = pc.machine.now() - before;
        EXPECT_EQ(pc.cell(25, 80), 0x1F41);
    }
    EXPECT_GT(cgaTime, 3 * vgaTime);
}

}  // namespace
}  // namespace vyn::test
