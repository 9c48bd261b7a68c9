#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest {
namespace {

// The house plans of the hidden-object rooms played headless from saves, every page seen. Frames
// are 50 ms; the start takes about 3 s; the main menu's "Play" (400, 220) continues the stage on
// its plan. The pointer waits at the bottom, clear of the rooms.
std::string OpenPlanRun(const std::string& picture) {
    return "1       move 400 300\n"
           "5s      move 400 220\n"
           "+1      click\n"
           "+3s     move 400 580\n"
           "+1s     screenshot " +
           picture + "\n+0      quit\n";
}

// Stage 1's decoration plan, its living room decorated: "next" (700, 560), stage 2's comic played
// through by keys, the flight over the house and stage 2's plan ("after_flight.png"); the plan's
// "menu" (100, 560) leads to the main menu, whose "Play" leads back to the plan ("later.png").
const char* const kFlyOverRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+4s     move 700 560
+1      click
+5s     key Space
+3s     key Space
+3s     key Space
+3s     key Space
+3s     move 400 580
+1s     screenshot after_flight.png
+0      move 100 560
+1      click
+3s     move 400 220
+1      click
+3s     move 400 580
+1s     screenshot later.png
+0      quit
)";

constexpr const wchar_t* kPlayer = L"Ann";

// Stage 1 done up to its decoration: the living room decorated to three stars.
CPlayerProfile DecoratedStageOne() {
    CPlayerProfile ann = Stage::StageOneAfterTheGarage(300.0f);
    ann.numberVars[NUMVAR_STAGE_STEP] = static_cast<float>(STAGE_STEP_MINI_DONE);
    ann.stringVars[STRVAR_DECOR_LEVEL] = "Stage1_4";
    ann.shownRoomUnlocks = {"1"};
    ann.visitedDecorRooms = {"1"};
    ann.decorRatings = {3};
    return ann;
}

// The plans' blueprint: its dark blue-grey checker.
bool IsBlueprint(uint32_t rgb) {
    return Blue(rgb) < 100 && Blue(rgb) > Red(rgb) + 10 && Blue(rgb) < Red(rgb) + 40;
}
bool IsGold(uint32_t rgb) {
    return Red(rgb) > 200 && Green(rgb) > 150 && Blue(rgb) < 100;
}
bool IsWhite(uint32_t rgb) {
    return Red(rgb) > 220 && Green(rgb) > 220 && Blue(rgb) > 220;
}

// The top left corner of a plan holds nothing but the blueprint.
void ExpectABareCorner(const std::string& png) {
    int other = 0;
    for (uint32_t rgb : PixelsOf(png, 0, 0, 120, 60))
        other += IsBlueprint(rgb) ? 0 : 1;
    EXPECT_EQ(other, 0) << png;
}

// The row of the living room's stars under the piggy bank: stars 1 to 3 gold, 4 and 5 not.
void ExpectTheLivingRoomsThreeStars(const std::string& png) {
    for (int star = 1; star <= 5; ++star) {
        const int gold = Stage::CountPixels(png, 717 + 16 * (star - 1) - 4, 91, 8, 8, IsGold);
        if (star <= 3)
            EXPECT_GT(gold, 20) << "star " << star << " of " << png;
        else
            EXPECT_EQ(gold, 0) << "star " << star << " of " << png;
    }
    int name = 0;
    for (uint32_t rgb : PixelsOf(png, 560, 88, 90, 16))
        name += IsWhite(rgb);
    EXPECT_GT(name, 40) << "the room's name beside them: " << png;
}

using SortPlanRunTest = CGameRunTest;

// Stage 1 decorated the living room: from the flight over the house on, stage 2's plan shows its
// stars in their row beside the house and nothing in its top left corner, as stage 1's plan
// shows no stars before a room is decorated.
TEST_F(SortPlanRunTest, TheDecoratedRoomsStarsStandInTheirRowBesideTheHouse) {
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, DecoratedStageOne()));
    game.Script(kFlyOverRun, 50);
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.Noise(), "") << run.output;
    const std::vector<std::string> screens = Stage::MainScreens(run.output);
    const std::vector<std::string> expected = {"PublisherScreen",      "SplashScreen",   "LoadingScreen",
                                               "MainMenuScreen",       "DecorBluePrintScreen",
                                               "ComicsScreen",         "FlyPlanScreen",  "SortBluePrintScreen",
                                               "MainMenuScreen",       "SortBluePrintScreen"};
    EXPECT_EQ(screens, expected) << run.output;
    for (const char* picture : {"after_flight.png", "later.png"}) {
        ExpectABareCorner(Picture(picture));
        ExpectTheLivingRoomsThreeStars(Picture(picture));
    }

    CGameProcess stageOne;
    WriteSaveFile(stageOne.SettingFile(), OnePlayer(kPlayer, Stage::StageOneAfterTheGarage(300.0f)));
    stageOne.Script(OpenPlanRun("plan.png"), 50);
    ASSERT_TRUE(stageOne.Run().exited);
    const std::string plan = stageOne.Folder() + "/plan.png";
    ExpectABareCorner(plan);
    int row = 0;
    for (uint32_t rgb : PixelsOf(plan, 565, 85, 230, 185))
        row += IsBlueprint(rgb) ? 0 : 1;
    EXPECT_EQ(row, 0) << "no room rated yet: " << plan;
}

}  // namespace
}  // namespace ZQ::HostTest
