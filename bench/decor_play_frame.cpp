// One frame of a decoration room with 100 plants and a sofa dragged across the floor: the walk
// over the items with the dragged one's placement checks, the drawing-order sort and the scene's
// update. The plants that the room really placed are counted, and a layout that placed fewer is
// not measured. And three path searches on the isometric grid: one to a walled-in target, which the
// region test turns down before any search runs (so it times the region test alone); one to a
// target at the end of a winding corridor, where the region test lets the searches run and they
// fail (bench/WindingGrid.h); and one that only succeeds over one of 9 waypoints. Prints the CPU
// time of each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "bench/RoundBench.h"
#include "bench/WindingGrid.h"
#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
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
#include "rounds/decor/DecorGameField.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600;
constexpr float kFrameMs = 16.0f;
constexpr const char* kRoom = "Stage1_4";
constexpr const char* kPlant = "Stage1_4.plant";
constexpr int kPlants = 100;

Bench::CRoundEngine g_engine;
HGE* g_hge = nullptr;  // g_engine's, for short
bool g_window = false;
THolder<HGENS::CScene> g_scene;
TAnimationPtr g_screen;
THolder<CDecorGameField> g_field;
TDecorItemHolder g_sofa;
int g_frame = 0;
int g_placedPlants = 0;  // as the room placed them

// The centre of grid cell (column, row) of the living room.
TPoint<int> CellCentre(int column, int row) {
    return TPoint<int>((column - row) * 10 + 500, (column + row + 1) * 5 + 40);
}

// 100 plants on every other cell of the floor's back half (odd columns, even rows, clear of the
// room's own marked cells), the sofa in front of them.
void SaveLayout() {
    PlayersRecord = {};
    CPlayerProfile& profile = GetCurrentProfile();
    profile.numberVars[NUMVAR_TUTORIALS] = 0.0f;
    profile.numberVars[NUMVAR_STAGE] = 1.0f;
    std::vector<CDecorLayoutRecord>& layout = profile.levelProgress[kRoom].decorLayout;
    for (int i = 0; i < kPlants; ++i) {
        const TPoint<int> at = CellCentre(21 + (i % 10) * 2, 22 + (i / 10) * 2);
        layout.push_back(CDecorLayoutRecord{kPlant, true, at.x, at.y, false, 0});
    }
    const TPoint<int> sofa = CellCentre(24, 44);
    layout.push_back(CDecorLayoutRecord{"Stage1_4.sofa", true, sofa.x, sofa.y, false, 0});
}

bool StartRoom() {
    g_sofa.Reset();
    g_field.Reset();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    g_scene->Clear();
    SaveLayout();
    g_screen = g_scene->CreateAnimation("decorate.main");
    if (!g_screen) return Bench::SetupFailed("decoration set-up", "no \"decorate.main\" in the sample pack");
    g_screen->SetXY(kWidth / 2.0f, kHeight / 2.0f);
    g_field = new CDecorGameField;
    g_field->SetScene(g_scene);
    g_field->LoadDecorLevel(g_screen, kRoom);
    g_field->ResetRoom();
    g_field->m_pickArea = CRect{200, 0, kWidth, kHeight};
    g_placedPlants = 0;
    for (const TDecorItemHolder& item : g_field->m_items) {
        if (item->GetItemName() == "Stage1_4.sofa") g_sofa = item;
        if (item->GetItemName() == kPlant && item->m_motion == DECOR_MOTION_PLACED) ++g_placedPlants;
    }
    if (g_placedPlants != kPlants)
        return Bench::SetupFailed("decoration set-up", "the room placed " + std::to_string(g_placedPlants) +
                                                           " of the " + std::to_string(kPlants) +
                                                           " plants of BM_DecorFrameDragging's layout");
    if (!g_sofa) return Bench::SetupFailed("decoration set-up", "the room placed no sofa");
    // The sofa is grabbed and stays held: the button is down for the whole benchmark.
    const TPoint<int> grab(g_sofa->m_anchorX + 30, g_sofa->m_anchorY - 20);
    GetMouse()->SetPosition(static_cast<float>(grab.x), static_cast<float>(grab.y));
    GetKeyset()->Set(KEY_MOUSE_LEFT);
    float dt = kFrameMs;
    g_field->UpdateRound(&dt, false);
    if (g_field->m_heldItem != g_sofa)
        return Bench::SetupFailed("decoration set-up", "the sofa was not grabbed");
    return true;
}

void Frame() {
    // Back and forth across the room's front, over free floor and over the plants.
    const int step = g_frame++ % 60;
    const int x = 300 + (step < 30 ? step : 60 - step) * 12;
    GetMouse()->SetPosition(static_cast<float>(x), 420.0f);
    GetKeyset()->Set(KEY_MOUSE_LEFT);
    float dt = kFrameMs;
    g_field->UpdateRound(&dt, false);
    g_scene->Update(dt);
}

