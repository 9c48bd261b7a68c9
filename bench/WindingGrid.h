#pragma once

#include <string>
#include <vector>

#include "bench/Outcome.h"
#include "framework/base/RefCount.h"
#include "rounds/base/Grid.h"

namespace ZQ::Bench {

// A grid for a path search that runs and fails. Waypoints (code 2) lie along the top rows, at
// (5 + 2i, 3 + i % 3); below them, from row 10 down, walls run across the grid every footprint + 1
// rows, each open at one end, the ends alternating, so that the bottom rows are reachable only
// along one corridor that winds across the grid again and again. The region test (CGrid::CanReach)
// lets every search to the bottom run; the searches end at their step limit or run out of ways
// before they get there.
inline THolder<CGrid> MakeWindingGrid(int footprint, int waypoints) {
    std::vector<int32_t> cells(CGrid::kCellCount, 0);
    auto set = [&](int column, int row, int32_t code) {
        cells[static_cast<size_t>(row * CGrid::kSize + column)] = code;
    };
    for (int i = 0; i < waypoints; ++i)
        set(5 + 2 * i, 3 + i % 3, 2);
    bool openRight = true;
    for (int row = 10; row < CGrid::kSize - footprint; row += footprint + 1, openRight = !openRight)
        for (int column = 0; column < CGrid::kSize; ++column)
            if (openRight ? column < CGrid::kSize - footprint : column >= footprint) set(column, row, 1);
    return THolder<CGrid>(new CGrid({{400.0f, -200.0f}, {1400.0f, 300.0f}}, cells));
}

// What FindPath does for a search from to to on the grid, replayed search by search: how many
// searches it runs and how the direct one ended. False, with a line saying so, unless the region
// test lets the direct search run and every search fails.
struct CFailingSearch {
    int searches = 0;
    bool directAtLimit = false;  // the direct search stopped at the step limit, not out of ways
};

inline bool CheckRunsAndFails(const std::string& what, const CGrid& grid, const TGridCell& from,
                              const TGridCell& to, int footprint, CFailingSearch& out) {
    const CGridWalker walker{&grid, footprint, footprint};
    TGridDirections path;
    if (!grid.CanReach(from, to, footprint, footprint))
        return SetupFailed(
            what, "the region test finds the winding corridor's end out of reach: no search would run");
    if (grid.FindPath(path, from, to, footprint, footprint))
        return SetupFailed(
            what, "the search finds its way to the winding corridor's end, which it should fail to find");
    path.clear();
    out.searches = 1;
    grid.SearchPath(from, to, walker, path);
    // A search that ran out of ways leaves a lone GRID_DIR_NONE; one stopped at the limit, its steps.
    out.directAtLimit = path.size() > 1;
    for (const TGridCell& waypoint : grid.GetWaypoints()) {
        if (!grid.CanReach(waypoint, to, footprint, footprint) ||
            !grid.CanReach(from, waypoint, footprint, footprint))
            continue;
        ++out.searches;
        path.clear();
        if (grid.SearchPath(from, waypoint, walker, path)) ++out.searches;
    }
    return true;
}

inline std::string Describe(const CFailingSearch& search) {
    return std::to_string(search.searches) + " searches run, the direct one " +
           (search.directAtLimit
                ? "stopped at the limit of " + std::to_string(CGrid::kMaxSearchIterations) + " steps"
                : "out of ways before the target");
}

}  // namespace ZQ::Bench
