#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::DecorRun {
namespace {

constexpr const wchar_t* kPlayer = L"Ann";
constexpr const char* kRoom = "Stage1_4";

// The screen point at the centre of grid cell (column, row) of the living room.
struct CPoint {
    int x;
    int y;
};
constexpr CPoint CellCentre(int column, int row) {
    return {(column - row) * 10 + 500, (column + row + 1) * 5 + 40};
}

CDecorLayoutRecord Placed(const std::string& item, int column, int row) {
    const CPoint at = CellCentre(column, row);
    return CDecorLayoutRecord{item, true, at.x, at.y, false, 0};
}

// The goal's five items placed, the lamp on the table.
const std::vector<CDecorLayoutRecord> kGoalLayout = {
    Placed("Stage1_4.sofa", 24, 32), Placed("Stage1_4.table", 32, 32), Placed("Stage1_4.lamp", 32, 32),
    Placed("Stage1_4.plant", 40, 40), CDecorLayoutRecord{"Stage1_4.painting", false, 360, 250, false, 0}};

// A player on stage 1 in the living room (room 1 of the decoration plan, where the main menu's
// "Play" leads, at (235, 170)) with tutorials off, the room laid out as given and visited before
// unless firstVisit.
void WriteSave(const std::string& path, bool firstVisit, float money = 500.0f,
               const std::vector<CDecorLayoutRecord>& layout = kGoalLayout) {
    CPlayerProfile ann = StageOneInTheLivingRoom(money, firstVisit);
    ann.levelProgress[kRoom].decorLayout = layout;
    WriteSaveFile(path, OnePlayer(kPlayer, ann));
}

// The goal's layout without one of its items.
std::vector<CDecorLayoutRecord> GoalLayoutWithout(const std::string& item) {
    std::vector<CDecorLayoutRecord> layout = kGoalLayout;
    std::erase_if(layout, [&](const CDecorLayoutRecord& record) { return record.itemName == item; });
    return layout;
}

CPlayerProfile ReadPlayer(const std::string& path) {
    return ReadSavedPlayer(path, kPlayer);
}

// The main menu's "Play" leads to the plan, whose room 1 opens the room. The sofa (anchor
// (420, 325), the centre of cell (24, 32)) is grabbed 30 px right of and 20 px above its anchor,
// dragged onto the table at (500, 365) (it goes back), then onto free floor at cell (28, 40),
// (380, 385), where the right button turns it. The plant is selected and deleted with the delete
// button of its menu: a goal item gone, four stars, the coin flies the goal buttons back. "Done"
// ends the room.
const char* const kPlayRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     screenshot room.png
+0      move 450 305
+1      down
+10     move 490 325
+10     move 530 345
+10     up
+1s     screenshot returned.png
+0      move 450 305
+1      down
+10     move 430 350
+10     move 410 365
+10     up
+1s     click right
+1s     screenshot turned.png
+0      move 510 420
+1      click
+1s     screenshot selected.png
+0      move 537 382
+1      click
+2s     screenshot deleted.png
+0      move 145 175
+1      click
+3s     screenshot after.png
+0      quit
)";

// A lit rating star is gold, a dark one grey.
bool IsGold(uint32_t rgb) {
    return Red(rgb) > 200 && Green(rgb) > 150 && Blue(rgb) < 100;
}
// The fifth star of the rating row, and the middle of the sofa's picture before it moved.
constexpr CPoint kFifthStar{162, 140};
constexpr CPoint kSofaAtStart{445, 315};

// A first visit with 1000 to spend: the room's welcome page (shown with tutorials off too) is
// closed with Return and the goal card after it with its button, strip 0 pages one entry on and
// the room is furnished from the catalogue. A bought item hangs half its width left of the cursor and
// its lift below it, so each drop aims at the centre of a cell: the table at (30, 30), the lamp on
// its top, the plant at (36, 36), the painting on the left wall; an armchair dropped above the
// walls goes back to the catalogue. Paged back, the sofa at (24, 40) completes the goal, and the
// coin flies to "done". Then a wall covering, a floor covering and the curtains' variant; "done"
// opens the finished room's box, Return closes it and "next" follows.
const char* const kFurnishRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     screenshot welcome.png
+0      key Return
+1.5s   screenshot card.png
+0      move 400 420
+1      click
+1.5s   move 770 555
+1      click
+1s     screenshot paged.png
+0      move 265 555
+1      click
+10     move 521 345
+10     click
+20     move 335 555
+1      click
+10     move 511 323
+10     click
+20     move 475 555
+1      click
+10     move 511 405
+10     click
+20     move 545 555
+1      click
+10     move 376 180
+10     click
+20     move 405 555
+1      click
+10     move 700 80
+10     click
+20     move 215 555
+1      click
+1s     move 265 555
+1      click
+10     move 371 365
+10     click
+2s     screenshot complete.png
+0      move 100 340
+1      click
+1s     move 457 555
+1      click
+20     move 100 384
+1      click
+1s     move 492 555
+1      click
+20     move 100 428
+1      click
+1s     move 457 555
+1      click
+1s     screenshot covered.png
+0      move 145 175
+1      click
+1s     screenshot box.png
+0      key Return
+3s     quit
)";

