/*
 * Maps screen points onto a decoration room and keeps the grid's cell codes in step with the items
 * standing in it. The manager owns the grid built from the level data and the floor rectangle
 * given at construction. ClassifyPoint sorts a point into floor, left wall, right wall or none and
 * yields an anchor cell. CanPlace, StampedFootprint/StampItem and UnstampItem all derive the
 * footprint from an item's anchor point with the same per-zone shifts, so a stamp is only undone
 * correctly from the same point; UnstampItem can use the drag-start point for this. PositionItem
 * snaps an item's drawing position to its cell and carries the items on top along.
 */
#include "rounds/decor/DecorGrid.h"

#include <cmath>

#include "framework/input/Mouse.h"

using ZQ::TPoint;

namespace {

// The rows of a footprint with signed height h anchored at row: [first, last], empty for h 0.
void FootprintRows(int32_t row, int32_t h, int32_t& first, int32_t& last) {
    if (h > 0) {
        // Positive heights grow toward lower rows: with row 5 and h 2 the rows are 4..5.
        first = row - h + 1;
        last = row;
    } else {
        first = row;
        // Negative heights grow toward higher rows: with row 5 and h -2 the rows are 5..6.
        last = row - h - 1;
    }
}

bool AllowedCode(int32_t kind, int32_t code) {
    switch (kind) {
        case DECOR_ITEM_ON_FLOOR:
            return code == DECOR_CELL_FREE || code == DECOR_CELL_FREE_ALT || code == DECOR_CELL_SURFACE;
        case DECOR_ITEM_ON_SURFACE:
            return code == DECOR_CELL_SURFACE;
        case DECOR_ITEM_NOT_ON_BASE:
            // A floor covering lies on bare floor only: over furniture its stamp would turn the
            // furniture's cells into covering cells that anything may stand on.
            return code == DECOR_CELL_FREE || code == DECOR_CELL_FREE_ALT;
        default:
            return code == DECOR_CELL_FREE || code == DECOR_CELL_FREE_ALT || code == DECOR_CELL_BASE;
    }
}

}  // namespace

void CDecorGrid::FootprintCells(const TGridCell& anchor, int32_t width, int32_t signedHeight,
                                std::vector<TGridCell>& out) {
    out.clear();
    // With no cells, IsFootprintBlocked finds nothing to block and the fill and clear calls change
    // nothing.
    if (signedHeight == 0 || width <= 0) return;
    int32_t first = 0;
    int32_t last = 0;
    FootprintRows(anchor.y, signedHeight, first, last);
    for (int32_t column = anchor.x; column < anchor.x + width; ++column)
        for (int32_t row = first; row <= last; ++row)
            out.emplace_back(column, row);
}

bool CDecorGrid::IsFootprintBlocked(int32_t signedHeight, const TGridCell& anchor, int32_t width,
                                    int32_t itemKind) const {
    if (anchor.x < 0 || anchor.y >= kSize) return true;
    std::vector<TGridCell> cells;
    FootprintCells(anchor, width, signedHeight, cells);
    // -1 means no floor or surface cell has been seen yet. Code 1 cells are not tracked, so a
    // floor item may stand over codes 0 and 1, or 5 and 1, but not over both 0 and 5.
    int32_t ground = -1;
    for (const TGridCell& cell : cells) {
        // Outside the grid nothing may stand, whatever the kind: the grid reads such cells as
        // code 1, which most kinds would take.
        if (!IsInside(cell)) return true;
        const int32_t code = GetCell(cell);
        if (!AllowedCode(itemKind, code)) return true;
        if (itemKind == DECOR_ITEM_ON_FLOOR && (code == DECOR_CELL_FREE || code == DECOR_CELL_SURFACE)) {
            // A floor item stands on the floor or on a surface, never on both at once.
            if (ground == -1)
                ground = code;
            else if (code != ground)
                return true;
        }
    }
    return false;
}

