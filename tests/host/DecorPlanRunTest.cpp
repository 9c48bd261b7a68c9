#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::DecorPlanRun {
namespace {

// The decoration plan played headless from a save, tutorials on as a player has them. Stage 1
// with its hidden-object rooms, its yard sale and its mini game done and nothing unlocked on the
// plan: the main menu's "Play" (400, 220) continues the stage on the decoration plan. There room
// 1, the living room (235, 170), is still locked; 1.5 s into the plan its lock opens and the
// plan's page explains it (Return closes it). The room opens the decoration round: its welcome
// page, the goal card and the field's two pages are closed with Return, the sofa (the
// catalogue's first entry, (265, 555)) is bought and put down at (371, 365), and "done"
// (145, 175) leads back to the plan.
//
// The start takes about 3 s without the videos.
const char* const kStageOneRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+1s     screenshot locked.png
+2.5s   key Return
+1s     move 235 170
+1      click
+3s     key Return
+2s     key Return
+2s     key Return
+2s     key Return
+2s     move 265 555
+1      click
+10     move 371 365
+10     click
+2s     move 145 175
+1      click
+4s     screenshot back.png
+0      quit
)";

// Stage 10, the basement's games room chosen and two things bought there, every page seen. The
// main menu's "Play" leads to the plan (its end form), whose basement (400, 415) opens the
// choice; the workshop (400, 290) is chosen in place of the games room (210, 290), and the plan
// leads into it; "done" leads back to the plan.
const char* const kBasementRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 400 415
+1      click
+1s     screenshot choice.png
+0      move 400 290
+1      click
+3s     screenshot workshop.png
+0      move 145 175
+1      click
+3s     screenshot plan.png
+0      quit
)";

// Stage 10, the basement not entered yet: the workshop (400, 290) is chosen and its first visit
// opens the basement's goal box, which Return closes.
const char* const kFirstBasementRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 400 415
+1      click
+1s     move 400 290
+1      click
+3s     screenshot basement_box.png
+0      key Return
+1s     screenshot basement.png
+0      quit
)";

// The living room of kStageOneRun up to its last page, the one on the money. A third of a second
// after Return closed it, the sofa's entry (265, 555) is pressed: the page has gone, the room is
// there to play. The sofa is put down at (371, 365). Then "Shelves" (100, 296) and "Furniture"
// (100, 252) open the furniture again, and a quarter of a second later the table's entry
// (335, 555), in its place while the entries after it still slide in, is pressed; the table goes
// to (521, 345).
const char* const kEarlyPressRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3.5s   key Return
+1s     move 235 170
+1      click
+3s     key Return
+2s     key Return
+2s     key Return
+2s     key Return
+0      move 265 555
+0.35s  click
+10     move 371 365
+10     click
+1s     move 100 296
+1      click
+0.5s   move 100 252
+1      click
+2      move 335 555
+0.25s  click
+10     move 521 345
+10     click
+2s     screenshot furnished.png
+0      quit
)";

// Stage 10 in the games room chosen before (210, 290 on the basement's choice), whose box says
// it has no goal card: the sofa is bought (265, 555) and put down on free floor at (600, 410),
// and no page calls it off the card or sends the player to a goal button.
const char* const kBasementSofaRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 400 415
+1      click
+1s     move 210 290
+1      click
+3s     screenshot games_room.png
+0      move 265 555
+1      click
+10     move 600 410
+10     click
+2s     screenshot sofa.png
+0      quit
)";

constexpr const wchar_t* kPlayer = L"Ann";

void WriteSave(const std::string& path, const CPlayersRecord& players) {
    WriteSaveFile(path, players);
}

CPlayerProfile ReadPlayer(const std::string& path) {
    return ReadSavedPlayer(path, kPlayer);
}

// Stage 1, tutorials on (the hidden-object pages seen), the garage, the sale and the mini game done.
CPlayerProfile StageOne() {
    CPlayerProfile ann;
    ann.numberVars = {{NUMVAR_FULL_SCREEN, 0.0f},
                      {NUMVAR_MUSIC_VOLUME, 0.0f},
                      {NUMVAR_SOUND_VOLUME, 50.0f},
                      {NUMVAR_TUTORIALS, 1.0f},
                      {NUMVAR_STAGE, 1.0f},
                      {NUMVAR_LEVEL, 1.0f},
                      {NUMVAR_STAGE_LEVEL_COUNT, 2.0f},
                      {NUMVAR_HINTS, 5.0f},
                      {NUMVAR_MONEY, 500.0f},
                      {NUMVAR_STAGE_STEP, static_cast<float>(STAGE_STEP_MINI_DONE)}};
    ann.stringVars[STRVAR_LEVEL] = "Stage1_1";
    ann.shownTutorials = {"sort_plan", "sell_intro", "mini_welcome_1"};
    MarkRoomSearched(ann.levelProgress["Stage1_1"]);
    return ann;
}

