/*
 * Implements the cross-fade between screens. Start frees any earlier snapshot, renders the old
 * scene once into a render target of the logical screen size, and wraps the target's texture in a
 * sprite. Each Update counts the remaining time down and sets the sprite's alpha to remaining /
 * duration × 255: a 500 ms fade with 250 ms left draws at alpha 127. DrawOverlay draws the
 * snapshot over the new screen until the fade is finished. The manager's resumed event is
 * subscribed in the constructor and removed in the destructor.
 */
#include "gui/manager/SmoothShow.h"

#include "framework/properties/GameProperties.h"
#include "platform/Log.h"

namespace ZQ::HGENS {

CSmoothShow::CSmoothShow() {
    if (THolder<IGameManager> manager = GetGameManager())
        manager->GetResumedEvent().Subscribe(this, &CSmoothShow::OnResumed);
}

CSmoothShow::~CSmoothShow() {
    // A fade may end at exit after the manager has gone: unsubscribe without making a new one.
    if (THolder<IGameManager> manager = FindGameManager())
        manager->GetResumedEvent().Remove(this, &CSmoothShow::OnResumed);
    FreeSnapshot();
}

void CSmoothShow::FreeSnapshot() {
    m_sprite.reset();
    // The sprite uses the target's texture, so it is dropped before the target is freed.
    if (m_target) m_hge->Target_Free(m_target);
    m_target = 0;
}

void CSmoothShow::Start(THolder<IScene> oldScene, float durationMs) {
    FreeSnapshot();
    m_duration = m_remaining = durationMs;
    THolder<CGameProperties> properties = GetGameProperties();
    const int width = properties->m_width, height = properties->m_height;
    m_target = m_hge->Target_Create(width, height, false);
    if (!m_target) return;
    if (m_hge->Gfx_BeginScene(m_target)) {
        // The clear colour has zero alpha, so wherever the old scene draws nothing the new screen
        // shows through.
        m_hge->Gfx_Clear(0x00FFFFFF);
        if (oldScene) oldScene->Render();
        m_hge->Gfx_EndScene();
    }
    m_sprite = std::make_unique<hgeSprite>(m_hge->Target_GetTexture(m_target), 0.0f, 0.0f,
                                           static_cast<float>(width), static_cast<float>(height));
}

void CSmoothShow::BeginFrame() {
    m_hge->Gfx_BeginScene(0);
}

int CSmoothShow::GetAlpha() const {
    // No positive duration means no fade at all (and no 0/0).
    if (!m_sprite || !(m_duration > 0.0f) || m_remaining <= 0.0f) return 0;
    const float alpha = m_remaining / m_duration * 255.0f;
    // A remaining time above the duration would give more than 255, so the alpha is capped there.
    return alpha >= 255.0f ? 255 : static_cast<int>(alpha);
}

void CSmoothShow::Update(const float& dt) {
    if (!m_sprite) return;
    m_remaining -= dt;
    if (m_remaining < 0.0f) m_remaining = 0.0f;
    m_sprite->SetColor(SETA(m_sprite->GetColor(), static_cast<uint32_t>(GetAlpha())));
}

void CSmoothShow::DrawOverlay() {
    if (!IsFinished()) m_sprite->Render(0.0f, 0.0f);
}

bool CSmoothShow::IsFinished() {
    return m_remaining <= 0.0f || !m_sprite || !(m_duration > 0.0f);
}

void CSmoothShow::OnResumed() {
    m_remaining = 0.0f;
}

}  // namespace ZQ::HGENS
