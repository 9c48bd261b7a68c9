#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::StageTwoRun {
namespace {

// Stage 2 of the sample pack played headless from saves, tutorials on and every page of stage 1
// seen, as a player arrives there. Frames are 50 ms; the start takes about 3 s; the main menu's
// "Play" is at (400, 220).
//
// The stage's house plan has the attic (250, 240), level 1 of stage 2, whose round opens with the
// attic's own stage picture.
const char* const kAtticRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     screenshot plan.png
+0      move 250 240
+1      click
+4s     screenshot attic.png
+0      quit
)";

// The rounds of stage 2 done: "Play" leads to the decoration plan, whose room 2 (345, 170)
// unlocks 1.5 s in; its page is closed with Return. The room opens the decoration round of stage
// 2 (its goal card and pages closed with Return), "done" (145, 175) leads back to the plan and the
// plan's "next" (700, 560), after the last stage of the pack, to the plan's end form, whose card
// says that the sample ends there; its "next" leads to the main menu, whose "Play" leads back to
// the end form.
const char* const kLastRoomRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     screenshot unlocked.png
+0      key Return
+1s     move 345 170
+1      click
+3s     key Return
+2s     key Return
+2s     key Return
+2s     key Return
+1s     screenshot room.png
+0      move 145 175
+1      click
+4s     move 700 560
+1      click
+3s     screenshot end.png
+0      move 700 560
+1      click
+3s     screenshot menu.png
+0      move 400 220
+1      click
+3s     screenshot end_again.png
+0      quit
)";

// The yard of stage 2 from its plan (600, 350), every card served by hand, the most pressing
// first, each customer carried at once onto what its card asks for: the boy onto the toolbox,
// the woman onto the gnome, the granny, her dog at her heels, onto the hammer, and the man onto
// the radio and, once his card has turned, on to the bicycle. The cards come at frame 252. The
// drags are timed to the frame and aimed where this run's shoppers are (the fixed step fixes the
// seed, so every run is the same): a change to what the game draws at random before or during
// the sale moves them, and the points must be found again. The result is counted (a click
// hurries it) and "continue" leads on to the mini game.
const std::string kSaleRun =
    Stage::SaleRun(Stage::Drag(256, 529, 325, 658, 275) + Stage::Drag(268, 370, 255, 322, 321) +
                   Stage::Drag(280, 689, 325, 388, 200) + Stage::Drag(293, 448, 414, 332, 170) +
                   Stage::Drag(309, 300, 160, 630, 259));

constexpr const wchar_t* kPlayer = L"Ann";
// Set when the sample pack's last stage is over (content/data/variables.json).
constexpr int32_t kSampleEnd = 40;

// Stage 2 begun as the decoration plan's "next" leaves it: stage 1's pages seen, the living room
// unlocked and visited, the money of stage 1 kept.
CPlayerProfile StageTwoPlayer() {
    CPlayerProfile ann = StageOnePlayer(true);
    ann.numberVars[NUMVAR_STAGE] = 2.0f;
    ann.numberVars[NUMVAR_MONEY] = 400.0f;
    ann.stringVars[STRVAR_LEVEL] = "";
    ann.shownTutorials = {"sort_plan",       "sort_welcome_1", "sort_welcome_2",   "sort_welcome_3",
                          "sort_welcome_4",  "sort_welcome_5", "sort_welcome_6",   "sort_helper",
                          "sort_time",       "sort_exit",      "sell_intro",       "sell_welcome",
                          "sell_cards",      "mini_welcome_1", "decor_plan",       "decor_welcome_1",
                          "decor_welcome_2", "decor_end_1",    "decor_welcome_21", "sort_complex"};
    ann.shownRoomUnlocks = {"1"};
    ann.visitedDecorRooms = {"1"};
    ann.decorRatings = {3};
    ann.levelProgress["Stage1_1"].itemsFound = 6;
    return ann;
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

using StageTwoRunTest = CGameRunTest;

TEST_F(StageTwoRunTest, TheStagesPlanLeadsIntoTheAttic) {
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, StageTwoPlayer()));
    game.Script(kAtticRun, 50);
    CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    // The level's item generation reports its attempts.
    EXPECT_EQ(run.Noise({"#0 Generated:"}), "") << run.output;
    EXPECT_TRUE(run.Has("Create screen \"SortBluePrintScreen\"")) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"SortScreen\"")) << run.output;
    // The plan's blueprint with the attic's room; the round's side panel and its lit room.
    const uint32_t room = PixelOf(Picture("plan.png"), 250, 240);
    EXPECT_NE(room, PixelOf(Picture("plan.png"), 400, 450)) << "the attic's room is drawn on the plan";
    const uint32_t panel = PixelOf(Picture("attic.png"), 100, 300);
    EXPECT_TRUE(Red(panel) > 170 && Green(panel) > 150) << std::hex << panel;
    const CPlayerProfile ann = ReadSavedPlayer(game.SettingFile(), kPlayer);
    EXPECT_EQ(ann.stringVars.at(STRVAR_LEVEL), "Stage2_1") << "the round saved on the way out";
    ASSERT_EQ(ann.levelProgress.count("Stage2_1"), 1u);
    EXPECT_GT(ann.levelProgress.at("Stage2_1").timeUsed, 1.0f);
}