void CDecorGrid::FillFootprint(const TGridCell& anchor, int32_t width, int32_t signedHeight, int32_t code) {
    std::vector<TGridCell> cells;
    FootprintCells(anchor, width, signedHeight, cells);
    for (const TGridCell& cell : cells) {
        if (!IsInside(cell)) continue;
        int32_t value = code;
        if (code == DECOR_CELL_BASE && signedHeight >= 0) {
            const int32_t level = GetLevelCell(cell.x, cell.y);
            if (level != DECOR_CELL_FREE) value = level;
        }
        SetCell(cell.x, cell.y, value);
    }
}

void CDecorGrid::ClearFootprint(const TGridCell& anchor, int32_t width, int32_t signedHeight,
                                bool toSurface) {
    std::vector<TGridCell> cells;
    FootprintCells(anchor, width, signedHeight, cells);
    for (const TGridCell& cell : cells) {
        if (!IsInside(cell)) continue;
        SetCell(cell.x, cell.y, toSurface ? DECOR_CELL_SURFACE : GetLevelCell(cell.x, cell.y));
    }
}

bool HitWallEdge(int x, int y, float ax, float ay, float bx, float by, float& edgeY) {
    const float fx = static_cast<float>(x);
    if (!(bx <= fx && fx <= ax)) return false;
    // A wall edge with both ends at one x has no slope to follow: the room has no such wall.
    if (ax == bx) return false;
    // Linear interpolation along the edge. Example: right end (100, 50), left end (0, 100), x 50
    // gives 50 + (-50)(50)/(-100) = 75.
    edgeY = ay + (fx - ax) * (by - ay) / (bx - ax);
    const float fy = static_cast<float>(y);
    // With edgeY 75, a point hits for y from 75 - 186 = -111 up to 75.
    return edgeY - static_cast<float>(DECOR_WALL_HEIGHT) <= fy && fy <= edgeY;
}

CDecorGridManager::CDecorGridManager(const CLevelData& level, int32_t minColumn, int32_t minRow,
                                     int32_t maxColumn, int32_t maxRow)
    : m_level(&level), m_floorMin(minColumn, minRow), m_floorMax(maxColumn, maxRow) {
    // Only one grid is built here; Grid() always uses the front one, while ScreenToCell walks the
    // whole list.
    m_grids.push_back(ZQ::THolder<CDecorGrid>(new CDecorGrid(level.gridPoints, level.gridCells)));
}

bool CDecorGridManager::ScreenToCell(const TPoint<float>& point, TGridCell& out) const {
    for (const ZQ::THolder<CDecorGrid>& grid : m_grids) {
        // On failure, out keeps whatever the last grid wrote.
        grid->ScreenToCell(point, out);
        if (CGrid::IsInside(out)) return true;
    }
    return false;
}

TPoint<float> CDecorGridManager::CellToScreen(const TGridCell& cell) const {
    TPoint<float> out;
    Grid().CellToScreen(cell, out);
    return out;
}

int32_t CDecorGridManager::ClassifyPoint(TGridCell& out, int x, int y) const {
    const int32_t x0 = m_floorMin.x;
    const int32_t y0 = m_floorMin.y;
    const int32_t x1 = m_floorMax.x;
    const int32_t y1 = m_floorMax.y;
    if (!ScreenToCell(TPoint<float>(static_cast<float>(x), static_cast<float>(y)), out))
        return DECOR_ZONE_NONE;
    // The floor's column range is closed at x0 and open at x1, and its row range is open at y0 and
    // closed at y1. With (0,0)-(8,8), cell (0,0) is not floor but (7,8) is.
    if (x0 <= out.x && out.x < x1 && y0 < out.y && out.y <= y1) return DECOR_ZONE_FLOOR;
    const CDecorGrid& grid = Grid();
    TPoint<float> a;
    TPoint<float> b;
    float edgeY = 0.0f;
    // The right wall's back edge runs from cell (x0, y0+2) to the point of (x1, y0); the later
    // point is passed as the edge's right end. This wall is tested first, so where both edges
    // could hit, it wins.
    grid.CellToScreen(TGridCell(x0, y0 + 2), a);
    grid.CellToScreenF(static_cast<float>(x1), static_cast<float>(y0), b);
    if (HitWallEdge(x, y, b.x, b.y, a.x, a.y, edgeY)) {
        // The cell is read one pixel off the edge's height at x; its row is then forced to y0 - 1,
        // the row just outside the floor.
        grid.ScreenToCell(TPoint<float>(static_cast<float>(x), edgeY - 1.0f), out);
        out.y = y0 - 1;
        return DECOR_ZONE_RIGHT_WALL;
    }
    grid.CellToScreen(TGridCell(x0, y0), a);
    grid.CellToScreenF(static_cast<float>(x0), static_cast<float>(y1), b);
    if (HitWallEdge(x, y, a.x, a.y, b.x, b.y, edgeY)) {
        // The left wall's cells take column x0 - 1 and the row one below the one found.
        grid.ScreenToCell(TPoint<float>(static_cast<float>(x), edgeY - 1.0f), out);
        out.y -= 1;
        out.x = x0 - 1;
        return DECOR_ZONE_LEFT_WALL;
    }
    return DECOR_ZONE_NONE;
}

