#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::SortRun {
namespace {

// The hidden-object part of stage 1 played headless from a save: the main menu's "Play" leads to
// the house plan, the garage is entered and played, and the result screen leads back to the plan.
// The save names the player's six items of the garage, so the run knows where to click: the
// bicycle and the radio with their helpers (two repairs, each given time to finish before the
// next click), then four plain items. Positions are points of the items' pictures (clicks go by
// their masks) and of the screens' animations on the 800 × 600 screen.
//
// The start takes about 3 s (no videos or splash list in the run's folder); the main menu's "Play"
// is at (400, 220), the garage on the plan at (250, 350), "continue" of the result screens at
// (400, 500).
const char* const kWinRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     screenshot plan.png
+0      move 250 350
+1      click
+4s     screenshot sort.png
+0      move 416 420
+1      click
+2s     move 698 517
+1      click
+12s    move 559 260
+1      click
+2s     move 269 179
+1      click
+12s    move 298 519
+1      click
+2s     move 356 560
+1      click
+2s     move 299 400
+1      click
+2s     move 379 299
+1      click
+10s    screenshot congratulation.png
+0      move 100 100
+1      click
+2s     screenshot counted.png
+0      move 400 500
+1      click
+3s     screenshot plan_done.png
+0      quit
)";

// The stage clock has 8 s left: the level is lost, and "replay" plays the stage again.
const char* const kLoseRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 250 350
+1      click
+16s    screenshot fail.png
+0      move 400 500
+1      click
+4s     screenshot replay.png
+0      quit
)";

constexpr const wchar_t* kPlayer = L"Ann";

// A save with one player on stage 1, tutorials off, the garage's items drawn, and the time used
// of the stage.
void WriteSave(const std::string& path, float timeUsed) {
    CPlayerProfile ann = StageOnePlayer(false);
    CLevelProgressRecord& garage = ann.levelProgress["Stage1_1"];
    garage.generatedItems = {"Stage1_1.bicycle", "Stage1_1.radio",   "Stage1_1.wrench",
                             "Stage1_1.hammer",  "Stage1_1.toolbox", "Stage1_1.tyre"};
    garage.timeUsed = timeUsed;
    WriteSaveFile(path, OnePlayer(kPlayer, ann));
}

CPlayerProfile ReadPlayer(const std::string& path) {
    return ReadSavedPlayer(path, kPlayer);
}

// The plan's dark blue blueprint.
bool IsBlueprint(uint32_t rgb) {
    return Blue(rgb) < 100 && Blue(rgb) > Red(rgb) + 10 && Blue(rgb) < Red(rgb) + 40;
}

// The window closed in the middle of the round: the game ends at once, the round's time saved.
const char* const kCloseRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 250 350
+1      click
+6s     close
+3s     quit
)";

using SortRunTest = CGameRunTest;

