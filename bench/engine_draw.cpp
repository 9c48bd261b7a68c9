// The same scene drawn two ways: 2000 rotated, alpha-blended 64x64 textured quads per frame at
// 800x600, through our engine and through SDL_Renderer's OpenGL back end (SDL_RenderGeometry).
// Prints frames per second of both and their ratio, and the CPU cost per submitted quad.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "platform/hge/Hge.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kQuads = 2000, kSide = 64;

// The engine for the whole run; g_hge is its pointer while it is there.
std::optional<ZQ::HGENS::CEngineRef> g_engine;
HGE* g_hge = nullptr;
HTEXTURE g_texture = 0;
HTARGET g_target = 0;
SDL_Window* g_sdlWindow = nullptr;
SDL_Renderer* g_sdlRenderer = nullptr;
SDL_Texture* g_sdlTexture = nullptr;

// A soft disc: colour everywhere, alpha falling off towards the edge.
std::vector<uint32_t> Picture() {
    std::vector<uint32_t> px(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) / (kSide / 2);
            const uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>((1 - d) * 255);
            px[y * kSide + x] = ARGB(a, 255, 128 + x, 64 + y);
        }
    return px;
}

// Corner i of quad q in frame f.
void Corners(int q, int frame, float out[8]) {
    const float cx = static_cast<float>((q * 37) % kWidth), cy = static_cast<float>((q * 53) % kHeight);
    const float angle = q * 0.1f + frame * 0.02f, c = std::cos(angle) * kSide / 2,
                s = std::sin(angle) * kSide / 2;
    const float px[4] = {-1, 1, 1, -1}, py[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        out[i * 2] = cx + px[i] * c - py[i] * s;
        out[i * 2 + 1] = cy + px[i] * s + py[i] * c;
    }
}

