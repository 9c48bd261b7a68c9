/*
 * Runs a particle emitter as a scene object driven by keyed channels. SetData loads each channel's
 * keys from the record. Each Update composes the placement with the owning animation's transform
 * and evaluates the channels at the animation's time. Their changes become engine actions: loading
 * a particle file, swapping the texture, or starting and stopping emission. The engine is then
 * moved to the composed position and stepped with its alpha scaled by the composed opacity.
 */
#include "framework/particles/AnimationParticle.h"

#include <string>
#include <utility>

#include "framework/scene/Scene.h"
#include "framework/scene/SceneMembership.h"

namespace ZQ::HGENS {

CQVFParticle::CQVFParticle() {
    ResetChannels();
    RegisterStandaloneParticle(TParticlePtr(static_cast<IParticle*>(this)));
}

CQVFParticle::~CQVFParticle() = default;

bool CQVFParticle::QueryInterface(const int& iid, void** out) {
    // A reference is added only when the interface was answered.
    if (!AnswerParticleInterface(iid, out, this, this, this)) return false;
    AddRef();
    return true;
}

void CQVFParticle::ResetChannels() {
    m_blend.Reset();
    m_offset.Reset();
    m_idResource.Reset();
    // These defaults hold until a key is evaluated. A command of 2 makes ApplyParticleCommand stop
    // emission.
    m_idResource.current.value = -1;
    m_particleSprite.Reset();
    m_particleSprite.current.value = -1;
    m_layer.Reset();
    m_opaque.Reset();
    m_command.Reset();
    m_command.current.value = 2;
}

void CQVFParticle::SetData(THolder<IObjectData> data) {
    // The channels are reset first so no key of an earlier record survives. Without a record only
    // the defaults remain and the modifier is dropped.
    ResetChannels();
    m_data = AsRecord(data);
    if (!m_data) {
        m_modifier.Reset();
        return;
    }
    m_blend.LoadKeys(m_data->GetBlendKeys());
    m_offset.LoadKeys(m_data->GetOffsetKeys());
    m_idResource.LoadKeys(m_data->GetIDResourceKeys());
    m_layer.LoadKeys(m_data->GetLayerKeys());
    m_opaque.LoadKeys(m_data->GetOpaqueKeys());
    m_particleSprite.LoadKeys(m_data->GetParticleSpriteKeys());
    m_command.LoadKeys(m_data->GetParticleCommandKeys());
    m_modifier = MakeParamModifier(m_data->GetParamModifiers());
}

void CQVFParticle::Detach() {
    m_animation.Reset();
    // Without an animation, Update skips all channel work but still moves and steps the engine,
    // which now emits nothing new.
    m_engine.m_emitting = false;
}

void CQVFParticle::SetScene(THolder<IScene> scene) {
    MoveDrawableToScene(this, m_shown, m_scene, std::move(scene));
}

void CQVFParticle::SetShown(bool shown) {
    ChangeDrawableShown(this, m_shown, m_scene, shown);
}

void CQVFParticle::BuildTransform() {
    TransformFromProperties(m_transform, *this);
    // ComposeTransform ORs in the animation's dirty bits, so an animation layer change also
    // triggers the scene resort below.
    ComposeTransform(m_transform, m_animation->GetTransform());
    const bool active = !m_animation->IsStopped();
    if (active != m_active) SetActive(active);
}

void CQVFParticle::ApplyParticleCommand() {
    switch (m_command.current.value) {
        case 1:
            m_engine.m_emitting = true;
            break;
        case 2:
            m_engine.m_emitting = false;
            break;
        case 3:
            m_engine.m_emitting = false;
            m_engine.m_drawingEnabled = false;
            break;
        default:
            break;
    }
}

void CQVFParticle::ApplyParamModifier() {
    if (m_modifier) ApplyModifierOffset(*m_modifier, m_transform);
}

bool CQVFParticle::Update(const float&) {
    if (m_animation) {
        BuildTransform();
        if (m_active) {
            const float t = *m_animation->GetTime();
            m_blend.changed = m_blend.Evaluate(t);
            m_offset.changed = m_offset.Evaluate(t);
            m_idResource.changed = m_idResource.Evaluate(t);
            m_particleSprite.changed = m_particleSprite.Evaluate(t);
            m_layer.changed = m_layer.Evaluate(t);
            m_opaque.changed = m_opaque.Evaluate(t);
            m_command.changed = m_command.Evaluate(t);
        }
        if (m_idResource.changed) {
            // Example: a resource value of 7 loads "Particle\7.PSI".
            const std::string file = "Particle\\" + std::to_string(m_idResource.current.value) + ".PSI";
            LoadParticleFile(file.c_str(), m_engine);
            m_engine.m_drawingEnabled = true;
        }
        if (m_particleSprite.changed) {
            m_engine.m_drawingEnabled = true;
            m_image = CResource::Instance()->GetImage(m_particleSprite.current.value);
            if (m_image) {
                if (THolder<CHGESprite> sprite = m_image->GetSprite())
                    m_engine.m_texture = sprite->GetTexture();
                // The command is applied again after a sprite change even if it did not change
                // itself; the parameter modifier is skipped in that frame.
                ApplyParticleCommand();
            }
        } else {
            ApplyParamModifier();
            if (m_command.changed) ApplyParticleCommand();
        }
    }
    if ((m_transform.dirty & TRANSFORM_DIRTY_LAYER) && m_scene) m_scene->MarkUnsorted();
    m_engine.MoveTo(m_transform.x, m_transform.y);
    CParticleFileHeader& p = m_engine.m_params;
    const float startAlpha = p.startA, endAlpha = p.endA;
    // The alpha is scaled for this step only and restored after, so the factor never compounds.
    // Example: startA 0.8 under opacity 0.5 runs as 0.4, then returns to 0.8.
    p.startA *= m_transform.opacity;
    p.endA *= m_transform.opacity;
    m_engine.Update(m_engine.m_hge->Timer_GetDelta());
    p.startA = startAlpha;
    p.endA = endAlpha;
    return true;
}

}  // namespace ZQ::HGENS
