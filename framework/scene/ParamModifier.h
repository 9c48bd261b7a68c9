#pragma once

#include <vector>

#include "framework/base/RefCount.h"
#include "framework/model/ObjectData.h"
#include "framework/model/Transform.h"
#include "framework/scene/LiveObjectCounter.h"

namespace ZQ {

// A slow wobble: one value per definition, a weighted sum of sine waves with random periods.
class IParamModifier : public CRefCount {
public:
    // dt in seconds of engine time.
    virtual bool Update(const float& dt) = 0;
    // The value of the first definition for param id (1 angle, 2 x, 3 y); 0 when none has it.
    virtual float GetValue(int paramId) = 0;
    virtual void SetData(THolder<TParamModifierList> definitions) = 0;
};

namespace HGENS {

class CParamModifier : public IParamModifier {
public:
    // Harmonics kept per definition; later ones weigh less than 1.5^-256 and change nothing.
    static constexpr int kMaxHarmonics = 256;

    struct CHarmonic {
        float period = 0.0f;  // seconds
        float weight = 0.0f;
    };
    struct CState {
        std::vector<CHarmonic> harmonics;
        float value = 0.0f;
    };

    bool Update(const float& dt) override;
    float GetValue(int paramId) override;
    void SetData(THolder<TParamModifierList> definitions) override;

    float GetTime() const { return m_time; }
    const std::vector<CState>& GetStates() const { return m_states; }

private:
    THolder<TParamModifierList> m_definitions;
    std::vector<CState> m_states;
    float m_time = 0.0f;
    CLiveObjectCounter m_live;
};

THolder<CParamModifier> CreateParamModifier();

// A modifier for the definitions, or null when there are none.
THolder<CParamModifier> MakeParamModifier(const THolder<TParamModifierList>& definitions);

// Advances the modifier by the engine's frame time and shifts the transform by its x and y swing
// (values 2 and 3), marking the position changed when it moved.
void ApplyModifierOffset(IParamModifier& modifier, CTransform& transform);

}  // namespace HGENS
}  // namespace ZQ