int32_t CDecorGridManager::ClassifyItem(TGridCell& out, const CDecorItem& item, int32_t& width,
                                        int32_t& height, int x, int y) const {
    const int32_t zone = ClassifyPoint(out, x, y);
    width = item.GetFootprintWidth();
    height = item.GetFootprintHeight();
    // Floor anchors sit one row above the cell under the point. CanPlace applies the same shift,
    // so tests and stamps cover the same cells.
    if (zone == DECOR_ZONE_FLOOR) out.y -= 1;
    return zone;
}

bool CDecorGridManager::CanPlace(const CDecorItem& item) const {
    const int32_t x0 = m_floorMin.x;
    const int32_t y0 = m_floorMin.y;
    const int32_t x1 = m_floorMax.x;
    const int32_t y1 = m_floorMax.y;
    TGridCell cell;
    const int32_t zone = ClassifyPoint(cell, item.m_anchorX, item.m_anchorY);
    const int32_t w = item.GetFootprintWidth();
    const int32_t h = item.GetFootprintHeight();
    const int32_t kind = item.GetKind();
    int32_t signedHeight = h;
    // On the left wall, a height of 1 only needs its own row at y0 - 1 or later; taller footprints
    // need anchor row minus h at y0 - 1 or later.
    auto leftWallBounds = [&](const TGridCell& c) {
        return c.x >= x0 - 1 && c.x + w < x1 && c.y - (h == 1 ? 0 : h) >= y0 - 1 && c.y <= y1;
    };
    auto rightWallBounds = [&](const TGridCell& c) {
        return c.x >= x0 - 1 && c.x + w < x1 && c.y + h <= y1 - 1 && c.y >= y0 - 1;
    };
    if (zone == DECOR_ZONE_FLOOR) {
        if (kind == DECOR_ITEM_ON_FLOOR_OR_BASE || kind == DECOR_ITEM_ON_FLOOR ||
            kind == DECOR_ITEM_NOT_ON_BASE) {
            // Example: x0 0, x1 8, width 3 allows anchor columns 0 to 5.
            cell.y -= 1;
            if (!(cell.x >= x0 && cell.x + w <= x1 && cell.y - h >= y0 - 1 && cell.y <= y1)) return false;
        } else if (kind == DECOR_ITEM_ON_SURFACE) {
            // No bounds test here: IsFootprintBlocked still requires every cell to be a surface
            // cell and inside the grid.
            cell.y -= 1;
        } else {
            return false;
        }
    } else if (zone == DECOR_ZONE_LEFT_WALL) {
        if (kind == DECOR_ITEM_AGAINST_WALL)
            cell.x += 1;
        else if (kind != DECOR_ITEM_ON_WALL)
            return false;
        if (!leftWallBounds(cell)) return false;
    } else if (zone == DECOR_ZONE_RIGHT_WALL) {
        if (kind == DECOR_ITEM_AGAINST_WALL)
            cell.y += 1;
        else if (kind != DECOR_ITEM_ON_WALL)
            return false;
        if (!rightWallBounds(cell)) return false;
        // Right-wall footprints grow toward higher rows from the anchor, the same negative height
        // that StampedFootprint gives.
        signedHeight = -h;
    } else {
        return false;
    }
    // The anchor and height here match what StampedFootprint produces for the same point, so an
    // accepted item stamps exactly the cells tested.
    return !Grid().IsFootprintBlocked(signedHeight, cell, w, kind);
}

