#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::MiniRun {
namespace {

// The mini game of stage 1 played headless from a save in which the garage and the yard sale are
// done: the main menu's "Play" continues the stage with the mini game, whose light comes on after
// 3 s with the welcome page (tutorials on), which Return closes. Things lie on the table at y 440
// (pan 150, plate 300, cup 470, jug 640), their places on the shelf at y 200 (cup 140, pan 280,
// the kettle's 420, jug 560, plate 700). A drag: the press, two frames later the cursor on the
// place, then the release. The pan's is pressed as soon as the page has gone (its hide takes
// 200 ms): without it the round is not won.
//
// The start takes about 3 s without the videos; "Play" is at (400, 220), the statistic's
// "continue" at (400, 460), which leads on to the decoration plan.
const char* const kWinRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+5s     screenshot welcome.png
+0      move 150 440
+1      key Return
+14     down
+2      move 280 200
+2      up
+1s     move 400 300
+10     screenshot light.png
+1      move 470 440
+1      down
+2      move 420 200
+2      up
+10     move 470 440
+2      screenshot wrong.png
+0      down
+2      move 140 200
+2      up
+0      screenshot placed.png
+20     move 300 440
+1      down
+2      move 700 200
+2      up
+20     move 640 440
+1      down
+2      move 560 200
+2      up
+3s     screenshot statistic.png
+0      move 400 460
+1      click
+3s     screenshot plan.png
+0      quit
)";

// Given up through the in-game menu: "menu" at (560, 570), the menu's "quit" at (480, 440), the
// question's "yes" at (320, 340).
const char* const kQuitRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 560 570
+1      click
+2s     screenshot menu.png
+0      move 480 440
+1      click
+2s     move 320 340
+1      click
+3s     screenshot given_up.png
+0      quit
)";

constexpr const wchar_t* kPlayer = L"Ann";
constexpr float kStartMoney = 100.0f;

// A save with one player on stage 1 whose garage is done (the yard open, its money goal met),
// tutorials as given.
void WriteSave(const std::string& path, bool tutorials) {
    CPlayerProfile ann = StageOneSalePaid(tutorials, kStartMoney);
    // The plan's own tutorial pages are seen: only the mini game's may come.
    ann.shownTutorials = {"sort_plan", "sell_intro"};
    WriteSaveFile(path, OnePlayer(kPlayer, ann));
}

CPlayerProfile ReadPlayer(const std::string& path) {
    return ReadSavedPlayer(path, kPlayer);
}

// The cup's white body at the point the cup stands on, lit.
bool IsCupWhite(uint32_t rgb) {
    return Red(rgb) > 220 && Green(rgb) > 220 && Blue(rgb) > 220;
}

using MiniRunTest = CGameRunTest;

TEST_F(MiniRunTest, EveryThingOnItsPlaceWinsAndTheBonusIsPaidOnce) {
    WriteSave(game.SettingFile(), true);
    CGameProcess::CResult run = Play(kWinRun);
    for (const char* screen : {"MiniScreen", "MiniStatisticScreen"})
        EXPECT_EQ(run.Count(std::string("Create screen \"") + screen + "\""), 1u) << screen << "\n"
                                                                                  << run.output;
    EXPECT_EQ(run.Count("Create screen \"TutorialScreen\""), 1u) << "the welcome page, once\n" << run.output;
    EXPECT_EQ(run.Count("Create screen \"DecorBluePrintScreen\""), 1u)
        << "the statistic leads to the decoration plan";
    // The light: the tiles lit round the cursor at (400, 300), the shelf dark far from it.
    const uint32_t lit = PixelOf(Picture("light.png"), 400, 300);
    EXPECT_TRUE(Red(lit) > 180 && Green(lit) > 180 && Blue(lit) > 180) << std::hex << lit;
    const uint32_t dark = PixelOf(Picture("light.png"), 700, 300);
    EXPECT_TRUE(Red(dark) < 80 && Green(dark) < 80 && Blue(dark) < 80) << std::hex << dark;
    // The wrong drop on the kettle's place brought the cup back to the table; the right one put
    // it on its own place.
    EXPECT_TRUE(IsCupWhite(PixelOf(Picture("wrong.png"), 470, 440))) << Picture("wrong.png");
    EXPECT_TRUE(IsCupWhite(PixelOf(Picture("placed.png"), 140, 200))) << Picture("placed.png");

    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_3"), 1u) << run.output;
    const CLevelProgressRecord& mini = ann.levelProgress.at("Stage1_3");
    // About 6 s of play at 5 every 1.5 s.
    EXPECT_GE(mini.miniMoney, 470);
    EXPECT_LT(mini.miniMoney, 500);
    EXPECT_GT(mini.timeUsed, 3.0f);
    EXPECT_FLOAT_EQ(ann.numberVars.at(NUMVAR_MONEY), kStartMoney + static_cast<float>(mini.miniMoney))
        << "the bonus is added once";
    EXPECT_EQ(ann.stringVars.at(STRVAR_LEVEL), "Stage1_3");
    EXPECT_NE(std::find(ann.shownTutorials.begin(), ann.shownTutorials.end(), "mini_welcome_1"),
              ann.shownTutorials.end());
}

TEST_F(MiniRunTest, GivingUpInTheMenuEndsWithNoBonus) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = Play(kQuitRun);
    EXPECT_TRUE(run.Has("Create screen \"ConfirmScreen\"")) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"MiniStatisticScreen\"")) << run.output;
    EXPECT_FALSE(run.Has("Create screen \"TutorialScreen\"")) << "tutorials are off\n" << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_3"), 1u) << run.output;
    EXPECT_EQ(ann.levelProgress.at("Stage1_3").miniMoney, 0);
    EXPECT_FLOAT_EQ(ann.numberVars.at(NUMVAR_MONEY), kStartMoney);
    // The statistic's brown bonus card.
    const uint32_t card = PixelOf(Picture("given_up.png"), 300, 300);
    EXPECT_TRUE(Red(card) > Green(card) + 20 && Green(card) > Blue(card) + 20 && Red(card) < 180)
        << std::hex << card;
}

}  // namespace
}  // namespace ZQ::HostTest::MiniRun