TEST_F(SortRunTest, TheGarageIsFoundEmptyAndThePlanShowsItDone) {
    WriteSave(game.SettingFile(), 0.0f);
    CGameProcess::CResult run = Play(kWinRun);
    for (const char* screen : {"SortBluePrintScreen", "SortScreen", "SortCongratulationScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    EXPECT_FALSE(run.Has("SortFailScreen")) << run.output;
    EXPECT_EQ(run.Count("Create screen \"SortBluePrintScreen\""), 2u) << run.output;
    // The plan: the garage's picture on the dark blue blueprint.
    EXPECT_TRUE(Stage::IsRoomPicture(PixelOf(Picture("plan.png"), 220, 330))) << Picture("plan.png");
    EXPECT_TRUE(IsBlueprint(PixelOf(Picture("plan.png"), 400, 150))) << Picture("plan.png");
    // The round with the light on: the garage's wooden wall, the light side panel.
    const uint32_t wall = PixelOf(Picture("sort.png"), 500, 100);
    EXPECT_TRUE(Red(wall) > 150 && Red(wall) > Blue(wall) + 50) << std::hex << wall;
    const uint32_t panel = PixelOf(Picture("sort.png"), 100, 300);
    EXPECT_TRUE(Red(panel) > 170 && Green(panel) > 150) << std::hex << panel;
    // The congratulation's light card over the background.
    const uint32_t card = PixelOf(Picture("counted.png"), 400, 440);
    EXPECT_TRUE(Red(card) > 200 && Green(card) > 180) << std::hex << card;
    // Back on the plan: the garage is done, its green mark on its picture, and the room closed
    // (its photo gone); the yard open.
    const uint32_t badge = PixelOf(Picture("plan_done.png"), 280, 380);
    EXPECT_TRUE(Green(badge) > Red(badge) + 50 && Green(badge) > Blue(badge) + 50) << std::hex << badge;
    EXPECT_TRUE(Stage::IsRoomPicture(PixelOf(Picture("plan_done.png"), 220, 330)))
        << Picture("plan_done.png");
    EXPECT_FALSE(IsBlueprint(PixelOf(Picture("plan.png"), 340, 310))) << Picture("plan.png");
    EXPECT_TRUE(IsBlueprint(PixelOf(Picture("plan_done.png"), 340, 310))) << Picture("plan_done.png");
    EXPECT_TRUE(Stage::IsRoomPicture(PixelOf(Picture("plan_done.png"), 570, 330)))
        << Picture("plan_done.png");

    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_1"), 1u) << run.output;
    const CLevelProgressRecord& garage = ann.levelProgress.at("Stage1_1");
    EXPECT_EQ(garage.itemsFound, 6);
    EXPECT_FLOAT_EQ(garage.moneyEarned, 130.0f) << "four plain items and two repairs";
    EXPECT_GT(garage.timeUsed, 15.0f);
    EXPECT_LT(garage.timeUsed, 40.0f);
    EXPECT_EQ(garage.helpersFound, 2);
    // The congratulation's "ok": the stage's one level comes round again, and no reset, which
    // would clear the level just won when the plan opens.
    EXPECT_EQ(ann.numberVars.at(NUMVAR_LEVEL), 1.0f);
    EXPECT_EQ(ann.numberVars.count(NUMVAR_STAGE_RESET) ? ann.numberVars.at(NUMVAR_STAGE_RESET) : 0.0f, 0.0f);
}

TEST_F(SortRunTest, AStageOutOfTimeFailsAndReplayStartsItAgain) {
    WriteSave(game.SettingFile(), 592.0f);
    CGameProcess::CResult run = Play(kLoseRun);
    EXPECT_TRUE(run.Has("Create screen \"SortFailScreen\"")) << run.output;
    const uint32_t card = PixelOf(Picture("fail.png"), 400, 440);
    EXPECT_TRUE(Red(card) > 200 && Green(card) > 180) << std::hex << card;
    const uint32_t wall = PixelOf(Picture("replay.png"), 500, 100);
    EXPECT_TRUE(Red(wall) > 150 && Red(wall) > Blue(wall) + 50)
        << "the round again, lit: " << std::hex << wall;
    EXPECT_EQ(run.Count("Create screen \"SortScreen\""), 2u) << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    const CLevelProgressRecord& garage = ann.levelProgress.at("Stage1_1");
    // The replay cleared the stage: its clock started again.
    EXPECT_LT(garage.timeUsed, 10.0f) << run.output;
    EXPECT_EQ(garage.itemsFound, 0);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_STAGE_RESET), 0.0f);
}

TEST_F(SortRunTest, ClosingTheWindowInTheRoundEndsTheGameWithTheRoundSaved) {
    WriteSave(game.SettingFile(), 0.0f);
    CGameProcess::CResult run = Play(kCloseRun);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"SortScreen\"")) << run.output;
    EXPECT_FALSE(run.Has("Input script done")) << "the close ended the game: " << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_1"), 1u) << run.output;
    EXPECT_GT(ann.levelProgress.at("Stage1_1").timeUsed, 1.0f) << "the round's clock, saved on the way out";
}

}  // namespace
}  // namespace ZQ::HostTest::SortRun
