/*
 * Keeps a square grid of kSize × kSize cell codes laid on screen as a diamond; CellToScreen and
 * ScreenToCell map through the origin and the half-cell sizes taken from two grid points. The
 * level's codes live in m_levelCells and are copied into the live m_cells, which SetCell, FillRect
 * and CopyFromLevel change through Write; Write drops the cached regions whenever Walkable answers
 * differently for the old and the new code. SearchPath is a depth-first walk with backtracking.
 * CanReach answers from flood-filled regions that Regions builds per footprint size. FindPath
 * searches directly first and then through legs via the cells holding code 2 at load time.
 */
#include "rounds/base/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/base/EngineRef.h"
#include "framework/base/Random.h"

using ZQ::TPoint;

namespace {

// A cell of the search with one tried flag per direction (bit 1 << direction).
struct CSearchNode {
    TGridCell cell;
    uint8_t tried = 0;
};

// A value outside the range of the four step directions gives no bit, so marking it marks nothing.
uint8_t DirectionBit(int32_t direction) {
    return direction >= GRID_DIR_COL_MINUS && direction <= GRID_DIR_ROW_PLUS
               ? static_cast<uint8_t>(1u << direction)
               : 0;
}

void DirectionPreference(const TGridCell& from, const TGridCell& to, int32_t (&order)[4]) {
    const int32_t column = from.x < to.x ? GRID_DIR_COL_PLUS : GRID_DIR_COL_MINUS;
    const int32_t row = from.y < to.y ? GRID_DIR_ROW_PLUS : GRID_DIR_ROW_MINUS;
    // The axis with the larger distance goes first, then the other axis, then the two directions
    // away from the target, with the major axis's reverse last. A tie puts the column axis first,
    // and equal coordinates pick the minus direction. For example, (0, 0) to (5, 2) gives
    // COL_PLUS, ROW_PLUS, ROW_MINUS, COL_MINUS.
    if (std::abs(from.x - to.x) < std::abs(from.y - to.y)) {
        order[0] = row;
        order[1] = column;
        order[2] = ReverseDirection(column);
        order[3] = ReverseDirection(row);
    } else {
        order[0] = column;
        order[1] = row;
        order[2] = ReverseDirection(row);
        order[3] = ReverseDirection(column);
    }
}

void PathToDirections(const std::vector<CSearchNode>& path, TGridDirections& out) {
    // An empty path gives a single GRID_DIR_NONE. A path of n cells gives n - 1 steps, so a start
    // that has already arrived gives none.
    if (path.empty()) {
        out.push_back(GRID_DIR_NONE);
        return;
    }
    for (size_t i = 1; i < path.size(); ++i) {
        const TGridCell& p = path[i - 1].cell;
        const TGridCell& n = path[i].cell;
        if (p.x < n.x)
            out.push_back(GRID_DIR_COL_PLUS);
        else if (p.x > n.x)
            out.push_back(GRID_DIR_COL_MINUS);
        else if (p.y < n.y)
            out.push_back(GRID_DIR_ROW_PLUS);
        else if (p.y > n.y)
            out.push_back(GRID_DIR_ROW_MINUS);
        else
            out.push_back(GRID_DIR_NONE);
    }
}

// How far (in rings) the nearest grid cell lies from a cell that may be outside the grid.
int32_t RingDistanceToGrid(const TGridCell& cell) {
    // Counts the distance past the edge on each axis: x = -3 is 3 rings out and x = kSize + 3 is 4
    // rings out. The larger of the two axes counts.
    auto axis = [](int32_t v) { return v < 0 ? -v : (v >= CGrid::kSize ? v - (CGrid::kSize - 1) : 0); };
    return std::max(axis(cell.x), axis(cell.y));
}

}  // namespace

TGridCell Moved(const TGridCell& cell, int32_t direction) {
    switch (direction) {
        case GRID_DIR_COL_MINUS:
            return TGridCell(cell.x - 1, cell.y);
        case GRID_DIR_COL_PLUS:
            return TGridCell(cell.x + 1, cell.y);
        case GRID_DIR_ROW_MINUS:
            return TGridCell(cell.x, cell.y - 1);
        case GRID_DIR_ROW_PLUS:
            return TGridCell(cell.x, cell.y + 1);
        default:
            return cell;
    }
}