// Money 20: a click on the sofa's entry buys nothing.
const char* const kPoorRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+2s     move 265 555
+1      click
+10     move 450 400
+10     screenshot poor.png
+0      quit
)";

// Four of the goal's five items placed: the plant (the catalogue's fifth entry, (545, 555)) is
// bought and put down at cell (36, 36), the fifth star, and the game is killed a second later.
const char* const kWinKilledRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     move 545 555
+1      click
+10     move 511 405
+10     click
+1s     kill
)";

// The window closed with an item in the hand: the sofa just bought (the catalogue's first entry)
// hanging over the right wall in an empty room, or the placed sofa grabbed (450, 305) and
// dragged up the right wall with the button still down.
const char* const kBoughtAtCloseRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     move 265 555
+1      click
+10     move 650 200
+10     close
+3s     quit
)";
const char* const kDraggedAtCloseRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     move 450 305
+1      down
+10     move 530 240
+10     move 620 165
+10     close
+3s     quit
)";

// The sofa bought from the catalogue's first entry (265, 555) and carried over the plant's entry
// (545, 555), where it cannot be put down.
const char* const kHeldOverRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     move 235 170
+1      click
+3s     move 265 555
+1      click
+10     move 420 540
+10     move 560 575
+10     screenshot held.png
+0      quit
)";

class DecorRunTest : public CGameRunTest {
protected:
    // A run that ends by the script's "kill": no shutdown, so the save is the last the game made.
    CGameProcess::CResult PlayUntilKilled(const char* script) {
        game.Script(script);
        CGameProcess::CResult run = game.Run();
        EXPECT_FALSE(run.exited) << "killed, not ended: " << run.output;
        return run;
    }
};

TEST_F(DecorRunTest, TheRoomIsRearrangedAGoalItemDeletedAndTheResultSaved) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = Play(kPlayRun);
    EXPECT_TRUE(run.Has("Create screen \"DecorScreen\"")) << run.output;
    EXPECT_FALSE(run.Has("Create screen \"DecorGoalScreen\"")) << "not a first visit";
    EXPECT_EQ(run.Count("Create screen \"DecorBluePrintScreen\""), 2u) << "\"next\" leads back to the plan\n"
                                                                       << run.output;
    // The room: green walls, wooden floor, the blue sofa and five gold stars; the sofa went back
    // from the table; four stars once the plant is gone.
    const uint32_t wall = PixelOf(Picture("room.png"), 650, 200);
    EXPECT_TRUE(Green(wall) > Red(wall) + 20 && Green(wall) > Blue(wall) + 20) << std::hex << wall;
    const uint32_t floor = PixelOf(Picture("room.png"), 420, 420);
    EXPECT_TRUE(Red(floor) > Green(floor) + 30 && Green(floor) > Blue(floor) + 20) << std::hex << floor;
    const uint32_t sofaColour = PixelOf(Picture("room.png"), kSofaAtStart.x, kSofaAtStart.y);
    EXPECT_TRUE(Blue(sofaColour) > Red(sofaColour) + 60) << std::hex << sofaColour;
    const uint32_t back = PixelOf(Picture("returned.png"), kSofaAtStart.x, kSofaAtStart.y);
    EXPECT_TRUE(Blue(back) > Red(back) + 60) << "the sofa is back: " << std::hex << back;
    EXPECT_TRUE(IsGold(PixelOf(Picture("room.png"), kFifthStar.x, kFifthStar.y)));
    EXPECT_FALSE(IsGold(PixelOf(Picture("deleted.png"), kFifthStar.x, kFifthStar.y)));
    EXPECT_TRUE(IsGold(PixelOf(Picture("deleted.png"), kFifthStar.x - 26, kFifthStar.y)));

    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count(kRoom), 1u) << run.output;
    const CLevelProgressRecord& room = ann.levelProgress.at(kRoom);
    bool sofa = false;
    for (const CDecorLayoutRecord& record : room.decorLayout) {
        EXPECT_NE(record.itemName, "Stage1_4.plant") << "deleted";
        if (record.itemName != "Stage1_4.sofa") continue;
        sofa = true;
        EXPECT_EQ(record.column, CellCentre(28, 40).x);
        EXPECT_EQ(record.row, CellCentre(28, 40).y);
        EXPECT_EQ(record.stackValue, 1) << "turned once";
    }
    EXPECT_TRUE(sofa);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 530.0f) << "the plant's 30 refunded";
    ASSERT_EQ(ann.decorRatings.size(), 1u);
    EXPECT_EQ(ann.decorRatings[0], 4);
}

