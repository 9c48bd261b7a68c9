// (a) Scenes of 500 sprite objects and 50 text sprites from the sample pack times a size factor
// (1, 2 and 4), every object with animated channels (offset, rotation, zoom, colour, opacity;
// texts offset and colour); the sprites show 4 textures in 7 layers, the texts 3 fonts above
// them. Per size: the main-thread CPU time of the scene update alone and of the scene's draw
// submission alone (its draw calls into the engine and the engine's into the driver, the last
// queued draw included; the buffer swap not), the wall time of whole frames drawn to the window
// (Xvfb; update, drawing and the swap) and the draw calls per frame.
// (b) The scene's update walk: scenes of 60 and of 2000 small animations of one sprite, all
// playing (the sprite moves), all still (as most objects of a room are) or all hidden (as slots,
// effects and tips waiting for their turn are: their own update is next to nothing, so the walk's
// cost shows); the update's CPU time per animation.
// Every case runs once per round, round after round, so a change in the machine's load falls on
// all of them alike; printed are the medians over the rounds and, per size, the median of the
// rounds' ratios to 1x. Options: --rounds=N, --frames=N (frames per case and round).
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/Outcome.h"
#include "bench/Rounds.h"
#include "framework/base/EngineRef.h"
#include "framework/model/ObjectData.h"
#include "framework/resource/Resource.h"
#include "framework/scene/Scene.h"