int32_t CDecorGridManager::StampedFootprint(const CDecorItem& item, int x, int y, TGridCell& anchor,
                                            int32_t& width, int32_t& signedHeight) const {
    int32_t h = 0;
    const int32_t zone = ClassifyItem(anchor, item, width, h, x, y);
    const bool againstWall = item.GetKind() == DECOR_ITEM_AGAINST_WALL;
    signedHeight = h;
    if (zone == DECOR_ZONE_RIGHT_WALL) {
        if (againstWall) anchor.y += 1;
        signedHeight = -h;
    } else if (zone == DECOR_ZONE_LEFT_WALL) {
        if (againstWall) anchor.x += 1;
    }
    return zone;
}

bool CDecorGridManager::TakenCells(const CDecorItem& item, int x, int y, ZQ::CRect& out) const {
    TGridCell anchor;
    int32_t w = 0;
    int32_t signedHeight = 0;
    if (StampedFootprint(item, x, y, anchor, w, signedHeight) == DECOR_ZONE_NONE) return false;
    int32_t first = 0;
    int32_t last = 0;
    FootprintRows(anchor.y, signedHeight, first, last);
    // Right and bottom are exclusive. Example: anchor (2,5), width 3, height 2 gives rows 4..5 and
    // the rectangle {2, 4, 5, 6}.
    out = ZQ::CRect{anchor.x, first, anchor.x + w, last + 1};
    return true;
}

void CDecorGridManager::StampItem(const CDecorItem& item) {
    TGridCell cell;
    int32_t w = 0;
    int32_t signedHeight = 0;
    const int32_t zone = StampedFootprint(item, item.m_anchorX, item.m_anchorY, cell, w, signedHeight);
    CDecorGrid& grid = Grid();
    if (zone == DECOR_ZONE_FLOOR) {
        // Items that accept others on top leave surface cells for on-surface items. Not-on-base
        // items leave base cells, which only the default kind accepts.
        int32_t code = item.AcceptsOnTop() ? DECOR_CELL_SURFACE : DECOR_CELL_OCCUPIED;
        if (item.GetKind() == DECOR_ITEM_NOT_ON_BASE) code = DECOR_CELL_BASE;
        grid.FillFootprint(cell, w, signedHeight, code);
    } else if (zone == DECOR_ZONE_RIGHT_WALL || zone == DECOR_ZONE_LEFT_WALL) {
        grid.FillFootprint(cell, w, signedHeight, DECOR_CELL_OCCUPIED);
    }
}

void CDecorGridManager::UnstampItem(const CDecorItem& item, bool atSavedPosition) {
    TGridCell cell;
    int32_t w = 0;
    int32_t h = 0;
    // The drag-start point clears the cells an item held before it was dragged.
    const int x = atSavedPosition ? item.m_dragStartX : item.m_anchorX;
    const int y = atSavedPosition ? item.m_dragStartY : item.m_anchorY;
    const int32_t zone = ClassifyItem(cell, item, w, h, x, y);
    const bool againstWall = item.GetKind() == DECOR_ITEM_AGAINST_WALL;
    CDecorGrid& grid = Grid();
    if (zone == DECOR_ZONE_FLOOR) {
        // Lifting an item that stood on a surface leaves the surface for the next one.
        grid.ClearFootprint(cell, w, h, item.GetKind() == DECOR_ITEM_ON_SURFACE);
    } else if (zone == DECOR_ZONE_LEFT_WALL) {
        if (againstWall) cell.x += 1;
        // The wall branches clear with the width and height UpdateFootprint last stored. The floor
        // branch uses the current ones returned by ClassifyItem.
        grid.ClearFootprint(cell, item.m_footprintWidth, item.m_footprintHeight, false);
    } else if (zone == DECOR_ZONE_RIGHT_WALL) {
        if (againstWall) cell.y += 1;
        grid.ClearFootprint(cell, item.m_footprintWidth, -item.m_footprintHeight, false);
    }
}

