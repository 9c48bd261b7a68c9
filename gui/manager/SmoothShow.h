#pragma once

#include <memory>

#include "framework/resource/EngineRef.h"
#include "gui/manager/GameManager.h"
#include "platform/hge/HgeSprite.h"

namespace ZQ::HGENS {

// The cross-fade between screens: a snapshot of the old screen's scene, faded out linearly over
// the new screen.
class CSmoothShow : public IGfxEffect {
public:
    CSmoothShow();
    ~CSmoothShow() override;

    // Draws the old scene into a render target of the logical screen size. Without a target
    // (or with no positive duration) there is nothing to fade and the effect is finished.
    void Start(THolder<IScene> oldScene, float durationMs);

    void BeginFrame() override;
    void DrawOverlay() override;
    bool IsFinished() override;
    void Update(const float& dt) override;

    // After a suspension the target's contents cannot be trusted: the fade ends at once.
    void OnResumed();

    float GetRemaining() const { return m_remaining; }
    // The snapshot's alpha now, 0 without one.
    int GetAlpha() const;

private:
    void FreeSnapshot();

    CEngineRef m_hge;
    HTARGET m_target = 0;
    float m_duration = 0.0f;
    float m_remaining = 0.0f;
    std::unique_ptr<hgeSprite> m_sprite;
};

}  // namespace ZQ::HGENS
