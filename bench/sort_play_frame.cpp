// One frame of a hidden-object level of 60 objects with three found items and a hint coin in
// the air: the scene's and the field's update (flights, trails, actions, clicks, clock), and
// that update plus the scene's draw submission. Prints the CPU time per frame of both.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/CpuTimeReporter.h"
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
const char* const kItems[] = {"wrench", "hammer", "tyre", "oilcan", "paint", "toolbox", "lantern", "ball"};

HGE* g_hge = nullptr;
bool g_window = false;
std::string g_folder;
THolder<HGENS::CScene> g_scene;
THolder<CSortPanel> g_panel;
THolder<CSortGameField> g_field;

void MakeLevel() {
    CLevelData& level = LevelTable["Stage9_1"];
    level = CLevelData();
    level.name = "Stage9_1";
    level.itemsRequired = 8;
    level.timeLimit = 100000.0f;
    for (int i = 0; i < 60; ++i) {
        CLevelObjectData object;
        object.itemName = std::string("Stage1_1.") + kItems[i % 8];
        object.kind = LEVEL_OBJECT_ITEM;
        object.layer = 10 + i;
        object.x = 260.0f + static_cast<float>((i % 10) * 50);
        object.y = 60.0f + static_cast<float>((i / 10) * 90);
        object.scaleX = object.scaleY = 2.0f;
        object.opacity = 1.0f;
        object.clickValue = i + 1;
        level.objects.push_back(object);
    }
}

// A fresh level with three finds and a hint under way.
void StartFlights() {
    g_field.Reset();
    g_panel.Reset();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    g_scene->Clear();
    PlayersRecord = {};
    GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 0.0f;
    GetCurrentProfile().numberVars[NUMVAR_HINTS] = 1000.0f;
    TAnimationPtr screen = g_scene->CreateAnimation("interface.sort_panel");
    screen->SetXY(kWidth / 2.0f, kHeight / 2.0f);
    g_panel = new CSortPanel(g_scene, screen.Get(), "Stage9_1");
    g_field = new CSortGameField;
    g_field->SetScene(g_scene);
    g_field->CreateWidgets(screen, g_panel);
    g_field->LoadSortLevel("Stage9_1", false);
    // The hint first: queued behind a find it would wait for that find to land.
    g_field->UseHint();
    int found = 0;
    for (size_t i = 5; i < g_field->m_sceneObjects.size() && found < 3; i += 10) {
        const THolder<CSortClickObject> object = g_field->m_sceneObjects[i];
        if (object->m_beingCollected) continue;
        g_field->ItemFound(object, true);
        ++found;
    }
    // Into the flights' second legs, where the trails run.
    for (int i = 0; i < 30; ++i) {
        float dt = kFrameMs;
        g_scene->Update(dt);
        g_field->Update(&dt);
    }
}

bool InAir() {
    return g_field && g_field->m_flyObjects.size() >= 4;
}

bool Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    g_folder = pattern;
    setenv("XDG_DATA_HOME", g_folder.c_str(), 1);
    g_hge = hgeCreate(HGE_VERSION);
    g_hge->System_SetStateString(HGE_TITLE, "Quillory");
    g_window = Bench::StartWindowed(g_hge, kWidth, kHeight);
    if (!Bench::AttachSamplePack(g_hge)) return false;
    HGENS::CResource::Instance()->Load();
    if (!LoadLibDataFile("libdata.bin")) return false;
    THolder<CGameProperties> properties = GetGameProperties();
    properties->m_width = kWidth;
    properties->m_height = kHeight;
    GetMouse()->SetPosition(100.0f, 500.0f);  // over the panel: no click, no tool tip
    g_scene = new HGENS::CScene;
    MakeLevel();
    StartFlights();
    return InAir();
}

void Teardown() {
    g_field.Reset();
    g_panel.Reset();
    ClearStandaloneParticles(StandaloneParticleRegistry());
    if (g_scene) g_scene->Clear();
    g_scene.Reset();
    HGENS::CResource::Instance()->UnloadAll();
    if (g_window) g_hge->System_Shutdown();
    g_hge->Release();
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder);
}

void Frame() {
    float dt = kFrameMs;
    g_scene->Update(dt);
    g_field->Update(&dt);
}

// Flights land after a second or so: a new set is started, outside the timing.
void KeepInAir(benchmark::State& state) {
    if (InAir()) return;
    state.PauseTiming();
    StartFlights();
    state.ResumeTiming();
}

void Report(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(g_field->m_sceneObjects.size());
    state.counters["drawables"] = static_cast<double>(g_scene->GetDrawables().size());
}

void BM_SortFrameUpdate(benchmark::State& state) {
    for (auto _ : state) {
        KeepInAir(state);
        Frame();
    }
    Report(state);
}

// Update and the scene's draw calls; beginning and ending the engine's scene is left out.
void BM_SortFrameUpdateAndSubmit(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        KeepInAir(state);
        Frame();
        state.PauseTiming();
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        state.ResumeTiming();
        g_scene->Render();
        state.PauseTiming();
        g_hge->Gfx_EndScene();
        state.ResumeTiming();
    }
    Report(state);
}

BENCHMARK(BM_SortFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortFrameUpdateAndSubmit)->Unit(benchmark::kMicrosecond);

class CFrameReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double update = Cpu("BM_SortFrameUpdate"), submit = Cpu("BM_SortFrameUpdateAndSubmit");
        std::printf(
            "CPU per hidden-object frame: update %.1f us, update + submission %.1f us (submission %.1f us)\n",
            update, submit, submit - update);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CFrameReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "hidden-object", &Setup, &Teardown, reporter);
}
