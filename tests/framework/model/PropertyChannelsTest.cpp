/*
 * Tests the keyframe states that turn a shared list of timed keys into a current value at a given
 * time. Each state loads a key list by sharing it, sums key lengths into a total, and evaluates a
 * time by finding the key that covers it. A held key shows its value, and a linear key blends
 * toward the next key's value, with integer channels truncated toward zero. Evaluate reports
 * whether the value changed, and a state stepped frame by frame must agree with one that jumps
 * straight to the time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/model/PropertyChannels.h"
#include "framework/scene/AnimationObject.h"

namespace ZQ {
namespace {

// Builds a new key list from the given keys and loads it; the state then shares that list.
template <class TState>
void SetKeys(TState& state, std::vector<typename TState::TKey> keys) {
    THolder<typename TState::TKeys> list(new typename TState::TKeys);
    list->Get() = std::move(keys);
    state.LoadKeys(list);
}

struct CTimeValue {
    float time;
    int32_t value;
};

// Keys (0 hold 500), (10 linear 1000), (20 hold 0).
TEST(PropertyChannels, IntChannelHoldAndLinearKeys) {
    const std::vector<CTimeValue> cases = {{0, 0},     {250, 0},   {499, 0},   {500, 10},  {1000, 15},
                                           {1499, 19}, {1500, 20}, {1501, 20}, {99999, 20}};
    TLayerState walked;
    // Total 1500 = 500 + 1000 + 0. At 1000, 500 ms into the linear key, the value is 10 + 10 ×
    // 500/1000 = 15. At 1499 it is 19.99, shown as 19. From 1500 on, the zero-length last key
    // holds 20.
    SetKeys(walked, {{0, PARAM_KIND_HOLD, 500}, {10, PARAM_KIND_LINEAR, 1000}, {20, PARAM_KIND_HOLD, 0}});
    EXPECT_EQ(walked.total, 1500.0f);
    for (const CTimeValue& c : cases) {
        walked.Evaluate(c.time);
        EXPECT_EQ(walked.current.value, c.value) << "walked to " << c.time;
        // A state that jumps straight to the time agrees with one that walked there.
        TLayerState fresh;
        fresh.LoadKeys(walked.keys);
        fresh.Evaluate(c.time);
        EXPECT_EQ(fresh.current.value, c.value) << "jumped to " << c.time;
    }
}

TEST(PropertyChannels, IntLinearTruncatesTowardZero) {
    TIDResourceState state;
    // At 55 the value is 0 + (-10 × 55/100) = -5.5, and truncation toward zero gives -5, not -6.
    SetKeys(state, {{0, PARAM_KIND_LINEAR, 100}, {-10, PARAM_KIND_HOLD, 100}});
    state.Evaluate(55.0f);
    EXPECT_EQ(state.current.value, -5);  // -5.5
}

TEST(PropertyChannels, FloatPointAndColorInterpolate) {
    TOpaqueState opacity;
    SetKeys(opacity, {{0.0f, PARAM_KIND_LINEAR, 200}, {1.0f, PARAM_KIND_HOLD, 100}});
    TOffsetState offset;
    SetKeys(offset, {{{0, 0}, PARAM_KIND_LINEAR, 200}, {{10, -20}, PARAM_KIND_HOLD, 100}});
    TColorState color;
    // At 50, a quarter of the 200 ms linear key, each channel is a quarter of the way, so the
    // colour's green reaches 0.125 of its target 0.5.
    SetKeys(color, {{CSceneColor(0, 0, 0, 0), PARAM_KIND_LINEAR, 200}, {CSceneColor(1, 0.5f, 1, 1), 0, 100}});

    struct CCase {
        float time, opacity, x, y, r, g;
    };
    for (const CCase& c :
         {CCase{0, 0, 0, 0, 0, 0}, CCase{50, 0.25f, 2.5f, -5, 0.25f, 0.125f},
          CCase{100, 0.5f, 5, -10, 0.5f, 0.25f}, CCase{199, 0.995f, 9.95f, -19.9f, 0.995f, 0.4975f},
          CCase{200, 1, 10, -20, 1, 0.5f}, CCase{1000, 1, 10, -20, 1, 0.5f}}) {
        opacity.Evaluate(c.time);
        offset.Evaluate(c.time);
        color.Evaluate(c.time);
        EXPECT_NEAR(opacity.current.value, c.opacity, 1e-5) << c.time;
        EXPECT_NEAR(offset.current.value.x, c.x, 1e-4) << c.time;
        EXPECT_NEAR(offset.current.value.y, c.y, 1e-4) << c.time;
        EXPECT_NEAR(color.current.value.r, c.r, 1e-5) << c.time;
        EXPECT_NEAR(color.current.value.g, c.g, 1e-5) << c.time;
    }
}

TEST(PropertyChannels, KindsWithoutInterpolation) {
    // A single linear key interpolates towards itself: it holds for ever.
    TRotateState single;
    SetKeys(single, {{2.0f, PARAM_KIND_LINEAR, 100}});
    for (float t : {0.0f, 50.0f, 100.0f, 5000.0f}) {
        single.Evaluate(t);
        EXPECT_EQ(single.current.value, 2.0f);
    }
    // Another kind shows the key's value unchanged.
    TRotateState other;
    // Kind 2 is neither hold nor linear, so no interpolation strategy is set.
    SetKeys(other, {{3.0f, 2, 100}, {7.0f, PARAM_KIND_HOLD, 100}});
    other.Evaluate(50.0f);
    EXPECT_EQ(other.current.value, 3.0f);
    EXPECT_FALSE(other.HasStrategy());
    // A linear last key past the total shows its own value.
    TRotateState last;
    SetKeys(last, {{0.0f, PARAM_KIND_HOLD, 100}, {5.0f, PARAM_KIND_LINEAR, 100}});
    // Past the 200 total the last key's value stays, even though that key is linear and has no
    // next key.
    last.Evaluate(150.0f);
    EXPECT_EQ(last.current.value, 5.0f);
    last.Evaluate(1e6f);
    EXPECT_EQ(last.current.value, 5.0f);
}

TEST(PropertyChannels, ZeroLengthKeysAreSkippedUntilTheEnd) {
    TLayerState state;
    SetKeys(state, {{1, PARAM_KIND_LINEAR, 0}, {2, PARAM_KIND_HOLD, 100}, {3, PARAM_KIND_HOLD, 0}});
    state.Evaluate(0.0f);
    // The zero-length first key is skipped, so time 0 lands in the second key.
    EXPECT_EQ(state.index, 1);
    EXPECT_EQ(state.current.value, 2);
    state.Evaluate(99.0f);
    EXPECT_EQ(state.current.value, 2);
    state.Evaluate(100.0f);  // time reached the total: the final zero-length key holds
    EXPECT_EQ(state.index, 2);
    EXPECT_EQ(state.current.value, 3);
}

TEST(PropertyChannels, ChangeIsReportedOnce) {
    TOpaqueState state;
    SetKeys(state, {{0.5f, PARAM_KIND_HOLD, 100}, {0.7f, PARAM_KIND_HOLD, 100}});
    // The default of 1.0 differs from the first key's 0.5, which counts as a change.
    EXPECT_TRUE(state.Evaluate(10.0f));  // the default 1.0 gives way to the first key
    EXPECT_FALSE(state.Evaluate(10.0f));
    EXPECT_FALSE(state.Evaluate(60.0f));
    // At 100 the second key, 0.7, begins.
    EXPECT_TRUE(state.Evaluate(100.0f));
    EXPECT_TRUE(state.changed);
    EXPECT_FALSE(state.Evaluate(100.0f));
    // The changed flag mirrors the last Evaluate result, so an unchanged second call clears it.
    EXPECT_FALSE(state.changed);
}

TEST(PropertyChannels, LoopingBackRestartsTheKey) {
    TLayerState state;
    SetKeys(state, {{0, PARAM_KIND_LINEAR, 100}, {100, PARAM_KIND_LINEAR, 100}});
    // Time 150 lies in the last key, which shows its own value, 100.
    state.Evaluate(150.0f);
    EXPECT_EQ(state.current.value, 100);
    // Going back to 50 re-enters the first key: 0 + 100 × 50/100 = 50, reported as a change.
    EXPECT_TRUE(state.Evaluate(50.0f));
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(state.current.value, 50);
}

TEST(PropertyChannels, EmptyListKeepsTheDefaultForEver) {
    TIDResourceState id;
    TParticleCommandState command;
    TOpaqueState opaque;
    TScaleState scale;
    TColorState color;
    for (float t : {0.0f, 100.0f, 1e9f}) {
        EXPECT_FALSE(id.Evaluate(t));
        EXPECT_FALSE(command.Evaluate(t));
        EXPECT_FALSE(opaque.Evaluate(t));
        EXPECT_FALSE(scale.Evaluate(t));
        EXPECT_FALSE(color.Evaluate(t));
    }
    // An empty list never changes the value, so each channel keeps its own default and no key
    // index is selected.
    EXPECT_EQ(id.current.value, -1);
    EXPECT_EQ(command.current.value, 2);
    EXPECT_EQ(opaque.current.value, 1.0f);
    EXPECT_EQ(scale.current.value, TPoint<float>(1, 1));
    EXPECT_EQ(color.current.value, CSceneColor(1, 1, 1, 1));
    EXPECT_EQ(id.index, -1);
}

TEST(PropertyChannels, ResetDropsTheSharedListAndLoadSharesIt) {
    THolder<TBlendKeys> record(new TBlendKeys);
    record->Get() = {{3, PARAM_KIND_HOLD, 100}};
    TBlendState state;
    state.LoadKeys(record);
    // The state shares the record's list, so the record's count goes from 1 to 2.
    EXPECT_EQ(state.keys.Get(), record.Get());  // shared, not copied
    EXPECT_EQ(record->GetRefCount(), 2);
    state.Evaluate(0.0f);
    EXPECT_EQ(state.current.value, 3);
    state.Reset();
    // Reset swaps in a new, non-null list of its own, releasing the record's list, and returns the
    // value to 0 and the index to -1.
    EXPECT_NE(state.keys.Get(), record.Get());
    EXPECT_TRUE(state.keys);
    EXPECT_EQ(record->GetRefCount(), 1);
    EXPECT_EQ(state.current.value, 0);
    EXPECT_EQ(state.index, -1);
    // Keys appended to the record after loading are seen once the total is brought up to date.
    state.LoadKeys(record);
    record->Get().push_back({5, PARAM_KIND_HOLD, 100});
    // Without recomputing the total, the appended key would lie past the stored total of 100. With
    // the total now 200, time 150 falls in the new key.
    state.UpdateTotal();
    state.Evaluate(150.0f);
    EXPECT_EQ(state.current.value, 5);
}

TEST(PropertyChannels, NanTimeDoesNotBreakIntChannels) {
    TLayerState state;
    SetKeys(state, {{0, PARAM_KIND_LINEAR, 100}, {10, PARAM_KIND_LINEAR, 100}});
    // A NaN time ends on the last key and shows its value unchanged.
    state.Evaluate(std::numeric_limits<float>::quiet_NaN());  // the last key, with a NaN step
    EXPECT_EQ(state.index, 1);
    EXPECT_EQ(state.current.value, 10);
}

// A state evaluated frame after frame (looping back now and then) agrees with a fresh lookup.
TEST(PropertyChannels, SteppedEvaluationMatchesAFreshLookup) {
    TRotateState walked;
    // The zero-length keys check that stepping over them agrees with a direct lookup.
    SetKeys(walked, {{0.0f, PARAM_KIND_LINEAR, 120},
                     {1.0f, PARAM_KIND_LINEAR, 0},
                     {2.0f, PARAM_KIND_HOLD, 35},
                     {3.0f, PARAM_KIND_LINEAR, 200},
                     {-1.0f, PARAM_KIND_LINEAR, 0}});
    float t = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        // Time advances 3.3 per frame and every 97th frame jumps back to 7, forcing the walked
        // state to search backwards.
        t = frame % 97 == 96 ? 7.0f : t + 3.3f;
        walked.Evaluate(t);
        TRotateState fresh;
        fresh.LoadKeys(walked.keys);
        fresh.Evaluate(t);
        ASSERT_EQ(walked.index, fresh.index) << t;
        ASSERT_EQ(walked.current.value, fresh.current.value) << t;
    }
}

// Command keys carry their absolute time in the duration field.
TEST(PropertyChannels, CommandChannelLooksKeysUpByAbsoluteTime) {
    TAnimationPtr first(static_cast<IAnimation*>(new CAnimationObject));
    TAnimationPtr second(static_cast<IAnimation*>(new CAnimationObject));
    TCommandSubstState state;
    // The second key's duration field holds its absolute start time, 800, which also becomes the
    // total.
    state.keys->Get() = {{{first, "all"}, PARAM_KIND_HOLD, 0.0f},
                         {{second, "open"}, PARAM_KIND_HOLD, 800.0f}};
    state.UpdateTotal();
    EXPECT_EQ(state.total, 800.0f);

    struct CCase {
        float time;
        int32_t index;
        bool changed;
    };
    for (const CCase& c : {CCase{0, 0, true}, CCase{1, 0, false}, CCase{799, 0, false}, CCase{800, 1, true},
                           CCase{5000, 1, false}, CCase{100, 0, true}}) {
        EXPECT_EQ(state.Evaluate(c.time), c.changed) << c.time;
        EXPECT_EQ(state.index, c.index) << c.time;
    }
    EXPECT_EQ(state.current.value.animation, first);
    EXPECT_EQ(state.current.value.name, "all");

    // Before the first key's time the default (no animation) applies and nothing changes.
    TCommandSubstState late;
    late.keys->Get() = {{{first, "all"}, PARAM_KIND_HOLD, 200.0f}};
    late.UpdateTotal();
    EXPECT_FALSE(late.Evaluate(100.0f));
    EXPECT_EQ(late.index, -1);
    EXPECT_FALSE(late.current.value.animation);
    EXPECT_TRUE(late.Evaluate(200.0f));
    EXPECT_EQ(late.current.value.animation, first);
    float start = -1, at = -1, end = -1;
    // Before the first key, FindKey returns -1, gives the first key's time as the start and echoes
    // the asked time.
    EXPECT_EQ(late.FindKey(100.0f, start, at, end), -1);
    EXPECT_EQ(start, 200.0f);
    EXPECT_EQ(at, 100.0f);
}

TEST(PropertyChannels, NamesAndColours) {
    EXPECT_STREQ(GetPropertyName(PROP_OFFSET), "Offset");
    EXPECT_STREQ(GetPropertyName(PROP_COMMAND_SUBST_ANIMATION), "CommandSubstAnimation");
    EXPECT_STREQ(GetPropertyName(PROP_PARAM_SOUND), "ParamSound");
    // A number with no named property yields null.
    EXPECT_EQ(GetPropertyName(15), nullptr);
    const CSceneColor red(0xFFFF0000u);
    EXPECT_EQ(red, CSceneColor(1, 0, 0, 1));
    EXPECT_EQ(CSceneColor(0x80402010u).GetHWColor(), 0x80402010u);
    // Components are clamped to 0..1 and scaled to 255 with truncation, so 2 gives FF, -1 gives 00
    // and 0.5 gives 7F.
    EXPECT_EQ(CSceneColor(2, -1, 0.5f, 1).GetHWColor(), 0xFFFF007Fu);
}

}  // namespace
}  // namespace ZQ
