// The same scene drawn three ways: 2000 rotated, alpha-blended 64x64 textured quads per frame at
// 800x600, each way into its own window and swapped: through our engine, through a minimal
// OpenGL 3.3 program (one streamed buffer, one draw call a frame) and through SDL_Renderer's
// OpenGL back end (SDL_RenderGeometry). The three take turns in rounds of a few frames, so a change
// in the machine's load falls on all of them alike; printed are each one's median wall time per
// frame, the buffer swap included, and the medians over the rounds of the engine's time over the
// other two. Options: --rounds=N, --frames=N (frames per turn).
// Then, with Google Benchmark, the engine's main-thread CPU time per submitted quad.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "framework/base/EngineRef.h"
#include "platform/hge/Hge.h"

namespace {

// The minimal OpenGL way indexes vertices with uint16_t, so its largest index, kQuads * 4 - 1,
// must stay at or below 65535, which allows at most 16384 quads. Its vertex shader also divides by
// 400 and 300, which are half of kWidth and kHeight, so a change to either needs the shader
// changed too.
constexpr int kWidth = 800, kHeight = 600, kQuads = 2000, kSide = 64;

// The engine for the whole run; g_hge is its pointer while it is there.
std::optional<ZQ::HGENS::CEngineRef> g_engine;
HGE* g_hge = nullptr;
// These stay 0 until SetUpEngine creates them; BM_EngineSubmitToTarget treats a 0 target as the
// engine being unavailable.
HTEXTURE g_texture = 0;
HTARGET g_target = 0;
// A null g_sdlRenderer leaves the SDL_Renderer way out of CompareInterleaved.
SDL_Window* g_sdlWindow = nullptr;
SDL_Renderer* g_sdlRenderer = nullptr;
SDL_Texture* g_sdlTexture = nullptr;

// A soft disc: colour everywhere, alpha falling off towards the edge.
std::vector<uint32_t> Picture() {
    std::vector<uint32_t> px(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The 0.5 puts the sample at the pixel's centre: x = 0 gives dx = 0 - 32 + 0.5 =
            // -31.5. Dividing by 32 makes d reach 1 at the disc's rim.
            const float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) / (kSide / 2);
            // Alpha falls linearly from about 249 at the centre pixels (d is about 0.022) to 0 at
            // and beyond the rim.
            const uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>((1 - d) * 255);
            // Red is 255, green runs 128 to 191 and blue runs 64 to 127, so no channel goes past
            // 255.
            px[y * kSide + x] = ARGB(a, 255, 128 + x, 64 + y);
        }
    return px;
}

// Corner i of quad q in frame f.
void Corners(int q, int frame, float out[8]) {
    // The multipliers scatter the centres over the screen with no randomness: q = 30 gives cx =
    // 1110 % 800 = 310 and cy = 1590 % 600 = 390. Every way therefore draws the same quads for the
    // same frame number.
    const float cx = static_cast<float>((q * 37) % kWidth), cy = static_cast<float>((q * 53) % kHeight);
    // Each frame turns every quad by a further 0.02 rad. c and s are half the side scaled by the
    // cosine and sine.
    const float angle = q * 0.1f + frame * 0.02f, c = std::cos(angle) * kSide / 2,
                s = std::sin(angle) * kSide / 2;
    // The unit corners in the order top-left, top-right, bottom-right, bottom-left; kU and kV
    // follow the same order.
    const float px[4] = {-1, 1, 1, -1}, py[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        // This is the standard rotation about the centre: at angle 0, c = 32 and s = 0, so corner
        // 0 lands at (cx - 32, cy - 32).
        out[i * 2] = cx + px[i] * c - py[i] * s;
        out[i * 2 + 1] = cy + px[i] * s + py[i] * c;
    }
}

const float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};

// One quad value is reused for every quad. The white vertex colour leaves the texture's colours
// unchanged, matching the white the other two ways use.
void SubmitScene(int frame) {
    hgeQuad quad{};
    quad.tex = g_texture;
    quad.blend = BLEND_DEFAULT;
    for (int q = 0; q < kQuads; ++q) {
        float c[8];
        Corners(q, frame, c);
        for (int i = 0; i < 4; ++i)
            quad.v[i] = hgeVertex{c[i * 2], c[i * 2 + 1], 0.5f, 0xFFFFFFFF, kU[i], kV[i]};
        g_hge->Gfx_RenderQuad(&quad);
    }
}

