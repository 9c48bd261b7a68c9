/*
 * A standalone particle effect: an engine combined with the object-animation, drawable and
 * particle interfaces. It registers itself on construction. Update first runs down a delay in
 * milliseconds, then follows the parent's position while emitting, counts down a lifetime in
 * seconds, and advances the engine with dt converted to seconds. CreateParticle builds one from a
 * file and the shared particles texture.
 */
#include "framework/particles/StandaloneParticle.h"

#include <utility>

#include "framework/resource/Texture.h"
#include "framework/scene/Scene.h"
#include "framework/scene/SceneMembership.h"

namespace ZQ::HGENS {

CQVParticle::CQVParticle() {
    // The registry's reference keeps the effect alive until its last particle has died.
    RegisterStandaloneParticle(TParticlePtr(static_cast<IParticle*>(this)));
}

CQVParticle::~CQVParticle() = default;

bool AnswerParticleInterface(int iid, void** out, IObjectAnimation* objectAnimation, IDrawable* drawable,
                             IParticle* particle) {
    switch (iid) {
        // IBase is reached through the IDrawable base, choosing one path among the several
        // interface bases.
        case IID_BASE:
            *out = static_cast<IBase*>(drawable);
            return true;
        case IID_OBJECT_ANIMATION:
            *out = objectAnimation;
            return true;
        case IID_DRAWABLE:
            *out = drawable;
            return true;
        case IID_PARTICLE:
            *out = particle;
            return true;
        default:
            *out = nullptr;
            return false;
    }
}

bool CQVParticle::QueryInterface(const int& iid, void** out) {
    // The reference is added only on success, so the caller then owns exactly one.
    if (!AnswerParticleInterface(iid, out, this, this, this)) return false;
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
    // Clears the leftover spawn fraction, so turning emission back on starts without a carried
    // partial particle.
    m_accumulator = 0.0f;
}

void CQVParticle::SetScene(THolder<IScene> scene) {
    MoveDrawableToScene(this, m_shown, m_scene, std::move(scene));
}

void CQVParticle::SetShown(bool shown) {
    ChangeDrawableShown(this, m_shown, m_scene, shown);
}

void CQVParticle::FollowAnimation() {
    if (!m_parent) return;
    const CTransform& t = m_parent->GetTransform();
    MoveTo(t.x, t.y);
}

bool CQVParticle::Update(const float& dt) {
    if (m_delay > 0.0f) {
        m_delay -= dt;
        // During the delay nothing else runs, so live particles are frozen too; m_delay 500 with
        // dt 16 waits 32 updates.
        return true;
    }
    if (m_emitting) FollowAnimation();
    // A value of -1 means endless. With 2 seconds and dt 16 ms the count reaches 0 after 125
    // updates; emission then stops, but live particles run out their own lifetimes.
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
    // The result is not checked: when loading fails, the engine keeps its defaults.
    LoadParticleFile(file, *out);
    out->m_accumulator = 0.0f;
    out->m_emitting = true;
    out->m_remainingLifetime = lifetimeSeconds;
    out->m_detachWhenDone = detachWhenDone;
    // Without a texture the effect still updates, but Render draws nothing.
    if (const HTEXTURE texture = CResourceCache::Instance()->GetTexture("particles"))
        out->m_texture = texture;
}

}  // namespace ZQ::HGENS
