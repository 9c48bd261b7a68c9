#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::OverlaysRun {
namespace {

// Every screen opened over another in today's sample flow, over each screen that opens it,
// headless: the menus' question, name entry, warning and removal question; the tutorial pages,
// the pause and the in-game menu over the house plan and the hidden-object round; the plan's
// question before the yard. Overlays share the scene of the screen below, so the checks are
// pixels of the pictures: where the overlay's card covers something of the screen below, the
// card shows; its dark text and the tutorial's arrow are drawn over everything. Positions are
// those of the animations on the 800 × 600 screen; without the intro's videos in the run's folder
// the start takes about 3 s.

// A save with the player Ann on stage 1 and the garage's items drawn; tutorials as given, and
// the garage either untouched or searched through with too little money for the stage.
void WriteSave(const std::string& path, bool tutorials, bool garageSearched) {
    CPlayerProfile ann = StageOnePlayer(tutorials);
    CLevelProgressRecord& garage = ann.levelProgress["Stage1_1"];
    garage.generatedItems = {"Stage1_1.bicycle", "Stage1_1.radio",   "Stage1_1.wrench",
                             "Stage1_1.hammer",  "Stage1_1.toolbox", "Stage1_1.tyre"};
    if (garageSearched) {
        garage.itemsFound = 6;
        garage.moneyEarned = 20.0f;
        garage.moneyGoal = 75.0f;
        garage.timeUsed = 100.0f;
    }
    WriteSaveFile(path, OnePlayer(L"Ann", ann));
}

// The pale panel of every card, dialog and menu of the pack.
bool IsCard(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::abs(r - 240) <= 6 && std::abs(g - 225) <= 6 && std::abs(b - 190) <= 6;
}
// A pixel of the dark brown text on a card (white text would hardly read on it).
bool IsTextOnCard(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) < 140 && ((rgb >> 8) & 0xFF) < 120 && (rgb & 0xFF) < 100;
}
// The white of a text over a screen's own background.
bool IsLight(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) > 220 && ((rgb >> 8) & 0xFF) > 220 && (rgb & 0xFF) > 220;
}
// The black edge of the tutorial's arrow.
bool IsArrow(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 60;
}

struct CRect {
    int x, y, w, h;
};

// One overlay in one picture: where its card must cover the screen below, the box its text
// lies in and, for a tutorial page with an arrow, the box the arrow points within.
struct COverlayCase {
    const char* picture;
    const char* what;
    int cardX, cardY;
    CRect text;
    CRect arrow;  // w 0: no arrow
};

class OverlaysRunTest : public CGameRunTest {
protected:
    void Check(const COverlayCase& c) {
        SCOPED_TRACE(testing::Message() << c.what << " in " << c.picture);
        const std::string picture = Picture(c.picture);
        EXPECT_TRUE(IsCard(PixelOf(picture, c.cardX, c.cardY)))
            << "the card covers the screen below at " << c.cardX << "," << c.cardY << ": " << std::hex
            << PixelOf(picture, c.cardX, c.cardY);
        EXPECT_GT(Count(picture, c.text, IsTextOnCard), 20) << "its text shows on the card";
        if (c.arrow.w > 0) {
            EXPECT_GT(Count(picture, c.arrow, IsArrow), 10) << "its arrow shows";
        }
    }
    static int Count(const std::string& picture, const CRect& box, bool (*test)(uint32_t)) {
        int count = 0;
        for (uint32_t rgb : PixelsOf(picture, box.x, box.y, box.w, box.h))
            count += test(rgb) ? 1 : 0;
        return count;
    }
};

// Ann's save: the main menu with its hint line, its question, the name entry over the player
// list with the warning over it (a taken name), and the removal question.
const char* const kMenusRun = R"(
1       move 400 300
5s      screenshot menu.png
+1      move 400 370
+1      click
+2s     screenshot quit.png
+1      move 480 340
+1      click
+2s     move 400 270
+1      click
+2s     move 600 190
+1      click
+2s     screenshot name.png
+1      text "Ann"
+10     key Return
+2s     screenshot warning.png
+1      move 400 340
+1      click
+2s     move 480 340
+1      click
+2s     move 600 240
+1      click
+2s     screenshot remove.png
+1      move 480 340
+1      click
+2s     quit
)";