void EngineFrame(int frame) {
    // Target 0 draws to the window. The clear colour is the same 0x20, 0x30, 0x40 that the other
    // ways clear to.
    g_hge->Gfx_BeginScene(0);
    g_hge->Gfx_Clear(0xFF203040);
    SubmitScene(frame);
    g_hge->Gfx_EndScene();
}

// What a program written for this one scene needs: a streamed vertex buffer, a static index
// buffer, one texture, one draw call and the swap.
class CMinimalGl {
public:
    bool Open() {
        // Attributes are reset first so nothing set for an earlier context leaks in. On failure,
        // Open reports through CannotMeasure and returns false, and the caller then calls Close to
        // release whatever was made.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        m_window = SDL_CreateWindow("minimal OpenGL benchmark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (m_window) m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            ZQ::Bench::CannotMeasure("minimal OpenGL", SDL_GetError());
            return false;
        }
        // The engine's context may be current on this thread.
        SDL_GL_MakeCurrent(m_window, m_context);
        // Swap interval 0 lets a swap return without waiting for the display, so the frame times
        // are not capped by the refresh rate.
        SDL_GL_SetSwapInterval(0);
        // Maps pixel coordinates to clip space with y flipped, so y grows downward as in the other
        // two ways.
        const char* vs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = vec4(aPos.x / 400.0 - 1.0, 1.0 - aPos.y / 300.0, 0.0, 1.0);
    vColor = aColor;
    vUV = aUV;
}
)";
        const char* fs = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV) * vColor; }
)";
        // Each shader is deleted right after it is attached; it lives on as long as the program
        // holds it. A compile error shows up as a failed link below.
        m_program = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(m_program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(m_program);
        GLint linked = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        if (!linked) {
            ZQ::Bench::CannotMeasure("minimal OpenGL", "the shaders do not link");
            return false;
        }
        glUseProgram(m_program);
        // A core profile context needs a bound vertex array object before attributes can be set.
        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glEnableVertexAttribArray(0);
        // The offsets follow CVertex: x and y at byte 0, col at byte 8, u and v at byte 12, with a
        // stride of 20 bytes.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CVertex), nullptr);
        glEnableVertexAttribArray(1);
        // Passing GL_BGRA as the size reads the packed colour as B, G, R, A bytes, normalised.
        // With 0xFFFFFFFF the byte order makes no difference.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CVertex),
                              reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(CVertex), reinterpret_cast<void*>(12));
        // Each quad gets two triangles, (b, b+1, b+2) and (b, b+2, b+3). The table is fixed, so it
        // is uploaded once with GL_STATIC_DRAW.
        std::vector<uint16_t> indices(kQuads * 6);
        for (int q = 0; q < kQuads; ++q) {
            const uint16_t b = static_cast<uint16_t>(q * 4);
            const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2),
                                      b, uint16_t(b + 2), uint16_t(b + 3)};
            std::memcpy(&indices[q * 6], quad, sizeof(quad));
        }
        glGenBuffers(1, &m_ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        // The size is in bytes: 12000 indices × 2 = 24000.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
        const std::vector<uint32_t> picture = Picture();
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // With only level 0 and linear filtering, the texture is complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV reads each 32-bit value with alpha in the top
        // byte, then red, green and blue. This is the same layout SDL_PIXELFORMAT_ARGB8888 gives
        // the SDL_Renderer way.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     picture.data());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f, 1.0f);
        m_vertices.resize(kQuads * 4);
        // A single error check covers every set-up call above.
        if (glGetError() == GL_NO_ERROR) return true;
        ZQ::Bench::CannotMeasure("minimal OpenGL", "an OpenGL error in the set-up");
        return false;
    }

    void Frame(int frame) {
        // The three ways share one thread and each has its own context, so this one must be made
        // current again on each frame.
        SDL_GL_MakeCurrent(m_window, m_context);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int q = 0; q < kQuads; ++q) {
            float c[8];
            Corners(q, frame, c);
            for (int i = 0; i < 4; ++i)
                m_vertices[q * 4 + i] = CVertex{c[i * 2], c[i * 2 + 1], 0xFFFFFFFF, kU[i], kV[i]};
        }
        // The whole buffer is re-specified every frame, 2000 × 4 × 20 = 160000 bytes. This is the
        // cost of streaming the vertices.
        glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(CVertex), m_vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, kQuads * 6, GL_UNSIGNED_SHORT, nullptr);
        SDL_GL_SwapWindow(m_window);
    }

    // Close can be called after a partial or failed Open. It nulls both pointers, so a second call
    // does nothing; TearDown may call it after SetUpSdlRenderer already did.
    void Close() {
        if (m_context) {
            SDL_GL_MakeCurrent(m_window, m_context);
            glDeleteTextures(1, &m_texture);
            glDeleteBuffers(1, &m_ibo);
            glDeleteBuffers(1, &m_vbo);
            glDeleteVertexArrays(1, &m_vao);
            glDeleteProgram(m_program);
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window) SDL_DestroyWindow(m_window);
        m_context = nullptr;
        m_window = nullptr;
    }

    // After a failed Open followed by Close, this is false, so CompareInterleaved skips this way.
    bool IsOpen() const { return m_context != nullptr; }