TEST_F(DecorRunTest, TheRoomIsFurnishedFromTheCatalogueUntilItsGoalIsReached) {
    WriteSave(game.SettingFile(), true, 1000.0f, {});
    CGameProcess::CResult run = Play(kFurnishRun);
    // The welcome first, with tutorials off too, then the goal card.
    const size_t welcome = run.output.find("Create screen \"TutorialScreen\"");
    const size_t card = run.output.find("Create screen \"DecorGoalScreen\"");
    ASSERT_NE(card, std::string::npos) << run.output;
    EXPECT_LT(welcome, card) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"WarningScreen\"")) << "the finished room's box\n" << run.output;
    EXPECT_EQ(run.Count("Create screen \"DecorBluePrintScreen\""), 2u) << run.output;
    // Paged: the table's brown slot first, where the sofa's blue was.
    const uint32_t first = PixelOf(Picture("paged.png"), 265, 548);
    EXPECT_TRUE(Red(first) > Blue(first) + 30) << std::hex << first;
    // The new surfaces: rose paper, chequered tiles of white and blue (no wood).
    const uint32_t wall = PixelOf(Picture("covered.png"), 650, 200);
    EXPECT_TRUE(Red(wall) > Green(wall) + 30) << std::hex << wall;
    const uint32_t floor = PixelOf(Picture("covered.png"), 600, 400);
    EXPECT_TRUE(Blue(floor) + 10 >= Green(floor) && Blue(floor) + 10 >= Red(floor)) << std::hex << floor;
    EXPECT_TRUE(IsGold(PixelOf(Picture("complete.png"), kFifthStar.x, kFifthStar.y)));

    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count(kRoom), 1u) << run.output;
    const CLevelProgressRecord& room = ann.levelProgress.at(kRoom);
    EXPECT_EQ(room.floorSurface, "floor_2");
    EXPECT_EQ(room.wallSurface, "wall_2");
    ASSERT_EQ(ann.decorRatings.size(), 1u);
    EXPECT_EQ(ann.decorRatings[0], 5);
    ASSERT_EQ(ann.decorGoalRewards.size(), 1u);
    EXPECT_EQ(ann.decorGoalRewards[0], 1);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_BONUS_HINTS), 1.0f);
    EXPECT_EQ(ann.visitedDecorRooms, std::vector<std::string>{"1"}) << "the first visit is recorded";
    // Table 80, lamp 40, plant 30, painting 70, sofa 150, rose paper 80, tiles 100, blue curtains
    // 40; the armchair came back.
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 1000.0f - 590.0f);
    bool armchair = false, curtain = false;
    for (const CDecorLayoutRecord& record : room.decorLayout) {
        armchair |= record.itemName == "Stage1_4.armchair";
        curtain |= record.itemName == "Stage1_4.curtain_02";
    }
    EXPECT_FALSE(armchair);
    EXPECT_TRUE(curtain) << "the fixed curtains keep their variant";
}

TEST_F(DecorRunTest, WithoutMoneyAClickOnAnEntryBuysNothing) {
    WriteSave(game.SettingFile(), false, 20.0f, {});
    CGameProcess::CResult run = Play(kPoorRun);
    EXPECT_TRUE(run.Has("Create screen \"DecorScreen\"")) << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 20.0f);
    ASSERT_EQ(ann.levelProgress.count(kRoom), 1u);
    for (const CDecorLayoutRecord& record : ann.levelProgress.at(kRoom).decorLayout)
        EXPECT_NE(record.itemName, "Stage1_4.sofa");
}

