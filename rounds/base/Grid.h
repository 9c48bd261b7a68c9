#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"

// A cell of the isometric grid: x is the column, y the row.
using TGridCell = ZQ::TPoint<int32_t>;
using TGridCellList = std::vector<TGridCell>;
using TGridDirections = std::vector<int32_t>;

enum : int32_t {
    GRID_DIR_NONE = 0,
    GRID_DIR_COL_MINUS = 1,
    GRID_DIR_COL_PLUS = 2,
    GRID_DIR_ROW_MINUS = 3,
    GRID_DIR_ROW_PLUS = 4,
};

// 1 <-> 2, 3 <-> 4; anything else gives GRID_DIR_NONE.
int32_t ReverseDirection(int32_t direction);
// The neighbour one step in the direction; the cell itself for GRID_DIR_NONE or anything else.
TGridCell Moved(const TGridCell& cell, int32_t direction);
// centre ± 2 on both axes, clamped into the grid; the rectangle is inclusive.
void NeighbourhoodRect(ZQ::CRect& out, const TGridCell& centre);
// The neighbourhood cut to the half that lies in the direction (centre's line included).
void DirectionalRect(ZQ::CRect& out, const TGridCell& centre, int32_t direction);

class CGrid;

// What walks a path: its grid and footprint size.
struct CGridWalker {
    const CGrid* grid = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// The 50 × 50 isometric cell grid of a level: working cell codes over the level's own codes, the
// mapping between cells and screen points, occupancy tests and path search. Code 1 blocks every
// fit, code 2 cells are waypoints, code 3 is what EntersOccupiedCell looks for, code 4 is never
// overwritten by FillRect; the rounds give the other codes their meanings.
//
// Bounds: everything outside the 50 × 50 cells reads as blocked (code 1), and every fill and copy
// clips to the grid, so callers may pass footprints that hang over an edge.
class CGrid : public ZQ::CRefCount {
public:
    static constexpr int32_t kSize = 50;
    static constexpr int32_t kCellCount = kSize * kSize;
    static constexpr int32_t kBlocked = 1;
    static constexpr int32_t kMaxSearchIterations = 2500;

    // An empty grid for a level that does not exist: every cell blocked, no mapping.
    CGrid();
    // Points: 0 is the corner of column 0, row 0, 1 that of column 50, row 0. Cells: row-major,
    // 2500 codes; missing ones are blocked. Fewer than two points, or points that give a flat
    // grid, leave a grid that maps no screen point to a cell (logged).
    CGrid(const std::vector<ZQ::TPoint<float>>& points, const std::vector<int32_t>& cells);

    // Kind 0 accepts codes 0, 2, 3, 4, 5; every caller passes kind 0.
    virtual bool Accepts(int32_t kind, int32_t code) const;

    static bool IsInside(int32_t column, int32_t row) {
        return column >= 0 && column < kSize && row >= 0 && row < kSize;
    }
    static bool IsInside(const TGridCell& cell) { return IsInside(cell.x, cell.y); }
    // The top-left cell of a width × height footprint centred on centre (integer division).
    static TGridCell FootprintTopLeft(const TGridCell& centre, int32_t width, int32_t height) {
        return TGridCell(centre.x - width / 2, centre.y - height / 2);
    }
    // The rectangle lies wholly inside the grid.
    static bool RectInside(const TGridCell& topLeft, int32_t width, int32_t height);

    // The working code; kBlocked outside the grid.
    int32_t GetCell(int32_t column, int32_t row) const;
    int32_t GetCell(const TGridCell& cell) const { return GetCell(cell.x, cell.y); }
    // Ignored outside the grid.
    void SetCell(int32_t column, int32_t row, int32_t code);
    // The level's own code; kBlocked outside the grid.
    int32_t GetLevelCell(int32_t column, int32_t row) const;