int32_t ReverseDirection(int32_t direction) {
    switch (direction) {
        case GRID_DIR_COL_MINUS:
            return GRID_DIR_COL_PLUS;
        case GRID_DIR_COL_PLUS:
            return GRID_DIR_COL_MINUS;
        case GRID_DIR_ROW_MINUS:
            return GRID_DIR_ROW_PLUS;
        case GRID_DIR_ROW_PLUS:
            return GRID_DIR_ROW_MINUS;
        default:
            return GRID_DIR_NONE;
    }
}

void NeighbourhoodRect(ZQ::CRect& out, const TGridCell& centre) {
    // Covers five by five cells around the centre, cut at the grid edge. A centre of (1, 1) gives
    // 0..3 on both axes, and a centre far outside collapses onto the edge cells.
    auto clamp = [](int32_t v) { return std::clamp(v, 0, CGrid::kSize - 1); };
    out.left = clamp(centre.x - 2);
    out.top = clamp(centre.y - 2);
    out.right = clamp(centre.x + 2);
    out.bottom = clamp(centre.y + 2);
}

void DirectionalRect(ZQ::CRect& out, const TGridCell& centre, int32_t direction) {
    NeighbourhoodRect(out, centre);
    // Keeps the half toward the direction, the centre line included. COL_PLUS from column 5 spans
    // columns 5..7, before the edge cut.
    switch (direction) {
        case GRID_DIR_COL_MINUS:
            out.right = centre.x;
            break;
        case GRID_DIR_COL_PLUS:
            out.left = centre.x;
            break;
        case GRID_DIR_ROW_MINUS:
            out.bottom = centre.y;
            break;
        case GRID_DIR_ROW_PLUS:
            out.top = centre.y;
            break;
        default:
            break;
    }
}

CGrid::CGrid() {
    // Both the live and the level copies start out fully kBlocked.
    m_cells.fill(kBlocked);
    m_levelCells.fill(kBlocked);
}

CGrid::CGrid(const std::vector<TPoint<float>>& points, const std::vector<int32_t>& cells) {
    ZQ::HGENS::CEngineRef hge;
    if (points.size() >= 2) {
        m_origin = points[0];
        // points[1] is where column kSize of row 0 lands: CellToScreenF(kSize, 0) gives exactly
        // points[1] back.
        m_halfWidth = (points[1].x - points[0].x) / kSize;
        m_halfHeight = (points[1].y - points[0].y) / kSize;
    }
    // Both steps divide a screen point back into a cell.
    m_mapsPoints = m_halfWidth != 0.0f && m_halfHeight != 0.0f && std::isfinite(m_halfWidth) &&
                   std::isfinite(m_halfHeight) && std::isfinite(m_origin.x) && std::isfinite(m_origin.y);
    if (!m_mapsPoints) {
        hge->System_Log("Grid: %d grid points give no mapping between cells and the screen",
                        static_cast<int>(points.size()));
        // With zeroed half sizes, CellToScreen puts every cell at m_origin and StepVector gives
        // zero vectors.
        m_halfWidth = 0.0f;
        m_halfHeight = 0.0f;
    }
    const float length = std::sqrt(m_halfWidth * m_halfWidth + m_halfHeight * m_halfHeight);
    // This is a unit vector along the column axis. Half sizes (32, 16) have length 35.78 and give
    // (0.894, 0.447); a grid without a mapping keeps (0, 0).
    m_stepAxis = length > 0.0f ? TPoint<float>(m_halfWidth / length, m_halfHeight / length)
                               : TPoint<float>(m_halfWidth, m_halfHeight);

    if (cells.size() != static_cast<size_t>(kCellCount))
        hge->System_Log("Grid: %d cells in place of %d; the missing ones are blocked",
                        static_cast<int>(cells.size()), kCellCount);
    m_levelCells.fill(kBlocked);
    // The codes are stored row by row: entry i is column i % kSize, row i / kSize. A short list
    // leaves the rest blocked, and a long one is cut.
    const int32_t given = static_cast<int32_t>(std::min(cells.size(), static_cast<size_t>(kCellCount)));
    for (int32_t i = 0; i < given; ++i)
        m_levelCells[static_cast<size_t>(Index(i % kSize, i / kSize))] = cells[static_cast<size_t>(i)];
    CopyFromLevel(TGridCell(0, 0), kSize, kSize);
    // The waypoints are the cells holding code 2 right after loading; later writes do not update
    // them.
    CollectCellsWithCode(m_waypoints, 2);
}

