// One frame of a yard sale with 30 customers (four cards on the panel), 10 companions and the
// wanted things glittering: the scene's and the field's update, and that update plus the scene's
// draw submission. The path planning: one search to a target walled in behind 20 waypoints and one
// shopper's planning of a walk to a walled-in thing (a search for each cell round it), both of
// which the region test turns down before any search runs, so they time the region test alone;
// one search to the end of a winding corridor, which the region test lets run and which fails
// (bench/WindingGrid.h); and frames of the crowded yard in which all 40 shoppers plan a walk at
// once: the yard as it is, with a wanted thing fenced in, and with the one wanted thing behind a
// long wall, reachable only round its open end. Of those the worst frame found and the worst single
// planning are printed, as found in this run: no bound. And, in the same run for comparison, the
// frame of a hidden-object level of 60 objects with three found items in the air. Prints the CPU
// time of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "bench/RoundBench.h"
#include "bench/Rounds.h"
#include "bench/WindingGrid.h"
#include "framework/base/EngineRef.h"
#include "framework/base/Random.h"
#include "framework/input/Mouse.h"
#include "framework/particles/StandaloneParticle.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/scene/Scene.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "rounds/base/Grid.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellCodes.h"
#include "rounds/sell/SellGameField.h"
#include "rounds/sort/SortGameField.h"
#include "rounds/sort/SortPanel.h"
#include "tests/rounds/sell/CrowdedYard.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600;
constexpr float kFrameMs = 16.0f;
constexpr int kCustomers = 30;
constexpr int kCompanions = 10;

Bench::CRoundEngine g_engine;
HGE* g_hge = nullptr;  // g_engine's, for short
bool g_window = false;
THolder<HGENS::CScene> g_sellScene;
TAnimationPtr g_sellScreen;
THolder<CSellGameField> g_sale;
THolder<CGrid> g_maze;
THolder<CPers> g_mazeWalker;  // on g_maze, far from the walled-in thing
THolder<HGENS::CScene> g_sortScene;
THolder<CSortPanel> g_panel;
THolder<CSortGameField> g_sort;

// The long wall of the yard "Stage9_4": along row 24 from the grid's edge to column 38, so that the
// yard's front rows are reachable from its back only through the gap at columns 39 to 43; the one
// wanted thing stands just in front of the wall near its other end. (Of the walls and places for
// the thing tried, this one made the plannings costliest.)
constexpr int kWallRow = 24, kWallTo = 38;
const TGridCell kThingBehindWall(24, 26);
const char* const kYards[] = {"Stage9_2", "Stage9_3", "Stage9_4"};
const char* const kYardNames[] = {"as it is", "with a thing fenced in",
                                  "with the one wanted thing behind a long wall"};

// The crowded yard of stage 1 (30 customers, 10 companions): as it is, with a wanted thing fenced
// in, and with the long wall.
void MakeSale() {
    SellTest::MakeCrowdedYard(kYards[0], false);
    SellTest::MakeCrowdedYard(kYards[1], true);
    CLevelData& walled = SellTest::MakeCrowdedYard(kYards[2], false);
    for (int column = 0; column <= kWallTo; ++column)
        walled.gridCells[static_cast<size_t>(kWallRow * CGrid::kSize + column)] = SELL_CELL_BLOCKED;
    walled.gridCells[static_cast<size_t>(kThingBehindWall.y * CGrid::kSize + kThingBehindWall.x)] =
        SELL_CELL_ITEM;
}

void StartSale(const char* levelName = kYards[0]) {
    g_sale.Reset();
    if (g_sellScreen) g_sellScreen->Destroy();
    g_sellScene->Clear();
    g_sellScreen = g_sellScene->CreateAnimation("sell.main");
    g_sellScreen->SetXY(kWidth / 2.0f, kHeight / 2.0f);
    g_sale = new CSellGameField;
    g_sale->SetScene(g_sellScene);
    g_sale->CreatePanel(g_sellScreen.Get());
    g_sale->LoadLevel(levelName);
    // Past the opening pause, the shoppers on their ways.
    for (int i = 0; i < 400; ++i) {
        float dt = kFrameMs;
        g_sellScene->Update(dt);
        g_sale->Update(&dt);
    }
}