    // Cells of the rectangle take back the level's codes.
    void CopyFromLevel(const TGridCell& topLeft, int32_t width, int32_t height);
    // Cells of the rectangle that are not 4 take code.
    void FillRect(const TGridCell& topLeft, int32_t width, int32_t height, int32_t code);
    // Inside the grid, no cell of forbiddenCode and every cell accepted by kind 0.
    bool Fits(const TGridCell& topLeft, int32_t width, int32_t height, int32_t forbiddenCode) const;
    // The footprint centred on next holds a code-3 cell outside the footprint centred on current.
    bool EntersOccupiedCell(const TGridCell& next, const TGridCell& current, int32_t width,
                            int32_t height) const;

    // One search toward to; appends the directions walked (a lone GRID_DIR_NONE when walled in).
    bool SearchPath(const TGridCell& from, const TGridCell& to, const CGridWalker& walker,
                    TGridDirections& out) const;
    // The direct search, else the shortest route over one waypoint.
    bool FindPath(TGridDirections& out, const TGridCell& from, const TGridCell& to, int32_t width,
                  int32_t height) const;
    // Whether a search from a cell can arrive at all: a cell that the footprint can walk to from
    // there lies within half a footprint of the target. false is certain; true only says that the
    // search may find the way.
    bool CanReach(const TGridCell& from, const TGridCell& to, int32_t width, int32_t height) const;

    // Rows 0 to 49, columns ascending.
    void CollectCellsWithCode(TGridCellList& out, int32_t code) const;
    bool RandomCellWithCode(int32_t code, TGridCell& out) const;
    // The centre when its footprint fits, else every fitting cell of the nearest ring that has one.
    void FindFreeRing(const TGridCell& centre, int32_t forbiddenCode, int32_t width, int32_t height,
                      TGridCellList& out) const;
    // Column by column, rows within a column; the rectangle is inclusive.
    void CollectAcceptedCells(TGridCellList& out, const ZQ::CRect& rect) const;
    // How many of the four neighbouring footprints fit (forbidden code 1).
    int32_t CountFreeNeighbours(const TGridCell& centre, int32_t width, int32_t height) const;

    // The screen step of one cell in the direction, as a unit vector.
    void StepVector(int32_t direction, ZQ::TPoint<float>& out) const;
    void CellToScreen(const TGridCell& cell, ZQ::TPoint<float>& out) const;
    void CellToScreenF(float column, float row, ZQ::TPoint<float>& out) const;
    // Truncates toward zero, so a point a hair outside the top corner is still cell 0. A grid that
    // maps nothing gives (-1, -1) and false.
    bool ScreenToCell(const ZQ::TPoint<float>& point, TGridCell& out) const;

    bool MapsPoints() const { return m_mapsPoints; }
    const TGridCellList& GetWaypoints() const { return m_waypoints; }
    float GetHalfWidth() const { return m_halfWidth; }
    float GetHalfHeight() const { return m_halfHeight; }
    const ZQ::TPoint<float>& GetOrigin() const { return m_origin; }

protected:
    static int32_t Index(int32_t column, int32_t row) { return column * kSize + row; }
    // The cells where a width × height footprint fits, numbered by the connected region they
    // belong to (-1 where it does not fit).
    struct CRegions {
        int32_t width = 0;
        int32_t height = 0;
        std::array<int16_t, kCellCount> region{};
    };
    const CRegions& Regions(int32_t width, int32_t height) const;
    // A path search walks where a footprint fits over codes it accepts other than kBlocked; the
    // regions are kept until a cell changes that.
    bool Walkable(int32_t code) const { return code != kBlocked && Accepts(0, code); }
    void Write(int32_t index, int32_t code);

    // Column-major working codes.
    std::array<int32_t, kCellCount> m_cells{};
    // The level's codes, column-major as the working ones; blocked where the level had none.
    std::array<int32_t, kCellCount> m_levelCells{};
    ZQ::TPoint<float> m_origin;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    ZQ::TPoint<float> m_stepAxis;
    TGridCellList m_waypoints;
    bool m_mapsPoints = false;
    mutable std::vector<CRegions> m_regions;
};
