// Scenes of 500 sprite objects and 50 text sprites from the sample pack times a size factor (1, 2
// and 4), every object with animated channels (offset, rotation, zoom, colour, opacity; texts
// offset and colour); the sprites show 4 textures in 7 layers, the texts 3 fonts above them.
// Per size: the main-thread CPU time of the scene update alone and of the scene's draw
// submission alone (its draw calls into the engine and the engine's into the driver, the last
// queued draw included; the buffer swap not), the wall time of whole frames drawn to the window
// (Xvfb; update, drawing and the swap), the draw calls per frame, and how each grows with the size.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/CpuTimeReporter.h"
#include "framework/base/EngineRef.h"
#include "framework/model/ObjectData.h"
#include "framework/resource/Resource.h"
#include "framework/scene/Scene.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600, kSprites = 500, kTexts = 50;
constexpr int kPictures[] = {4, 5, 7, 9};  // panel, check, photo, background of effects.as
constexpr int kSizes[] = {1, 2, 4};

// The engine for the whole run; g_hge is its pointer while it is there.
std::optional<ZQ::HGENS::CEngineRef> g_engine;
HGE* g_hge = nullptr;
bool g_window = false;
// A scene of its own for each size factor, by factor.
std::map<int, THolder<HGENS::CScene>> g_scenes;
std::map<int, TAnimationPtr> g_animations;

template <class TList, class TValue>
void Key(const THolder<TList>& list, const TValue& value, int kind, float duration) {
    list->Get().push_back({value, kind, duration});
}

// The animation "bench.frame<size>": a 2 s loop in which every object moves, turns and fades.
void DeclareAnimation(HGENS::CResource& resource, int size) {
    const std::string name = "frame" + std::to_string(size);
    THolder<HGENS::CAnimationData> data(new HGENS::CAnimationData(name));
    data->AddNamedPart(THolder<INamedPart>(new HGENS::CNamedPart("all", 0.0f, 2000.0f, -1)));
    for (int i = 0; i < kSprites * size; ++i) {
        THolder<HGENS::CSpriteObjectData> s(new HGENS::CSpriteObjectData("s" + std::to_string(i)));
        const float x = static_cast<float>((i * 37) % kWidth), y = static_cast<float>((i * 53) % kHeight);
        Key(s->GetIDResourceKeys(), kPictures[i % 4], PARAM_KIND_HOLD, 1000.0f);
        Key(s->GetIDResourceKeys(), kPictures[(i + 1) % 4], PARAM_KIND_HOLD, 1000.0f);
        Key(s->GetHotspotKeys(), TPoint<float>(5000.0f, 5000.0f), PARAM_KIND_HOLD, 0.0f);
        Key(s->GetOffsetKeys(), TPoint<float>(x, y), PARAM_KIND_LINEAR, 1000.0f);
        Key(s->GetOffsetKeys(), TPoint<float>(x + 40.0f, y + 20.0f), PARAM_KIND_LINEAR, 1000.0f);
        Key(s->GetOffsetKeys(), TPoint<float>(x, y), PARAM_KIND_HOLD, 0.0f);
        Key(s->GetRotateKeys(), 0.0f, PARAM_KIND_LINEAR, 2000.0f);
        Key(s->GetRotateKeys(), 6.2831853f, PARAM_KIND_HOLD, 0.0f);
        Key(s->GetScaleKeys(), TPoint<float>(0.25f, 0.25f), PARAM_KIND_LINEAR, 1000.0f);
        Key(s->GetScaleKeys(), TPoint<float>(0.5f, 0.5f), PARAM_KIND_LINEAR, 1000.0f);
        Key(s->GetScaleKeys(), TPoint<float>(0.25f, 0.25f), PARAM_KIND_HOLD, 0.0f);
        Key(s->GetColorKeys(), CSceneColor(0xFFFFFFFF), PARAM_KIND_LINEAR, 2000.0f);
        Key(s->GetColorKeys(), CSceneColor(0xFF80FF40), PARAM_KIND_HOLD, 0.0f);
        Key(s->GetBlendKeys(), 2, PARAM_KIND_HOLD, 0.0f);
        Key(s->GetOpaqueKeys(), 1.0f, PARAM_KIND_LINEAR, 2000.0f);
        Key(s->GetOpaqueKeys(), 0.5f, PARAM_KIND_HOLD, 0.0f);
        Key(s->GetLayerKeys(), i % 7, PARAM_KIND_HOLD, 0.0f);
        data->AddObjectData(s);
    }
    for (int i = 0; i < kTexts * size; ++i) {
        THolder<HGENS::CTextSpriteObjectData> t(new HGENS::CTextSpriteObjectData("t" + std::to_string(i)));
        const float x = static_cast<float>((i * 97) % kWidth), y = static_cast<float>((i * 71) % kHeight);
        Key(t->GetIDResourceKeys(), i % 3, PARAM_KIND_HOLD, 0.0f);
        Key(t->GetOffsetKeys(), TPoint<float>(x, y), PARAM_KIND_LINEAR, 2000.0f);
        Key(t->GetOffsetKeys(), TPoint<float>(x + 30.0f, y), PARAM_KIND_HOLD, 0.0f);
        Key(t->GetColorKeys(), CSceneColor(0xFFFFFFFF), PARAM_KIND_LINEAR, 2000.0f);
        Key(t->GetColorKeys(), CSceneColor(0xFFFFC080), PARAM_KIND_HOLD, 0.0f);
        Key(t->GetLayerKeys(), 8, PARAM_KIND_HOLD, 0.0f);
        data->AddObjectData(t);
    }
    resource.SelectModule("bench").Get()[name] = data;
}

