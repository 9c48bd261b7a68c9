#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::DecorLampsRun {
namespace {

constexpr const wchar_t* kPlayer = L"Ann";

struct CPoint {
    int x;
    int y;
};

// The screen point at the centre of grid cell (column, row) of the sample rooms, where a layout
// record puts an anchor; a bought lamp hangs 11 px left of the cursor and its lift, 22 px, below it.
constexpr CPoint CellCentre(int column, int row) {
    return {(column - row) * 10 + 500, (column + row + 1) * 5 + 40};
}
constexpr CPoint LampCursor(int column, int row) {
    return {CellCentre(column, row).x + 11, CellCentre(column, row).y - 22};
}

std::string Move(const CPoint& at) {
    return "move " + std::to_string(at.x) + " " + std::to_string(at.y);
}

// A lamp on the table's top at cell (column, row) stands with the left corner of its foot on that
// cell's corner, lifted 22 px; the points just above its foot's front corner are the lamp's own
// faces, left and right, where a table top drawn over it shows instead.
std::vector<CPoint> LampFeet(int column, int row) {
    const int x = (column - row) * 10 + 500;
    const int y = (column + row) * 5 + 40 - 22;
    return {{x + 8, y + 3}, {x + 12, y + 3}};
}

// Points of the right end of the sofa at cell (24, 33): its top and its right face, which the
// table behind it and the lamps on that table must not cover.
std::vector<CPoint> SofaRightEnd() {
    const CPoint sofa = CellCentre(24, 33);
    return {{sofa.x + 50, sofa.y - 30}, {sofa.x + 55, sofa.y - 10}, {sofa.x + 58, sofa.y - 20}};
}

// The sofa's blue, lit or in shade.
bool IsSofa(uint32_t rgb) {
    return Blue(rgb) - Red(rgb) > 60;
}

// The lamp's yellow faces, lit or in shade, also tinted as the selected thing is; the table's
// brown top and faces have far less green over their blue.
bool IsLamp(uint32_t rgb) {
    return Red(rgb) > 180 && Green(rgb) - Blue(rgb) > 80;
}

// A room of the sample pack as the plan opens it: its level, the stage it belongs to and where
// its room lies on the decoration plan.
struct CRoom {
    const char* level;
    int stage;
    CPoint onPlan;
};

// The room with a sofa and a table on one diagonal (the sofa at cell (34, 38), the table at (30, 42)),
// and at the back another sofa at (24, 33) with a table on its front-left diagonal at (20, 37) and
// one right behind it at (26, 31) with two lamps on it; the room's own rug where the level lays it,
// $500 to spend; visited before.
CPlayerProfile PlayerInTheRoom(const CRoom& room) {
    CPlayerProfile ann = StageOneInTheLivingRoom(500.0f);
    ann.numberVars[NUMVAR_STAGE] = static_cast<float>(room.stage);
    ann.stringVars[STRVAR_DECOR_LEVEL] = room.level;
    ann.shownRoomUnlocks = {"1", "2"};
    ann.visitedDecorRooms = {"1", "2"};
    auto placed = [](const char* name, int column, int row) {
        const CPoint at = CellCentre(column, row);
        return CDecorLayoutRecord{name, true, at.x, at.y, false, 0};
    };
    ann.levelProgress[room.level].decorLayout = {{"Stage1_4.rug", false, 390, 415, false, 0},
                                                 placed("Stage1_4.sofa", 34, 38),
                                                 placed("Stage1_4.table", 30, 42),
                                                 placed("Stage1_4.sofa", 24, 33),
                                                 placed("Stage1_4.table", 20, 37),
                                                 placed("Stage1_4.table", 26, 31),
                                                 placed("Stage1_4.lamp", 26, 31),
                                                 placed("Stage1_4.lamp", 27, 30)};
    return ann;
}

std::string EnterRoom(const CRoom& room) {
    return "1       move 400 300\n"
           "5s      move 400 220\n"
           "+1      click\n"
           "+2s     " +
           Move(room.onPlan) +
           "\n"
           "+1      click\n"
           "+3s     move 790 100\n";
}

// Two lamps bought from the catalogue (its third entry) and carried over the back of the room
// onto the table, on the left cell (30, 42) and the right cell (31, 41) of its top; the table
// taken (a press on its right face and a release) and turned with the right button three times;
// then carried three cells on, to (33, 42), where the picture of the frame the table gets there is
// taken, and three more, to (36, 42), and put down there.
std::string PlayRun(const CRoom& room) {
    const CPoint back = LampCursor(22, 22);
    const CPoint table = CellCentre(30, 42);
    const CPoint face{table.x + 30, table.y - 5};
    const CPoint moved{CellCentre(36, 42).x + 30, CellCentre(36, 42).y - 5};
    std::ostringstream script;
    script << EnterRoom(room);
    for (const CPoint& lamp : {LampCursor(31, 41), LampCursor(30, 42)})
        script << "+1      move 405 555\n+1      click\n+10     " << Move(back) << "\n+10     " << Move(lamp)
               << "\n+10     click\n+1s     move 790 100\n+1      click\n";
    script << "+1s     screenshot " << room.level << "_lamps.png\n"
           << "+0      " << Move(face) << "\n+1      click\n";
    for (int view = 1; view < 4; ++view)
        script << "+1s     click right\n+1s     screenshot " << room.level << "_view" << view << ".png\n";
    script << "+0      down\n"
           << "+10     " << Move({(face.x + moved.x) / 2, (face.y + moved.y) / 2}) << "\n"
           << "+1      screenshot " << room.level << "_dragging.png\n"
           << "+10     " << Move(moved) << "\n"
           << "+10     screenshot " << room.level << "_dragged.png\n"
           << "+1      up\n"
           << "+1s     screenshot " << room.level << "_dropped.png\n"
           << "+0      quit\n";
    return script.str();
}

using DecorLampsRunTest = CGameRunTest;

TEST_F(DecorLampsRunTest,
       LampsGoWithTheirTableAndATableBehindTheSofaStaysBehindItInEveryViewADragAndARestore) {
    const CRoom rooms[] = {{"Stage1_4", 1, {235, 170}}, {"Stage2_4", 2, {345, 170}}};
    const std::vector<CPoint> onTable = {{30, 42}, {31, 41}};
    const std::vector<CPoint> moved = {{36, 42}, {37, 41}};
    for (const CRoom& room : rooms) {
        SCOPED_TRACE(room.level);
        CGameProcess process;
        WriteSaveFile(process.SettingFile(), OnePlayer(kPlayer, PlayerInTheRoom(room)));
        process.Script(PlayRun(room));
        CGameProcess::CResult run = process.Run();
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.Noise(), "") << run.output;
        // Pictures are named after their room, to be told apart where they are kept.
        auto picture = [&](const std::string& name) {
            return process.Folder() + "/" + room.level + "_" + name;
        };
        auto expectLamps = [&](const char* name, const std::vector<CPoint>& cells) {
            for (const CPoint& cell : cells)
                for (const CPoint& foot : LampFeet(cell.x, cell.y)) {
                    const uint32_t rgb = PixelOf(picture(name), foot.x, foot.y);
                    EXPECT_TRUE(IsLamp(rgb))
                        << name << ": the foot of the lamp on cell (" << cell.x << ", " << cell.y << ") at ("
                        << foot.x << ", " << foot.y << ") is " << std::hex << rgb;
                }
        };
        auto expectSofa = [&](const char* name) {
            for (const CPoint& at : SofaRightEnd()) {
                const uint32_t rgb = PixelOf(picture(name), at.x, at.y);
                EXPECT_TRUE(IsSofa(rgb)) << name << ": the sofa's right end at (" << at.x << ", " << at.y
                                         << ") is " << std::hex << rgb << ", not the sofa's blue";
            }
        };
        for (const char* name : {"lamps.png", "view1.png", "view2.png", "view3.png"})
            expectLamps(name, onTable);
        expectLamps("dragging.png", {{33, 42}, {34, 41}});
        for (const char* name : {"dragged.png", "dropped.png"})
            expectLamps(name, moved);
        for (const char* name : {"lamps.png", "view3.png", "dragging.png", "dropped.png"})
            expectSofa(name);
        const CPlayerProfile saved = ReadSavedPlayer(process.SettingFile(), kPlayer);
        ASSERT_EQ(saved.levelProgress.count(room.level), 1u) << run.output;
        EXPECT_EQ(saved.numberVars.at(NUMVAR_MONEY), 420.0f) << "two lamps bought";

        // The next start brings the room back as it was left.
        process.Script(EnterRoom(room) + "+0      screenshot " + room.level +
                       "_restored.png\n+0      quit\n");
        run = process.Run();
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.Noise(), "") << run.output;
        expectLamps("restored.png", moved);
        expectSofa("restored.png");
    }
}

}  // namespace
}  // namespace ZQ::HostTest::DecorLampsRun
