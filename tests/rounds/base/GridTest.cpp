#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "rounds/base/Grid.h"

namespace {

using ZQ::TPoint;

// Column 0, row 0 at (400, 100); one column steps (8, 4) on the screen.
const std::vector<TPoint<float>> kPoints = {{400.0f, 100.0f}, {800.0f, 300.0f}};

// A level's cells, row-major, all of one code.
std::vector<int32_t> Cells(int32_t code = 0) {
    return std::vector<int32_t>(CGrid::kCellCount, code);
}

void Set(std::vector<int32_t>& cells, int32_t column, int32_t row, int32_t code) {
    cells[static_cast<size_t>(row * CGrid::kSize + column)] = code;
}

// Follows directions from a cell and checks that every step keeps the footprint on free cells.
TGridCell Walk(const CGrid& grid, TGridCell cell, const TGridDirections& path, int32_t w, int32_t h) {
    for (int32_t direction : path) {
        switch (direction) {
            case GRID_DIR_COL_MINUS:
                --cell.x;
                break;
            case GRID_DIR_COL_PLUS:
                ++cell.x;
                break;
            case GRID_DIR_ROW_MINUS:
                --cell.y;
                break;
            case GRID_DIR_ROW_PLUS:
                ++cell.y;
                break;
            default:
                ADD_FAILURE() << "no step in a found path";
        }
        EXPECT_TRUE(grid.Fits(CGrid::FootprintTopLeft(cell, w, h), w, h, 1))
            << "stepped onto (" << cell.x << ", " << cell.y << ")";
    }
    return cell;
}

TEST(GridTest, CellsAndScreenPointsMapBothWays) {
    const CGrid grid(kPoints, Cells());
    struct {
        const char* name;
        TPoint<float> point;
        TGridCell cell;
    } cases[] = {
        {"top corner", {400.0f, 100.0f}, {0, 0}},
        {"a hair left of the top corner", {399.9f, 100.1f}, {0, 0}},
        {"a hair above the top corner", {400.0f, 99.9f}, {0, 0}},
        {"centre of cell (3, 1)", {416.0f, 120.0f}, {3, 1}},
        {"right corner", {799.0f, 300.0f}, {49, 0}},
        {"bottom corner", {400.0f, 499.0f}, {49, 49}},
        {"beyond the right corner", {822.0f, 301.0f}, {51, -1}},
    };
    for (const auto& c : cases) {
        TGridCell cell;
        EXPECT_TRUE(grid.ScreenToCell(c.point, cell)) << c.name;
        EXPECT_EQ(cell, c.cell) << c.name;
    }
    TPoint<float> point;
    grid.CellToScreen(TGridCell(3, 1), point);
    EXPECT_EQ(point, TPoint<float>(416.0f, 116.0f));
    grid.CellToScreenF(0.5f, 0.5f, point);
    EXPECT_EQ(point, TPoint<float>(400.0f, 104.0f));
    TPoint<float> step;
    grid.StepVector(GRID_DIR_ROW_PLUS, step);
    EXPECT_NEAR(step.x, -0.894427f, 1e-5f);
    EXPECT_NEAR(step.y, 0.447214f, 1e-5f);
    grid.StepVector(GRID_DIR_NONE, step);
    EXPECT_EQ(step, TPoint<float>(0.0f, 0.0f));
}

TEST(GridTest, GridPointsThatGiveNoMappingMapNothing) {
    const struct {
        const char* name;
        std::vector<TPoint<float>> points;
    } cases[] = {
        {"no points", {}},
        {"one point", {{400.0f, 100.0f}}},
        {"two equal points", {{400.0f, 100.0f}, {400.0f, 100.0f}}},
        {"a flat row", {{400.0f, 100.0f}, {800.0f, 100.0f}}},
    };
    for (const auto& c : cases) {
        ZQ::Platform::CLogCapture log;
        const CGrid grid(c.points, Cells());
        EXPECT_FALSE(grid.MapsPoints()) << c.name;
        EXPECT_TRUE(log.Contains("give no mapping")) << c.name;
        TGridCell cell;
        EXPECT_FALSE(grid.ScreenToCell(TPoint<float>(400.0f, 300.0f), cell)) << c.name;
        EXPECT_EQ(cell, TGridCell(-1, -1)) << c.name;
        // The cells still work; only the screen has no place for them.
        EXPECT_TRUE(grid.Fits(TGridCell(0, 0), 2, 2, 1)) << c.name;
    }
}

TEST(GridTest, EverythingOutsideTheCellsIsBlockedAndFillsClip) {
    std::vector<int32_t> level = Cells();
    Set(level, 1, 0, 4);
    Set(level, 10, 10, 2);
    Set(level, 3, 10, 2);
    CGrid grid(kPoints, level);
    EXPECT_EQ(grid.GetCell(-1, 0), CGrid::kBlocked);
    EXPECT_EQ(grid.GetCell(0, 50), CGrid::kBlocked);
    EXPECT_EQ(grid.GetLevelCell(50, 0), CGrid::kBlocked);
    // Waypoints row by row, columns ascending.
    EXPECT_EQ(grid.GetWaypoints(), (TGridCellList{{3, 10}, {10, 10}}));

    // A fill hanging over the top-left corner changes only its cells inside, and never a 4.
    grid.FillRect(TGridCell(-3, -3), 5, 5, 3);
    EXPECT_EQ(grid.GetCell(0, 0), 3);
    EXPECT_EQ(grid.GetCell(1, 1), 3);
    EXPECT_EQ(grid.GetCell(1, 0), 4);
    EXPECT_EQ(grid.GetCell(2, 0), 0);
    grid.FillRect(TGridCell(48, 48), 100000, 2000000000, 7);
    EXPECT_EQ(grid.GetCell(49, 49), 7);
    grid.CopyFromLevel(TGridCell(-10, -10), 12, 12);
    EXPECT_EQ(grid.GetCell(0, 0), 0);
    EXPECT_EQ(grid.GetCell(1, 1), 0);
    grid.CopyFromLevel(TGridCell(49, 49), 5, 5);
    EXPECT_EQ(grid.GetCell(49, 49), 0);
    grid.FillRect(TGridCell(60, 60), 3, 3, 7);
    grid.SetCell(-1, 5, 7);

    // A footprint over the edge never fits; nor does a cell of the forbidden code.
    EXPECT_FALSE(grid.Fits(TGridCell(48, 0), 3, 1, 9));
    EXPECT_FALSE(grid.Fits(TGridCell(-1, 0), 1, 1, 9));
    EXPECT_TRUE(grid.Fits(TGridCell(47, 0), 3, 1, 9));
    EXPECT_FALSE(grid.Fits(TGridCell(9, 9), 3, 3, 2));

    // A level with too few cells has the rest blocked; a level that does not exist is all blocked.
    ZQ::Platform::CLogCapture log;
    const CGrid shortGrid(kPoints, std::vector<int32_t>(60, 0));
    EXPECT_TRUE(log.Contains("60 cells in place of 2500"));
    EXPECT_EQ(shortGrid.GetCell(9, 1), 0);
    EXPECT_EQ(shortGrid.GetCell(10, 1), CGrid::kBlocked);
    const CGrid empty;
    EXPECT_FALSE(empty.MapsPoints());
    EXPECT_TRUE(empty.GetWaypoints().empty());
    EXPECT_FALSE(empty.Fits(TGridCell(0, 0), 1, 1, 9));
    TGridCellList ring;
    empty.FindFreeRing(TGridCell(25, 25), 9, 1, 1, ring);
    EXPECT_TRUE(ring.empty());
}

TEST(GridTest, AcceptsAndOccupiedCells) {
    const CGrid grid;
    // Kind 0 takes 0, 2, 3, 4, 5; the other kinds their single codes.
    const struct {
        int32_t kind;
        std::vector<int32_t> accepted;
    } kinds[] = {{0, {0, 2, 3, 4, 5}}, {1, {2}}, {2, {}}, {3, {5}}, {4, {2, 5}}, {5, {3}}, {6, {}}};
    for (const auto& k : kinds)
        for (int32_t code = -1; code <= 7; ++code) {
            const bool expected = std::find(k.accepted.begin(), k.accepted.end(), code) != k.accepted.end();
            EXPECT_EQ(grid.Accepts(k.kind, code), expected) << "kind " << k.kind << " code " << code;
        }

    std::vector<int32_t> level = Cells();
    Set(level, 12, 10, 3);  // a shopper's cell beside a 3 × 3 walker at (10, 10)
    Set(level, 11, 10, 3);  // and one the walker's own footprint covers
    const CGrid occupied(kPoints, level);
    EXPECT_FALSE(occupied.EntersOccupiedCell(TGridCell(10, 10), TGridCell(10, 10), 3, 3));
    EXPECT_TRUE(occupied.EntersOccupiedCell(TGridCell(11, 10), TGridCell(10, 10), 3, 3));
    EXPECT_FALSE(occupied.EntersOccupiedCell(TGridCell(11, 10), TGridCell(11, 10), 3, 3));
    // Out of the grid is never entering.
    EXPECT_FALSE(occupied.EntersOccupiedCell(TGridCell(49, 10), TGridCell(48, 10), 3, 3));
}

TEST(GridTest, SearchPathWalksAroundWallsAndReportsWhenWalledIn) {
    std::vector<int32_t> level = Cells();
    // A wall across column 20, rows 5 to 30.
    for (int32_t row = 5; row <= 30; ++row)
        Set(level, 20, row, 1);
    // A cell walled in on all four sides.
    Set(level, 40, 39, 1);
    Set(level, 40, 41, 1);
    Set(level, 39, 40, 1);
    Set(level, 41, 40, 1);
    const CGrid grid(kPoints, level);
    const CGridWalker one{&grid, 1, 1};
    TGridDirections out;

    // Already within half a footprint: a one-node path, no direction.
    EXPECT_TRUE(grid.SearchPath(TGridCell(10, 10), TGridCell(11, 10), CGridWalker{&grid, 3, 3}, out));
    EXPECT_TRUE(out.empty());

    EXPECT_TRUE(grid.SearchPath(TGridCell(5, 5), TGridCell(12, 9), one, out));
    EXPECT_EQ(out.size(), 11u);
    EXPECT_EQ(Walk(grid, TGridCell(5, 5), out, 1, 1), TGridCell(12, 9));

    out.clear();
    EXPECT_TRUE(grid.SearchPath(TGridCell(15, 20), TGridCell(25, 20), one, out));
    EXPECT_EQ(Walk(grid, TGridCell(15, 20), out, 1, 1), TGridCell(25, 20));

    out = {GRID_DIR_COL_PLUS};  // appended to, not replaced
    EXPECT_FALSE(grid.SearchPath(TGridCell(40, 40), TGridCell(10, 10), one, out));
    EXPECT_EQ(out, (TGridDirections{GRID_DIR_COL_PLUS, GRID_DIR_NONE}));
    // A 3 × 3 walker at the edge has no room to stand at all.
    out.clear();
    EXPECT_FALSE(grid.SearchPath(TGridCell(0, 0), TGridCell(10, 10), CGridWalker{&grid, 3, 3}, out));
    EXPECT_EQ(out, (TGridDirections{GRID_DIR_NONE}));
}

TEST(GridTest, FindPathTakesTheShortestRouteOverAWaypointWhenTheDirectSearchFails) {
    // A wall across row 11 with a gap at column 30: two rows apart, the direct search has a budget
    // of four steps a stretch and never gets round it.
    auto yard = [](bool withWaypoints) {
        std::vector<int32_t> level = Cells();
        for (int32_t column = 0; column < CGrid::kSize; ++column)
            if (column != 30) Set(level, column, 11, 1);
        if (withWaypoints) {
            Set(level, 2, 2, 2);    // first in the list, the longer way
            Set(level, 30, 11, 2);  // the gap itself
        }
        return level;
    };
    const TGridCell from(10, 10);
    const TGridCell to(10, 12);
    const CGrid closed(kPoints, yard(false));
    TGridDirections out;
    EXPECT_FALSE(closed.SearchPath(from, to, CGridWalker{&closed, 1, 1}, out));
    EXPECT_FALSE(closed.FindPath(out, from, to, 1, 1));

    const CGrid marked(kPoints, yard(true));
    ASSERT_EQ(marked.GetWaypoints(), (TGridCellList{{2, 2}, {30, 11}}));
    ASSERT_TRUE(marked.FindPath(out, from, to, 1, 1));
    EXPECT_EQ(Walk(marked, from, out, 1, 1), to);
    auto legs = [&](const TGridCell& waypoint) {
        TGridDirections both;
        EXPECT_TRUE(marked.SearchPath(from, waypoint, CGridWalker{&marked, 1, 1}, both));
        EXPECT_TRUE(marked.SearchPath(waypoint, to, CGridWalker{&marked, 1, 1}, both));
        return both;
    };
    const TGridDirections viaCorner = legs(TGridCell(2, 2));
    const TGridDirections viaGap = legs(TGridCell(30, 11));
    EXPECT_LT(viaGap.size(), viaCorner.size());
    EXPECT_EQ(out, viaGap);
}

// A search that cannot arrive is skipped and changes nothing: on a yard with a walled-in pocket
// (a waypoint inside it), a wall along the top edge and waypoints outside, FindPath answers every
// pair of cells, for three footprints, as the direct search and then every waypoint's two legs
// do; and no search arrives where CanReach says none can.
TEST(GridTest, FindPathSkipsOnlySearchesThatCannotArrive) {
    std::vector<int32_t> level = Cells();
    for (int32_t i = 30; i <= 40; ++i) {
        Set(level, i, 30, 1);
        Set(level, i, 40, 1);
        Set(level, 30, i, 1);
        Set(level, 40, i, 1);
    }
    for (int32_t column = 0; column < 45; ++column)
        Set(level, column, 2, 1);
    Set(level, 35, 35, 2);
    Set(level, 10, 20, 2);
    Set(level, 45, 10, 2);
    Set(level, 20, 46, 5);
    CGrid grid(kPoints, level);
    auto plain = [&grid](const TGridCell& from, const TGridCell& to, const CGridWalker& walker,
                         TGridDirections& out) {
        out.clear();
        if (grid.SearchPath(from, to, walker, out)) return true;
        out.clear();
        TGridDirections legs;
        for (const TGridCell& waypoint : grid.GetWaypoints()) {
            legs.clear();
            if (!grid.SearchPath(from, waypoint, walker, legs) ||
                !grid.SearchPath(waypoint, to, walker, legs))
                continue;
            if (out.empty() || legs.size() < out.size()) out = legs;
        }
        return out.size() > 1;
    };
    const std::vector<TGridCell> cells = {{5, 5},   {35, 35}, {33, 38}, {30, 35}, {12, 1},  {48, 0},
                                          {-1, 20}, {20, 46}, {44, 44}, {31, 31}, {10, 20}, {49, 49}};
    int unreachable = 0;
    for (const CGridWalker& walker :
         {CGridWalker{&grid, 1, 1}, CGridWalker{&grid, 2, 2}, CGridWalker{&grid, 3, 1}})
        for (const TGridCell& from : cells)
            for (const TGridCell& to : cells) {
                TGridDirections found, expected, direct;
                const bool ok = grid.FindPath(found, from, to, walker.width, walker.height);
                EXPECT_EQ(ok, plain(from, to, walker, expected));
                EXPECT_EQ(found, expected) << from.x << "," << from.y << " to " << to.x << "," << to.y;
                if (grid.CanReach(from, to, walker.width, walker.height)) continue;
                ++unreachable;
                EXPECT_FALSE(grid.SearchPath(from, to, walker, direct));
            }
    EXPECT_GT(unreachable, 100);

    // The regions follow every way of writing cells: a gap in the pocket's wall lets a search in,
    // the level's wall back shuts it out, a gap filled with free ground lets it in again.
    EXPECT_FALSE(grid.CanReach(TGridCell(5, 5), TGridCell(35, 35), 1, 1));
    grid.SetCell(30, 35, 0);
    EXPECT_TRUE(grid.CanReach(TGridCell(5, 5), TGridCell(35, 35), 1, 1));
    TGridDirections in;
    EXPECT_TRUE(grid.FindPath(in, TGridCell(5, 5), TGridCell(35, 35), 1, 1));
    grid.CopyFromLevel(TGridCell(30, 35), 1, 1);
    EXPECT_FALSE(grid.CanReach(TGridCell(5, 5), TGridCell(35, 35), 1, 1));
    grid.FillRect(TGridCell(30, 35), 1, 1, 0);
    EXPECT_TRUE(grid.CanReach(TGridCell(5, 5), TGridCell(35, 35), 1, 1));
}

TEST(GridTest, FreeRingsAndNeighbourhoods) {
    std::vector<int32_t> level = Cells();
    Set(level, 20, 20, 1);
    Set(level, 19, 19, 1);
    const CGrid grid(kPoints, level);
    TGridCellList ring;

    // A fitting centre comes alone.
    grid.FindFreeRing(TGridCell(10, 10), 9, 1, 1, ring);
    EXPECT_EQ(ring, (TGridCellList{{10, 10}}));
    // Ring 1 in scan order: the rows above and below column by column, then the side columns.
    grid.FindFreeRing(TGridCell(20, 20), 9, 1, 1, ring);
    EXPECT_EQ(ring, (TGridCellList{{19, 21}, {20, 19}, {20, 21}, {21, 19}, {21, 21}, {19, 20}, {21, 20}}));
    // A centre far outside finds the nearest edge.
    grid.FindFreeRing(TGridCell(-1000000, 3), 9, 1, 1, ring);
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ring.front().x, 0);