bool Setup() {
    g_hge = g_engine.emplace().Get();
    g_window = Bench::StartWindowed(g_hge, kWidth, kHeight);
    if (!Bench::AttachSamplePack(g_hge)) return false;
    THolder<HGENS::CResource> resource = HGENS::CResource::Instance();
    resource->Load();
    for (int size : kSizes) {
        DeclareAnimation(*resource, size);
        THolder<HGENS::CScene> scene(new HGENS::CScene);
        TAnimationPtr animation = scene->CreateAnimation("bench.frame" + std::to_string(size));
        if (!animation) return false;
        animation->Play("all", -1, false);
        g_scenes[size] = scene;
        g_animations[size] = animation;
    }
    return true;
}

void Teardown() {
    g_animations.clear();
    for (auto& [size, scene] : g_scenes)
        scene->Clear();
    g_scenes.clear();
    HGENS::CResource::Instance()->UnloadAll();
    if (g_window) g_hge->System_Shutdown();
    g_engine.reset();
}

uint64_t Batches() {
    return g_window ? g_hge->Gfx_GetStats().batches : 0;
}

void Report(benchmark::State& state, HGENS::CScene& scene, uint64_t batchesBefore) {
    state.counters["drawables"] = static_cast<double>(scene.GetDrawables().size());
    if (batchesBefore)
        state.counters["draw_calls"] = double(Batches() - batchesBefore) / double(state.iterations());
}

void BM_SceneUpdate(benchmark::State& state) {
    HGENS::CScene& scene = *g_scenes[static_cast<int>(state.range(0))];
    for (auto _ : state)
        scene.Update(16.0f);
    Report(state, scene, 0);
}

// The scene's drawing alone; the update, beginning the engine's scene and ending it (with the
// swap) are left out of the timing. The zero-length line sends the last queued draw to the driver.
void BM_SceneSubmit(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    HGENS::CScene& scene = *g_scenes[static_cast<int>(state.range(0))];
    const uint64_t before = Batches();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Update(16.0f);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        state.ResumeTiming();
        scene.Render();
        g_hge->Gfx_RenderLine(0, 0, 0, 0);
        state.PauseTiming();
        g_hge->Gfx_EndScene();
        state.ResumeTiming();
    }
    Report(state, scene, before);
}

void BM_SceneFrameToWindow(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    HGENS::CScene& scene = *g_scenes[static_cast<int>(state.range(0))];
    const uint64_t before = Batches();
    for (auto _ : state) {
        scene.Update(16.0f);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        scene.Render();
        g_hge->Gfx_EndScene();
    }
    Report(state, scene, before);
}

BENCHMARK(BM_SceneUpdate)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneSubmit)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameToWindow)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console output, plus closing lines per size and the growth from size 1.
class CSizeReporter : public Bench::CCpuTimeReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        CCpuTimeReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            m_real[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;
            auto calls = run.counters.find("draw_calls");
            if (calls != run.counters.end()) m_calls[run.benchmark_name()] = calls->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "per frame: update (CPU), submission (CPU, last draw call included, swap not), "
            "whole frame to the window (wall, swap included), draw calls\n");
        std::array<double, 3> first{};
        for (int size : kSizes) {
            const std::string arg = "/" + std::to_string(size);
            const double update = Cpu("BM_SceneUpdate" + arg) / 1000.0;
            const double submit = Cpu("BM_SceneSubmit" + arg) / 1000.0;
            const double frame = Real("BM_SceneFrameToWindow" + arg + "/real_time");
            const double calls = Calls("BM_SceneFrameToWindow" + arg + "/real_time");
            if (size == 1) first = {update, submit, frame};
            std::printf(
                "  %dx (%d sprites + %d texts): update %.3f ms, submission %.3f ms, whole frame %.3f ms, "
                "%.0f draw calls; against 1x: update %.2f, submission %.2f, whole frame %.2f\n",
                size, kSprites * size, kTexts * size, update, submit, frame, calls,
                first[0] > 0 ? update / first[0] : 0.0, first[1] > 0 ? submit / first[1] : 0.0,
                first[2] > 0 ? frame / first[2] : 0.0);
        }
    }

private:
    double Real(const std::string& name) const {
        auto it = m_real.find(name);
        return it == m_real.end() ? 0.0 : it->second;
    }
    double Calls(const std::string& name) const {
        auto it = m_calls.find(name);
        return it == m_calls.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> m_real, m_calls;  // ms; per frame
};

}  // namespace

int main(int argc, char** argv) {
    CSizeReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "scene", &Setup, &Teardown, reporter);
}