namespace {

using namespace ZQ;

constexpr int kWidth = 800, kHeight = 600, kSprites = 500, kTexts = 50;
constexpr int kPictures[] = {4, 5, 7, 9};  // panel, check, photo, background of effects.as
constexpr int kSizes[] = {1, 2, 4};
constexpr int kAnimationCounts[] = {60, 2000};

// The engine for the whole run; g_hge is its pointer while it is there.
std::optional<ZQ::HGENS::CEngineRef> g_engine;
HGE* g_hge = nullptr;
bool g_window = false;
// A scene of its own for each size factor, by factor.
std::map<int, THolder<HGENS::CScene>> g_scenes;
std::map<int, TAnimationPtr> g_animations;
// A scene of its own for each count and kind of small animations, and the animations.
enum EWalkKind { WALK_PLAYING, WALK_STILL, WALK_HIDDEN, WALK_KINDS };
const char* const kWalkKindNames[WALK_KINDS] = {"playing", "still", "hidden"};
std::map<std::pair<int, int>, THolder<HGENS::CScene>> g_walkScenes;
std::vector<TAnimationPtr> g_walkAnimations;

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

// The animation "bench.single": one sprite moving to and fro in a 2 s loop.
void DeclareSingle(HGENS::CResource& resource) {
    THolder<HGENS::CAnimationData> data(new HGENS::CAnimationData("single"));
    data->AddNamedPart(THolder<INamedPart>(new HGENS::CNamedPart("all", 0.0f, 2000.0f, -1)));
    THolder<HGENS::CSpriteObjectData> s(new HGENS::CSpriteObjectData("s"));
    Key(s->GetIDResourceKeys(), kPictures[1], PARAM_KIND_HOLD, 0.0f);
    Key(s->GetOffsetKeys(), TPoint<float>(0.0f, 0.0f), PARAM_KIND_LINEAR, 1000.0f);
    Key(s->GetOffsetKeys(), TPoint<float>(40.0f, 20.0f), PARAM_KIND_LINEAR, 1000.0f);
    Key(s->GetOffsetKeys(), TPoint<float>(0.0f, 0.0f), PARAM_KIND_HOLD, 0.0f);
    data->AddObjectData(s);
    resource.SelectModule("bench").Get()["single"] = data;
}

bool Setup() {
    g_hge = g_engine.emplace().Get();
    g_window = Bench::StartWindowed(g_hge, kWidth, kHeight);
    if (!g_window)
        Bench::CannotMeasure("scene drawing", "no window: the submission and the whole frames go unmeasured");
    if (!Bench::AttachSamplePack(g_hge)) return Bench::SetupFailed("scene set-up", "no sample pack");
    THolder<HGENS::CResource> resource = HGENS::CResource::Instance();
    resource->Load();
    for (int size : kSizes) {
        DeclareAnimation(*resource, size);
        THolder<HGENS::CScene> scene(new HGENS::CScene);
        TAnimationPtr animation = scene->CreateAnimation("bench.frame" + std::to_string(size));
        if (!animation)
            return Bench::SetupFailed("scene set-up", "the scene made no \"bench.frame\" animation");
        animation->Play("all", -1, false);
        g_scenes[size] = scene;
        g_animations[size] = animation;
    }
    DeclareSingle(*resource);
    for (int count : kAnimationCounts)
        for (int kind = 0; kind < WALK_KINDS; ++kind) {
            THolder<HGENS::CScene> scene(new HGENS::CScene);
            for (int i = 0; i < count; ++i) {
                TAnimationPtr animation = scene->CreateAnimation("bench.single");
                if (!animation)
                    return Bench::SetupFailed("scene set-up", "the scene made no \"bench.single\" animation");
                animation->SetXY(static_cast<float>((i * 37) % kWidth),
                                 static_cast<float>((i * 53) % kHeight));
                if (kind == WALK_PLAYING) animation->Play("all", -1, false);
                if (kind == WALK_HIDDEN) animation->SetVisible(false);
                g_walkAnimations.push_back(animation);
            }
            g_walkScenes[{count, kind}] = scene;
        }
    return true;
}

void Teardown() {
    g_animations.clear();
    g_walkAnimations.clear();
    for (auto& [size, scene] : g_scenes)
        scene->Clear();
    for (auto& [count, scene] : g_walkScenes)
        scene->Clear();
    g_scenes.clear();
    g_walkScenes.clear();
    HGENS::CResource::Instance()->UnloadAll();
    if (g_window) g_hge->System_Shutdown();
    g_engine.reset();
}

uint64_t Batches() {
    return g_window ? g_hge->Gfx_GetStats().batches : 0;
}

// What one round measured of one size, per frame.
struct CSizeFigures {
    std::vector<double> updateMs, submitMs, frameMs, drawCalls;
};

void MeasureSize(HGENS::CScene& scene, int frames, CSizeFigures& out) {
    double start = Bench::ThreadCpuMs();
    for (int f = 0; f < frames; ++f)
        scene.Update(16.0f);
    out.updateMs.push_back((Bench::ThreadCpuMs() - start) / frames);
    if (!g_window) return;
    // The scene's drawing alone; the update, beginning the engine's scene and ending it (with the
    // swap) are left out. The zero-length line sends the last queued draw to the driver.
    double submit = 0;
    for (int f = 0; f < frames; ++f) {
        scene.Update(16.0f);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        start = Bench::ThreadCpuMs();
        scene.Render();
        g_hge->Gfx_RenderLine(0, 0, 0, 0);
        submit += Bench::ThreadCpuMs() - start;
        g_hge->Gfx_EndScene();
    }
    out.submitMs.push_back(submit / frames);
    const uint64_t before = Batches();
    start = Bench::WallMs();
    for (int f = 0; f < frames; ++f) {
        scene.Update(16.0f);
        g_hge->Gfx_BeginScene(0);
        g_hge->Gfx_Clear(0xFF203040);
        scene.Render();
        g_hge->Gfx_EndScene();
    }
    out.frameMs.push_back((Bench::WallMs() - start) / frames);
    out.drawCalls.push_back(double(Batches() - before) / frames);
}

double UpdateNsPerAnimation(HGENS::CScene& scene, int count, int frames) {
    const double start = Bench::ThreadCpuMs();
    for (int f = 0; f < frames; ++f)
        scene.Update(16.0f);
    return (Bench::ThreadCpuMs() - start) * 1e6 / frames / count;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Bench::Option(argc, argv, "--rounds", 9, 3);
    const int frames = Bench::Option(argc, argv, "--frames", 20, 3);
    if (!Setup()) {
        Teardown();
        return Bench::ExitStatus();
    }
    std::map<int, CSizeFigures> sizes;
    std::map<std::pair<int, int>, std::vector<double>> walk;
    // One untimed frame of each first: textures reach the driver, programs are built.
    for (int size : kSizes) {
        CSizeFigures ignored;
        MeasureSize(*g_scenes[size], 1, ignored);
    }
    for (int round = 0; round < rounds; ++round) {
        for (int size : kSizes)
            MeasureSize(*g_scenes[size], frames, sizes[size]);
        for (int count : kAnimationCounts)
            for (int kind = 0; kind < WALK_KINDS; ++kind)
                walk[{count, kind}].push_back(
                    UpdateNsPerAnimation(*g_walkScenes[{count, kind}], count, frames * 5));
    }
    std::printf(
        "scene: %d interleaved rounds of %d frames per case; per frame (medians of the rounds): update "
        "(CPU), submission (CPU, last draw call included, swap not), whole frame to the window (wall, "
        "swap included), draw calls; growth: the median of the rounds' ratios to 1x\n",
        rounds, frames);
    const CSizeFigures& first = sizes[kSizes[0]];
    for (int size : kSizes) {
        const CSizeFigures& f = sizes[size];
        std::printf(
            "  %dx (%d sprites + %d texts): update %.3f ms, submission %.3f ms, whole frame %.3f ms, "
            "%.0f draw calls; against 1x: update %.2f, submission %.2f, whole frame %.2f\n",
            size, kSprites * size, kTexts * size, Bench::Median(f.updateMs), Bench::Median(f.submitMs),
            Bench::Median(f.frameMs), Bench::Median(f.drawCalls),
            Bench::MedianRatio(f.updateMs, first.updateMs), Bench::MedianRatio(f.submitMs, first.submitMs),
            Bench::MedianRatio(f.frameMs, first.frameMs));
    }
    std::printf("scene update walk, CPU per animation (medians of the rounds):\n");
    for (int count : kAnimationCounts) {
        std::printf("  %d animations:", count);
        for (int kind = 0; kind < WALK_KINDS; ++kind)
            std::printf(" %.1f ns %s%s", Bench::Median(walk[{count, kind}]), kWalkKindNames[kind],
                        kind + 1 < WALK_KINDS ? "," : "\n");
    }
    Teardown();
    return Bench::ExitStatus();
}
