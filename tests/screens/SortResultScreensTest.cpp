/*
 * Tests the two screens shown after a round, the congratulation screen and the fail screen.
 * OpenResult names the level in STRVAR_LEVEL, opens the screen on its animation, waits for idle
 * and then runs the counters out. Counters reads the counter animation through CBaseStatistic, and
 * the tests compare its texts with the player's progress records and with LevelTable. The figures
 * come from two records: items and money from the level played, the clock from the stage's first
 * level.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/input/Keyset.h"
#include "framework/resource/Resource.h"
#include "game/LevelTable.h"
#include "gui/counters/BaseStatistic.h"
#include "screens/sort/SortResultScreens.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

class SortResultScreensTest : public SortScreensFixture {
protected:
    // The screen opened for the level, its counters run to the end (sped up by a click).
    ZQ::THolder<ZQ::IScreen> OpenResult(const char* screen, const std::string& level) {
        // Set before Open, as the screen reads its level from this variable.
        Player().stringVars[STRVAR_LEVEL] = level;
        ZQ::THolder<ZQ::IScreen> opened = Open(
            screen, std::string(screen) == "SortFailScreen" ? "sort_fail.main" : "sort_congratulation.main");
        EXPECT_TRUE(UntilIdle());
        ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
        Frames(20);
        return opened;
    }
    static ZQ::TAnimationPtr Counters(const ZQ::THolder<ZQ::IScreen>& screen) {
        auto* statistic = dynamic_cast<CBaseStatistic*>(screen.Get());
        return statistic ? statistic->GetCounterAnimation() : ZQ::TAnimationPtr();
    }
};

struct CFigureCase {
    const char* screen;
    float timeUsed;
    // The clock text expected, in minutes and seconds.
    const wchar_t* time;
};

class SortResultFigureTest : public SortResultScreensTest,
                             public ::testing::WithParamInterface<CFigureCase> {};

// Items and money come from the level played last, the clock from the stage's first level; the
// fail screen counts the second the clock ran out in.
TEST_P(SortResultFigureTest, CountsItemsMoneyAndTheStageClock) {
    const CFigureCase& c = GetParam();
    // The last level's own 10 s are set but never shown: the clock is read from Stage1_1.
    Progress("Stage1_4").itemsFound = 4;
    Progress("Stage1_4").moneyEarned = 12.9f;
    Progress("Stage1_4").timeUsed = 10.0f;
    Progress("Stage1_1").timeUsed = c.timeUsed;
    ZQ::THolder<ZQ::IScreen> screen = OpenResult(c.screen, "Stage1_4");
    ZQ::TAnimationPtr counters = Counters(screen);
    ASSERT_TRUE(counters);
    EXPECT_EQ(TextOf(counters, "_text_item_collected"), L"4");
    // 12.9 earned shows as "$12": the cents are dropped, not rounded.
    EXPECT_EQ(TextOf(counters, "_text_price"), L"$12");
    EXPECT_EQ(TextOf(counters, "_text_time"), c.time);
}

// Two cases share a screen, so the test name adds the index to the screen name.
INSTANTIATE_TEST_SUITE_P(Screens, SortResultFigureTest,
                         ::testing::Values(CFigureCase{"SortCongratulationScreen", 299.5f, L"04:59"},
                                           CFigureCase{"SortFailScreen", 299.5f, L"05:00"},
                                           CFigureCase{"SortCongratulationScreen", 0.0f, L"00:00"}),
                         [](const auto& info) {
                             return std::string(info.param.screen) + std::to_string(info.index);
                         });

// A clock that ran out holds the stage's limit: the second counted on the fail screen never takes
// the time shown past it.
TEST_F(SortResultScreensTest, TheFailScreenNeverShowsMoreThanTheStagesLimit) {
    // With a 600 s limit: 599.5 counts as 599 plus one second, which gives 10:00, and 600 also
    // stays at 10:00. 598.5 gives 09:59. 12.0 gives 00:13, since a whole second is still counted
    // up by one.
    LevelTable["Stage1_1"].timeLimit = 600.0f;
    const struct {
        float timeUsed;
        const wchar_t* time;
    } cases[] = {{600.0f, L"10:00"}, {599.5f, L"10:00"}, {598.5f, L"09:59"}, {12.0f, L"00:13"}};
    for (const auto& c : cases) {
        Progress("Stage1_1").timeUsed = c.timeUsed;
        ZQ::THolder<ZQ::IScreen> screen = OpenResult("SortFailScreen", "Stage1_1");
        EXPECT_EQ(TextOf(Counters(screen), "_text_time"), c.time) << c.timeUsed;
    }
}

TEST_F(SortResultScreensTest, ShowsTheRoomAndAMessageOnlyForACompleteLevel) {
    // With five of six items the room's title and its shadow show, but both message fields hold a
    // single space.
    Progress("Stage1_1").itemsFound = 5;  // one short of the six the garage asks for
    ZQ::THolder<ZQ::IScreen> screen = OpenResult("SortCongratulationScreen", "Stage1_1");
    ZQ::TAnimationPtr counters = Counters(screen);
    EXPECT_EQ(TextOf(counters, "_text_room"), L"The garage");
    EXPECT_EQ(TextOf(counters, "_text_room2"), L"The garage");
    EXPECT_TRUE(ReadsOnce(counters, "_text_room", "_text_room2")) << "the title and its shadow";
    EXPECT_EQ(TextOf(counters, "_text_message"), L" ");
    EXPECT_EQ(TextOf(counters, "_text_message2"), L" ");

    const std::set<std::wstring> messages = {ZQ::GetResource()->GetText("sort_msg_0"),
                                             ZQ::GetResource()->GetText("sort_msg_1"),
                                             ZQ::GetResource()->GetText("sort_msg_2")};
    // The three messages must differ, or the set would hold fewer and the membership check below
    // would prove less.
    ASSERT_EQ(messages.size(), 3u);
    Progress("Stage1_1").itemsFound = 6;
    screen = OpenResult("SortCongratulationScreen", "Stage1_1");
    counters = Counters(screen);
    EXPECT_EQ(messages.count(TextOf(counters, "_text_message")), 1u);
    EXPECT_EQ(TextOf(counters, "_text_message"), TextOf(counters, "_text_message2"));

    // Only four items drawn for the player: four complete the level, as they do in the round.
    std::vector<std::string>& drawn = Progress("Stage1_1").generatedItems;
    // Takes the first four item objects of the level as the player's drawn items, so four found
    // completes the level and a message appears.
    for (const CLevelObjectData& object : LevelTable["Stage1_1"].objects)
        if (object.kind == LEVEL_OBJECT_ITEM && drawn.size() < 4) drawn.push_back(object.itemName);
    ASSERT_EQ(drawn.size(), 4u);
    Progress("Stage1_1").itemsFound = 4;
    screen = OpenResult("SortCongratulationScreen", "Stage1_1");
    EXPECT_EQ(messages.count(TextOf(Counters(screen), "_text_message")), 1u);
}

TEST_F(SortResultScreensTest, ContinueIssuesOkOrReplayAfterTheHide) {
    for (const char* screen : {"SortCongratulationScreen", "SortFailScreen"}) {
        commands.clear();
        OpenResult(screen, "Stage1_1");
        // Lets every counter finish before Continue is pressed.
        Frames(300);  // every counter landed
        Click("continue");
        ASSERT_GT(UpdateUntil(50, [&] { return !commands.empty(); }), 0) << screen;
        const std::string expected = std::string(screen) == "SortFailScreen" ? " replay" : " ok";
        // The commands must be exactly one entry: the screen name followed by " replay" for a fail
        // or " ok" otherwise.
        EXPECT_EQ(commands, std::vector<std::string>{screen + expected});
    }
}

TEST_F(SortResultScreensTest, AnEmptyLevelNameMakesNoRecord) {
    // No record is created under the empty name, and the fail clock shows zero time plus the
    // counted second, 00:01.
    ZQ::THolder<ZQ::IScreen> screen = OpenResult("SortFailScreen", "");
    EXPECT_EQ(Player().levelProgress.count(""), 0u);
    EXPECT_EQ(TextOf(Counters(screen), "_text_time"), L"00:01");
}

TEST(SortResultLevelNames, TheStageClockIsOnTheStagesFirstLevel) {
    // The level number after the underscore becomes 1, whatever its digits; a name without an
    // underscore is returned unchanged.
    EXPECT_EQ(CSortResultScreen::StageFirstLevelName("Stage3_4"), "Stage3_1");
    EXPECT_EQ(CSortResultScreen::StageFirstLevelName("Stage10_12"), "Stage10_1");
    EXPECT_EQ(CSortResultScreen::StageFirstLevelName("Lobby"), "Lobby");
}

}  // namespace
}  // namespace ScreensTest