void SubmitScene(int frame) {
    hgeQuad quad{};
    quad.tex = g_texture;
    quad.blend = BLEND_DEFAULT;
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    for (int q = 0; q < kQuads; ++q) {
        float c[8];
        Corners(q, frame, c);
        for (int i = 0; i < 4; ++i)
            quad.v[i] = hgeVertex{c[i * 2], c[i * 2 + 1], 0.5f, 0xFFFFFFFF, u[i], v[i]};
        g_hge->Gfx_RenderQuad(&quad);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    if (!g_hge) {
        state.SkipWithError("engine not available");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        SubmitScene(frame++);
        g_hge->Gfx_EndScene();
    }
    state.counters["FPS"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SdlRendererFrame(benchmark::State& state) {
    if (!g_sdlRenderer) {
        state.SkipWithError("SDL_Renderer with OpenGL not available");
        return;
    }
    std::vector<SDL_Vertex> vertices(kQuads * 4);
    std::vector<int> indices(kQuads * 6);
    for (int q = 0; q < kQuads; ++q) {
        const int b = q * 4, quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        for (int i = 0; i < 6; ++i)
            indices[q * 6 + i] = quad[i];
    }
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    int frame = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(g_sdlRenderer, 0x20, 0x30, 0x40, 0xFF);
        SDL_RenderClear(g_sdlRenderer);
        for (int q = 0; q < kQuads; ++q) {
            float c[8];
            Corners(q, frame, c);
            for (int i = 0; i < 4; ++i)
                vertices[q * 4 + i] =
                    SDL_Vertex{{c[i * 2], c[i * 2 + 1]}, {255, 255, 255, 255}, {u[i], v[i]}};
        }
        ++frame;
        SDL_RenderGeometry(g_sdlRenderer, g_sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(g_sdlRenderer);
    }
    state.counters["FPS"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SdlRendererFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU side of submission: the quads go to a small render target, so filling pixels costs little.
void BM_EngineSubmitToTarget(benchmark::State& state) {
    if (!g_hge || !g_target) {
        state.SkipWithError("engine not available");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        g_hge->Gfx_BeginScene(g_target);
        SubmitScene(frame++);
        g_hge->Gfx_EndScene();
    }
    // Seconds per quad; the console shows it with an SI prefix ("45n" is 45 ns).
    state.counters["s_per_quad"] = benchmark::Counter(
        kQuads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineSubmitToTarget)->Unit(benchmark::kMicrosecond);

// Remembers the frame rates to print their ratio at the end.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("FPS");
            if (it != run.counters.end() && !run.error_occurred) fps[run.benchmark_name()] = it->second.value;
            auto quad = run.counters.find("s_per_quad");
            if (quad != run.counters.end() && !run.error_occurred) nsPerQuad = quad->second.value * 1e9;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> fps;
    double nsPerQuad = 0;
};

void SetUpEngine() {
    g_hge = g_engine.emplace().Get();
    g_hge->System_SetStateString(HGE_LOGFILE, "");
    g_hge->System_SetStateString(HGE_TITLE, "engine benchmark");
    g_hge->System_SetStateInt(HGE_SCREENWIDTH, kWidth);
    g_hge->System_SetStateInt(HGE_SCREENHEIGHT, kHeight);
    g_hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
    if (!g_hge->System_Initiate()) {
        std::printf("engine: %s\n", g_hge->System_GetErrorMessage());
        g_engine.reset();
        g_hge = nullptr;
        return;
    }
    g_texture = g_hge->Texture_Create(kSide, kSide);
    uint32_t* p = g_hge->Texture_Lock(g_texture, false);
    const std::vector<uint32_t> picture = Picture();
    std::copy(picture.begin(), picture.end(), p);
    g_hge->Texture_Unlock(g_texture);
    g_target = g_hge->Target_Create(16, 16, false);
    // The first frames upload the texture and compile shaders in the driver; keep them out of the figures.
    for (int frame = 0; frame < 3; ++frame) {
        g_hge->Gfx_BeginScene(0);
        SubmitScene(frame);
        g_hge->Gfx_EndScene();
    }
}

void SetUpSdlRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    g_sdlWindow = SDL_CreateWindow("SDL_Renderer benchmark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (g_sdlWindow) g_sdlRenderer = SDL_CreateRenderer(g_sdlWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!g_sdlRenderer) {
        std::printf("SDL_Renderer: %s\n", SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(g_sdlRenderer, &info);
    std::printf("SDL_Renderer back end: %s\n", info.name);
    g_sdlTexture =
        SDL_CreateTexture(g_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    const std::vector<uint32_t> picture = Picture();
    SDL_UpdateTexture(g_sdlTexture, nullptr, picture.data(), kSide * 4);
    SDL_SetTextureBlendMode(g_sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(g_sdlTexture, SDL_ScaleModeLinear);
    const SDL_Vertex warm[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{64, 0}, {255, 255, 255, 255}, {1, 0}},
                                {{0, 64}, {255, 255, 255, 255}, {0, 1}}};
    for (int frame = 0; frame < 3; ++frame) {
        SDL_RenderClear(g_sdlRenderer);
        SDL_RenderGeometry(g_sdlRenderer, g_sdlTexture, warm, 3, nullptr, 0);
        SDL_RenderPresent(g_sdlRenderer);
    }
}

void TearDown() {
    if (g_sdlTexture) SDL_DestroyTexture(g_sdlTexture);
    if (g_sdlRenderer) SDL_DestroyRenderer(g_sdlRenderer);
    if (g_sdlWindow) SDL_DestroyWindow(g_sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (g_hge) {
        g_hge->Target_Free(g_target);
        g_hge->Texture_Free(g_texture);
        g_hge->System_Shutdown();
        g_engine.reset();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SetUpEngine();
    SetUpSdlRenderer();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.fps.find("BM_EngineFrame/real_time");
    const auto theirs = reporter.fps.find("BM_SdlRendererFrame/real_time");
    if (ours != reporter.fps.end() && theirs != reporter.fps.end() && theirs->second > 0)
        std::printf("engine %.1f FPS, SDL_Renderer %.1f FPS, ratio %.2f\n", ours->second, theirs->second,
                    ours->second / theirs->second);
    else
        std::printf("frame-rate ratio not available\n");
    if (reporter.nsPerQuad > 0)
        std::printf("engine CPU cost per submitted quad: %.1f ns\n", reporter.nsPerQuad);
    TearDown();
    benchmark::Shutdown();
    return 0;
}