bool CGrid::Accepts(int32_t kind, int32_t code) const {
    switch (kind) {
        case 0:
            // Kind 0 is the general footprint test that Fits and CollectAcceptedCells use. Kind 2
            // and any kind not listed accept no code.
            return code == 0 || code == 2 || code == 3 || code == 4 || code == 5;
        case 1:
            return code == 2;
        case 3:
            return code == 5;
        case 4:
            return code == 2 || code == 5;
        case 5:
            return code == 3;
        default:
            return false;
    }
}

bool CGrid::RectInside(const TGridCell& topLeft, int32_t width, int32_t height) {
    if (!IsInside(topLeft)) return false;
    // In 64 bits: sizes come from data files.
    return int64_t{topLeft.x} + width - 1 < kSize && int64_t{topLeft.y} + height - 1 < kSize;
}

int32_t CGrid::GetCell(int32_t column, int32_t row) const {
    // A cell outside the grid reads as kBlocked.
    return IsInside(column, row) ? m_cells[static_cast<size_t>(Index(column, row))] : kBlocked;
}

void CGrid::SetCell(int32_t column, int32_t row, int32_t code) {
    if (IsInside(column, row)) Write(Index(column, row), code);
}

void CGrid::Write(int32_t index, int32_t code) {
    int32_t& cell = m_cells[static_cast<size_t>(index)];
    // Only a change in walkable state drops the cached regions; other code changes keep them.
    if (!m_regions.empty() && Walkable(cell) != Walkable(code)) m_regions.clear();
    cell = code;
}

int32_t CGrid::GetLevelCell(int32_t column, int32_t row) const {
    return IsInside(column, row) ? m_levelCells[static_cast<size_t>(Index(column, row))] : kBlocked;
}

namespace {

// The part of a rectangle inside the grid, as half-open column and row ranges.
struct CClip {
    int32_t left, top, right, bottom;
};

CClip ClipToGrid(const TGridCell& topLeft, int32_t width, int32_t height) {
    // Works in 64 bits, with negative sizes counted as zero. A corner of (-2, 3) with width 5
    // covers columns 0..2.
    auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, CGrid::kSize)); };
    return CClip{clamp(topLeft.x), clamp(topLeft.y), clamp(int64_t{topLeft.x} + std::max(width, 0)),
                 clamp(int64_t{topLeft.y} + std::max(height, 0))};
}

}  // namespace

void CGrid::CopyFromLevel(const TGridCell& topLeft, int32_t width, int32_t height) {
    const CClip clip = ClipToGrid(topLeft, width, height);
    for (int32_t column = clip.left; column < clip.right; ++column)
        for (int32_t row = clip.top; row < clip.bottom; ++row)
            Write(Index(column, row), m_levelCells[static_cast<size_t>(Index(column, row))]);
}

void CGrid::FillRect(const TGridCell& topLeft, int32_t width, int32_t height, int32_t code) {
    const CClip clip = ClipToGrid(topLeft, width, height);
    for (int32_t column = clip.left; column < clip.right; ++column)
        for (int32_t row = clip.top; row < clip.bottom; ++row)
            if (m_cells[static_cast<size_t>(Index(column, row))] != 4) Write(Index(column, row), code);
}

bool CGrid::Fits(const TGridCell& topLeft, int32_t width, int32_t height, int32_t forbiddenCode) const {
    if (!RectInside(topLeft, width, height)) return false;
    for (int32_t column = topLeft.x; column < topLeft.x + width; ++column)
        for (int32_t row = topLeft.y; row < topLeft.y + height; ++row) {
            const int32_t code = m_cells[static_cast<size_t>(Index(column, row))];
            // forbiddenCode is turned down in addition to whatever Accepts(0) refuses. SearchPath
            // and CountFreeNeighbours pass 1, and Regions passes kBlocked.
            if (code == forbiddenCode || !Accepts(0, code)) return false;
        }
    return true;
}