// The attic of stage 2 done with the garage's six things, which its yard sells.
CPlayerProfile AtTheYard() {
    CPlayerProfile ann = StageTwoPlayer();
    ann.numberVars[NUMVAR_LEVEL] = 2.0f;
    MarkGarageDone(ann);
    ann.levelProgress["Stage2_1"] = ann.levelProgress.at("Stage1_1");
    // Stage 1's sale showed the page on cards of two wishes.
    ann.shownTutorials.push_back("sell_two_step");
    return ann;
}

TEST_F(StageTwoRunTest, EveryCardOfTheStagesSaleIsServedByHandInItsTime) {
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, AtTheYard()));
    game.Script(kSaleRun, 50);
    CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.Noise(), "") << run.output;
    EXPECT_EQ(run.Count("Create screen \"SellScreen\""), 1u) << run.output;
    EXPECT_TRUE(run.Has("Destroy screen \"SellStatisticScreen\"\nCreate screen \"MiniScreen\""))
        << run.output;
    // No card lost: the toolbox, the gnome, the hammer, the radio and the bicycle.
    const CPlayerProfile ann = ReadSavedPlayer(game.SettingFile(), kPlayer);
    ASSERT_EQ(ann.levelProgress.count("Stage2_2"), 1u) << run.output;
    const CLevelProgressRecord& sale = ann.levelProgress.at("Stage2_2");
    EXPECT_EQ(sale.shoppersLost, 0);
    EXPECT_EQ(sale.itemsFound, 4);
    EXPECT_FLOAT_EQ(sale.moneyEarned, 18.0f + 12.0f + 30.0f + 45.0f);
    EXPECT_FLOAT_EQ(ann.numberVars.at(NUMVAR_MONEY), 400.0f + sale.moneyEarned) << "paid once";
    EXPECT_EQ(ann.numberVars.at(NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_SALE_PAID));
    // The result's message line, under its six rows, has its dark letters.
    int letters = 0;
    for (uint32_t rgb : PixelsOf(Picture("counted.png"), 250, 420, 300, 22))
        letters += Red(rgb) < 140 && Green(rgb) < 110 && Blue(rgb) < 90;
    EXPECT_GT(letters, 40);
}

// The card of the plan's end form in its top left corner, with its dark text.
bool ShowsTheSamplesEnd(const std::string& png) {
    int text = 0;
    for (uint32_t rgb : PixelsOf(png, 130, 30, 170, 50))
        text += Red(rgb) < 140 && Green(rgb) < 120 && Blue(rgb) < 100;
    const uint32_t card = PixelOf(png, 115, 20);
    return text > 40 && Red(card) > 230 && Green(card) > 215 && Blue(card) > 180;
}

TEST_F(StageTwoRunTest, TheLastStagesRoomIsDecoratedAndItsPlanSaysThatTheSampleEndsThere) {
    CPlayerProfile ann = StageTwoPlayer();
    ann.numberVars[NUMVAR_STAGE_STEP] = static_cast<float>(STAGE_STEP_MINI_DONE);
    ann.levelProgress["Stage2_1"].itemsFound = 6;
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, ann));
    game.Script(kLastRoomRun, 50);
    CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.Noise(), "") << run.output;
    EXPECT_EQ(run.Count("Create screen \"DecorBluePrintScreen\""), 4u) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"DecorScreen\"")) << run.output;
    EXPECT_EQ(run.Count("Create screen \"MainMenuScreen\""), 2u) << "after the end form\n" << run.output;
    EXPECT_FALSE(run.Has("Create screen \"ComicsScreen\"")) << "the pack has no stage 3\n" << run.output;
    const CPlayerProfile saved = ReadSavedPlayer(game.SettingFile(), kPlayer);
    EXPECT_EQ(saved.stringVars.at(STRVAR_DECOR_LEVEL), "Stage2_4");
    EXPECT_TRUE(Has(saved.shownRoomUnlocks, "2"));
    EXPECT_TRUE(Has(saved.visitedDecorRooms, "2"));
    EXPECT_EQ(saved.numberVars.at(NUMVAR_STAGE), 2.0f);
    EXPECT_EQ(saved.numberVars.at(kSampleEnd), 1.0f);
    // The end form says that the sample ends, both times; the plan of the stage did not.
    EXPECT_TRUE(ShowsTheSamplesEnd(Picture("end.png"))) << Picture("end.png");
    EXPECT_TRUE(ShowsTheSamplesEnd(Picture("end_again.png"))) << Picture("end_again.png");
    EXPECT_FALSE(ShowsTheSamplesEnd(Picture("unlocked.png"))) << Picture("unlocked.png");
    // The round's side panel over the room; the main menu's light buttons at the end.
    const uint32_t panel = PixelOf(Picture("room.png"), 100, 85);
    EXPECT_TRUE(Blue(panel) > 150 && Red(panel) > 150) << std::hex << panel;
}

}  // namespace
}  // namespace ZQ::HostTest::StageTwoRun