// Open ground with 20 waypoints along its top rows and a wanted thing (a cell of code 6) in the
// middle of a 5 × 5 block near the far corner, the block walled in by a ring of blocked cells two
// cells off it: the cells round the block where a shopper would stand are out of reach.
void MakeMaze() {
    std::vector<int32_t> cells(CGrid::kCellCount, 0);
    auto set = [&](int column, int row, int32_t code) {
        cells[static_cast<size_t>(row * 50 + column)] = code;
    };
    for (int i = 0; i < 20; ++i)
        set(5 + 2 * i, 3 + (i % 3), 2);
    for (int i = 35; i <= 45; ++i) {
        set(i, 35, 1);
        set(i, 45, 1);
        set(35, i, 1);
        set(45, i, 1);
    }
    for (int column = 38; column <= 42; ++column)
        for (int row = 38; row <= 42; ++row)
            set(column, row, 1);
    set(40, 40, SELL_CELL_ITEM);
    g_maze = new CGrid({{400.0f, -200.0f}, {1400.0f, 300.0f}}, cells);
}

// The winding corridor's grid with g_maze's 20 waypoints, and its search's fixture.
THolder<CGrid> g_winding;
const TGridCell kWindingFrom(3, 7), kWindingTo(25, 48);
Bench::CFailingSearch g_windingSearch;

// In the long-wall yard every other wanted cell (the goods on the tables) is blocked, as the
// tables under them are, so that every planning heads for the thing behind the wall. Why the yard
// came out other than planned, or nullptr.
const char* WallTheYard() {
    CGrid& grid = *g_sale->m_grid;
    TGridCellList wanted;
    grid.CollectCellsWithCode(wanted, SELL_CELL_ITEM);
    for (const TGridCell& cell : wanted)
        if (cell != kThingBehindWall) grid.SetCell(cell.x, cell.y, SELL_CELL_BLOCKED);
    if (grid.GetCell(kThingBehindWall) != SELL_CELL_ITEM)
        return "the thing behind the wall is not on the grid";
    TGridCellList ring;
    grid.FindFreeRing(kThingBehindWall, SELL_CELL_BLOCKED, 2, 2, ring);
    // From the back of the yard, by the entry's waypoints, the thing is reachable: round the wall.
    if (ring.empty() || !grid.CanReach(TGridCell(22, 12), ring.front(), 2, 2))
        return "the thing behind the wall cannot be reached from the back of the yard";
    return nullptr;
}

void StartFlights() {
    g_sort.Reset();
    g_panel.Reset();
    g_sortScene->Clear();
    TAnimationPtr screen = g_sortScene->CreateAnimation("interface.sort_panel");
    screen->SetXY(kWidth / 2.0f, kHeight / 2.0f);
    g_panel = new CSortPanel(g_sortScene, screen.Get(), "Stage9_1");
    g_sort = new CSortGameField;
    g_sort->SetScene(g_sortScene);
    g_sort->CreateWidgets(screen, g_panel);
    g_sort->LoadSortLevel("Stage9_1", false);
    int found = 0;
    for (size_t i = 5; i < g_sort->m_sceneObjects.size() && found < 3; i += 10) {
        g_sort->ItemFound(g_sort->m_sceneObjects[i], true);
        ++found;
    }
}

bool Setup() {
    const char* const what = "yard-sale set-up";
    if (!Bench::StartRoundEngine(g_engine, kWidth, kHeight, true))
        return Bench::SetupFailed(what, "the engine, the sample pack or its tables did not load");
    g_hge = g_engine.hge;
    g_window = g_engine.window;
    GetMouse()->SetPosition(100.0f, 500.0f);  // over the panels: no press on anything
    PlayersRecord = {};
    CPlayerProfile& player = GetCurrentProfile();
    player.numberVars[NUMVAR_TUTORIALS] = 0.0f;
    player.numberVars[NUMVAR_STAGE] = 1.0f;
    player.numberVars[NUMVAR_STAGE_LEVEL_COUNT] = 2.0f;
    player.levelProgress["Stage1_1"].objectStates = {
        {true, 9, "Stage1_1.bicycle"}, {true, 10, "Stage1_1.radio"}, {false, 1, "Stage1_1.wrench"}};
    g_sellScene = new HGENS::CScene;
    g_sortScene = new HGENS::CScene;
    MakeSale();
    StartSale();
    MakeMaze();
    g_mazeWalker = new CPers("Characters_14.60_m", SHOPPER_KIND_CUSTOMER, g_sellScene, g_maze);
    g_mazeWalker->MoveToCell(TGridCell(3, 10));
    g_winding = Bench::MakeWindingGrid(2, static_cast<int>(g_maze->GetWaypoints().size()));
    if (!Bench::CheckRunsAndFails(what, *g_winding, kWindingFrom, kWindingTo, 2, g_windingSearch))
        return false;
    // The hidden-object frame of bench/sort_play_frame.cpp, in short: 60 objects, three finds flying.
    Bench::MakeSortBenchLevel();
    StartFlights();
    if (g_sale->m_customers.size() != static_cast<size_t>(kCustomers) ||
        g_sale->m_companions.size() != static_cast<size_t>(kCompanions))
        return Bench::SetupFailed(what, "the crowded yard has " + std::to_string(g_sale->m_customers.size()) +
                                            " customers and " + std::to_string(g_sale->m_companions.size()) +
                                            " companions, not 30 and 10");
    if (!g_sale->m_cardsList || g_sale->m_cardsList->GetVisibleCount() != 4)
        return Bench::SetupFailed(what, "the crowded yard's panel does not show four cards");
    // One frame drawn untimed: the first upload of the textures and the driver's first compile of
    // its programs stay out of the figures.
    if (g_window && g_hge->Gfx_BeginScene(0)) {
        g_sellScene->Render();
        g_hge->Gfx_EndScene();
    }
    return true;
}