bool CGrid::EntersOccupiedCell(const TGridCell& next, const TGridCell& current, int32_t width,
                               int32_t height) const {
    const TGridCell topLeft = FootprintTopLeft(next, width, height);
    // A footprint that leaves the grid enters no cell.
    if (!RectInside(topLeft, width, height)) return false;
    const TGridCell own = FootprintTopLeft(current, width, height);
    for (int32_t column = topLeft.x; column < topLeft.x + width; ++column)
        for (int32_t row = topLeft.y; row < topLeft.y + height; ++row) {
            // Only code-3 cells outside the walker's current footprint count, so moving within its
            // own occupied cells is not an entry.
            if (m_cells[static_cast<size_t>(Index(column, row))] != 3) continue;
            const bool inOwn =
                column >= own.x && column < own.x + width && row >= own.y && row < own.y + height;
            if (!inOwn) return true;
        }
    return false;
}

bool CGrid::SearchPath(const TGridCell& from, const TGridCell& to, const CGridWalker& walker,
                       TGridDirections& out) const {
    const int32_t w = walker.width;
    const int32_t h = walker.height;
    auto arrived = [&](const TGridCell& cell) {
        // A walker arrives once it is within half its footprint of the target on each axis. Width
        // 3 arrives within one column of the target; width 1 and width 0 only on its column.
        return std::abs(to.x - cell.x) <= w / 2 && std::abs(to.y - cell.y) <= h / 2;
    };
    // Visited cells with the directions already tried from them, one slot per grid cell: a
    // lookup per step costs nothing however long the search runs.
    struct CVisited {
        bool present = false;
        uint8_t tried = 0;
    };
    std::array<CVisited, kCellCount> visited{};
    auto visitedAt = [&](const TGridCell& cell) -> CVisited* {
        return IsInside(cell) ? &visited[static_cast<size_t>(Index(cell.x, cell.y))] : nullptr;
    };

    CSearchNode current{from, 0};
    CSearchNode candidate;
    std::vector<CSearchNode> path;
    int32_t lastDirection = GRID_DIR_NONE;
    int32_t steps = 0;
    int32_t iterations = 0;
    // The step budget before a forced backtrack is twice the Manhattan distance: 14 steps from (0,
    // 0) to (4, 3). The count starts again at each backtrack.
    const int64_t budget = 2 * (std::abs(int64_t{to.x} - from.x) + std::abs(int64_t{to.y} - from.y));
    // This order is only a starting value; DirectionPreference replaces it on the first iteration.
    int32_t order[4] = {GRID_DIR_COL_PLUS, GRID_DIR_ROW_PLUS, GRID_DIR_ROW_MINUS, GRID_DIR_COL_MINUS};

    while (!arrived(current.cell)) {
        // The preference is worked out again on the first iteration, on every fifth one, and
        // whenever the walker lines up with the target on either axis.
        if (iterations == 0 || iterations % 5 == 0 || current.cell.x == to.x || current.cell.y == to.y)
            DirectionPreference(current.cell, to, order);
        ++steps;
        ++iterations;
        // The step straight back is marked as tried on the cell and on the next candidate, so it
        // is never chosen. After a backtrack lastDirection is NONE and nothing gets marked.
        const uint8_t reverse = DirectionBit(ReverseDirection(lastDirection));
        current.tried |= reverse;
        candidate.tried = reverse;

        int32_t chosen = GRID_DIR_NONE;
        for (;;) {
            candidate.cell = current.cell;
            chosen = GRID_DIR_NONE;
            for (int32_t direction : order) {
                if ((current.tried & DirectionBit(direction)) == 0) {
                    chosen = direction;
                    current.tried |= DirectionBit(direction);
                    break;
                }
            }
            if (chosen == GRID_DIR_NONE) break;
            const CVisited* seen = visitedAt(current.cell);
            // Directions tried from this cell on an earlier visit are skipped, as well as those
            // tried on this visit.
            if (seen && seen->present && (seen->tried & DirectionBit(chosen)) != 0) continue;
            candidate.cell = Moved(candidate.cell, chosen);
            // The footprint centred on the candidate must fit with no code 1 in it. A turned-down
            // direction stays marked as tried and the loop takes the next one.
            if (!Fits(FootprintTopLeft(candidate.cell, w, h), w, h, 1)) continue;
            break;
        }

        // The walk backtracks when every direction is used up or the budget since the last
        // backtrack is spent; the previous cell comes back with its own tried bits. Backtracking
        // out of the start fails with a single GRID_DIR_NONE.
        if (chosen == GRID_DIR_NONE || steps >= budget) {
            lastDirection = GRID_DIR_NONE;
            if (path.empty()) {
                out.push_back(GRID_DIR_NONE);
                return false;
            }
            current = path.back();
            path.pop_back();
            steps = 0;
        } else {
            path.push_back(current);
            // The tried bits are merged into the visited slot, so a later return to this cell
            // skips them too.
            if (CVisited* seen = visitedAt(current.cell)) {
                if (!seen->present) {
                    seen->present = true;
                    seen->tried = current.tried;
                } else {
                    seen->tried |= current.tried;
                }
            }
            current = candidate;
            lastDirection = chosen;
        }
        // kMaxSearchIterations bounds the whole search. When it cuts the search short, the partial
        // path's steps are still written out and the call returns false.
        if (iterations >= kMaxSearchIterations) break;
    }

    const bool found = arrived(current.cell);
    if (found) path.push_back(current);
    PathToDirections(path, out);
    return found;
}

