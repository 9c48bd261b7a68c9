// Steady frames of a hidden-object level of 60 objects: the scene's and the field's update
// (flights, trails, actions, clicks, clock), and that update plus the scene's draw submission.
// Two states: the level as loaded, nothing under way, and the level with three found items and a
// hint coin in the air (measured over 20 frames in the flights' second legs, where the trails
// run, then started again). Every start makes the panel and the field again on the same scene
// from the same state, as a replay does; the scene's animations are counted at every start, and a
// count that changes (a leak) is reported instead of the figures. Prints the CPU time per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/CpuTimeReporter.h"
#include "bench/RoundBench.h"
#include "framework/base/EngineRef.h"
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
#include "rounds/sort/SortGameField.h"
#include "rounds/sort/SortPanel.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600;
constexpr float kFrameMs = 16.0f;

Bench::CRoundEngine g_engine;
HGE* g_hge = nullptr;  // g_engine's, for short
bool g_window = false;
THolder<HGENS::CScene> g_scene;
THolder<CSortPanel> g_panel;
THolder<CSortGameField> g_field;

constexpr int kLeadFrames = 30;      // into the flights' second legs
constexpr int kMeasuredFrames = 20;  // then measured, still in the air

TAnimationPtr g_screen;
// The scene's animations at every start of each state; -1 before the first.
int g_idleCount = -1, g_flightCount = -1;
bool g_grew = false;

void Frame() {
    float dt = kFrameMs;
    g_scene->Update(dt);
    g_field->Update(&dt);
}

// The level loaded afresh on the scene, as the Sort screen loads it; the scene's animation count.
int StartLevel() {
    g_field.Reset();
    g_panel.Reset();
    if (g_screen) g_screen->Destroy();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    PlayersRecord = {};
    GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 0.0f;
    GetCurrentProfile().numberVars[NUMVAR_HINTS] = 1000.0f;
    g_screen = g_scene->CreateAnimation("interface.sort_panel");
    g_screen->SetXY(kWidth / 2.0f, kHeight / 2.0f);
    g_panel = new CSortPanel(g_scene, g_screen.Get(), "Stage9_1");
    g_field = new CSortGameField;
    g_field->SetScene(g_scene);
    g_field->CreateWidgets(g_screen, g_panel);
    g_field->LoadSortLevel("Stage9_1", false);
    return static_cast<int>(g_scene->GetAnimations().size());
}

// Keeps the count of a state's first start and notes any start that differs.
void CheckCount(int& first, int count) {
    if (first < 0) first = count;
    if (count != first) g_grew = true;
}

void StartIdle() {
    CheckCount(g_idleCount, StartLevel());
    Frame();
}

// A fresh level with three finds and a hint under way, into the flights' second legs.
void StartFlights() {
    CheckCount(g_flightCount, StartLevel());
    // The hint first: queued behind a find it would wait for that find to land.
    g_field->UseHint();
    int found = 0;
    for (size_t i = 5; i < g_field->m_sceneObjects.size() && found < 3; i += 10) {
        const THolder<CSortClickObject> object = g_field->m_sceneObjects[i];
        if (object->m_beingCollected) continue;
        g_field->ItemFound(object, true);
        ++found;
    }
    for (int i = 0; i < kLeadFrames; ++i)
        Frame();
}

bool InAir() {
    return g_field && g_field->m_flyObjects.size() >= 4;
}

bool Setup() {
    if (!Bench::StartRoundEngine(g_engine, kWidth, kHeight, false))
        return Bench::SetupFailed("hidden-object set-up",
                                  "the engine, the sample pack or its item library did not load");
    g_hge = g_engine.hge;
    g_window = g_engine.window;
    GetMouse()->SetPosition(100.0f, 500.0f);  // over the panel: no click, no tool tip
    g_scene = new HGENS::CScene;
    Bench::MakeSortBenchLevel();
    StartFlights();
    // One frame drawn untimed: the first upload of the textures and the driver's first compile of
    // its programs stay out of the figures.
    if (g_window && g_hge->Gfx_BeginScene(0)) {
        g_scene->Render();
        g_hge->Gfx_EndScene();
    }
    if (!InAir())
        return Bench::SetupFailed("hidden-object set-up", "the three finds and the hint are not in the air");
    return true;
}

void Teardown() {
    g_field.Reset();
    g_panel.Reset();
    g_screen.Reset();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    if (g_scene) g_scene->Clear();
    g_scene.Reset();
    Bench::StopRoundEngine(g_engine);
}

// A changed count means the scene grew between starts: the frames measured no steady level.
bool Steady(benchmark::State& state, int count) {
    state.counters["animations"] = count;
    state.counters["objects"] = static_cast<double>(g_field->m_sceneObjects.size());
    if (!g_grew) return true;
    state.SkipWithError("the scene's animation count changed between starts: something is left behind");
    return false;
}

void BM_SortIdleFrame(benchmark::State& state) {
    StartIdle();
    for (auto _ : state)
        Frame();
    Steady(state, g_idleCount);
}

// With submission, the scene's draw calls are timed as well; beginning and ending the engine's
// scene is left out.
void FlightFrames(benchmark::State& state, bool submit) {
    if (submit && !g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    int frame = kMeasuredFrames;
    for (auto _ : state) {
        if (frame == kMeasuredFrames) {
            state.PauseTiming();
            StartFlights();
            frame = 0;
            state.ResumeTiming();
        }
        Frame();
        ++frame;
        if (submit) {
            state.PauseTiming();
            g_hge->Gfx_BeginScene(0);
            g_hge->Gfx_Clear(0xFF203040);
            state.ResumeTiming();
            g_scene->Render();
            state.PauseTiming();
            g_hge->Gfx_EndScene();
            state.ResumeTiming();
        }
        if (!InAir()) {
            state.SkipWithError("the flights landed before the measured frames were over");
            return;
        }
    }
    Steady(state, g_flightCount);
}

void BM_SortFlightFrame(benchmark::State& state) {
    FlightFrames(state, false);
}
void BM_SortFlightFrameAndSubmit(benchmark::State& state) {
    FlightFrames(state, true);
}

BENCHMARK(BM_SortIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortFlightFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortFlightFrameAndSubmit)->Unit(benchmark::kMicrosecond);

class CFrameReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!Measured({"BM_SortIdleFrame", "BM_SortFlightFrame", "BM_SortFlightFrameAndSubmit"})) return;
        const double flight = Cpu("BM_SortFlightFrame"), submit = Cpu("BM_SortFlightFrameAndSubmit");
        std::printf(
            "CPU per hidden-object frame: level as loaded %.1f us (%d animations at every start); three "
            "finds "
            "and a hint in the air: update %.1f us, update + submission %.1f us (submission %.1f us; %d "
            "animations at every start)\n",
            Cpu("BM_SortIdleFrame"), g_idleCount, flight, submit, submit - flight, g_flightCount);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CFrameReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "hidden-object", &Setup, &Teardown, reporter);
}