TEST_F(OverlaysRunTest, TheMenusDialogsAndWarningsCoverWhatTheyAreOpenedOver) {
    WriteSave(game.SettingFile(), false, false);
    const CGameProcess::CResult run = Play(kMenusRun);
    for (const char* screen : {"confirm_exit_screen", "NewPlayerScreen", "WarningScreen", "ConfirmScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    const COverlayCase cases[] = {
        // Over the main menu's "Players" button.
        {"quit.png", "the question before the game ends", 350, 280, {250, 250, 300, 20}, {}},
        // Over the player list's "remove" button.
        {"name.png", "the name entry", 560, 240, {330, 215, 140, 20}, {}},
        // Over the name entry's own "OK" button, which lies under the warning's panel.
        {"warning.png", "the warning", 270, 340, {250, 240, 300, 40}, {}},
        {"remove.png", "the removal question", 560, 240, {250, 250, 300, 20}, {}},
    };
    for (const COverlayCase& c : cases)
        Check(c);
    // The main menu's hint line is empty with the pointer over no button: before any button was
    // pointed at, and under the question once "Leave" was clicked.
    for (const char* picture : {"menu.png", "quit.png"})
        EXPECT_EQ(Count(Picture(picture), {250, 540, 300, 22}, IsLight), 0) << "a hint shows in " << picture;
}

// Ann's save with tutorials on: the plan's tutorial page and the pause over the plan; in the
// garage the round's tutorial pages (the third with its arrow at the room's theme), the toolbox
// (299, 400) clicked as soon as the last page has gone (its hide takes 200 ms), the in-game menu
// and the pause.
const char* const kRoundRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     screenshot plan_tutorial.png
+1      move 400 400
+1      click
+2s     move 700 560
+1      click
+2s     screenshot plan_pause.png
+1      key Space
+2s     move 250 350
+1      click
+5s     screenshot sort_tutorial.png
+1      key Return
+1s     key Return
+1s     screenshot sort_arrow.png
+1      key Return
+0      move 299 400
+14     click
+2s     move 55 565
+1      click
+2s     screenshot sort_menu.png
+1      move 320 440
+1      click
+2s     move 165 565
+1      click
+2s     screenshot sort_pause.png
+1      quit
)";

TEST_F(OverlaysRunTest, TutorialPagesPauseAndMenuCoverThePlanAndTheRound) {
    WriteSave(game.SettingFile(), true, false);
    const CGameProcess::CResult run = Play(kRoundRun);
    for (const char* screen : {"TutorialScreen", "PauseScreen", "InGameMenuScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    const COverlayCase cases[] = {
        // Over the garage's picture on the plan.
        {"plan_tutorial.png", "the plan's tutorial page", 250, 350, {250, 190, 300, 30}, {}},
        {"plan_pause.png", "the pause over the plan", 250, 350, {250, 290, 300, 20}, {}},
        // Over the round's side panel and over the toolbox in the room; the arrow points at the
        // room's theme in the top left corner.
        {"sort_tutorial.png", "a tutorial page of the round", 200, 450, {250, 290, 300, 30}, {}},
        {"sort_tutorial.png", "a tutorial page of the round", 300, 400, {250, 290, 300, 30}, {}},
        {"sort_arrow.png",
         "the tutorial page with an arrow",
         200,
         450,
         {250, 290, 300, 30},
         {178, 46, 38, 40}},
        // Over the side panel's figures and over the lantern in the room.
        {"sort_menu.png", "the in-game menu", 180, 140, {240, 170, 80, 20}, {}},
        {"sort_menu.png", "the in-game menu", 270, 200, {240, 170, 80, 20}, {}},
        {"sort_pause.png", "the pause over the round", 200, 350, {250, 290, 300, 20}, {}},
    };
    for (const COverlayCase& c : cases)
        Check(c);
    const CPlayerProfile ann = ReadSavedPlayer(game.SettingFile(), L"Ann");
    ASSERT_EQ(ann.levelProgress.count("Stage1_1"), 1u) << run.output;
    EXPECT_EQ(ann.levelProgress.at("Stage1_1").itemsFound, 1) << "the click right after the last page";
}

// The garage searched through with too little money: the plan asks before the yard.
const char* const kYardRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 600 350
+1      click
+2s     screenshot yard.png
+1      quit
)";

TEST_F(OverlaysRunTest, ThePlansQuestionCoversThePlan) {
    WriteSave(game.SettingFile(), false, true);
    const CGameProcess::CResult run = Play(kYardRun);
    EXPECT_TRUE(run.Has("Create screen \"ConfirmExitSortScreen\"")) << run.output;
    // Over the yard's picture.
    Check({"yard.png", "the plan's question before the yard", 580, 300, {200, 250, 400, 20}, {}});
}