bool CGrid::FindPath(TGridDirections& out, const TGridCell& from, const TGridCell& to, int32_t width,
                     int32_t height) const {
    const CGridWalker walker{this, width, height};
    out.clear();
    // Without waypoints a failed search's steps are the caller's path, so it runs even when the
    // target is out of reach; with them, failures leave nothing, and a search that cannot arrive
    // is not run: a planning that tries every cell round a walled-in target stays cheap.
    if (m_waypoints.empty()) return SearchPath(from, to, walker, out);
    // A target that the regions show as reachable is searched directly; only when that search
    // fails are waypoints tried.
    if (CanReach(from, to, width, height) && SearchPath(from, to, walker, out)) return true;
    out.clear();
    TGridDirections legs;
    for (const TGridCell& waypoint : m_waypoints) {
        // Both legs must be reachable by regions before either leg is searched.
        if (!CanReach(waypoint, to, width, height) || !CanReach(from, waypoint, width, height)) continue;
        legs.clear();
        // Both searches append to legs, so on success legs holds the whole route through the
        // waypoint.
        if (!SearchPath(from, waypoint, walker, legs)) continue;
        if (!SearchPath(waypoint, to, walker, legs)) continue;
        // The route with the fewest steps wins, and a tie keeps the earlier waypoint.
        if (out.empty() || legs.size() < out.size()) out = legs;
    }
    // Success needs more than one step, so an empty result or a route of a single step counts as
    // failure.
    return out.size() > 1;
}

bool CGrid::CanReach(const TGridCell& from, const TGridCell& to, int32_t width, int32_t height) const {
    // The search's own test of arrival, in 64 bits.
    const int64_t reachX = width / 2;
    const int64_t reachY = height / 2;
    auto arrives = [&](int64_t column, int64_t row) {
        return std::abs(to.x - column) <= reachX && std::abs(to.y - row) <= reachY;
    };
    if (arrives(from.x, from.y)) return true;
    // Regions are built on first use for each footprint size and reused until Write drops them.
    const CRegions& regions = Regions(width, height);
    auto regionAt = [&](int32_t column, int32_t row) -> int16_t {
        return IsInside(column, row) ? regions.region[static_cast<size_t>(Index(column, row))] : int16_t{-1};
    };
    // A start where the footprint fits lies in one region; from one where it does not, the search
    // steps into its neighbours' regions and never back.
    int16_t starts[4];
    int32_t count = 0;
    // A start whose footprint does not fit takes the regions of up to four neighbours, matching
    // the search's first step out of it.
    if (regionAt(from.x, from.y) >= 0) {
        starts[count++] = regionAt(from.x, from.y);
    } else {
        for (int32_t direction = GRID_DIR_COL_MINUS; direction <= GRID_DIR_ROW_PLUS; ++direction) {
            const TGridCell next = Moved(from, direction);
            if (regionAt(next.x, next.y) >= 0) starts[count++] = regionAt(next.x, next.y);
        }
    }
    // Each cell of the arrival box around the target, cut at the grid edge, is checked against the
    // start regions. A target of (10, 10) with width 3 and height 5 checks columns 9..11 and rows
    // 8..12.
    const int64_t left = std::max<int64_t>(to.x - reachX, 0),
                  right = std::min<int64_t>(to.x + reachX, kSize - 1);
    const int64_t top = std::max<int64_t>(to.y - reachY, 0),
                  bottom = std::min<int64_t>(to.y + reachY, kSize - 1);
    for (int64_t column = left; column <= right; ++column)
        for (int64_t row = top; row <= bottom; ++row) {
            const int16_t region = regionAt(static_cast<int32_t>(column), static_cast<int32_t>(row));
            if (region >= 0 && std::find(starts, starts + count, region) != starts + count) return true;
        }
    return false;
}

