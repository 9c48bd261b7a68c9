/*
 * Builds the object records. Each record gets a new, empty container for every channel its kind
 * exposes, and substitution lookups are bounds-checked. A container made with new starts at count
 * 0, so the member holder's AddRef gives it its single owning reference.
 */
#include "framework/model/ObjectData.h"

#include "platform/Log.h"

namespace ZQ::HGENS {

CDrawableObjectData::CDrawableObjectData(EObjectKind kind, std::string name)
    : TObjectDataBase(kind, std::move(name)),
      m_colorKeys(new TColorKeys),
      m_blendKeys(new TBlendKeys),
      m_flipKeys(new TFlipKeys),
      m_hotspotKeys(new THotspotKeys),
      m_offsetKeys(new TOffsetKeys),
      m_layerKeys(new TLayerKeys),
      m_opaqueKeys(new TOpaqueKeys),
      m_rotateKeys(new TRotateKeys),
      m_scaleKeys(new TScaleKeys),
      m_commandSubsts(new TCommandSubstList),
      m_paramModifiers(new TParamModifierList) {}

// Callers must check the result, because an index out of range logs the record's name and the
// index and returns an empty holder.
THolder<ISubstAnimationDescription> CDrawableObjectData::GetSubstDescription(unsigned index) {
    if (index >= m_substDescriptions.size()) {
        Platform::Log("Object record \"%s\": no substitution %u", m_name.c_str(), index);
        return {};
    }
    return m_substDescriptions[index];
}

void CDrawableObjectData::AddSubstDescription(THolder<ISubstAnimationDescription> description) {
    // Null descriptions are skipped, so GetSubstDescriptionCount counts only entries that can be
    // used.
    if (description) m_substDescriptions.push_back(std::move(description));
}

// The kind is fixed to Clipping, and the record gets only the five containers its interface
// exposes.
CClippingObjectData::CClippingObjectData()
    : TObjectDataBase(EObjectKind::Clipping, std::string()),
      m_offsetKeys(new TOffsetKeys),
      m_layerKeys(new TLayerKeys),
      m_hotspotKeys(new THotspotKeys),
      m_scaleKeys(new TScaleKeys),
      m_paramModifiers(new TParamModifierList) {}

// Particle sprite keys have the IDResource key type but live in their own container, apart from
// the m_idResourceKeys every record has.
CParticleObjectData::CParticleObjectData()
    : TObjectDataBase(EObjectKind::Particle, std::string()),
      m_blendKeys(new TBlendKeys),
      m_offsetKeys(new TOffsetKeys),
      m_layerKeys(new TLayerKeys),
      m_opaqueKeys(new TOpaqueKeys),
      m_particleCommandKeys(new TParticleCommandKeys),
      m_particleSpriteKeys(new TIDResourceKeys),
      m_paramModifiers(new TParamModifierList) {}

// Sound records keep their script name and get only the two sound containers.
CSoundObjectData::CSoundObjectData(std::string name)
    : TObjectDataBase(EObjectKind::Sound, std::move(name)),
      m_actionSoundKeys(new TActionSoundKeys),
      m_paramSoundKeys(new TParamSoundKeys) {}

}  // namespace ZQ::HGENS