// Stage 10 with every room open, visited and rated, the games room of the basement chosen: the
// old rug that came with it, a table (80) and an armchair (90) bought, and its floor covered.
CPlayerProfile StageTen() {
    CPlayerProfile ann;
    ann.numberVars = {
        {NUMVAR_FULL_SCREEN, 0.0f},       {NUMVAR_MUSIC_VOLUME, 0.0f}, {NUMVAR_SOUND_VOLUME, 50.0f},
        {NUMVAR_TUTORIALS, 1.0f},         {NUMVAR_STAGE, 10.0f},       {NUMVAR_LEVEL, 1.0f},
        {NUMVAR_STAGE_LEVEL_COUNT, 3.0f}, {NUMVAR_HINTS, 5.0f},        {NUMVAR_MONEY, 200.0f}};
    ann.stringVars[STRVAR_LEVEL] = "Stage10_6";
    ann.stringVars[STRVAR_DECOR_CHOICE] = "Stage10_6";
    ann.stringVars[STRVAR_DECOR_LEVEL] = "Stage10_6";
    ann.shownTutorials = {"sort_plan",       "sell_intro",      "decor_plan",
                          "decor_welcome_1", "decor_welcome_2", "decor_welcome_21",
                          "decor_end_1",     "decor_basement",  "decor_end_2"};
    for (int room = 1; room <= 10; ++room) {
        ann.shownRoomUnlocks.push_back(std::to_string(room));
        ann.visitedDecorRooms.push_back(std::to_string(room));
        ann.decorRatings.push_back(room == 10 ? 2 : 5);
    }
    CLevelProgressRecord& games = ann.levelProgress["Stage10_6"];
    games.decorLayout = {CDecorLayoutRecord{"Stage1_4.rug", false, 390, 415, false, 0},
                         CDecorLayoutRecord{"Stage1_4.table", true, 500, 365, false, 0},
                         CDecorLayoutRecord{"Stage1_4.armchair", true, 420, 325, false, 1}};
    games.floorSurface = "floor_2";
    return ann;
}

bool IsGold(uint32_t rgb) {
    return Red(rgb) > 200 && Green(rgb) > 150 && Blue(rgb) < 100;
}
// The first star of room 1's rating on the plan.
struct CPoint {
    int x;
    int y;
};
constexpr CPoint kFirstStar{195, 220};

using DecorPlanRunTest = CGameRunTest;

TEST_F(DecorPlanRunTest, TheStagesRoomOpensLeadsToItsRoundAndShowsItsRating) {
    WriteSave(game.SettingFile(), OnePlayer(kPlayer, StageOne()));
    CGameProcess::CResult run = Play(kStageOneRun);
    EXPECT_EQ(run.Count("Create screen \"DecorBluePrintScreen\""), 2u)
        << "on \"continue\" and after the room\n"
        << run.output;
    EXPECT_EQ(run.Count("Create screen \"DecorScreen\""), 1u) << run.output;
    // Room 1 under its slate cover, then open: its floor, and one gold star of five.
    const uint32_t locked = PixelOf(Picture("locked.png"), 205, 150);
    EXPECT_TRUE(Blue(locked) > Red(locked) && Red(locked) < 110) << std::hex << locked;
    const uint32_t floor = PixelOf(Picture("back.png"), 205, 150);
    EXPECT_TRUE(Red(floor) > Blue(floor) + 60) << std::hex << floor;
    EXPECT_TRUE(IsGold(PixelOf(Picture("back.png"), kFirstStar.x, kFirstStar.y))) << Picture("back.png");
    EXPECT_FALSE(IsGold(PixelOf(Picture("back.png"), kFirstStar.x + 20, kFirstStar.y)));

    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    EXPECT_EQ(ann.shownRoomUnlocks, std::vector<std::string>{"1"}) << run.output;
    EXPECT_EQ(ann.visitedDecorRooms, std::vector<std::string>{"1"});
    ASSERT_EQ(ann.decorRatings.size(), 1u);
    EXPECT_EQ(ann.decorRatings[0], 1) << "the sofa: one task of five";
    EXPECT_EQ(ann.stringVars.at(STRVAR_DECOR_LEVEL), "Stage1_4");
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 350.0f);
    ASSERT_EQ(ann.levelProgress.count("Stage1_4"), 1u);
    bool sofa = false;
    for (const CDecorLayoutRecord& record : ann.levelProgress.at("Stage1_4").decorLayout)
        sofa |= record.itemName == "Stage1_4.sofa";
    EXPECT_TRUE(sofa);
}

