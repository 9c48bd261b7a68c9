#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/ObjectData.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/particles/ParticleImpl.h"

namespace ZQ::HGENS {

// A particle effect that game code creates from a file, places and shows in a scene; it can run
// for a limited time and follow an animation.
class CQVParticle : public CQVParticleImpl,
                    public IObjectAnimation,
                    public IDrawable,
                    public CRefCount,
                    public IParticle {
public:
    CQVParticle();
    ~CQVParticle() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    // IObjectAnimation
    bool IsActive() override { return m_emitting; }
    const std::string& GetName() override;
    THolder<IObjectData> GetData() override { return {}; }
    TAnimationPtr GetAnimation() override { return m_parent; }
    void SetData(THolder<IObjectData>) override {}
    void SetAnimation(TAnimationPtr animation) override;
    void Detach() override;
    void SetActive(bool active) override;
    bool Update(const float& dt) override;

    // IDrawable
    void Render() override { CQVParticleImpl::Render(); }
    int GetLayer() const override { return m_layer; }
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return m_shown; }
    void SetScene(THolder<IScene> scene) override;
    void SetShown(bool shown) override;

    // IParticle
    bool IsStandalone() override { return !m_parent || !m_joinsAnimation; }
    bool IsAlive() override { return m_liveCount > 0 || m_emitting; }
    void SetEmitting(bool emitting) override { SetActive(emitting); }

    void FollowAnimation();

    bool m_joinsAnimation = true;
    float m_delay = 0.0f;  // ms
    bool m_detachWhenDone = false;
    float m_remainingLifetime = -1.0f;  // seconds, -1 endless
    bool m_shown = true;
    THolder<IScene> m_scene;
    CRect m_rect{};
    int m_layer = 10000;
    TAnimationPtr m_parent;
};

// The interfaces both particle objects answer: *out gets the one asked for (not yet referenced),
// or null and false.
bool AnswerParticleInterface(int iid, void** out, IObjectAnimation* objectAnimation, IDrawable* drawable,
                             IParticle* particle);

// A new registered effect from a particle file with the "particles" texture.
void CreateParticle(THolder<CQVParticle>& out, const char* file, float lifetimeSeconds, bool detachWhenDone);

}  // namespace ZQ::HGENS
