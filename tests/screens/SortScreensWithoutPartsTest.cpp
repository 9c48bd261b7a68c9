#include <gtest/gtest.h>

#include <string>

#include "framework/input/Keyset.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

struct CBareCase {
    const char* screen;
    float stage;  // the plan takes the animation of its stage: stage 7 has none
};

class SortScreensWithoutPartsTest : public SortScreensFixture,
                                    public ::testing::WithParamInterface<CBareCase> {};

// An animation without the parts the screen looks up (buttons, panel, light, stage picture,
// counters, piggy bank, yard) leaves those steps out: the screen runs and takes its keys.
TEST_P(SortScreensWithoutPartsTest, RunOnAnAnimationWithoutTheirParts) {
    const CBareCase& c = GetParam();
    Var(NUMVAR_STAGE) = c.stage;
    Player().stringVars[STRVAR_LEVEL] = "Stage1_1";
    ZQ::THolder<ZQ::IScreen> screen = Open(c.screen, "loading.main");
    ASSERT_TRUE(screen);
    Frames(60);
    EXPECT_EQ(TopName(), c.screen);
    ZQ::GetKeyset()->ClearAll();
    Key(HGEK_ESCAPE);
    Frames(30);
}

INSTANTIATE_TEST_SUITE_P(Screens, SortScreensWithoutPartsTest,
                         ::testing::Values(CBareCase{"SortScreen", 1},
                                           CBareCase{"SortCongratulationScreen", 1},
                                           CBareCase{"SortFailScreen", 1},
                                           CBareCase{"SortBluePrintScreen", 7}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace ScreensTest