// A grid of free cells (code 0) with a wall of code 1 down column 25, open only in row 49; the
// walled-in target (40, 10), which the region test turns down; 9 waypoints (code 2) in row 49 about
// the gap.
THolder<CGrid> MakeGrid() {
    std::vector<int32_t> cells(CGrid::kCellCount, 0);
    auto at = [&](int column, int row) -> int32_t& {
        return cells[static_cast<size_t>(row * CGrid::kSize + column)];
    };
    for (int row = 0; row < 49; ++row)
        at(25, row) = 1;
    for (int column = 38; column <= 42; ++column)
        for (int row = 8; row <= 12; ++row)
            if (column == 38 || column == 42 || row == 8 || row == 12) at(column, row) = 1;
    for (int column = 20; column < 30; ++column)
        if (column != 25) at(column, 49) = 2;
    at(25, 49) = 2;
    at(24, 49) = 0;
    return THolder<CGrid>(new CGrid({{0.0f, 0.0f}, {500.0f, 250.0f}}, cells));
}

THolder<CGrid> g_grid;
// The winding corridor's grid, with the waypoints of g_grid's count; its search's fixture.
THolder<CGrid> g_winding;
const TGridCell kWindingFrom(25, 7), kWindingTo(25, 49);
Bench::CFailingSearch g_windingSearch;

bool Setup() {
    if (!Bench::StartRoundEngine(g_engine, kWidth, kHeight, true))
        return Bench::SetupFailed("decoration set-up",
                                  "the engine, the sample pack or its tables did not load");
    g_hge = g_engine.hge;
    g_window = g_engine.window;
    g_scene = new HGENS::CScene;
    g_grid = MakeGrid();
    g_winding = Bench::MakeWindingGrid(1, static_cast<int>(g_grid->GetWaypoints().size()));
    return Bench::CheckRunsAndFails("decoration set-up", *g_winding, kWindingFrom, kWindingTo, 1,
                                    g_windingSearch) &&
           StartRoom();
}

void Teardown() {
    g_sofa.Reset();
    g_field.Reset();
    g_screen.Reset();
    g_grid.Reset();
    g_winding.Reset();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    if (g_scene) g_scene->Clear();
    g_scene.Reset();
    Bench::StopRoundEngine(g_engine);
}

void BM_DecorFrameDragging(benchmark::State& state) {
    for (auto _ : state)
        Frame();
    state.counters["plants"] = g_placedPlants;
    state.counters["items"] = static_cast<double>(g_field->m_items.size());
    state.counters["held"] = g_field->m_heldItem ? 1.0 : 0.0;
}

// Turned down by the region test: no search runs.
void BM_GridPathWalledIn(benchmark::State& state) {
    TGridDirections path;
    bool found = false;
    for (auto _ : state) {
        found = g_grid->FindPath(path, TGridCell(10, 10), TGridCell(40, 10), 1, 1);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found ? 1.0 : 0.0;
}

void BM_GridPathRunsAndFails(benchmark::State& state) {
    TGridDirections path;
    bool found = false;
    for (auto _ : state) {
        found = g_winding->FindPath(path, kWindingFrom, kWindingTo, 1, 1);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found ? 1.0 : 0.0;
    state.counters["searches"] = g_windingSearch.searches;
}

void BM_GridPathOverWaypoints(benchmark::State& state) {
    TGridDirections path;
    bool found = false;
    for (auto _ : state) {
        found = g_grid->FindPath(path, TGridCell(10, 30), TGridCell(40, 30), 1, 1);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found ? 1.0 : 0.0;
    state.counters["steps"] = static_cast<double>(path.size());
}

BENCHMARK(BM_DecorFrameDragging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPathWalledIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPathRunsAndFails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPathOverWaypoints)->Unit(benchmark::kMicrosecond);

class CFrameReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (Measured({"BM_DecorFrameDragging"}))
            std::printf(
                "CPU per decoration frame with %d plants and the sofa placed, the sofa dragged: %.1f us\n",
                g_placedPlants, Cpu("BM_DecorFrameDragging"));
        if (!Measured({"BM_GridPathWalledIn", "BM_GridPathRunsAndFails", "BM_GridPathOverWaypoints"})) return;
        std::printf(
            "CPU per path search (1 x 1 walker, %zu waypoints): to a walled-in target %.2f us (the region "
            "test alone: no search runs); to the end of a winding corridor %.1f us (runs and fails: %s); "
            "found over a waypoint %.1f us\n",
            g_grid->GetWaypoints().size(), Cpu("BM_GridPathWalledIn"), Cpu("BM_GridPathRunsAndFails"),
            Bench::Describe(g_windingSearch).c_str(), Cpu("BM_GridPathOverWaypoints"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    CFrameReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "decoration", &Setup, &Teardown, reporter);
}
