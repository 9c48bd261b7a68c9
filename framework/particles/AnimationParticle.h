/*
 * Declares an animation-owned particle object that holds its CQVParticleImpl engine by value and
 * answers the object-animation, particle, drawable and transform interfaces from that engine and
 * from its own channel states. Drawing and liveness go straight to the engine, and the layer
 * number comes from the built m_transform. Transform queries expose only the offset, layer and
 * opacity states; the hotspot, skew, angle and scale queries return null. Lifetime follows the
 * CRefCount reference count.
 */
#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/ObjectData.h"
#include "framework/model/PropertyChannels.h"
#include "framework/model/Transform.h"
#include "framework/particles/ParticleImpl.h"
#include "framework/particles/StandaloneParticle.h"
#include "framework/resource/Resource.h"
#include "framework/scene/ObjectAnimationAbstract.h"
#include "framework/scene/ParamModifier.h"

namespace ZQ::HGENS {

// The particle object of an animation: its channels choose the particle file
// "Particle\<n>.PSI", the texture, the placement and the emission.
class CQVFParticle : public CObjectAnimationAbstract<IParticleObjectData>,
                     public IParticle,
                     public IDrawable,
                     public CRefCount,
                     public IPropertiesTransform {
public:
    CQVFParticle();
    ~CQVFParticle() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    // IObjectAnimation
    void SetData(THolder<IObjectData> data) override;
    void Detach() override;
    bool Update(const float& dt) override;

    // IParticle
    bool IsStandalone() override { return !m_animation; }
    // Liveness counts only particles still in the engine's pool, so a pending emission request
    // alone does not keep this object alive, unlike CQVParticle::IsAlive.
    bool IsAlive() override { return m_engine.m_liveCount > 0; }
    // Only records the request in m_emissionRequest; the engine's own m_emitting flag is not
    // changed here.
    void SetEmitting(bool emitting) override { m_emissionRequest = emitting; }

    // IDrawable
    void Render() override { m_engine.Render(); }
    // The const overload gives the layer number of the built transform, while the non-const
    // GetLayer below returns the layer channel state; which one a call picks depends on the
    // constness of the object it is made on.
    int GetLayer() const override { return m_transform.layer; }
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return m_shown; }
    void SetScene(THolder<IScene> scene) override;
    void SetShown(bool shown) override;

    // IPropertiesTransform
    const TOffsetState* GetPosition() override { return &m_offset; }
    const TOffsetState* GetPositionConst() const override { return &m_offset; }
    const THotspotState* GetHotspot() override { return nullptr; }
    const THotspotState* GetHotspotConst() const override { return nullptr; }
    const TSkewState* GetSkew() override { return nullptr; }
    const TSkewState* GetSkewConst() const override { return nullptr; }
    const TLayerState* GetLayer() override { return &m_layer; }
    const TLayerState* GetLayerConst() const override { return &m_layer; }
    const TOpaqueState* GetOpacity() override { return &m_opaque; }
    const TOpaqueState* GetOpacityConst() const override { return &m_opaque; }
    const TRotateState* GetAngle() override { return nullptr; }
    const TRotateState* GetAngleConst() const override { return nullptr; }
    const TScaleState* GetScale() override { return nullptr; }
    const TScaleState* GetScaleConst() const override { return nullptr; }

    CQVParticleImpl& GetEngine() { return m_engine; }
    const CTransform& GetTransform() const { return m_transform; }

private:
    void ResetChannels();
    void BuildTransform();
    void ApplyParticleCommand();
    void ApplyParamModifier();

    THolder<CParamModifier> m_modifier;
    bool m_shown = true;
    THolder<IScene> m_scene;
    TBlendState m_blend;
    TOffsetState m_offset;
    TIDResourceState m_idResource;
    TIDResourceState m_particleSprite;
    TLayerState m_layer;
    TOpaqueState m_opaque;
    TParticleCommandState m_command;
    CTransform m_transform;
    // Held by value, so the engine's particle pool and vertex arrays live inside this object.
    CQVParticleImpl m_engine;
    THolder<IImage> m_image;
    CRect m_rect{};
    bool m_emissionRequest = false;
};

}  // namespace ZQ::HGENS
