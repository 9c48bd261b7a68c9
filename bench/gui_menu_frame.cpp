// One frame of a menu screen of the sample pack ("gui_screens.bench_menu"): twenty buttons, a
// list box with its scroll slider and a slider, in its active phase with the mouse over one of
// the buttons. Prints the CPU time per frame of the screen's update (phase, controls, scene) and
// of update plus the draw submission, and the wall time of the screen manager's whole frame to the
// window (the driver's drawing and the swap included).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/CpuTimeReporter.h"
#include "framework/base/EngineRef.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "gui/controls/ListBoxControl.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/MenuScreenAbstract.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600;

class CBenchMenu : public HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override {
        CMenuScreenAbstract::OnCreate();
        for (int i = 1; i <= 20; ++i)
            AddButton("gs_b" + std::to_string(i), "b" + std::to_string(i), false, 50);
        THolder<HGENS::CListBoxControl> list = CreateListBox("gs_list", true);
        for (int i = 0; i < 12; ++i)
            list->AddItem(L"Player " + std::to_wstring(i + 1));
        CreateSlider("gs_slider", 40, 0, 100, true);
    }
};

HGE* g_hge = nullptr;
bool g_window = false;
THolder<HGENS::CGameManager> g_manager;
THolder<IScreen> g_screen;

bool Setup() {
    g_hge = hgeCreate(HGE_VERSION);
    g_window = Bench::StartWindowed(g_hge, kWidth, kHeight);
    if (!Bench::AttachSamplePack(g_hge)) return Bench::SetupFailed("menu set-up", "no sample pack");
    HGENS::CResource::Instance()->Load();
    THolder<CGameProperties> properties = GetGameProperties();
    properties->m_width = kWidth;
    properties->m_height = kHeight;
    g_manager = new HGENS::CGameManager;
    g_manager->RegisterScreen("menu", [] { return THolder<IScreen>(new CBenchMenu); });
    g_screen = g_manager->CreateScreen("menu", "gui_screens.bench_menu", nullptr, nullptr);
    if (!g_screen || !g_screen->GetAnimation())
        return Bench::SetupFailed("menu set-up", "no screen \"gui_screens.bench_menu\" in the sample pack");
    g_screen->Activate();
    // Past "_show", with the mouse over the first button.
    GetMouse()->SetPosition(100.0f, 50.0f);
    for (int i = 0; i < 30; ++i)
        g_screen->Update(16.0f);
    // One frame drawn untimed: the first upload of the textures and the driver's first compile of
    // its programs stay out of the figures.
    if (g_window) g_manager->FrameUpdate(16.0f);
    return true;
}

void Teardown() {
    g_screen.Reset();
    if (g_manager) g_manager->DestroyAllScreens();
    g_manager.Reset();
    HGENS::CResource::Instance()->UnloadAll();
    if (g_window) g_hge->System_Shutdown();
    g_hge->Release();
}

void Report(benchmark::State& state) {
    state.counters["controls"] = static_cast<double>(g_screen->GetControlCount());
    state.counters["drawables"] = static_cast<double>(g_screen->GetScene()->GetDrawables().size());
}

void BM_MenuUpdate(benchmark::State& state) {
    for (auto _ : state)
        g_screen->Update(16.0f);
    Report(state);
}

// Update and the screen's draw calls; beginning and ending the engine's scene, where the driver
// finishes the drawing, is left out of the timing.
void BM_MenuUpdateAndSubmit(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        g_screen->Update(16.0f);
        state.PauseTiming();
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        state.ResumeTiming();
        g_screen->Render();
        state.PauseTiming();
        g_hge->Gfx_EndScene();
        state.ResumeTiming();
    }
    Report(state);
}

// The screen manager's frame: sound and music, the top screen's update, the frame drawn to the
// window with the cursor.
void BM_ManagerFrameToWindow(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state)
        g_manager->FrameUpdate(16.0f);
    Report(state);
}

BENCHMARK(BM_MenuUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuUpdateAndSubmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerFrameToWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

class CFrameReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!Measured({"BM_MenuUpdate", "BM_MenuUpdateAndSubmit", "BM_ManagerFrameToWindow/real_time"}))
            return;
        const double update = Cpu("BM_MenuUpdate"), submit = Cpu("BM_MenuUpdateAndSubmit");
        std::printf(
            "menu frame: update %.1f us CPU, update + submission %.1f us CPU (submission %.1f us), manager "
            "frame to the window %.1f us wall\n",
            update, submit, submit - update, Real("BM_ManagerFrameToWindow/real_time"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    CFrameReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "menu", &Setup, &Teardown, reporter);
}
