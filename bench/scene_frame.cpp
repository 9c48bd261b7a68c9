// One scene of 500 sprite objects and 50 text sprites from the sample pack, every object with
// animated channels (offset, rotation, zoom, colour, opacity; texts offset and colour). Prints
// the CPU time per frame of the scene update alone, of update plus the scene's draw submission,
// and of whole frames drawn to the window (Xvfb), and the ratio of the last two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "framework/base/EngineRef.h"
#include "framework/model/ObjectData.h"
#include "framework/resource/Resource.h"
#include "framework/scene/Scene.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600, kSprites = 500, kTexts = 50;
constexpr int kPictures[] = {4, 5, 7, 9};  // panel, check, photo, background of effects.as

// The engine for the whole run; g_hge is its pointer while it is there.
std::optional<ZQ::HGENS::CEngineRef> g_engine;
HGE* g_hge = nullptr;
bool g_window = false;
THolder<HGENS::CScene> g_scene;
TAnimationPtr g_animation;

template <class TList, class TValue>
void Key(const THolder<TList>& list, const TValue& value, int kind, float duration) {
    list->Get().push_back({value, kind, duration});
}

// The animation "bench.frame": a 2 s loop in which every object moves, turns and fades.
void DeclareAnimation(HGENS::CResource& resource) {
    THolder<HGENS::CAnimationData> data(new HGENS::CAnimationData("frame"));
    data->AddNamedPart(THolder<INamedPart>(new HGENS::CNamedPart("all", 0.0f, 2000.0f, -1)));
    for (int i = 0; i < kSprites; ++i) {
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
    for (int i = 0; i < kTexts; ++i) {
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
    resource.SelectModule("bench").Get()["frame"] = data;
}

bool Setup() {
    g_hge = g_engine.emplace().Get();
    g_hge->System_SetStateString(HGE_LOGFILE, "");
    g_hge->System_SetStateInt(HGE_SCREENWIDTH, kWidth);
    g_hge->System_SetStateInt(HGE_SCREENHEIGHT, kHeight);
    g_hge->System_SetStateBool(HGE_WINDOWED, true);
    g_hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
    g_window = g_hge->System_Initiate();
    if (!g_hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat")) {
        std::fprintf(stderr, "no sample pack at %s\n", QUILLORY_BINARY_DIR "/resource.dat");
        return false;
    }
    THolder<HGENS::CResource> resource = HGENS::CResource::Instance();
    resource->Load();
    DeclareAnimation(*resource);
    g_scene = new HGENS::CScene;
    g_animation = g_scene->CreateAnimation("bench.frame");
    if (!g_animation) return false;
    g_animation->Play("all", -1, false);
    return true;
}

void Teardown() {
    g_animation.Reset();
    if (g_scene) g_scene->Clear();
    g_scene.Reset();
    HGENS::CResource::Instance()->UnloadAll();
    if (g_window) g_hge->System_Shutdown();
    g_engine.reset();
}

void Report(benchmark::State& state) {
    state.counters["drawables"] = static_cast<double>(g_scene->GetDrawables().size());
}

void BM_SceneUpdate(benchmark::State& state) {
    for (auto _ : state)
        g_scene->Update(16.0f);
    Report(state);
}

// Update and the scene's draw calls only: beginning and ending the engine's scene, where the
// driver finishes the drawing, is left out of the timing.
void BM_SceneUpdateAndSubmit(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        g_scene->Update(16.0f);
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

void BM_SceneFrameToWindow(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no window for drawing");
        return;
    }
    for (auto _ : state) {
        g_scene->Update(16.0f);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        g_scene->Render();
        g_hge->Gfx_EndScene();
    }
    Report(state);
}

BENCHMARK(BM_SceneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneUpdateAndSubmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameToWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console output, plus a closing line with the CPU time per frame of each case in ms.
class CRatioReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double update = Ms("BM_SceneUpdate"), submit = Ms("BM_SceneUpdateAndSubmit");
        const double window = Ms("BM_SceneFrameToWindow/real_time");
        std::printf(
            "CPU per frame: update %.3f ms, update + submission %.3f ms (submission %.3f ms), "
            "whole frame to the window %.3f ms; whole frame / update + submission %.2f\n",
            update, submit, submit - update, window, submit > 0 ? window / submit : 0.0);
    }

private:
    double Ms(const std::string& name) const { return Cpu(name) / 1000.0; }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Setup()) {
        std::fprintf(stderr, "scene benchmark: set-up failed\n");
        Teardown();
        return 0;
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Teardown();
    return 0;
}