void Teardown() {
    g_sale.Reset();
    g_sort.Reset();
    g_panel.Reset();
    g_mazeWalker.Reset();
    g_maze.Reset();
    g_winding.Reset();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    if (g_sellScene) g_sellScene->Clear();
    if (g_sortScene) g_sortScene->Clear();
    g_sellScene.Reset();
    g_sortScene.Reset();
    Bench::StopRoundEngine(g_engine);
}

void SellFrame() {
    float dt = kFrameMs;
    g_sellScene->Update(dt);
    g_sale->Update(&dt);
}

void ReportSale(benchmark::State& state) {
    state.counters["shoppers"] =
        static_cast<double>(g_sale->m_customers.size() + g_sale->m_companions.size());
    state.counters["drawables"] = static_cast<double>(g_sellScene->GetDrawables().size());
}

void BM_SellFrameUpdate(benchmark::State& state) {
    for (auto _ : state)
        SellFrame();
    ReportSale(state);
}

// Update and the scene's draw calls; beginning and ending the engine's scene is left out.
void BM_SellFrameUpdateAndSubmit(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        SellFrame();
        state.PauseTiming();
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        state.ResumeTiming();
        g_sellScene->Render();
        state.PauseTiming();
        g_hge->Gfx_EndScene();
        state.ResumeTiming();
    }
    ReportSale(state);
}

// One path search to a target out of reach: the region test turns down the direct search and every
// waypoint's legs, so none of them runs.
void BM_SellWalledInSearch(benchmark::State& state) {
    TGridDirections path;
    for (auto _ : state) {
        const bool found = g_maze->FindPath(path, TGridCell(3, 10), TGridCell(40, 40), 2, 2);
        benchmark::DoNotOptimize(found);
    }
    state.counters["waypoints"] = static_cast<double>(g_maze->GetWaypoints().size());
}

size_t g_walledInCells = 0;

// One planning of a walk to a wanted thing whose every standing cell is out of reach: a FindPath
// for each cell of the nearest ring round it where the shopper fits (cells_tried), each turned down
// by the region test.
void BM_SellWalledInPlanning(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_mazeWalker->WanderNearCode(SELL_CELL_ITEM));
    TGridCellList ring;
    g_maze->FindFreeRing(TGridCell(40, 40), SELL_CELL_BLOCKED, g_mazeWalker->Columns(), g_mazeWalker->Rows(),
                         ring);
    state.counters["cells_tried"] = static_cast<double>(ring.size());
    g_walledInCells = ring.size();
}

// One path search that the region test lets run and that fails: the direct search and the legs
// over the waypoints all run.
void BM_SellFailedSearch(benchmark::State& state) {
    TGridDirections path;
    for (auto _ : state) {
        const bool found = g_winding->FindPath(path, kWindingFrom, kWindingTo, 2, 2);
        benchmark::DoNotOptimize(found);
    }
    state.counters["searches"] = g_windingSearch.searches;
}

// Every shopper of a crowded yard (kYards[range]) plans a walk to a wanted thing in one frame, as
// when all of them go back to the yard at once; between two such frames the sale runs on for 25
// frames. A planning is timed three times from the same random seed (the same target and the same
// searches) and its least CPU time kept, so that a stall of the loaded machine is not taken for a
// costly planning. An iteration is one such frame, its time the sum of its plannings; the worst
// frame and the worst single planning are kept, in ms, and in the long-wall yard how many of the
// shoppers planned from the other side of the wall (the yard's back).
double g_worstPlanning[3] = {}, g_worstPlanningFrame[3] = {}, g_farSide[3] = {};