    EXPECT_EQ(grid.CountFreeNeighbours(TGridCell(20, 19), 1, 1), 2);
    EXPECT_EQ(grid.CountFreeNeighbours(TGridCell(0, 0), 1, 1), 2);

    ZQ::CRect rect;
    NeighbourhoodRect(rect, TGridCell(1, 48));
    EXPECT_EQ(rect, (ZQ::CRect{0, 46, 3, 49}));
    DirectionalRect(rect, TGridCell(20, 20), GRID_DIR_ROW_MINUS);
    EXPECT_EQ(rect, (ZQ::CRect{18, 18, 22, 20}));
    grid.CollectAcceptedCells(ring, rect);
    EXPECT_EQ(ring.size(), 13u);  // 15 cells less the blocked (19, 19) and (20, 20)
    EXPECT_EQ(ring.front(), TGridCell(18, 18));
    EXPECT_EQ(ring[3], TGridCell(19, 18));
    EXPECT_EQ(ReverseDirection(GRID_DIR_COL_MINUS), GRID_DIR_COL_PLUS);
    EXPECT_EQ(ReverseDirection(GRID_DIR_ROW_PLUS), GRID_DIR_ROW_MINUS);
    EXPECT_EQ(ReverseDirection(7), GRID_DIR_NONE);
}

}  // namespace
