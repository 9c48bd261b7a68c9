// Per-frame cost of the property channels of a round scene's animated objects: 10 000 objects,
// each with offset, opacity, rotation and scale channels of four linear keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "framework/base/Random.h"
#include "framework/model/PropertyChannels.h"
#include "framework/model/Transform.h"

namespace {

using namespace ZQ;

constexpr int kObjects = 10000;
constexpr int kRecords = 64;  // instances of one animation share their record's key lists
constexpr float kFrame = 1000.0f / 60.0f;
constexpr double kBudgetNs = 50.0;  // the mark per object

struct CRecordKeys {
    THolder<TOffsetKeys> offset{new TOffsetKeys};
    THolder<TOpaqueKeys> opacity{new TOpaqueKeys};
    THolder<TRotateKeys> rotate{new TRotateKeys};
    THolder<TScaleKeys> scale{new TScaleKeys};
};

// The channels of one scene object, offered to TransformFromProperties like a drawable does.
class CObject : public IPropertiesTransform {
public:
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    bool QueryInterface(const int&, void**) override { return false; }
    const TOffsetState* GetPosition() override { return &offset; }
    const TOffsetState* GetPositionConst() const override { return &offset; }
    const THotspotState* GetHotspot() override { return nullptr; }
    const THotspotState* GetHotspotConst() const override { return nullptr; }
    const TSkewState* GetSkew() override { return nullptr; }
    const TSkewState* GetSkewConst() const override { return nullptr; }
    const TLayerState* GetLayer() override { return nullptr; }
    const TLayerState* GetLayerConst() const override { return nullptr; }
    const TOpaqueState* GetOpacity() override { return &opacity; }
    const TOpaqueState* GetOpacityConst() const override { return &opacity; }
    const TRotateState* GetAngle() override { return &rotate; }
    const TRotateState* GetAngleConst() const override { return &rotate; }
    const TScaleState* GetScale() override { return &scale; }
    const TScaleState* GetScaleConst() const override { return &scale; }

    TOffsetState offset;
    TOpaqueState opacity;
    TRotateState rotate;
    TScaleState scale;
    CTransform transform;
    float phase = 0.0f;
};

float Rnd(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Rand()) / 32767.0f;
}

struct CScene {
    std::vector<CRecordKeys> records;
    std::vector<CObject> objects;
    CTransform animation;
    float time = 0.0f;
    float length = 0.0f;

    CScene() : records(kRecords), objects(kObjects) {
        SRand(12345);
        for (CRecordKeys& r : records) {
            for (int k = 0; k < 4; ++k) {
                const float d = Rnd(200, 900);
                r.offset->Get().push_back({{Rnd(0, 800), Rnd(0, 600)}, PARAM_KIND_LINEAR, d});
                r.opacity->Get().push_back({Rnd(0, 1), PARAM_KIND_LINEAR, d});
                r.rotate->Get().push_back({Rnd(-3, 3), PARAM_KIND_LINEAR, d});
                r.scale->Get().push_back({{Rnd(0.5f, 2), Rnd(0.5f, 2)}, PARAM_KIND_LINEAR, d});
            }
        }
        for (int i = 0; i < kObjects; ++i) {
            CObject& o = objects[i];
            const CRecordKeys& r = records[i % kRecords];
            o.offset.LoadKeys(r.offset);
            o.opacity.LoadKeys(r.opacity);
            o.rotate.LoadKeys(r.rotate);
            o.scale.LoadKeys(r.scale);
            o.phase = Rnd(0, 3000);
            length = std::max(length, o.offset.total);
        }
    }

    // One frame: every object's channels at its animation's time (looping over the keys).
    void EvaluateChannels() {
        time += kFrame;
        for (CObject& o : objects) {
            float t = time + o.phase;
            while (t > o.offset.total)
                t -= o.offset.total;
            o.offset.Evaluate(t);
            o.opacity.Evaluate(t);
            o.rotate.Evaluate(t);
            o.scale.Evaluate(t);
        }
    }
    void BuildTransforms() {
        for (CObject& o : objects) {
            TransformFromProperties(o.transform, o);
            ComposeTransform(o.transform, animation);
        }
    }
};

// The time per object (shown in ns) beside the budget of a round scene with hundreds of objects.
void SetCounters(benchmark::State& state) {
    const double objects = static_cast<double>(state.iterations()) * kObjects;
    state.counters["per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("budget " + std::to_string(static_cast<int>(kBudgetNs)) + " ns per object");
}

void BM_EvaluateChannels(benchmark::State& state) {
    CScene scene;
    for (auto _ : state) {
        scene.EvaluateChannels();
        benchmark::ClobberMemory();
    }
    SetCounters(state);
}

// The same plus what a drawable does next: its transform from the channels, composed.
void BM_ChannelsAndTransforms(benchmark::State& state) {
    CScene scene;
    for (auto _ : state) {
        scene.EvaluateChannels();
        scene.BuildTransforms();
        benchmark::ClobberMemory();
    }
    SetCounters(state);
}

BENCHMARK(BM_EvaluateChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelsAndTransforms)->Unit(benchmark::kMillisecond);

// The console output, and a closing line of CPU time per object against the mark.
class CChannelReporter : public Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!Measured({"BM_EvaluateChannels", "BM_ChannelsAndTransforms"})) return;
        const double evaluate = Cpu("BM_EvaluateChannels") * 1e6 / kObjects;  // ms per frame to ns
        const double transforms = Cpu("BM_ChannelsAndTransforms") * 1e6 / kObjects;
        std::printf(
            "CPU per object: channels %.1f ns (%.2f of the %.0f ns mark), channels and transform %.1f ns "
            "(%.2f "
            "of the mark)\n",
            evaluate, evaluate / kBudgetNs, kBudgetNs, transforms, transforms / kBudgetNs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CChannelReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return Bench::ExitStatus();
}
