/*
 * Tests the decor grid's rules on a hand-built 50 × 50 grid of level codes. They check which codes
 * block each item kind's footprint, that cells past the edges block every kind and are never
 * written, and how filling and clearing treat level codes. They also check the vertical band in
 * which HitWallEdge reports a hit, and, with the sample pack loaded, how the living room's grid
 * sorts screen points into floor, left wall, right wall or none. MakeGrid builds every grid, and
 * each CCellCode overrides one cell's code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rounds/decor/DecorGrid.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

// A grid of all-free level codes, with the cells of the test set to codes of their own.
struct CCellCode {
    int column;
    int row;
    int code;
};

// Cells are stored row by row, so (11, 10) lands at index 10 × 50 + 11 = 511.
CDecorGrid MakeGrid(const std::vector<CCellCode>& codes) {
    std::vector<int32_t> cells(2500, 0);
    for (const CCellCode& c : codes)
        cells[c.row * 50 + c.column] = c.code;
    return CDecorGrid({{0.0f, 0.0f}, {500.0f, 250.0f}}, cells);
}

struct CBlockCase {
    const char* name;
    std::vector<CCellCode> codes;  // at (10, 10) and (11, 10): a 2 x 1 footprint
    // A DECOR_ITEM_* kind, tested against the codes of both footprint cells.
    int kind;
    bool blocked;
};

TEST(CDecorGridTest, EachKindStandsOnItsOwnCodes) {
    const CBlockCase cases[] = {
        {"floor item on the floor", {{10, 10, 0}, {11, 10, 0}}, DECOR_ITEM_ON_FLOOR, false},
        {"floor item on floor and surface", {{10, 10, 0}, {11, 10, 5}}, DECOR_ITEM_ON_FLOOR, true},
        {"floor item on floor and corner", {{10, 10, 0}, {11, 10, 1}}, DECOR_ITEM_ON_FLOOR, false},
        {"floor item on surface and corner", {{10, 10, 5}, {11, 10, 1}}, DECOR_ITEM_ON_FLOOR, false},
        {"floor item on a base", {{10, 10, 3}, {11, 10, 0}}, DECOR_ITEM_ON_FLOOR, true},
        {"surface item on a surface", {{10, 10, 5}, {11, 10, 5}}, DECOR_ITEM_ON_SURFACE, false},
        {"surface item half off it", {{10, 10, 5}, {11, 10, 0}}, DECOR_ITEM_ON_SURFACE, true},
        {"rug over a base", {{10, 10, 3}, {11, 10, 0}}, DECOR_ITEM_NOT_ON_BASE, true},
        {"rug over an item", {{10, 10, 4}, {11, 10, 0}}, DECOR_ITEM_NOT_ON_BASE, true},
        {"rug over a surface", {{10, 10, 0}, {11, 10, 5}}, DECOR_ITEM_NOT_ON_BASE, true},
        {"rug over floor and corner", {{10, 10, 0}, {11, 10, 1}}, DECOR_ITEM_NOT_ON_BASE, false},
        {"chair on a rug", {{10, 10, 3}, {11, 10, 1}}, DECOR_ITEM_ON_FLOOR_OR_BASE, false},
        {"chair on an item", {{10, 10, 0}, {11, 10, 4}}, DECOR_ITEM_ON_FLOOR_OR_BASE, true},
        {"wall item on a surface", {{10, 10, 5}, {11, 10, 0}}, DECOR_ITEM_ON_WALL, true},
    };
    for (const CBlockCase& c : cases) {
        const CDecorGrid grid = MakeGrid(c.codes);
        // Height 1 and width 2 at (10, 10) cover exactly (10, 10) and (11, 10).
        EXPECT_EQ(grid.IsFootprintBlocked(1, TGridCell(10, 10), 2, c.kind), c.blocked) << c.name;
    }
}

TEST(CDecorGridTest, CellsOutsideTheGridBlockEveryKindAndAreNeverWritten) {
    CDecorGrid grid = MakeGrid({});
    for (int kind : {1, 2, 3, 4, 5, 6}) {
        // The anchor inside, the footprint hanging over the right, the top and the bottom edge.
        EXPECT_TRUE(grid.IsFootprintBlocked(1, TGridCell(48, 10), 3, kind)) << kind;
        // Height 3 from row 1 reaches above row 0; width 3 from column 48 in the line before
        // reaches column 50.
        EXPECT_TRUE(grid.IsFootprintBlocked(3, TGridCell(10, 1), 1, kind)) << kind;
        EXPECT_TRUE(grid.IsFootprintBlocked(-3, TGridCell(10, 48), 1, kind)) << kind;
        EXPECT_TRUE(grid.IsFootprintBlocked(1, TGridCell(-1, 10), 1, kind)) << kind;
        EXPECT_TRUE(grid.IsFootprintBlocked(1, TGridCell(10, 50), 1, kind)) << kind;
    }
    // Width 3 from column 47 ends at column 49, the last one, so the footprint fits.
    EXPECT_FALSE(grid.IsFootprintBlocked(1, TGridCell(47, 10), 3, DECOR_ITEM_ON_FLOOR));
    // Of this footprint, mostly off the grid, only in-grid cells such as (48, 49) are written.
    grid.FillFootprint(TGridCell(48, 49), 5, -5, DECOR_CELL_OCCUPIED);
    grid.ClearFootprint(TGridCell(48, 49), 5, -5, true);
    EXPECT_EQ(grid.GetCell(48, 49), DECOR_CELL_SURFACE);
    // The fill and the clear leave distant cells untouched.
    EXPECT_EQ(grid.GetCell(0, 0), DECOR_CELL_FREE);
}

TEST(CDecorGridTest, ABaseIsWrittenOnlyOverFreeLevelCellsAndLiftingRestoresOrLeavesASurface) {
    CDecorGrid grid = MakeGrid({{11, 10, 1}});
    // The base is written only over the free (10, 10); the corner code 1 at (11, 10) stays.
    grid.FillFootprint(TGridCell(10, 10), 2, 1, DECOR_CELL_BASE);
    EXPECT_EQ(grid.GetCell(10, 10), DECOR_CELL_BASE);
    EXPECT_EQ(grid.GetCell(11, 10), 1) << "a corner cell keeps its level code";
    // Clearing with false puts the level codes back.
    grid.ClearFootprint(TGridCell(10, 10), 2, 1, false);
    EXPECT_EQ(grid.GetCell(10, 10), 0);
    EXPECT_EQ(grid.GetCell(11, 10), 1);
    // A right-wall footprint (negative height) spans the rows below its anchor.
    grid.FillFootprint(TGridCell(20, 5), 1, -2, DECOR_CELL_OCCUPIED);
    EXPECT_EQ(grid.GetCell(20, 5), DECOR_CELL_OCCUPIED);
    EXPECT_EQ(grid.GetCell(20, 6), DECOR_CELL_OCCUPIED);
    EXPECT_EQ(grid.GetCell(20, 4), 0);
    // Clearing with true leaves a surface instead of the free code.
    grid.ClearFootprint(TGridCell(20, 5), 1, -2, true);
    EXPECT_EQ(grid.GetCell(20, 6), DECOR_CELL_SURFACE);
}

TEST(CDecorGridTest, AWallReachesExactly186PixelsAboveItsEdge) {
    float edgeY = 0.0f;
    // An edge from (300, 100) on the right down to (100, 200) on the left: at x 200 it lies at 150.
    EXPECT_TRUE(HitWallEdge(200, 150, 300.0f, 100.0f, 100.0f, 200.0f, edgeY));
    EXPECT_FLOAT_EQ(edgeY, 150.0f);
    EXPECT_TRUE(HitWallEdge(200, 150 - 186, 300.0f, 100.0f, 100.0f, 200.0f, edgeY));
    // The band is inclusive: 150 − 186 = −36 hits, while −37 misses.
    EXPECT_FALSE(HitWallEdge(200, 150 - 187, 300.0f, 100.0f, 100.0f, 200.0f, edgeY));
    EXPECT_FALSE(HitWallEdge(200, 151, 300.0f, 100.0f, 100.0f, 200.0f, edgeY)) << "below the edge";
    EXPECT_FALSE(HitWallEdge(301, 100, 300.0f, 100.0f, 100.0f, 200.0f, edgeY)) << "past its end";
    // Both ends at one x: no slope, no hit (and no division by zero).
    EXPECT_FALSE(HitWallEdge(100, 150, 100.0f, 100.0f, 100.0f, 200.0f, edgeY));
}

using CDecorRoomGridTest = CDecorPackTest;

TEST_F(CDecorRoomGridTest, PointsOfTheLivingRoomFallOnTheFloorTheWallsOrNowhere) {
    LoadField();
    ASSERT_TRUE(field->m_gridManager);
    const CDecorGridManager& grid = *field->m_gridManager;
    TGridCell cell;
    const ZQ::TPoint<int> floor = CellCentre(30, 30);
    // CellCentre(30, 30) = (500, 345) lies on the floor and maps back to its own cell.
    EXPECT_EQ(grid.ClassifyPoint(cell, floor.x, floor.y), DECOR_ZONE_FLOOR);
    EXPECT_EQ(cell, TGridCell(30, 30));
    // Left of the back corner (500, 240) the left wall rises, right of it the right wall.
    EXPECT_EQ(grid.ClassifyPoint(cell, 360, 250), DECOR_ZONE_LEFT_WALL);
    // On a wall only one coordinate is checked: the column on the left wall, the row on the right
    // wall.
    EXPECT_EQ(cell.x, 19);
    EXPECT_EQ(grid.ClassifyPoint(cell, 640, 250), DECOR_ZONE_RIGHT_WALL);
    EXPECT_EQ(cell.y, 19);
    EXPECT_EQ(grid.ClassifyPoint(cell, 500, 20), DECOR_ZONE_NONE) << "above the walls";
    EXPECT_EQ(grid.ClassifyPoint(cell, 230, 560), DECOR_ZONE_NONE) << "in front of the room";
}

}  // namespace
}  // namespace DecorTest