TEST_F(DecorPlanRunTest, AnotherBasementRoomPaysTheFormerBackAndOpensOnce) {
    WriteSave(game.SettingFile(), OnePlayer(kPlayer, StageTen()));
    CGameProcess::CResult run = Play(kBasementRun);
    EXPECT_EQ(run.Count("Create screen \"ChooseLastDecorRoomScreen\""), 1u) << run.output;
    EXPECT_EQ(run.Count("Create screen \"DecorScreen\""), 1u) << run.output;
    EXPECT_EQ(run.Count("Create screen \"DecorBluePrintScreen\""), 2u) << run.output;
    // The choice's light card over the plan; the workshop's brick walls without the goal's
    // progress frame and goal star on the panel.
    const uint32_t card = PixelOf(Picture("choice.png"), 300, 400);
    EXPECT_TRUE(Red(card) > 190 && Green(card) > 170) << std::hex << card;
    const uint32_t wall = PixelOf(Picture("workshop.png"), 650, 200);
    EXPECT_TRUE(Red(wall) > Green(wall) + 50) << std::hex << wall;
    const uint32_t frame = PixelOf(Picture("workshop.png"), 100, 97);
    EXPECT_GT(Red(frame), 150) << "no progress frame: " << std::hex << frame;
    EXPECT_FALSE(IsGold(PixelOf(Picture("workshop.png"), 25, 140))) << "no goal star";

    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    EXPECT_EQ(ann.stringVars.at(STRVAR_DECOR_CHOICE), "Stage10_5") << run.output;
    EXPECT_EQ(ann.stringVars.at(STRVAR_DECOR_LEVEL), "Stage10_5");
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 370.0f) << "the table and the armchair paid back, once each";
    const CLevelProgressRecord& games = ann.levelProgress.at("Stage10_6");
    EXPECT_TRUE(games.decorLayout.empty());
    EXPECT_EQ(games.floorSurface, "");
}

TEST_F(DecorPlanRunTest, TheBasementsFirstVisitSaysItHasNoGoalCard) {
    CPlayerProfile ann = StageTen();
    ann.stringVars[STRVAR_DECOR_CHOICE] = "";
    ann.levelProgress.erase("Stage10_6");
    std::erase(ann.visitedDecorRooms, "10");
    // Its welcome page unseen: the box takes its place, as the page names a goal card.
    std::erase(ann.shownTutorials, "decor_welcome_1");
    WriteSave(game.SettingFile(), OnePlayer(kPlayer, ann));
    CGameProcess::CResult run = Play(kFirstBasementRun);
    EXPECT_EQ(run.Count("Create screen \"WarningScreen\""), 1u) << run.output;
    EXPECT_FALSE(run.Has("Create screen \"DecorGoalScreen\"")) << run.output;
    EXPECT_FALSE(run.Has("Create screen \"TutorialScreen\"")) << run.output;
    // The box's light card over the workshop, then the workshop alone, without the stars of a
    // rating on the panel (58..162, 140).
    const uint32_t box = PixelOf(Picture("basement_box.png"), 400, 250);
    EXPECT_TRUE(Red(box) > 190 && Green(box) > 170) << std::hex << box;
    const uint32_t room = PixelOf(Picture("basement.png"), 400, 250);
    EXPECT_FALSE(Red(room) > 190 && Green(room) > 170) << std::hex << room;
    const std::vector<uint32_t> rating = PixelsOf(Picture("basement.png"), 50, 125, 120, 30);
    EXPECT_EQ(std::count_if(rating.begin(), rating.end(), IsGold), 0) << "stars shown";
    const CPlayerProfile saved = ReadPlayer(game.SettingFile());
    EXPECT_EQ(saved.stringVars.at(STRVAR_DECOR_LEVEL), "Stage10_5") << run.output;
}

TEST_F(DecorPlanRunTest, TheCatalogueTakesAPressRightAfterAPageAndWhileItSlidesIn) {
    WriteSave(game.SettingFile(), OnePlayer(kPlayer, StageOne()));
    CGameProcess::CResult run = Play(kEarlyPressRun);
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_4"), 1u) << run.output;
    bool sofa = false, table = false;
    for (const CDecorLayoutRecord& record : ann.levelProgress.at("Stage1_4").decorLayout) {
        sofa |= record.itemName == "Stage1_4.sofa";
        table |= record.itemName == "Stage1_4.table";
    }
    EXPECT_TRUE(sofa) << "pressed a third of a second after the last page";
    EXPECT_TRUE(table) << "pressed while the furniture slid in";
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 500.0f - (sofa ? 150.0f : 0.0f) - (table ? 80.0f : 0.0f));
}

TEST_F(DecorPlanRunTest, WhatIsBoughtInTheBasementIsNeverOffItsCard) {
    WriteSave(game.SettingFile(), OnePlayer(kPlayer, StageTen()));
    CGameProcess::CResult run = Play(kBasementSofaRun);
    EXPECT_EQ(run.Count("Create screen \"DecorScreen\""), 1u) << run.output;
    EXPECT_FALSE(run.Has("Create screen \"TutorialScreen\"")) << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    bool sofa = false;
    for (const CDecorLayoutRecord& record : ann.levelProgress.at("Stage10_6").decorLayout)
        sofa |= record.itemName == "Stage1_4.sofa";
    EXPECT_TRUE(sofa) << run.output;
}

}  // namespace
}  // namespace ZQ::HostTest::DecorPlanRun