void BM_SellCrowdedPlanningFrame(benchmark::State& state) {
    const int yard = static_cast<int>(state.range(0));
    if (yard > 0) StartSale(kYards[yard]);
    if (const char* fault = yard == 2 ? WallTheYard() : nullptr) {
        state.SkipWithError(fault);
        StartSale();
        return;
    }
    double& worstPlanning = g_worstPlanning[yard];
    double& worstFrame = g_worstPlanningFrame[yard];
    std::vector<THolder<CPers>> shoppers(g_sale->m_customers.begin(), g_sale->m_customers.end());
    shoppers.insert(shoppers.end(), g_sale->m_companions.begin(), g_sale->m_companions.end());
    uint32_t seed = 1;
    double farSide = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i)
            SellFrame();
        double frame = 0.0;
        for (const THolder<CPers>& shopper : shoppers) {
            double least = 1e9;
            ++seed;
            if (shopper->m_cell.y < kWallRow) farSide += 1.0;
            for (int time = 0; time < 3; ++time) {
                SRand(seed);
                const double start = Bench::ThreadCpuMs();
                shopper->SetState(THolder<TPersState>(new CPersYardState));
                least = std::min(least, Bench::ThreadCpuMs() - start);
            }
            frame += least;
            worstPlanning = std::max(worstPlanning, least);
        }
        worstFrame = std::max(worstFrame, frame);
        state.SetIterationTime(frame / 1000.0);
    }
    if (state.iterations() > 0) g_farSide[yard] = farSide / static_cast<double>(state.iterations());
    state.counters["shoppers"] = static_cast<double>(shoppers.size());
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["worst_one_ms"] = worstPlanning;
    if (yard > 0) StartSale();
}

void BM_SortFrameUpdate(benchmark::State& state) {
    for (auto _ : state) {
        if (g_sort->m_flyObjects.size() < 3) {
            state.PauseTiming();
            StartFlights();
            state.ResumeTiming();
        }
        float dt = kFrameMs;
        g_sortScene->Update(dt);
        g_sort->Update(&dt);
    }
}

BENCHMARK(BM_SellFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SellFrameUpdateAndSubmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SellWalledInSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SellWalledInPlanning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SellFailedSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SellCrowdedPlanningFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_SortFrameUpdate)->Unit(benchmark::kMicrosecond);

class CFrameReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (Measured({"BM_SellFrameUpdate", "BM_SellFrameUpdateAndSubmit", "BM_SortFrameUpdate"}))
            std::printf(
                "CPU per yard-sale frame: update %.1f us, update + submission %.1f us; hidden-object "
                "frame update %.1f us\n",
                Cpu("BM_SellFrameUpdate"), Cpu("BM_SellFrameUpdateAndSubmit"), Cpu("BM_SortFrameUpdate"));
        if (Measured({"BM_SellWalledInSearch", "BM_SellWalledInPlanning", "BM_SellFailedSearch"}))
            std::printf(
                "Path planning (2 x 2 walker, %zu waypoints), CPU: one search to a walled-in target %.2f us "
                "and one planning of a walk to a walled-in thing (%zu cells round it) %.2f us, both region "
                "tests alone (no search runs); one search to the end of a winding corridor %.1f us (runs and "
                "fails: %s)\n",
                g_maze->GetWaypoints().size(), Cpu("BM_SellWalledInSearch"), g_walledInCells,
                Cpu("BM_SellWalledInPlanning"), Cpu("BM_SellFailedSearch"),
                Bench::Describe(g_windingSearch).c_str());
        for (int yard = 0; yard < 3; ++yard) {
            const std::string name = "BM_SellCrowdedPlanningFrame/" + std::to_string(yard) + "/manual_time";
            if (!Measured({name})) continue;
            std::printf(
                "Crowded yard %s, all 40 shoppers planning in one frame, CPU: %.2f ms a frame on average; "
                "the worst frame found %.2f ms, the worst single planning found %.2f ms",
                kYardNames[yard], Real(name) / 1000.0, g_worstPlanningFrame[yard], g_worstPlanning[yard]);
            if (yard == 2)
                std::printf(" (on average %.0f of the 40 planned from the other side of the wall)",
                            g_farSide[2]);
            std::printf("\n");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    CFrameReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "yard-sale", &Setup, &Teardown, reporter);
}
