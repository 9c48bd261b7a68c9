#include "rounds/base/ZoomAction.h"

#include <unordered_map>

using ZQ::TPoint;

namespace {

struct CRestScale {
    TPoint<float> scale{1.0f, 1.0f};
    int users = 0;
};

// By animation: while a zoom is among the users it holds the animation, so the key stays unique.
std::unordered_map<const ZQ::IAnimation*, CRestScale>& RestScales() {
    static std::unordered_map<const ZQ::IAnimation*, CRestScale> rests;
    return rests;
}

}  // namespace

TActionHolder CreateZoomAction(ZQ::IBase* animation, float durationMs, int pulses, float peak) {
    return TActionHolder(new CZoomAction(animation, durationMs, pulses, peak));
}

CZoomAction::CZoomAction(ZQ::IBase* animation, float durationMs, int pulses, float peak)
    : m_pulseDuration(pulses > 0 ? durationMs / static_cast<float>(pulses) : 0.0f),
      m_pulseCount(pulses),
      m_peak(peak) {
    m_animation.Assign(animation);
}

CZoomAction::~CZoomAction() {
    LeaveRest();
}

bool CZoomAction::HasDrawables() {
    return m_animation && m_animation->GetDrawableCount() > 0;
}

void CZoomAction::JoinRest() {
    CRestScale& rest = RestScales()[m_animation.Get()];
    if (!m_sharesRest) {
        m_sharesRest = true;
        ++rest.users;
    }
    // Alone, every pulse starts from the scale the animation has now.
    if (rest.users == 1) rest.scale = *m_animation->GetScale();
    m_baseScale = rest.scale;
}

void CZoomAction::LeaveRest() {
    if (!m_sharesRest) return;
    m_sharesRest = false;
    auto it = RestScales().find(m_animation.Get());
    if (it != RestScales().end() && --it->second.users <= 0) RestScales().erase(it);
}

void CZoomAction::Start() {
    // Also a NaN duration: a pulse would never end.
    if (m_pulseCount <= 0 || !(m_pulseDuration > 0.0f)) {
        Finish();
        return;
    }
    if (HasDrawables()) {
        m_animation->Refresh();
        JoinRest();
    }
    m_timeLeft = m_pulseDuration;
}

void CZoomAction::Update(const float* frameMs) {
    bool pulseOver = false;
    if (m_timeLeft > 0.0f) {
        m_timeLeft -= *frameMs;
        pulseOver = m_timeLeft <= 0.0f;
    }
    if (!pulseOver) {
        float u = m_timeLeft / m_pulseDuration * 2.0f;
        if (u > 1.0f) u = 2.0f - u;
        const float s = 1.0f + u * (m_peak - 1.0f);
        if (m_animation) {
            m_animation->SetScaleXY(m_baseScale.x * s, m_baseScale.y * s);
            m_animation->Refresh();
        }
        return;
    }
    // The next pulse's shape starts in the next frame.
    if (HasDrawables()) m_animation->SetScaleXY(m_baseScale.x, m_baseScale.y);
    if (m_currentPulse < m_pulseCount) {
        ++m_currentPulse;
        Start();
        return;
    }
    LeaveRest();
    Finish();
}
