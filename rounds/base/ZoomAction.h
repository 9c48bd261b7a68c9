#pragma once

#include <cstdint>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "rounds/base/Action.h"

// Pulses the animation's scale: pulses triangles, each growing from the rest scale to
// peak × rest at its middle and back, over durationMs in all. With no pulse or no duration it
// finishes at once and leaves the scale alone.
TActionHolder CreateZoomAction(ZQ::IBase* animation, float durationMs, int pulses, float peak);

// Zooms running on the same animation share one rest scale: the first one takes it from the
// animation, later ones take it over instead of the scale a pulse has swollen, so the last one
// to end restores what the animation had before any of them.
class CZoomAction : public CActionBase {
public:
    CZoomAction(ZQ::IBase* animation, float durationMs, int pulses, float peak);
    ~CZoomAction() override;

    void Start() override;
    void Update(const float* frameMs) override;

    ZQ::TAnimationPtr m_animation;
    float m_pulseDuration;  // ms
    int32_t m_pulseCount;
    float m_peak;
    int32_t m_currentPulse = 1;
    float m_timeLeft = 0.0f;  // ms, in the current pulse
    ZQ::TPoint<float> m_baseScale{1.0f, 1.0f};

private:
    bool HasDrawables();
    void JoinRest();
    void LeaveRest();

    bool m_sharesRest = false;
};