private:
    struct CVertex {
        float x, y;
        uint32_t col;
        float u, v;
    };
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_ibo = 0, m_texture = 0;
    std::vector<CVertex> m_vertices;
};

CMinimalGl g_minimal;

void SdlRendererFrame(int frame) {
    // The static vectors live across calls, and the index table is built only on the first call.
    // SDL_RenderGeometry takes int indices.
    static std::vector<SDL_Vertex> vertices(kQuads * 4);
    static std::vector<int> indices;
    if (indices.empty()) {
        indices.resize(kQuads * 6);
        for (int q = 0; q < kQuads; ++q) {
            const int b = q * 4, quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            for (int i = 0; i < 6; ++i)
                indices[q * 6 + i] = quad[i];
        }
    }
    SDL_SetRenderDrawColor(g_sdlRenderer, 0x20, 0x30, 0x40, 0xFF);
    SDL_RenderClear(g_sdlRenderer);
    for (int q = 0; q < kQuads; ++q) {
        float c[8];
        Corners(q, frame, c);
        for (int i = 0; i < 4; ++i)
            vertices[q * 4 + i] = SDL_Vertex{{c[i * 2], c[i * 2 + 1]}, {255, 255, 255, 255}, {kU[i], kV[i]}};
    }
    // One geometry call per frame, the counterpart of the minimal program's single draw call.
    SDL_RenderGeometry(g_sdlRenderer, g_sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    SDL_RenderPresent(g_sdlRenderer);
}

double Median(std::vector<double> values) {
    // An empty list gives 0. An even count averages the middle pair: {3, 1, 4, 2} sorts to 1, 2,
    // 3, 4, giving (2 + 3) / 2 = 2.5.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Engine, minimal OpenGL and SDL_Renderer in turns; wall milliseconds per frame, swap included.
void CompareInterleaved(int rounds, int frames) {
    struct CWay {
        const char* name;
        bool available;
        void (*frame)(int);
        std::vector<double> ms;
    };
    // The lambda captures nothing, so it converts to a plain function pointer. Each way's
    // availability is fixed here, so a way that is available has one entry in ms per round.
    CWay ways[3] = {{"engine", g_hge != nullptr, EngineFrame, {}},
                    {"minimal OpenGL", g_minimal.IsOpen(), [](int f) { g_minimal.Frame(f); }, {}},
                    {"SDL_Renderer", g_sdlRenderer != nullptr, SdlRendererFrame, {}}};
    // The engine's batch counter is read before and after the rounds; the difference divided by
    // the engine's frames gives its draw calls per frame.
    const uint64_t batchesBefore = g_hge ? g_hge->Gfx_GetStats().batches : 0;
    int engineFrames = 0;
    for (int round = 0; round < rounds; ++round) {
        for (CWay& way : ways) {
            if (!way.available) continue;
            // This frame also draws, which is why engineFrames counts frames + 1 per round for the
            // batch average.
            way.frame(0);  // untimed: the switch to this window and its context
            const auto start = std::chrono::steady_clock::now();
            for (int f = 1; f <= frames; ++f)
                way.frame(round * frames + f);
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            way.ms.push_back(spent.count() / frames);
            // The engine way is recognised by its function pointer.
            if (way.frame == EngineFrame) engineFrames += frames + 1;
        }
    }
    std::printf(
        "interleaved: %d rounds of %d frames each way; wall time per frame, swap included "
        "(median of the rounds):\n",
        rounds, frames);
    for (const CWay& way : ways)
        if (way.available) std::printf("  %-15s %7.3f ms\n", way.name, Median(way.ms));
    if (g_hge && engineFrames)
        std::printf("  engine draw calls per frame: %.1f\n",
                    double(g_hge->Gfx_GetStats().batches - batchesBefore) / engineFrames);
    // ways[0] is the engine. A ratio above 1 means the engine took longer than the other way in
    // that round.
    for (int other = 1; other < 3; ++other) {
        if (!ways[0].available || !ways[other].available) continue;
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r)
            ratios.push_back(ways[0].ms[r] / ways[other].ms[r]);
        // Option never returns less than 1 round, so ratios is not empty here.
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("  engine / %-15s %.3f (median of the rounds' ratios; from %.3f to %.3f)\n",
                    ways[other].name, Median(ratios), *low, *high);
    }
}

// Main-thread CPU time of submission only: the quads go to a small render target, so filling
// pixels (on the software renderer's own threads anyway) costs little.
void BM_EngineSubmitToTarget(benchmark::State& state) {
    // A skip counts as an error, so CCpuTimeReporter prints a cannot-measure line and the run's
    // status becomes 1.
    if (!g_hge || !g_target) {
        state.SkipWithError("engine not available");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Drawing into the 16 × 16 target instead of the window. frame++ keeps the quads turning
        // as they do in the window.
        g_hge->Gfx_BeginScene(g_target);
        SubmitScene(frame++);
        g_hge->Gfx_EndScene();
    }
    // Seconds per quad; the console shows it with an SI prefix ("45n" is 45 ns).
    state.counters["s_per_quad"] = benchmark::Counter(
        kQuads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The counter is the rate quads × iterations / time, inverted to time per quad: 2000 quads in 90
// us per iteration gives 45 ns.
BENCHMARK(BM_EngineSubmitToTarget)->Unit(benchmark::kMicrosecond);

class CQuadReporter : public ZQ::Bench::CCpuTimeReporter {
public:
    // The counter is read before the base class records the runs. When several runs qualify, the
    // last one read is kept.
    void ReportRuns(const std::vector<Run>& runs) override {
        // Under --benchmark_repetitions the median stands for the case; the other aggregates (the
        // spread, the coefficient of variation) are no time per quad.
        for (const Run& run : runs) {
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            auto quad = run.counters.find("s_per_quad");
            // The counter is in seconds, so it is scaled to nanoseconds.
            if (quad != run.counters.end()) nsPerQuad = quad->second.value * 1e9;
        }
        CCpuTimeReporter::ReportRuns(runs);
    }
    // The value stays 0 when no run was measured, and main then prints no per-quad line.
    double nsPerQuad = 0;
};

void SetUpEngine() {
    // g_engine owns the engine; g_hge is only a shortcut to it.
    g_hge = g_engine.emplace().Get();
    g_hge->System_SetStateString(HGE_LOGFILE, "");
    g_hge->System_SetStateString(HGE_TITLE, "engine benchmark");
    g_hge->System_SetStateInt(HGE_SCREENWIDTH, kWidth);
    g_hge->System_SetStateInt(HGE_SCREENHEIGHT, kHeight);
    // Unlimited FPS keeps the engine from pacing its frames, which would hide its real cost.
    g_hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
    // On failure the engine is dropped and g_hge is nulled. The engine way is then left out of the
    // comparison and the submission benchmark skips.
    if (!g_hge->System_Initiate()) {
        ZQ::Bench::CannotMeasure("engine", g_hge->System_GetErrorMessage());
        g_engine.reset();
        g_hge = nullptr;
        return;
    }
    g_texture = g_hge->Texture_Create(kSide, kSide);
    uint32_t* p = g_hge->Texture_Lock(g_texture, false);
    const std::vector<uint32_t> picture = Picture();
    std::copy(picture.begin(), picture.end(), p);
    g_hge->Texture_Unlock(g_texture);
    // 16 × 16 pixels keeps the cost of filling pixels small next to the cost of submission.
    g_target = g_hge->Target_Create(16, 16, false);
    // The first frames upload the texture and compile shaders in the driver; keep them out of the figures.
    for (int frame = 0; frame < 3; ++frame)
        EngineFrame(frame);
}

void SetUpSdlRenderer() {
    // Hints take effect only when set before the renderer is created.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // This brings up the video subsystem that TearDown's SDL_QuitSubSystem shuts down. If it
    // fails, both non-engine ways are missing.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ZQ::Bench::CannotMeasure("minimal OpenGL and SDL_Renderer", SDL_GetError());
        return;
    }
    if (!g_minimal.Open()) g_minimal.Close();
    for (int frame = 0; g_minimal.IsOpen() && frame < 3; ++frame)
        g_minimal.Frame(frame);
    // Without this reset, the 3.3 core request made for the minimal program would carry over to
    // the renderer's context.
    SDL_GL_ResetAttributes();
    g_sdlWindow = SDL_CreateWindow("SDL_Renderer benchmark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (g_sdlWindow) g_sdlRenderer = SDL_CreateRenderer(g_sdlWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!g_sdlRenderer) {
        ZQ::Bench::CannotMeasure("SDL_Renderer", SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(g_sdlRenderer, &info);
    // The printed name shows whether the opengl hint took effect.
    std::printf("SDL_Renderer back end: %s\n", info.name);
    g_sdlTexture =
        SDL_CreateTexture(g_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    const std::vector<uint32_t> picture = Picture();
    // The pitch is one row in bytes: 64 × 4 = 256.
    SDL_UpdateTexture(g_sdlTexture, nullptr, picture.data(), kSide * 4);
    SDL_SetTextureBlendMode(g_sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(g_sdlTexture, SDL_ScaleModeLinear);
    for (int frame = 0; frame < 3; ++frame)
        SdlRendererFrame(frame);
}

void TearDown() {
    // SDL objects are destroyed before the video subsystem is shut down. The engine is released
    // last.
    if (g_sdlTexture) SDL_DestroyTexture(g_sdlTexture);
    if (g_sdlRenderer) SDL_DestroyRenderer(g_sdlRenderer);
    if (g_sdlWindow) SDL_DestroyWindow(g_sdlWindow);
    g_minimal.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (g_hge) {
        g_hge->Target_Free(g_target);
        g_hge->Texture_Free(g_texture);
        g_hge->System_Shutdown();
        g_engine.reset();
    }
}

// --name=N from the command line; a short run (--benchmark_min_time, as scripts/bench --quick
// gives) takes quick instead of normal.
int Option(int argc, char** argv, const char* name, int normal, int quick) {
    // A --benchmark_min_time argument anywhere before a matching option switches the default to
    // quick. A matching option returns at once: --rounds=5 gives 5, while --rounds=0 or --rounds=x
    // gives 1. The '=' check keeps --roundsX from matching --rounds.
    int value = normal;
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) value = quick;
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return std::max(1, std::atoi(argv[i] + length + 1));
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // The defaults are 9 rounds of 20 frames, or 3 rounds of 3 frames for a short run.
    const int rounds = Option(argc, argv, "--rounds", 9, 3);
    const int frames = Option(argc, argv, "--frames", 20, 3);
    // The program name and every argument except the --rounds= and --frames= options are passed on
    // to benchmark::Initialize.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (i == 0 ||
            (std::strncmp(argv[i], "--rounds=", 9) != 0 && std::strncmp(argv[i], "--frames=", 9) != 0))
            rest.push_back(argv[i]);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    // Set-up comes after Initialize, so the benchmark flags are already parsed. Each failed set-up
    // step records a cannot-measure line and disables only its own way.
    SetUpEngine();
    SetUpSdlRenderer();
    CompareInterleaved(rounds, frames);
    CQuadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.nsPerQuad > 0)
        std::printf(
            "engine main-thread CPU per submitted quad: %.1f ns (queueing, the copy into the GPU "
            "buffer, the driver's draw call and vertex work; not the pixel filling)\n",
            reporter.nsPerQuad);
    TearDown();
    benchmark::Shutdown();
    // Gives status 1 if any set-up step or benchmark case reported something it could not measure.
    return ZQ::Bench::ExitStatus();
}
