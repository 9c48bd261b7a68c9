#include "framework/particles/StandaloneParticle.h"

#include "framework/resource/Texture.h"
#include "framework/scene/Scene.h"

namespace ZQ::HGENS {

CQVParticle::CQVParticle() {
    // The registry's reference keeps the effect alive until its last particle has died.
    RegisterStandaloneParticle(TParticlePtr(static_cast<IParticle*>(this)));
}

CQVParticle::~CQVParticle() = default;

bool CQVParticle::QueryInterface(const int& iid, void** out) {
    switch (iid) {
        case IID_BASE:
            *out = static_cast<IBase*>(static_cast<IDrawable*>(this));
            break;
        case IID_OBJECT_ANIMATION:
            *out = static_cast<IObjectAnimation*>(this);
            break;
        case IID_DRAWABLE:
            *out = static_cast<IDrawable*>(this);
            break;
        case IID_PARTICLE:
            *out = static_cast<IParticle*>(this);
            break;
        default:
            *out = nullptr;
            return false;
    }
    AddRef();
    return true;
}

const std::string& CQVParticle::GetName() {
    static const std::string kName = "particle";
    return kName;
}

void CQVParticle::SetAnimation(TAnimationPtr animation) {
    TObjectAnimationPtr self(static_cast<IObjectAnimation*>(this));
    if (m_parent) {
        TAnimationPtr old = m_parent;
        old->RemoveObject(self);
    }
    m_parent = std::move(animation);
    if (m_parent && m_joinsAnimation) m_parent->AddObject(self);
}

void CQVParticle::Detach() {
    SetActive(false);
    m_parent.Reset();
}

void CQVParticle::SetActive(bool active) {
    m_emitting = active;
    m_accumulator = 0.0f;
}

void CQVParticle::SetScene(THolder<IScene> scene) {
    TDrawablePtr self(static_cast<IDrawable*>(this));
    if (m_shown && m_scene) {
        THolder<IScene> old = m_scene;
        old->RemoveDrawable(self);
    }
    m_scene = std::move(scene);
    if (m_shown && m_scene) m_scene->AddDrawable(self);
}

void CQVParticle::SetShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    if (!m_scene) return;
    TDrawablePtr self(static_cast<IDrawable*>(this));
    if (shown)
        m_scene->AddDrawable(self);
    else
        m_scene->RemoveDrawable(self);
}

void CQVParticle::FollowAnimation() {
    if (!m_parent) return;
    const CTransform& t = m_parent->GetTransform();
    MoveTo(t.x, t.y);
}

bool CQVParticle::Update(const float& dt) {
    if (m_delay > 0.0f) {
        m_delay -= dt;
        return true;
    }
    if (m_emitting) FollowAnimation();
    if (m_remainingLifetime != -1.0f) {
        m_remainingLifetime -= dt / 1000.0f;
        if (m_remainingLifetime <= 0.0f) {
            m_emitting = false;
            m_remainingLifetime = 0.0f;
            if (m_detachWhenDone) Detach();
        }
    }
    CQVParticleImpl::Update(dt / 1000.0f);
    return true;
}

void CreateParticle(THolder<CQVParticle>& out, const char* file, float lifetimeSeconds, bool detachWhenDone) {
    out = THolder<CQVParticle>(new CQVParticle);
    LoadParticleFile(file, *out);
    out->m_accumulator = 0.0f;
    out->m_emitting = true;
    out->m_remainingLifetime = lifetimeSeconds;
    out->m_detachWhenDone = detachWhenDone;
    if (const HTEXTURE texture = CResourceCache::Instance()->GetTexture("particles"))
        out->m_texture = texture;
}

}  // namespace ZQ::HGENS
