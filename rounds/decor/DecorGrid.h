#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "game/LevelData.h"
#include "rounds/base/Grid.h"
#include "rounds/decor/DecorItem.h"

// Cell codes of the decoration round.
enum : int32_t {
    DECOR_CELL_FREE = 0,
    DECOR_CELL_FREE_ALT = 1,
    DECOR_CELL_BASE = 3,
    DECOR_CELL_OCCUPIED = 4,
    DECOR_CELL_SURFACE = 5,
};

// Where a screen point lies in a room.
enum : int32_t {
    DECOR_ZONE_LEFT_WALL = 0,
    DECOR_ZONE_RIGHT_WALL = 1,
    DECOR_ZONE_FLOOR = 2,
    DECOR_ZONE_NONE = 3,
};

// Pixels of wall above the floor's edge.
constexpr int32_t DECOR_WALL_HEIGHT = 186;

// The isometric grid with the decoration footprints. A footprint anchored at a cell spans
// columns anchor.col .. anchor.col + width - 1 and, for a signed height h, rows
// anchor.row - h + 1 .. anchor.row (h > 0) or anchor.row .. anchor.row + |h| - 1 (h < 0).
// Cells outside the grid block every kind and are never written.
class CDecorGrid : public CGrid {
public:
    using CGrid::CGrid;

    bool IsFootprintBlocked(int32_t signedHeight, const TGridCell& anchor, int32_t width,
                            int32_t itemKind) const;
    // With code 3 and h >= 0, a cell whose level code is not 0 takes its level code instead.
    void FillFootprint(const TGridCell& anchor, int32_t width, int32_t signedHeight, int32_t code);
    // Cells become 5 (toSurface) or their level code.
    void ClearFootprint(const TGridCell& anchor, int32_t width, int32_t signedHeight, bool toSurface);

    // The cells of a footprint, columns outer.
    static void FootprintCells(const TGridCell& anchor, int32_t width, int32_t signedHeight,
                               std::vector<TGridCell>& out);
};

// The room geometry of a decoration level over its grid: the floor rectangle between the
// room's two corner cells, the two walls above its back edges, and the footprint rules by which
// items are tested, stamped and lifted.
class CDecorGridManager : public ZQ::CRefCount {
public:
    CDecorGridManager(const CLevelData& level, int32_t minColumn, int32_t minRow, int32_t maxColumn,
                      int32_t maxRow);

    bool ScreenToCell(const ZQ::TPoint<float>& point, TGridCell& out) const;
    ZQ::TPoint<float> CellToScreen(const TGridCell& cell) const;
    int32_t ClassifyPoint(TGridCell& out, int x, int y) const;
    int32_t ClassifyItem(TGridCell& out, const CDecorItem& item, int32_t& width, int32_t& height, int x,
                         int y) const;
    bool CanPlace(const CDecorItem& item) const;
    void StampItem(const CDecorItem& item);
    // The cells the item takes with its anchor at (x, y), as StampItem fills them: columns
    // [left, right), rows [top, bottom); false where the point lies in no zone of the room.
    bool TakenCells(const CDecorItem& item, int x, int y, ZQ::CRect& out) const;
    void UnstampItem(const CDecorItem& item, bool atSavedPosition);
    void PositionItem(CDecorItem& item);
    // Where a carried item's anchor goes when its base moves by delta cells: the same point of
    // the cell it moves to, so that the anchor still lies in that cell.
    ZQ::TPoint<int> ShiftedAnchor(const CDecorItem& top, const TGridCell& delta) const;

    CDecorGrid& Grid() { return *m_grids.front(); }
    const CDecorGrid& Grid() const { return *m_grids.front(); }

    // The zone of the anchor point and the footprint StampItem fills from there.
    int32_t StampedFootprint(const CDecorItem& item, int x, int y, TGridCell& anchor, int32_t& width,
                             int32_t& signedHeight) const;

    std::vector<ZQ::THolder<CDecorGrid>> m_grids;
    const CLevelData* m_level;  // not owned
    TGridCell m_floorMin;
    TGridCell m_floorMax;
};

// (ax, ay) is the edge's right end, (bx, by) its left; edgeY is the edge's height at x. A point
// hits from the edge up to DECOR_WALL_HEIGHT px above it. Ends at one x give no hit.
bool HitWallEdge(int x, int y, float ax, float ay, float bx, float by, float& edgeY);