void CDecorGridManager::PositionItem(CDecorItem& item) {
    TGridCell cell;
    const int32_t zone = ClassifyPoint(cell, item.m_anchorX, item.m_anchorY);
    TPoint<float> p(-1.0f, -1.0f);
    Grid().CellToScreen(cell, p);
    const int32_t kind = item.GetKind();
    // A wall item over no zone is drawn at the mouse instead of a cell.
    if (zone == DECOR_ZONE_NONE && kind == DECOR_ITEM_ON_WALL) p = ZQ::GetMouse()->GetPointF();
    if ((kind == DECOR_ITEM_ON_WALL || kind == DECOR_ITEM_AGAINST_WALL) &&
        (zone == DECOR_ZONE_LEFT_WALL || zone == DECOR_ZONE_RIGHT_WALL)) {
        item.SetWallSide(zone == DECOR_ZONE_RIGHT_WALL);
        p.y -= static_cast<float>(item.GetLevelLift());
    }
    // The cells the base has moved since its last positioning; carried items move by the same
    // amount.
    const TGridCell delta(cell.x - item.m_cellColumn, cell.y - item.m_cellRow);
    for (const ZQ::THolder<CDecorItem>& held : item.m_itemsOnTop) {
        CDecorItem* top = held.Get();
        // Computed before the carried item's cell fields change, because ShiftedAnchor reads its
        // old cell.
        const TPoint<int> anchor = ShiftedAnchor(*top, delta);
        top->m_cellColumn += delta.x;
        top->m_cellRow += delta.y;
        TPoint<float> q;
        Grid().CellToScreen(TGridCell(top->m_cellColumn, top->m_cellRow), q);
        top->m_drawX = static_cast<int32_t>(q.x);
        // Drawn as the item itself is drawn where it stands (step below): an item on a surface
        // keeps its own lift too, or it would sink into its base once the base moves.
        const float ownLift =
            top->GetKind() == DECOR_ITEM_ON_SURFACE ? static_cast<float>(top->GetLevelLift()) : 0.0f;
        top->m_drawY = static_cast<int32_t>(q.y - ownLift) - static_cast<int32_t>(top->m_verticalLift);
        top->m_anchorX = anchor.x;
        top->m_anchorY = anchor.y;
    }
    // A carried item stops here; its base's loop above sets its drawing position and cell.
    if (item.m_carried) return;
    item.m_drawX = static_cast<int32_t>(p.x);
    if (kind == DECOR_ITEM_ON_SURFACE)
        item.m_drawY = static_cast<int32_t>(p.y - static_cast<float>(item.GetLevelLift())) -
                       static_cast<int32_t>(item.m_verticalLift);
    else
        item.m_drawY = static_cast<int32_t>(p.y) - static_cast<int32_t>(item.m_verticalLift);
    // Stored so that the next call's delta counts from this cell.
    item.m_cellColumn = cell.x;
    item.m_cellRow = cell.y;
}

TPoint<int> CDecorGridManager::ShiftedAnchor(const CDecorItem& top, const TGridCell& delta) const {
    if (delta.x == 0 && delta.y == 0) return TPoint<int>(top.m_anchorX, top.m_anchorY);
    const TGridCell to(top.m_cellColumn + delta.x, top.m_cellRow + delta.y);
    const TPoint<float> from = CellToScreen(TGridCell(top.m_cellColumn, top.m_cellRow));
    const TPoint<float> at = CellToScreen(to);
    // Example: cell points (100, 50) and (132, 66.5) move the anchor by 32 and lround(16.5) = 17.
    const TPoint<int> moved(top.m_anchorX + static_cast<int>(std::lround(at.x - from.x)),
                            top.m_anchorY + static_cast<int>(std::lround(at.y - from.y)));
    // On a grid whose steps are no whole pixels the moved point may fall into a neighbour: the
    // cell's corner is in the cell itself.
    TGridCell check;
    ScreenToCell(TPoint<float>(static_cast<float>(moved.x), static_cast<float>(moved.y)), check);
    if (check.x == to.x && check.y == to.y) return moved;
    return TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
}
