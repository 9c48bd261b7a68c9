#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/streams/Stream.h"
#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "tests/host/GameProcess.h"

namespace ZQ::HostTest {
namespace {

constexpr const wchar_t* kPlayer = L"Ann";
constexpr int32_t kDataVersion = 3;  // of content/data/players.json
constexpr const char* kRoom = "Stage1_3";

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

// A player on stage 1 in the living room with tutorials off, the goal's five items placed (the
// lamp on the table), the room visited before unless firstVisit.
void WriteSave(const std::string& path, bool firstVisit) {
    CPlayersRecord players;
    players.dataVersion = kDataVersion;
    players.currentName = kPlayer;
    CPlayerProfile& ann = players.profiles[kPlayer];
    ann.name = kPlayer;
    ann.numberVars = {{NUMVAR_FULL_SCREEN, 0.0f}, {NUMVAR_MUSIC_VOLUME, 0.0f}, {NUMVAR_SOUND_VOLUME, 50.0f},
                      {NUMVAR_TUTORIALS, 0.0f},   {NUMVAR_STAGE, 1.0f},        {NUMVAR_LEVEL, 1.0f},
                      {NUMVAR_MONEY, 500.0f},     {NUMVAR_HINTS, 5.0f}};
    ann.stringVars[STRVAR_LEVEL] = "Stage1_1";
    ann.stringVars[STRVAR_DECOR_LEVEL] = kRoom;
    if (!firstVisit) ann.visitedDecorRooms = {"1"};
    CLevelProgressRecord& room = ann.levelProgress[kRoom];
    room.decorLayout = {Placed("Stage1_3.sofa", 24, 32), Placed("Stage1_3.table", 32, 32),
                        Placed("Stage1_3.lamp", 32, 32), Placed("Stage1_3.plant", 40, 40),
                        CDecorLayoutRecord{"Stage1_3.painting", false, 360, 250, false, 0}};
    players.profiles[L""] = CPlayerProfile();
    CMemoryOutputStream out;
    for (int32_t value : {50, 0, 0, 0}) {
        const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                                  uint8_t(value)};
        out.Write(bytes, 4);
    }
    WriteSavedPlayers(out, players);
    WriteFile(path, out.Bytes());
}

CPlayerProfile ReadPlayer(const std::string& path) {
    const std::string bytes = ReadFile(path);
    CPlayersRecord players;
    if (bytes.size() < 16) return {};
    players.dataVersion = kDataVersion;
    CMemoryInputStream in(bytes);
    in.Skip(16);
    if (ReadSavedPlayers(in, players) != SAVE_DATA_LOADED) return {};
    return players.profiles[kPlayer];
}

// The main menu's "Play" continues in the room. The sofa (anchor (420, 325), the centre of cell
// (24, 32)) is grabbed 30 px right of and 20 px above its anchor, dragged onto the table at
// (500, 365) (it goes back), then onto free floor at cell (28, 40), (380, 385), where the right
// button turns it. The plant is selected and deleted with the delete
// button of its menu: a goal item gone, four stars, the coin flies the goal buttons back. "Done"
// ends the room.
const char* const kPlayRun = R"(
1       move 400 300
18s     move 400 220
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

int Red(uint32_t rgb) {
    return (rgb >> 16) & 0xFF;
}
int Green(uint32_t rgb) {
    return (rgb >> 8) & 0xFF;
}
int Blue(uint32_t rgb) {
    return rgb & 0xFF;
}
// A lit rating star is gold, a dark one grey.
bool IsGold(uint32_t rgb) {
    return Red(rgb) > 200 && Green(rgb) > 150 && Blue(rgb) < 100;
}
// The fifth star of the rating row, and the middle of the sofa's picture before it moved.
constexpr CPoint kFifthStar{162, 140};
constexpr CPoint kSofaAtStart{445, 315};

const char* const kFirstVisitRun = R"(
1       move 400 300
18s     move 400 220
+1      click
+4s     screenshot card.png
+0      quit
)";

using DecorRunTest = CGameRunTest;

TEST_F(DecorRunTest, TheRoomIsRearrangedAGoalItemDeletedAndTheResultSaved) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = Play(kPlayRun);
    EXPECT_TRUE(run.Has("Create screen \"DecorScreen\"")) << run.output;
    EXPECT_FALSE(run.Has("Create screen \"DecorGoalScreen\"")) << "not a first visit";
    EXPECT_EQ(run.Count("Create screen \"MainMenuScreen\""), 2u) << "\"next\" leads back to the menu\n"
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
        EXPECT_NE(record.itemName, "Stage1_3.plant") << "deleted";
        if (record.itemName != "Stage1_3.sofa") continue;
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

TEST_F(DecorRunTest, AFirstVisitOpensTheGoalCard) {
    WriteSave(game.SettingFile(), true);
    CGameProcess::CResult run = Play(kFirstVisitRun);
    EXPECT_TRUE(run.Has("Create screen \"DecorGoalScreen\"") ||
                run.Has("Create screen \"DecorCompleteScreen\""))
        << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.visitedDecorRooms.size(), 1u);
    EXPECT_EQ(ann.visitedDecorRooms[0], "1");
}

}  // namespace
}  // namespace ZQ::HostTest