// The question again, answered: "no" (540, 340) goes on to the yard; there the pause (145, 572)
// and, out of the pause by a key, the in-game menu's "quit" with a "yes" back to the plan; asked
// again, "replay" (400, 340) plays the stage again. The developer cheat and a "2" then show the
// plan of stage 2, whose "menu" (100, 560) leads to the main menu.
const char* const kAnswersRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 600 350
+1      click
+2s     move 540 340
+1      click
+5s     move 145 572
+1      click
+2s     screenshot sell_pause.png
+1      key Space
+2s     move 55 572
+1      click
+2s     move 480 440
+1      click
+2s     move 320 340
+1      click
+4s     move 600 350
+1      click
+2s     move 400 340
+1      click
+3s     screenshot replayed.png
+0      text "zorbaquintexmoldvey"
+0      text "2"
+3s     screenshot stage_2.png
+0      move 100 560
+1      click
+2s     quit
)";

TEST_F(OverlaysRunTest, ThePlansQuestionLeadsToTheYardOrPlaysTheStageAgain) {
    WriteSave(game.SettingFile(), false, true);
    const CGameProcess::CResult run = Play(kAnswersRun);
    EXPECT_EQ(run.Count("Create screen \"ConfirmExitSortScreen\""), 2u) << run.output;
    EXPECT_EQ(run.Count("Create screen \"SellScreen\""), 1u) << "\"no\" led to the yard\n" << run.output;
    EXPECT_EQ(run.Count("Create screen \"PauseScreen\""), 1u) << run.output;
    // Over the yard's grass and a shopper's card.
    Check({"sell_pause.png", "the pause over the yard", 450, 330, {250, 290, 300, 20}, {}});
    Check({"sell_pause.png", "the pause over the yard", 210, 250, {250, 290, 300, 20}, {}});
    // "replay": the stage again, the garage open and the yard closed; then stage 2's plan with
    // the attic in place of the garage.
    EXPECT_TRUE(Stage::IsRoomPicture(PixelOf(Picture("replayed.png"), 220, 330))) << Picture("replayed.png");
    EXPECT_FALSE(Stage::IsRoomPicture(PixelOf(Picture("replayed.png"), 570, 330))) << Picture("replayed.png");
    EXPECT_TRUE(Stage::IsRoomPicture(PixelOf(Picture("stage_2.png"), 220, 220))) << Picture("stage_2.png");
    EXPECT_FALSE(Stage::IsRoomPicture(PixelOf(Picture("stage_2.png"), 220, 330))) << Picture("stage_2.png");
    EXPECT_TRUE(run.Has("Destroy screen \"SortBluePrintScreen\"\nCreate screen \"MainMenuScreen\""))
        << run.output;
    // The stage's progress was cleared by "replay"; the cheat made the stage 2.
    const CPlayerProfile ann = ReadSavedPlayer(game.SettingFile(), L"Ann");
    ASSERT_EQ(ann.levelProgress.count("Stage1_1"), 1u) << run.output;
    const CLevelProgressRecord& garage = ann.levelProgress.at("Stage1_1");
    EXPECT_EQ(garage.itemsFound, 0);
    EXPECT_EQ(garage.moneyEarned, 0.0f);
    EXPECT_EQ(garage.timeUsed, 0.0f);
    EXPECT_TRUE(garage.generatedItems.empty());
    EXPECT_EQ(ann.numberVars.at(NUMVAR_STAGE), 2.0f);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_STAGE_LEVEL_COUNT), 1.0f);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_STAGE_RESET), 0.0f);
}

// A player who has not started a game: the new game leads through the newspaper and the seen
// comic to the kitchen table, whose pause is at (100, 550).
const char* const kTableRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 100 550
+1      click
+2s     screenshot table_pause.png
+1      key Space
+2s     screenshot table.png
+0      quit
)";

TEST_F(OverlaysRunTest, ThePauseCoversTheKitchenTable) {
    CPlayerProfile ann = StageOnePlayer(true);
    for (int32_t key : {NUMVAR_STAGE, NUMVAR_LEVEL, NUMVAR_STAGE_LEVEL_COUNT})
        ann.numberVars.erase(key);
    ann.stringVars.clear();
    ann.shownTutorials = {"sort_plan", "kitchen"};
    ann.shownComics = {"comics.Stage1"};
    WriteSaveFile(game.SettingFile(), OnePlayer(L"Ann", ann));
    const CGameProcess::CResult run = Play(kTableRun);
    EXPECT_TRUE(run.Has("Create screen \"TableScreen\"")) << run.output;
    EXPECT_TRUE(run.Has("Destroy screen \"PauseScreen\"")) << "a key ends the pause\n" << run.output;
    // Over the box and over the tax paper on the table.
    Check({"table_pause.png", "the pause over the table", 360, 220, {250, 290, 300, 20}, {}});
    Check({"table_pause.png", "the pause over the table", 260, 380, {250, 290, 300, 20}, {}});
    EXPECT_FALSE(IsCard(PixelOf(Picture("table.png"), 260, 380))) << Picture("table.png");
}