TEST_F(DecorRunTest, AGameKilledRightAfterTheFifthStarKeepsTheGoalsReward) {
    WriteSave(game.SettingFile(), false, 500.0f, GoalLayoutWithout("Stage1_4.plant"));
    CGameProcess::CResult run = PlayUntilKilled(kWinKilledRun);
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.decorRatings.size(), 1u) << run.output;
    EXPECT_EQ(ann.decorRatings[0], 5);
    EXPECT_EQ(ann.decorGoalRewards, std::vector<int32_t>{1}) << "the reward is saved with the win";
    EXPECT_EQ(ann.numberVars.count(NUMVAR_BONUS_HINTS) ? ann.numberVars.at(NUMVAR_BONUS_HINTS) : 0.0f, 1.0f);
    bool plant = false;
    for (const CDecorLayoutRecord& record : ann.levelProgress.at(kRoom).decorLayout)
        plant |= record.itemName == "Stage1_4.plant";
    EXPECT_TRUE(plant);
}

TEST_F(DecorRunTest, AGameClosedWithAnItemInTheHandSavesTheRoomAsIfLetGo) {
    struct CCase {
        const char* what;
        const char* script;
        std::vector<CDecorLayoutRecord> layout;
        int rating;
    };
    const CCase cases[] = {
        {"a purchase never put down", kBoughtAtCloseRun, {}, 0},
        {"a placed item in mid-drag", kDraggedAtCloseRun, kGoalLayout, 5},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        CGameProcess process;
        WriteSave(process.SettingFile(), false, 500.0f, c.layout);
        process.Script(c.script);
        const CGameProcess::CResult run = process.Run();
        EXPECT_TRUE(run.exited) << run.output;
        const CPlayerProfile ann = ReadPlayer(process.SettingFile());
        ASSERT_EQ(ann.levelProgress.count(kRoom), 1u) << run.output;
        // The room as it was, the sofa only where it stood (a carried lamp is saved at its cell's
        // corner, so the rest is matched by name).
        const std::vector<CDecorLayoutRecord>& saved = ann.levelProgress.at(kRoom).decorLayout;
        auto sofa = [](const CDecorLayoutRecord& record) { return record.itemName == "Stage1_4.sofa"; };
        for (const CDecorLayoutRecord& record : c.layout) {
            const bool found =
                sofa(record) ? std::find(saved.begin(), saved.end(), record) != saved.end()
                             : std::any_of(saved.begin(), saved.end(), [&](const CDecorLayoutRecord& kept) {
                                   return kept.itemName == record.itemName;
                               });
            EXPECT_TRUE(found) << record.itemName;
        }
        EXPECT_EQ(std::count_if(saved.begin(), saved.end(), sofa),
                  std::count_if(c.layout.begin(), c.layout.end(), sofa));
        EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 500.0f) << "nothing bought";
        ASSERT_EQ(ann.decorRatings.size(), 1u);
        EXPECT_EQ(ann.decorRatings[0], c.rating);
    }
}

// The plant's green, and the sofa's blue as a thing that cannot stand there shows it: violet.
bool IsPlant(uint32_t rgb) {
    return Green(rgb) > Red(rgb) + 60 && Green(rgb) > Blue(rgb) + 60;
}
bool IsRefusedSofa(uint32_t rgb) {
    return Red(rgb) > 130 && Blue(rgb) > Red(rgb) + 10 && Green(rgb) + 30 < Red(rgb);
}

TEST_F(DecorRunTest, AThingHeldOverTheCatalogueIsDrawnInFrontOfItsEntries) {
    // Tutorials on, as a player has them, the room's pages seen.
    CPlayerProfile ann = StageOneInTheLivingRoom(500.0f);
    ann.numberVars[NUMVAR_TUTORIALS] = 1.0f;
    ann.shownTutorials = {"decor_plan", "decor_welcome_1", "decor_welcome_2", "decor_welcome_21"};
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, ann));
    CGameProcess::CResult run = Play(kHeldOverRun);
    EXPECT_FALSE(run.Has("Create screen \"TutorialScreen\"")) << run.output;
    // Where the sofa hangs over the plant's slot, the sofa shows and not the plant.
    const std::string held = Picture("held.png");
    EXPECT_EQ(Stage::CountPixels(held, 530, 540, 30, 35, IsPlant), 0) << held;
    EXPECT_GT(Stage::CountPixels(held, 530, 540, 30, 35, IsRefusedSofa), 500) << held;
}

}  // namespace
}  // namespace ZQ::HostTest::DecorRun