const CGrid::CRegions& CGrid::Regions(int32_t width, int32_t height) const {
    // The returned reference points into m_regions and holds only until m_regions changes.
    for (const CRegions& regions : m_regions)
        if (regions.width == width && regions.height == height) return regions;
    CRegions& regions = m_regions.emplace_back();
    regions.width = width;
    regions.height = height;
    constexpr int16_t kUnnumbered = -2;
    // A cell where a footprint centred on it fits is marked -2, to be numbered; every other cell
    // gets -1 and joins no region.
    for (int32_t column = 0; column < kSize; ++column)
        for (int32_t row = 0; row < kSize; ++row)
            regions.region[static_cast<size_t>(Index(column, row))] =
                Fits(FootprintTopLeft(TGridCell(column, row), width, height), width, height, kBlocked)
                    ? kUnnumbered
                    : int16_t{-1};
    // Flood fill over the four directions a search steps in.
    int16_t next = 0;
    std::vector<TGridCell> open;
    for (int32_t column = 0; column < kSize; ++column)
        for (int32_t row = 0; row < kSize; ++row) {
            // Each cell still unnumbered starts a new region, filled depth-first with an explicit
            // stack. Numbers count up from 0 in the column-major order of each region's first
            // cell.
            if (regions.region[static_cast<size_t>(Index(column, row))] != kUnnumbered) continue;
            regions.region[static_cast<size_t>(Index(column, row))] = next;
            open.emplace_back(column, row);
            while (!open.empty()) {
                const TGridCell cell = open.back();
                open.pop_back();
                for (int32_t direction = GRID_DIR_COL_MINUS; direction <= GRID_DIR_ROW_PLUS; ++direction) {
                    const TGridCell n = Moved(cell, direction);
                    if (!IsInside(n)) continue;
                    int16_t& region = regions.region[static_cast<size_t>(Index(n.x, n.y))];
                    if (region != kUnnumbered) continue;
                    region = next;
                    open.push_back(n);
                }
            }
            ++next;
        }
    return regions;
}

void CGrid::CollectCellsWithCode(TGridCellList& out, int32_t code) const {
    out.clear();
    // The loops go row by row, so the list is ordered by row, then by column.
    for (int32_t row = 0; row < kSize; ++row)
        for (int32_t column = 0; column < kSize; ++column)
            if (m_cells[static_cast<size_t>(Index(column, row))] == code) out.emplace_back(column, row);
}

bool CGrid::RandomCellWithCode(int32_t code, TGridCell& out) const {
    TGridCellList cells;
    CollectCellsWithCode(cells, code);
    if (cells.empty()) return false;
    // ZQ::Rand modulo the count picks the cell.
    out = cells[static_cast<size_t>(ZQ::Rand()) % cells.size()];
    return true;
}

void CGrid::FindFreeRing(const TGridCell& centre, int32_t forbiddenCode, int32_t width, int32_t height,
                         TGridCellList& out) const {
    out.clear();
    auto fits = [&](int32_t column, int32_t row) {
        return Fits(FootprintTopLeft(TGridCell(column, row), width, height), width, height, forbiddenCode);
    };
    // A centre that fits is the only answer. Otherwise every fitting cell of the nearest ring that
    // has any is returned.
    if (fits(centre.x, centre.y)) {
        out.push_back(centre);
        return;
    }
    const int32_t c = centre.x;
    const int32_t r = centre.y;
    bool rowsLive = true;
    bool columnsLive = true;
    // Rings nearer than the grid hold no cell of it: a centre far outside starts where the grid does.
    for (int32_t f = std::max(1, RingDistanceToGrid(centre)); out.empty() && (rowsLive || columnsLive); ++f) {
        // An axis stops once the ring lies past both grid edges on it. The search ends when both
        // axes have stopped or a ring has found cells.
        if (rowsLive && r - f < 0 && r + f >= kSize) rowsLive = false;
        if (rowsLive) {
            // Ring f is the square border f cells from the centre. The top and bottom rows span
            // columns c - f .. c + f; the side columns take rows between them, cut at the grid
            // edge.
            for (int32_t column = std::max(c - f, 0); column <= std::min(c + f, kSize - 1); ++column) {
                if (r - f >= 0 && fits(column, r - f)) out.emplace_back(column, r - f);
                if (r + f < kSize && fits(column, r + f)) out.emplace_back(column, r + f);
            }
        }
        if (columnsLive && c - f < 0 && c + f >= kSize) columnsLive = false;
        if (columnsLive) {
            for (int32_t row = std::max(r - f, 0) + 1; row < std::min(r + f, kSize - 1); ++row) {
                if (c - f >= 0 && fits(c - f, row)) out.emplace_back(c - f, row);
                if (c + f < kSize && fits(c + f, row)) out.emplace_back(c + f, row);
            }
        }
    }
}