// The mini game given up, its result, then the decoration plan: the pause over each (the mini
// game's at (710, 570), the plan's at (240, 560)); the plan's "menu" (100, 560) leads to the main
// menu.
const char* const kMiniRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+4s     move 710 570
+1      click
+2s     screenshot mini_pause.png
+1      key Space
+2s     move 560 570
+1      click
+2s     move 480 440
+1      click
+2s     move 320 340
+1      click
+3s     move 400 460
+1      click
+3s     move 240 560
+1      click
+2s     screenshot plan_pause.png
+1      key Space
+2s     move 100 560
+1      click
+2s     screenshot menu.png
+0      quit
)";

TEST_F(OverlaysRunTest, ThePauseCoversTheMiniGameAndTheDecorationPlan) {
    const CPlayerProfile ann = StageOneSalePaid(false, 100.0f);
    WriteSaveFile(game.SettingFile(), OnePlayer(L"Ann", ann));
    const CGameProcess::CResult run = Play(kMiniRun);
    for (const char* screen : {"MiniScreen", "MiniStatisticScreen", "DecorBluePrintScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    EXPECT_EQ(run.Count("Create screen \"PauseScreen\""), 2u) << run.output;
    // Over the mini game's shelf and table, and over the decoration plan's rooms.
    Check({"mini_pause.png", "the pause over the mini game", 280, 250, {250, 290, 300, 20}, {}});
    Check({"mini_pause.png", "the pause over the mini game", 300, 380, {250, 290, 300, 20}, {}});
    Check({"plan_pause.png", "the pause over the decoration plan", 260, 230, {250, 290, 300, 20}, {}});
    EXPECT_TRUE(run.Has("Destroy screen \"DecorBluePrintScreen\"\nCreate screen \"MainMenuScreen\""))
        << run.output;
    EXPECT_EQ(ReadSavedPlayer(game.SettingFile(), L"Ann").numberVars.at(NUMVAR_STAGE_STEP),
              static_cast<float>(STAGE_STEP_MINI_DONE));
}

// The living room of the decoration plan (235, 170), visited before, two things placed in it:
// the pause (145, 490) and the in-game menu (55, 490) over it; the menu's "quit" (480, 440)
// leads to the plan.
const char* const kDecorRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     move 145 490
+1      click
+2s     screenshot decor_pause.png
+1      key Space
+2s     move 55 490
+1      click
+2s     screenshot decor_menu.png
+0      move 480 440
+1      click
+3s     quit
)";

TEST_F(OverlaysRunTest, ThePauseAndTheMenuCoverTheDecorationRound) {
    CPlayerProfile ann = StageOneInTheLivingRoom(500.0f);
    const CDecorLayoutRecord sofa{"Stage1_4.sofa", true, 420, 325, false, 0};
    const CDecorLayoutRecord plant{"Stage1_4.plant", true, 500, 445, false, 0};
    ann.levelProgress["Stage1_4"].decorLayout = {sofa, plant};
    WriteSaveFile(game.SettingFile(), OnePlayer(L"Ann", ann));
    const CGameProcess::CResult run = Play(kDecorRun);
    for (const char* screen : {"DecorScreen", "PauseScreen", "InGameMenuScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    // Over the room's floor and the catalogue's panel.
    Check({"decor_pause.png", "the pause over the decoration round", 450, 380, {250, 290, 300, 20}, {}});
    Check({"decor_pause.png", "the pause over the decoration round", 210, 300, {250, 290, 300, 20}, {}});
    Check({"decor_menu.png", "the in-game menu over the decoration round", 450, 380, {240, 170, 80, 20}, {}});
    EXPECT_TRUE(run.Has("Destroy screen \"DecorScreen\"\nCreate screen \"DecorBluePrintScreen\""))
        << run.output;
    // Left through the menu: what the room held stays where it was.
    const CPlayerProfile saved = ReadSavedPlayer(game.SettingFile(), L"Ann");
    ASSERT_EQ(saved.levelProgress.count("Stage1_4"), 1u) << run.output;
    const std::vector<CDecorLayoutRecord>& layout = saved.levelProgress.at("Stage1_4").decorLayout;
    for (const CDecorLayoutRecord& placed : {sofa, plant})
        EXPECT_NE(std::find(layout.begin(), layout.end(), placed), layout.end()) << placed.itemName;
}

}  // namespace
}  // namespace ZQ::HostTest::OverlaysRun
