/*
 * Object records of an animation resource, one per scene object, read-only once filled. Each kind
 * has an interface that lists its key containers. CObjectData supplies the name and the IDResource
 * keys, TObjectDataBase joins the two and stores the kind, and each concrete class owns one
 * container per channel and returns it by holder. The resource script fills the containers and the
 * substitution list, and CreateObject later turns a record into its scene object.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/RefCount.h"
#include "framework/model/AnimationData.h"
#include "framework/model/PropertyChannels.h"

namespace ZQ {

// One entry of a drawable's command substitutions: at time, start a substituted animation
// ("name", or "name.track").
struct CCommandSubstAnimation {
    float time = 0.0f;
    std::string name;
};

// One parameter-modifier definition: a sum of sine harmonics added to angle (1), x (2) or y (3).
struct CParamModifierData {
    int32_t paramId = 0;
    int32_t mode = 0;  // 1 = sum of sine harmonics; anything else contributes 0
    // The number of sine terms summed when mode is 1.
    int32_t harmonicCount = 0;
    float min = 0.0f;
    float max = 0.0f;
    float periodMin = 0.0f;  // seconds
    float periodMax = 0.0f;  // seconds
};

using TCommandSubstList = CContainerRef<std::vector<CCommandSubstAnimation>>;
using TParamModifierList = CContainerRef<std::vector<CParamModifierData>>;

// The interface of sprite and text-sprite records. It exposes substitution descriptions by index,
// one container for each drawable channel, the parameter modifiers and the command substitutions.
class IDrawableObjectData : public IObjectData {
public:
    // The index must be below GetSubstDescriptionCount.
    virtual THolder<ISubstAnimationDescription> GetSubstDescription(unsigned index) = 0;
    virtual unsigned GetSubstDescriptionCount() = 0;
    virtual THolder<TColorKeys> GetColorKeys() = 0;
    virtual THolder<TBlendKeys> GetBlendKeys() = 0;
    virtual THolder<TFlipKeys> GetFlipKeys() = 0;
    virtual THolder<THotspotKeys> GetHotspotKeys() = 0;
    virtual THolder<TOffsetKeys> GetOffsetKeys() = 0;
    virtual THolder<TLayerKeys> GetLayerKeys() = 0;
    virtual THolder<TOpaqueKeys> GetOpaqueKeys() = 0;
    virtual THolder<TRotateKeys> GetRotateKeys() = 0;
    virtual THolder<TScaleKeys> GetScaleKeys() = 0;
    virtual THolder<TParamModifierList> GetParamModifiers() = 0;
    // Despite the name, this returns the list of CCommandSubstAnimation entries.
    virtual THolder<TCommandSubstList> GetCommandSubstKeys() = 0;
};

// Clipping records expose only placement channels (offset, layer, hotspot, scale) and the
// modifiers, with no colour, blend or opacity.
class IClippingObjectData : public IObjectData {
public:
    virtual THolder<TOffsetKeys> GetOffsetKeys() = 0;
    virtual THolder<TLayerKeys> GetLayerKeys() = 0;
    virtual THolder<THotspotKeys> GetHotspotKeys() = 0;
    virtual THolder<TScaleKeys> GetScaleKeys() = 0;
    virtual THolder<TParamModifierList> GetParamModifiers() = 0;
};

// Particle records add command keys and a separate container of sprite keys.
class IParticleObjectData : public IObjectData {
public:
    virtual THolder<TBlendKeys> GetBlendKeys() = 0;
    virtual THolder<TOffsetKeys> GetOffsetKeys() = 0;
    virtual THolder<TLayerKeys> GetLayerKeys() = 0;
    virtual THolder<TOpaqueKeys> GetOpaqueKeys() = 0;
    virtual THolder<TParticleCommandKeys> GetParticleCommandKeys() = 0;
    // Same key type as GetIDResourceKeys, but a different container.
    virtual THolder<TIDResourceKeys> GetParticleSpriteKeys() = 0;
    virtual THolder<TParamModifierList> GetParamModifiers() = 0;
};

// Besides the common name and IDResource keys, sound records carry only action and parameter sound
// keys.
class ISoundObjectData : public IObjectData {
public:
    virtual THolder<TActionSoundKeys> GetActionSoundKeys() = 0;
    virtual THolder<TParamSoundKeys> GetParamSoundKeys() = 0;
};

namespace HGENS {

// The kinds of object records, one scene object class each.
enum class EObjectKind { Sprite, TextSprite, Clipping, Particle, Sound };

// The part every object record has: its name and its IDResource keys.
class CObjectData {
public:
    // CObjectData has no CRefCount base: the count and the deleting Release come through the IKind
    // side of TObjectDataBase. The virtual destructor lets a record be destroyed through a
    // CObjectData pointer.
    virtual ~CObjectData() = default;

protected:
    // Each record gets its own empty IDResource container here.
    explicit CObjectData(std::string name) : m_name(std::move(name)), m_idResourceKeys(new TIDResourceKeys) {}

    // GetName returns this by reference, so the reference lives as long as the record.
    std::string m_name;
    THolder<TIDResourceKeys> m_idResourceKeys;
};

// The common part over a kind's interface, with the record made into its scene object.
// CreateObject is defined with the object factory (framework/objects/ObjectFactory.cpp), the one
// place above every kind of scene object.
template <class IKind>
class TObjectDataBase : public IKind, public CObjectData {
public:
    // The extern template lines below keep files that include this header from instantiating it
    // themselves.
    TObjectAnimationPtr CreateObject() override;
    const std::string& GetName() override { return m_name; }
    // Adds a reference to the record's own container and returns it; the record keeps its
    // reference.
    THolder<TIDResourceKeys> GetIDResourceKeys() override { return m_idResourceKeys; }
    // Non-virtual and absent from the interfaces, so only code holding a TObjectDataBase or a
    // derived type can read it.
    EObjectKind GetKind() const { return m_kind; }

protected:
    // The derived constructor passes the kind, and nothing shown changes it afterwards.
    TObjectDataBase(EObjectKind kind, std::string name) : CObjectData(std::move(name)), m_kind(kind) {}

private:
    EObjectKind m_kind;
};

// Explicit instantiation declarations: these four specializations must be explicitly instantiated
// in one translation unit of the program.
extern template class TObjectDataBase<IDrawableObjectData>;
extern template class TObjectDataBase<IClippingObjectData>;
extern template class TObjectDataBase<IParticleObjectData>;
extern template class TObjectDataBase<ISoundObjectData>;

// The record of sprites and text sprites.
class CDrawableObjectData : public TObjectDataBase<IDrawableObjectData> {
public:
    THolder<ISubstAnimationDescription> GetSubstDescription(unsigned index) override;
    // Counts only the non-null descriptions added so far.
    unsigned GetSubstDescriptionCount() override { return static_cast<unsigned>(m_substDescriptions.size()); }
    // Every getter returns the container made in the constructor. These members are never
    // reassigned here, so the holders are never empty.
    THolder<TColorKeys> GetColorKeys() override { return m_colorKeys; }
    THolder<TBlendKeys> GetBlendKeys() override { return m_blendKeys; }
    THolder<TFlipKeys> GetFlipKeys() override { return m_flipKeys; }
    THolder<THotspotKeys> GetHotspotKeys() override { return m_hotspotKeys; }
    THolder<TOffsetKeys> GetOffsetKeys() override { return m_offsetKeys; }
    THolder<TLayerKeys> GetLayerKeys() override { return m_layerKeys; }
    THolder<TOpaqueKeys> GetOpaqueKeys() override { return m_opaqueKeys; }
    THolder<TRotateKeys> GetRotateKeys() override { return m_rotateKeys; }
    THolder<TScaleKeys> GetScaleKeys() override { return m_scaleKeys; }
    THolder<TParamModifierList> GetParamModifiers() override { return m_paramModifiers; }
    THolder<TCommandSubstList> GetCommandSubstKeys() override { return m_commandSubsts; }

    // For the resource script.
    void AddSubstDescription(THolder<ISubstAnimationDescription> description);

protected:
    // Protected, so a drawable record is made through a subclass that fixes the kind.
    CDrawableObjectData(EObjectKind kind, std::string name);

private:
    // Kept in the order they were added; GetSubstDescription indexes into this order.
    std::vector<THolder<ISubstAnimationDescription>> m_substDescriptions;
    THolder<TColorKeys> m_colorKeys;
    THolder<TBlendKeys> m_blendKeys;
    THolder<TFlipKeys> m_flipKeys;
    THolder<THotspotKeys> m_hotspotKeys;
    THolder<TOffsetKeys> m_offsetKeys;
    THolder<TLayerKeys> m_layerKeys;
    THolder<TOpaqueKeys> m_opaqueKeys;
    THolder<TRotateKeys> m_rotateKeys;
    THolder<TScaleKeys> m_scaleKeys;
    THolder<TCommandSubstList> m_commandSubsts;
    THolder<TParamModifierList> m_paramModifiers;
};

// The Sprite kind of the drawable record.
class CSpriteObjectData : public CDrawableObjectData {
public:
    explicit CSpriteObjectData(std::string name)
        : CDrawableObjectData(EObjectKind::Sprite, std::move(name)) {}
};

// The TextSprite kind, with the same channels as a sprite.
class CTextSpriteObjectData : public CDrawableObjectData {
public:
    explicit CTextSpriteObjectData(std::string name)
        : CDrawableObjectData(EObjectKind::TextSprite, std::move(name)) {}
};

// Made with kind Clipping and an empty name.
class CClippingObjectData : public TObjectDataBase<IClippingObjectData> {
public:
    // The script does not name clipping areas, so name lookups never find them.
    CClippingObjectData();

    THolder<TOffsetKeys> GetOffsetKeys() override { return m_offsetKeys; }
    THolder<TLayerKeys> GetLayerKeys() override { return m_layerKeys; }
    THolder<THotspotKeys> GetHotspotKeys() override { return m_hotspotKeys; }
    THolder<TScaleKeys> GetScaleKeys() override { return m_scaleKeys; }
    THolder<TParamModifierList> GetParamModifiers() override { return m_paramModifiers; }

private:
    THolder<TOffsetKeys> m_offsetKeys;
    THolder<TLayerKeys> m_layerKeys;
    THolder<THotspotKeys> m_hotspotKeys;
    THolder<TScaleKeys> m_scaleKeys;
    THolder<TParamModifierList> m_paramModifiers;
};

// Made with kind Particle and an empty name.
class CParticleObjectData : public TObjectDataBase<IParticleObjectData> {
public:
    // The script does not name particle systems either.
    CParticleObjectData();

    THolder<TBlendKeys> GetBlendKeys() override { return m_blendKeys; }
    THolder<TOffsetKeys> GetOffsetKeys() override { return m_offsetKeys; }
    THolder<TLayerKeys> GetLayerKeys() override { return m_layerKeys; }
    THolder<TOpaqueKeys> GetOpaqueKeys() override { return m_opaqueKeys; }
    THolder<TParticleCommandKeys> GetParticleCommandKeys() override { return m_particleCommandKeys; }
    THolder<TIDResourceKeys> GetParticleSpriteKeys() override { return m_particleSpriteKeys; }
    THolder<TParamModifierList> GetParamModifiers() override { return m_paramModifiers; }

private:
    THolder<TBlendKeys> m_blendKeys;
    THolder<TOffsetKeys> m_offsetKeys;
    THolder<TLayerKeys> m_layerKeys;
    THolder<TOpaqueKeys> m_opaqueKeys;
    THolder<TParticleCommandKeys> m_particleCommandKeys;
    THolder<TIDResourceKeys> m_particleSpriteKeys;
    THolder<TParamModifierList> m_paramModifiers;
};

// Made with kind Sound and the name the script gives it, with no drawable channels.
class CSoundObjectData : public TObjectDataBase<ISoundObjectData> {
public:
    explicit CSoundObjectData(std::string name);

    THolder<TActionSoundKeys> GetActionSoundKeys() override { return m_actionSoundKeys; }
    THolder<TParamSoundKeys> GetParamSoundKeys() override { return m_paramSoundKeys; }

private:
    THolder<TActionSoundKeys> m_actionSoundKeys;
    THolder<TParamSoundKeys> m_paramSoundKeys;
};

}  // namespace HGENS
}  // namespace ZQ