void CGrid::CollectAcceptedCells(TGridCellList& out, const ZQ::CRect& rect) const {
    out.clear();
    // Cells outside the grid are never accepted: the loops keep to the grid.
    for (int32_t column = std::max(rect.left, 0); column <= std::min(rect.right, kSize - 1); ++column)
        for (int32_t row = std::max(rect.top, 0); row <= std::min(rect.bottom, kSize - 1); ++row)
            if (Accepts(0, m_cells[static_cast<size_t>(Index(column, row))])) out.emplace_back(column, row);
}

int32_t CGrid::CountFreeNeighbours(const TGridCell& centre, int32_t width, int32_t height) const {
    // Only the four side neighbours count, each tested with its footprint against code 1, the same
    // test a search step uses; the result is 0 to 4.
    const TGridCell neighbours[4] = {{centre.x + 1, centre.y},
                                     {centre.x - 1, centre.y},
                                     {centre.x, centre.y + 1},
                                     {centre.x, centre.y - 1}};
    int32_t count = 0;
    for (const TGridCell& cell : neighbours)
        if (Fits(FootprintTopLeft(cell, width, height), width, height, 1)) ++count;
    return count;
}

void CGrid::StepVector(int32_t direction, TPoint<float>& out) const {
    const float ux = m_stepAxis.x;
    const float uy = m_stepAxis.y;
    switch (direction) {
        case GRID_DIR_COL_MINUS:
            // Column steps run along m_stepAxis, and row steps flip its x sign. With axis (0.894,
            // 0.447), ROW_PLUS is (-0.894, 0.447), matching CellToScreenF.
            out = TPoint<float>(-ux, -uy);
            break;
        case GRID_DIR_COL_PLUS:
            out = TPoint<float>(ux, uy);
            break;
        case GRID_DIR_ROW_MINUS:
            out = TPoint<float>(ux, -uy);
            break;
        case GRID_DIR_ROW_PLUS:
            out = TPoint<float>(-ux, uy);
            break;
        default:
            out = TPoint<float>(0.0f, 0.0f);
            break;
    }
}

void CGrid::CellToScreen(const TGridCell& cell, TPoint<float>& out) const {
    CellToScreenF(static_cast<float>(cell.x), static_cast<float>(cell.y), out);
}

void CGrid::CellToScreenF(float column, float row, TPoint<float>& out) const {
    // This is the diamond mapping: cell (3, 1) with half sizes (32, 16) lands 64 right of and 64
    // below the origin.
    out.x = (column - row) * m_halfWidth + m_origin.x;
    out.y = (column + row) * m_halfHeight + m_origin.y;
}

bool CGrid::ScreenToCell(const TPoint<float>& point, TGridCell& out) const {
    if (!m_mapsPoints) {
        out = TGridCell(-1, -1);
        return false;
    }
    // This inverts CellToScreenF: a = column - row and b = column + row. Screen offset (64, 64)
    // with half sizes (32, 16) gives a = 2 and b = 4, so cell (3, 1).
    const float a = (point.x - m_origin.x) / m_halfWidth;
    const float b = (point.y - m_origin.y) / m_halfHeight;
    // Far points stay far, but within what an int holds.
    auto toCell = [](float v) {
        if (!std::isfinite(v)) return int32_t{-1000000};
        // The cast rounds toward zero, so a point up to one cell before column 0 still maps to
        // column 0.
        return static_cast<int32_t>(std::clamp(v, -1.0e6f, 1.0e6f));
    };
    // true is returned even when the cell lies outside the grid.
    out = TGridCell(toCell((b + a) * 0.5f), toCell((b - a) * 0.5f));
    return true;
}
