#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::SortPlanRun {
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

// Stage 2 begun after that, its attic done as the garage was.
CPlayerProfile AtticDone() {
    CPlayerProfile ann = DecoratedStageOne();
    ann.numberVars[NUMVAR_STAGE] = 2.0f;
    ann.numberVars[NUMVAR_STAGE_STEP] = static_cast<float>(STAGE_STEP_ROOMS);
    ann.stringVars[STRVAR_DECOR_LEVEL] = "";
    ann.stringVars[STRVAR_LEVEL] = "Stage2_1";
    ann.shownComics.push_back("comics.Stage2");
    MarkRoomSearched(ann.levelProgress["Stage2_1"]);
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
bool IsMarkGreen(uint32_t rgb) {
    return Green(rgb) > Red(rgb) + 80 && Green(rgb) > Blue(rgb) + 60;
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

// A finished room is locked: its button, photo and play marker go. Its picture and name stay where
// they were, with the mark of a finished room on the picture's lower right.
TEST_F(SortPlanRunTest, AFinishedRoomKeepsItsPictureAndNameUnderItsMark) {
    struct CCase {
        const char* picture;
        CPlayerProfile player;
        int x, y;  // the room's centre
    };
    const CCase cases[] = {
        {"garage.png", Stage::StageOneAfterTheGarage(300.0f), 250, 350},
        {"attic.png", AtticDone(), 250, 240},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.picture);
        CGameProcess process;
        WriteSaveFile(process.SettingFile(), OnePlayer(kPlayer, c.player));
        process.Script(OpenPlanRun(c.picture), 50);
        const CGameProcess::CResult run = process.Run();
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.Noise(), "") << run.output;
        const std::string png = process.Folder() + "/" + c.picture;
        // The room's parquet over its upper left three quarters, clear of the mark.
        EXPECT_GT(Stage::CountPixels(png, c.x - 40, c.y - 28, 50, 44, Stage::IsRoomPicture), 1800) << png;
        int name = 0;
        for (uint32_t rgb : PixelsOf(png, c.x - 30, c.y - 58, 60, 16))
            name += IsWhite(rgb);
        EXPECT_GT(name, 30) << "the room's name above it: " << png;
        // The mark: a green disc with a white tick, 32 px round (c.x + 30, c.y + 24); no count.
        const int green = Stage::CountPixels(png, c.x + 14, c.y + 8, 32, 32, IsMarkGreen);
        EXPECT_GT(green, 300) << png;
        EXPECT_LT(green, 32 * 32 - 150) << "more than a green square: " << png;
        int tick = 0;
        for (uint32_t rgb : PixelsOf(png, c.x + 22, c.y + 16, 16, 16))
            tick += IsWhite(rgb);
        EXPECT_GT(tick, 20) << png;
        // No photo beside the room.
        EXPECT_TRUE(IsBlueprint(PixelOf(png, c.x + 90, c.y - 40))) << png;
    }
}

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
    const std::vector<std::string> expected = {
        "PublisherScreen", "SplashScreen",  "LoadingScreen",       "MainMenuScreen", "DecorBluePrintScreen",
        "ComicsScreen",    "FlyPlanScreen", "SortBluePrintScreen", "MainMenuScreen", "SortBluePrintScreen"};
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
}  // namespace ZQ::HostTest::SortPlanRun
