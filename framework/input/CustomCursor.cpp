/*
 * Swaps the system cursor for a resource animation, through one cursor object made on first use.
 * Set builds the animation and hides the system cursor, and Clear destroys the animation and shows
 * the system cursor again. Update and Render move the animation to the mouse and draw it. Each
 * path that drops the animation calls Destroy on it first.
 */
#include "framework/input/CustomCursor.h"

#include "framework/base/EngineRef.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"

namespace ZQ::HGENS {

namespace {

// The holder is a function-local static, so it exists from first use on. ReleaseInstance empties
// it, and the next Instance call makes a new cursor.
THolder<CCustomCursor>& InstanceHolder() {
    static THolder<CCustomCursor> instance;
    return instance;
}

// The engine shows or hides the system cursor at once, so nothing needs to nudge it.
void HideSystemCursor(bool hide) {
    CEngineRef hge;
    hge->System_SetStateBool(HGE_HIDEMOUSE, hide);
}

}  // namespace

THolder<CCustomCursor> CCustomCursor::Instance() {
    THolder<CCustomCursor>& instance = InstanceHolder();
    if (!instance) instance = new CCustomCursor;
    return instance;
}

void CCustomCursor::ReleaseInstance() {
    InstanceHolder().Reset();
}

CCustomCursor::~CCustomCursor() {
    if (m_animation) m_animation->Destroy();
}

void CCustomCursor::Set(const std::string& animationName) {
    // The old animation is destroyed even when the new name is not found, so a failed Set also
    // clears the cursor.
    if (m_animation) {
        m_animation->Destroy();
        m_animation.Reset();
    }
    if (THolder<IAnimationData> data = GetResource()->FindAnimationData(animationName)) {
        m_animation = data->CreateAnimation();
    }
    if (m_animation) m_animation->SetTrack("all", 0, false);
    // Whether the system cursor is hidden follows whether an animation was made.
    HideSystemCursor(static_cast<bool>(m_animation));
}

void CCustomCursor::Clear() {
    if (!m_animation) return;
    m_animation->Destroy();
    m_animation.Reset();
    HideSystemCursor(false);
}

void CCustomCursor::Update(const float& dt) {
    if (!m_animation) return;
    m_animation->SetPosition(GetMouse()->GetPointF());
    m_animation->Update(dt);
}

void CCustomCursor::Render() {
    if (!m_animation) return;
    // Update set this position, so Render reads it back. The bounds are the logical size minus
    // one: width 800 accepts x from 0.0 to 799.0 inclusive.
    const TPoint<float> p = *m_animation->GetPosition();
    THolder<CGameProperties> properties = GetGameProperties();
    const float right = static_cast<float>(properties->m_width - 1);
    const float bottom = static_cast<float>(properties->m_height - 1);
    if (!(p.x >= 0.0f && p.x <= right && p.y >= 0.0f && p.y <= bottom)) return;
    const unsigned count = m_animation->GetDrawableCount();
    for (unsigned i = 0; i < count; ++i) {
        if (TDrawablePtr drawable = m_animation->GetDrawable(i)) drawable->Render();
    }
}

}  // namespace ZQ::HGENS
