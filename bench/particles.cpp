// Particle systems and video decoding, the two per-frame costs of the effects.
// (a) 20 particle engines of about 500 live particles each (lifetime 1 s, 500 per second), updated
//     at 1/60 s: the update alone, update plus the point submission of every system, and whole
//     frames to the window (Xvfb); CPU microseconds per frame and the ratios.
// (b) The sample video decoded and converted frame by frame on a fixed 10 ms clock: frames per
//     second and the frame size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "framework/base/EngineRef.h"
#include "framework/base/RefCount.h"
#include "framework/particles/ParticleImpl.h"
#include "framework/particles/ResumedFlag.h"
#include "framework/video/VideoPlayer.h"
#include "platform/Log.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600, kSystems = 20, kDot = 32;
constexpr float kFrame = 1.0f / 60.0f;
const char* const kVideo = QUILLORY_BINARY_DIR "/quillory_2.ogv";

// The engine for the whole run; g_hge is its pointer while it is there.
std::optional<ZQ::HGENS::CEngineRef> g_engine;
HGE* g_hge = nullptr;
bool g_window = false;
HTEXTURE g_dot = 0;
std::vector<std::unique_ptr<HGENS::CQVParticleImpl>> g_systems;

// The soft white dot of the sample pack's "particles" texture: white, alpha falling to the edge.
HTEXTURE MakeDot() {
    HTEXTURE tex = g_hge->Texture_Create(kDot, kDot);
    if (!tex) return 0;
    uint32_t* px = g_hge->Texture_Lock(tex, false);
    if (!px) return tex;
    const int pitch = g_hge->Texture_GetWidth(tex);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            const float dx = x - kDot / 2 + 0.5f, dy = y - kDot / 2 + 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) / (kDot / 2);
            const uint32_t a = d >= 1.0f ? 0 : static_cast<uint32_t>((1.0f - d) * (1.0f - d) * 255.0f);
            px[y * pitch + x] = ARGB(a, 255, 255, 255);
        }
    g_hge->Texture_Unlock(tex);
    return tex;
}

// A burst-like system: point emitter, velocities over a filled circle, lifetime exactly 1 s.
void MakeSystems() {
    for (int i = 0; i < kSystems; ++i) {
        auto system = std::make_unique<HGENS::CQVParticleImpl>();
        HGENS::CParticleFileHeader& p = system->m_params;
        p.rate = 500.0f;
        p.lifeMin = p.lifeMax = 1.0f;
        p.startVx = p.startVy = 0.0f;
        p.spreadShape = 1;
        p.spreadX = p.spreadY = 120.0f;
        p.velF = 10.0f;
        p.sizeMin = 6.0f;
        p.sizeMax = 14.0f;
        p.endSize = 2.0f;
        p.startR = 255.0f;
        p.startG = 230.0f;
        p.startB = 160.0f;
        p.startA = 255.0f;
        p.endR = 255.0f;
        p.endG = 120.0f;
        p.endB = 40.0f;
        p.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
        system->m_texture = g_dot;
        system->MoveTo(static_cast<float>(80 + (i % 5) * 160), static_cast<float>(75 + (i / 5) * 150));
        g_systems.push_back(std::move(system));
    }
    // Into the steady state: 1.5 s, so births and deaths balance.
    for (int frame = 0; frame < 90; ++frame)
        for (auto& s : g_systems)
            s->Update(kFrame);
}

void Setup() {
    g_hge = g_engine.emplace().Get();
    g_hge->System_SetStateString(HGE_LOGFILE, "");
    g_hge->System_SetStateInt(HGE_SCREENWIDTH, kWidth);
    g_hge->System_SetStateInt(HGE_SCREENHEIGHT, kHeight);
    g_hge->System_SetStateBool(HGE_WINDOWED, true);
    g_hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
    g_window = g_hge->System_Initiate();
    g_hge->Random_Seed(1);
    ResumedFlag = true;
    if (g_window) g_dot = MakeDot();
    MakeSystems();
}

void Teardown() {
    g_systems.clear();
    if (g_dot) g_hge->Texture_Free(g_dot);
    if (g_window) g_hge->System_Shutdown();
    g_engine.reset();
}

void Report(benchmark::State& state) {
    int live = 0;
    for (auto& s : g_systems)
        live += s->m_liveCount;
    state.counters["live"] = static_cast<double>(live);
    // Seconds per frame (CPU time; wall time for the real-time case), printed as "...us".
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void UpdateAll() {
    for (auto& s : g_systems)
        s->Update(kFrame);
}

void BM_ParticleUpdate(benchmark::State& state) {
    for (auto _ : state)
        UpdateAll();
    Report(state);
}

// Update and the systems' draw calls; beginning and ending the engine's scene, where the driver
// finishes the drawing, is left out of the timing.
void BM_ParticleUpdateAndSubmit(benchmark::State& state) {
    if (!g_window || !g_dot) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        UpdateAll();
        state.PauseTiming();
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF101820);
        state.ResumeTiming();
        for (auto& s : g_systems)
            s->Render();
        state.PauseTiming();
        g_hge->Gfx_EndScene();
        state.ResumeTiming();
    }
    Report(state);
}

void BM_ParticleFrameToWindow(benchmark::State& state) {
    if (!g_window || !g_dot) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        UpdateAll();
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF101820);
        for (auto& s : g_systems)
            s->Render();
        g_hge->Gfx_EndScene();
    }
    Report(state);
}

// Opening is outside the timing; the clock steps 10 ms, finer than a frame of any sample video,
// so every frame is decoded and converted into the texture (none is dropped as late).
void BM_VideoDecode(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for the video texture");
        return;
    }
    THolder<HGENS::CQVideoPlayer> player(new HGENS::CQVideoPlayer);
    int64_t frames = 0;
    int width = 0, height = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool open = false;
        {
            // The player starts its soundtrack cue, which the bench has no sound for: keep the
            // warning of every opening off the console.
            Platform::CLogCapture quiet;
            open = player->Open(kVideo, "intro_movie", 0);
        }
        state.ResumeTiming();
        if (!open) {
            state.SkipWithError("cannot open the sample video");
            return;
        }
        const CRect* rect = player->GetRect();
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        float shown = player->GetShownTime();
        for (int step = 0; player->IsOpen() && step < 100000; ++step) {
            player->Update(10.0f);
            if (player->IsOpen() && player->GetShownTime() != shown) {
                shown = player->GetShownTime();
                ++frames;
            }
        }
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_file"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["width"] = width;
    state.counters["height"] = height;
}

BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateAndSubmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameToWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_VideoDecode)->Unit(benchmark::kMicrosecond);

// The console output, plus a closing line with the CPU time per frame of each case in µs.
class CRatioReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double update = Cpu("BM_ParticleUpdate"), submit = Cpu("BM_ParticleUpdateAndSubmit");
        const double window = Cpu("BM_ParticleFrameToWindow/real_time");
        std::printf(
            "CPU per frame, %d systems: update %.1f us, update + submission %.1f us (submission %.1f us, "
            "update share %.0f%%), whole frame to the window %.1f us\n",
            kSystems, update, submit, submit - update, submit > 0 ? 100.0 * update / submit : 0.0, window);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Setup();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Teardown();
    return 0;
}
