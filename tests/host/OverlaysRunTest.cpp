#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest {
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
// The tutorial's arrow is black.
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
// garage the round's tutorial pages (the third with its arrow at the room's theme), the in-game
// menu and the pause.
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
         {130, 0, 60, 50}},
        // Over the side panel's figures and over the lantern in the room.
        {"sort_menu.png", "the in-game menu", 180, 140, {240, 170, 80, 20}, {}},
        {"sort_menu.png", "the in-game menu", 270, 200, {240, 170, 80, 20}, {}},
        {"sort_pause.png", "the pause over the round", 200, 350, {250, 290, 300, 20}, {}},
    };
    for (const COverlayCase& c : cases)
        Check(c);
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

}  // namespace
}  // namespace ZQ::HostTest
