/*
 * Generates slow wobble values and applies them to transforms. For each definition, SetData draws
 * a random period per harmonic, with weights 1, 1/1.5, 1/2.25 and so on. Update advances the
 * modifier's clock; for mode 1 it sums the harmonics' sines, each mapped into the min–max range,
 * weighted and divided by the declared count. GetValue looks up a result by param id. Definitions
 * and states are parallel lists, matched by index. ApplyModifierOffset drives a modifier with the
 * engine's frame time and shifts a transform.
 */
#include "framework/scene/ParamModifier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/base/EngineRef.h"

namespace ZQ::HGENS {

THolder<CParamModifier> CreateParamModifier() {
    return THolder<CParamModifier>(new CParamModifier);
}

void ApplyModifierOffset(IParamModifier& modifier, CTransform& transform) {
    CEngineRef hge;
    // Advances by the engine's frame delta, so two calls in one frame advance the modifier twice.
    modifier.Update(hge->Timer_GetDelta());
    const float x = transform.x + modifier.GetValue(2);
    const float y = transform.y + modifier.GetValue(3);
    // The position is marked dirty only when it actually moved.
    if (x != transform.x || y != transform.y) {
        transform.x = x;
        transform.y = y;
        transform.dirty |= TRANSFORM_DIRTY_POSITION;
    }
}

THolder<CParamModifier> MakeParamModifier(const THolder<TParamModifierList>& definitions) {
    // A null or empty list gives null, so callers can skip the modifier altogether.
    if (!definitions || definitions->Get().empty()) return {};
    THolder<CParamModifier> modifier = CreateParamModifier();
    modifier->SetData(definitions);
    return modifier;
}

// Replaces any earlier states and restarts the clock; null definitions leave no states.
void CParamModifier::SetData(THolder<TParamModifierList> definitions) {
    m_definitions = std::move(definitions);
    m_time = 0.0f;
    m_states.clear();
    if (!m_definitions) return;
    CEngineRef hge;
    for (const CParamModifierData& definition : m_definitions->Get()) {
        CState state;
        // The count comes from script data: a wild one must not size the harmonic list.
        const int kept = std::clamp(definition.harmonicCount, 0, kMaxHarmonics);
        state.harmonics.reserve(static_cast<size_t>(kept));
        float weight = 1.0f;
        for (int i = 0; i < kept; ++i) {
            // Each harmonic gets its own random period between periodMin and periodMax.
            const float period = hge->Random_Float(definition.periodMin, definition.periodMax);
            state.harmonics.push_back(CHarmonic{period, weight});
            weight /= 1.5f;
        }
        m_states.push_back(std::move(state));
    }
}

bool CParamModifier::Update(const float& dt) {
    const float step = dt;
    if (step != 0.0f && m_definitions) {
        const auto& definitions = m_definitions->Get();
        // The smaller of the two lengths is used, so the lists are never read past their ends.
        const size_t count = std::min(definitions.size(), m_states.size());
        for (size_t i = 0; i < count; ++i) {
            const CParamModifierData& definition = definitions[i];
            CState& state = m_states[i];
            float value = 0.0f;
            // Any mode other than 1 yields 0.
            if (definition.mode == 1) {
                // Divides by the declared count, not the kept one. For example, with min 0, max
                // 10, a phase of 0 and two harmonics: 5/2 * 1 + 5/2 * 0.667 ≈ 4.17.
                const float declared = static_cast<float>(definition.harmonicCount);
                for (const CHarmonic& harmonic : state.harmonics) {
                    // A period of 0 has no wave; it rests in the middle of its swing instead of
                    // dividing by zero into NaN positions.
                    const float phase =
                        harmonic.period != 0.0f
                            ? std::sin(2.0f * std::numbers::pi_v<float> * m_time / harmonic.period)
                            : 0.0f;
                    const float b =
                        (phase * 0.5f + 0.5f) * (definition.max - definition.min) + definition.min;
                    value += b / declared * harmonic.weight;
                }
            }
            // A declared count of 0 or below keeps no harmonics, so the division never runs and
            // the value is 0. Any non-finite sum also becomes 0.
            state.value = std::isfinite(value) ? value : 0.0f;
        }
    }
    // The clock advances after the values are computed, so the first update reads time 0.
    m_time += step;
    return true;
}

float CParamModifier::GetValue(int paramId) {
    if (!m_definitions) return 0.0f;
    const auto& definitions = m_definitions->Get();
    const size_t count = std::min(definitions.size(), m_states.size());
    for (size_t i = 0; i < count; ++i)
        if (definitions[i].paramId == paramId) return m_states[i].value;
    return 0.0f;
}

}  // namespace ZQ::HGENS
