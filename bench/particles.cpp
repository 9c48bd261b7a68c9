// Particle systems and video decoding, the two per-frame costs of the effects.
// (a) 20 particle engines times a size factor (1, 2 and 4) of about 500 live particles each
//     (lifetime 1 s, 500 per second), updated at 1/60 s: per size, the main-thread CPU time of the
//     update alone and of the point submission alone (the systems' draw calls into the engine and
//     the engine's into the driver, the last queued draw included; the swap not), the wall time of
//     whole frames to the window (Xvfb; update, drawing and the swap), and draw calls per frame.
//     The sizes take turns in rounds, so a change in the machine's load falls on all of them
//     alike; printed are the medians over the rounds and, per size, the median of the rounds'
//     ratios to 1x. Options: --rounds=N, --frames=N (frames per case and round).
// (b) With Google Benchmark, the sample video decoded and converted frame by frame on a fixed
//     10 ms clock: frames per second and the frame size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/CpuTimeReporter.h"
#include "bench/Rounds.h"
#include "framework/base/EngineRef.h"
#include "framework/base/RefCount.h"
#include "framework/particles/ParticleImpl.h"
#include "framework/particles/ResumedFlag.h"
#include "framework/video/VideoPlayer.h"
#include "platform/Log.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600, kSystems = 20, kDot = 32;
constexpr int kSizes[] = {1, 2, 4};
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
    for (int i = 0; i < kSystems * 4; ++i) {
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
        system->MoveTo(static_cast<float>(80 + (i % 5) * 160 + (i / 20) * 40),
                       static_cast<float>(75 + (i / 5 % 4) * 150 + (i / 20) * 30));
        g_systems.push_back(std::move(system));
    }
    // Into the steady state: 1.5 s, so births and deaths balance.
    for (int frame = 0; frame < 90; ++frame)
        for (auto& s : g_systems)
            s->Update(kFrame);
}

void Setup() {
    g_hge = g_engine.emplace().Get();
    g_window = Bench::StartWindowed(g_hge, kWidth, kHeight);
    g_hge->Random_Seed(1);
    ResumedFlag = true;
    if (!g_window)
        ZQ::Bench::CannotMeasure("particle drawing",
                                 "no window: the submission and the whole frames go unmeasured");
    if (g_window && !(g_dot = MakeDot()))
        ZQ::Bench::CannotMeasure("particle drawing", "the dot texture was not made");
    MakeSystems();
}

void Teardown() {
    g_systems.clear();
    if (g_dot) g_hge->Texture_Free(g_dot);
    if (g_window) g_hge->System_Shutdown();
    g_engine.reset();
}

uint64_t Batches() {
    return g_window ? g_hge->Gfx_GetStats().batches : 0;
}

void UpdateAll(int count) {
    for (int i = 0; i < count; ++i)
        g_systems[static_cast<size_t>(i)]->Update(kFrame);
}

void RenderAll(int count) {
    for (int i = 0; i < count; ++i)
        g_systems[static_cast<size_t>(i)]->Render();
}

int LiveParticles(int count) {
    int live = 0;
    for (int i = 0; i < count; ++i)
        live += g_systems[static_cast<size_t>(i)]->m_liveCount;
    return live;
}

// What one round measured of one size, per frame.
struct CSizeFigures {
    std::vector<double> updateUs, submitUs, frameUs, drawCalls, live;
};

// The first size × 20 systems.
void MeasureSize(int size, int frames, CSizeFigures& out) {
    const int count = kSystems * size;
    double start = Bench::ThreadCpuMs();
    for (int f = 0; f < frames; ++f)
        UpdateAll(count);
    out.updateUs.push_back((Bench::ThreadCpuMs() - start) * 1000.0 / frames);
    out.live.push_back(LiveParticles(count));
    if (!g_window || !g_dot) return;
    // The systems' drawing alone; the update, beginning the engine's scene and ending it (with the
    // swap) are left out. The zero-length line sends the last queued draw to the driver.
    double submit = 0;
    for (int f = 0; f < frames; ++f) {
        UpdateAll(count);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF101820);
        start = Bench::ThreadCpuMs();
        RenderAll(count);
        g_hge->Gfx_RenderLine(0, 0, 0, 0);
        submit += Bench::ThreadCpuMs() - start;
        g_hge->Gfx_EndScene();
    }
    out.submitUs.push_back(submit * 1000.0 / frames);
    const uint64_t before = Batches();
    start = Bench::WallMs();
    for (int f = 0; f < frames; ++f) {
        UpdateAll(count);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF101820);
        RenderAll(count);
        g_hge->Gfx_EndScene();
    }
    out.frameUs.push_back((Bench::WallMs() - start) * 1000.0 / frames);
    out.drawCalls.push_back(double(Batches() - before) / frames);
}

void CompareSizes(int rounds, int frames) {
    std::map<int, CSizeFigures> sizes;
    for (int size : kSizes) {
        CSizeFigures ignored;
        MeasureSize(size, 1, ignored);  // untimed: the first draw of each size
    }
    for (int round = 0; round < rounds; ++round)
        for (int size : kSizes)
            MeasureSize(size, frames, sizes[size]);
    std::printf(
        "particles: %d interleaved rounds of %d frames per size; per frame (medians of the rounds): update "
        "(CPU), submission (CPU, last draw call included, swap not), whole frame to the window (wall, swap "
        "included), draw calls; growth: the median of the rounds' ratios to 1x\n",
        rounds, frames);
    const CSizeFigures& first = sizes[kSizes[0]];
    for (int size : kSizes) {
        const CSizeFigures& f = sizes[size];
        std::printf(
            "  %dx (%d systems, %.0f live particles): update %.1f us, submission %.1f us, whole frame %.1f "
            "us, "
            "%.0f draw calls; against 1x: update %.2f, submission %.2f, whole frame %.2f\n",
            size, kSystems * size, Bench::Median(f.live), Bench::Median(f.updateUs),
            Bench::Median(f.submitUs), Bench::Median(f.frameUs), Bench::Median(f.drawCalls),
            Bench::MedianRatio(f.updateUs, first.updateUs), Bench::MedianRatio(f.submitUs, first.submitUs),
            Bench::MedianRatio(f.frameUs, first.frameUs));
    }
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

BENCHMARK(BM_VideoDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Bench::Option(argc, argv, "--rounds", 9, 3);
    const int frames = Bench::Option(argc, argv, "--frames", 20, 3);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (i == 0 ||
            (std::strncmp(argv[i], "--rounds=", 9) != 0 && std::strncmp(argv[i], "--frames=", 9) != 0))
            rest.push_back(argv[i]);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    Setup();
    CompareSizes(rounds, frames);
    Bench::CCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Teardown();
    return Bench::ExitStatus();
}
