/*
 * Builds param modifiers from lists of definitions and checks the values they give over time.
 * Definitions wraps a vector into the holder that MakeParamModifier takes. Each test holds a
 * CEngineRef, because the harmonic periods are drawn from the engine's random numbers. Definitions
 * with a fixed period, with many harmonics and with degenerate input check, in turn, the wave
 * shape, the harmonic weights and the bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/scene/ParamModifier.h"

namespace ZQ::HGENS {
namespace {

THolder<TParamModifierList> Definitions(std::vector<CParamModifierData> list) {
    THolder<TParamModifierList> definitions(new TParamModifierList);
    definitions->Get() = std::move(list);
    return definitions;
}

// param id, mode, harmonics, min, max, period min, period max (seconds)
CParamModifierData Definition(int id, int mode, int harmonics, float min, float max, float pmin, float pmax) {
    return CParamModifierData{id, mode, harmonics, min, max, pmin, pmax};
}

TEST(ParamModifier, OneHarmonicSwingsBetweenMinAndMaxFromTheMiddle) {
    CEngineRef hge;  // the periods come from the engine's random numbers
    THolder<CParamModifier> modifier =
        MakeParamModifier(Definitions({Definition(2, 1, 1, -10.0f, 10.0f, 2.0f, 2.0f)}));
    ASSERT_TRUE(modifier);
    // A 2 s sine of amplitude 10 is 10 at 0.5 s, 0 at 1 s and −10 at 1.5 s.
    const float expected[] = {0.0f, 10.0f, 0.0f, -10.0f, 0.0f};  // at 0, 0.5, 1, 1.5, 2 s
    for (float value : expected) {
        modifier->Update(0.5f);  // the value of the time before the step
        EXPECT_NEAR(modifier->GetValue(2), value, 1e-4);
    }
    EXPECT_EQ(modifier->GetValue(3), 0.0f);  // no definition for y
    const float time = modifier->GetTime();
    const float value = modifier->GetValue(2);
    // A zero step changes neither the time nor the value.
    modifier->Update(0.0f);
    EXPECT_EQ(modifier->GetTime(), time);
    EXPECT_EQ(modifier->GetValue(2), value);
}

TEST(ParamModifier, WeightsShrinkByOneAndAHalfAndAreAveraged) {
    CEngineRef hge;
    THolder<CParamModifier> modifier =
        MakeParamModifier(Definitions({Definition(1, 1, 2, 4.0f, 4.0f, 1.0f, 3.0f)}));
    const auto& harmonics = modifier->GetStates()[0].harmonics;
    ASSERT_EQ(harmonics.size(), 2u);
    // The second harmonic's weight is 1 divided by 1.5.
    EXPECT_FLOAT_EQ(harmonics[1].weight, 1.0f / 1.5f);
    for (const auto& harmonic : harmonics) {
        EXPECT_GE(harmonic.period, 1.0f);
        EXPECT_LE(harmonic.period, 3.0f);
    }
    modifier->Update(0.25f);
    // With min and max both 4, the two weighted harmonics average to (4 · 1 + 4 · (1/1.5)) / 2 ≈
    // 3.333.
    EXPECT_NEAR(modifier->GetValue(1), 4.0f * (1.0f + 1.0f / 1.5f) / 2.0f, 1e-5);
}

TEST(ParamModifier, DegenerateDefinitionsGiveFiniteValues) {
    CEngineRef hge;
    THolder<CParamModifier> modifier = MakeParamModifier(Definitions({
        Definition(2, 0, 1, -10.0f, 10.0f, 1.0f, 2.0f),        // mode 0: always 0
        Definition(3, 1, 1, 0.0f, 10.0f, 0.0f, 0.0f),          // period 0: rests mid-swing
        Definition(1, 1, 0, 0.0f, 10.0f, 1.0f, 1.0f),          // no harmonics: 0
        Definition(4, 1, 1000000000, 1.0f, 1.0f, 1.0f, 1.0f),  // a wild count from a script
    }));
    // The huge harmonic count is capped at kMaxHarmonics.
    EXPECT_LE(modifier->GetStates()[3].harmonics.size(), static_cast<size_t>(CParamModifier::kMaxHarmonics));
    for (int step = 0; step < 4; ++step) {
        modifier->Update(0.3f);
        EXPECT_EQ(modifier->GetValue(2), 0.0f);
        // With a period of 0 the value stays at the middle of 0..10, which is 5.
        EXPECT_FLOAT_EQ(modifier->GetValue(3), 5.0f);
        EXPECT_EQ(modifier->GetValue(1), 0.0f);
        EXPECT_TRUE(std::isfinite(modifier->GetValue(4)));
    }
    // An empty definition list gives no modifier at all.
    EXPECT_FALSE(MakeParamModifier(Definitions({})));
}

}  // namespace
}  // namespace ZQ::HGENS
