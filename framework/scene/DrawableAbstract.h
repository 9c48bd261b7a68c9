#pragma once

#include <string>
#include <vector>

#include "framework/model/ObjectData.h"
#include "framework/model/PropertyChannels.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/model/Transform.h"
#include "framework/scene/LiveObjectCounter.h"
#include "framework/scene/ObjectAnimationAbstract.h"

namespace ZQ {

// Base of sprites and text sprites: ten property channels evaluated at the animation's time, an
// own transform composed with the animation's, registration in a scene, and substituted
// animations hosted in the drawable's frame, some started by command keys.
class CDrawableAbstract : public CObjectAnimationAbstract<IDrawableObjectData>,
                          public IDrawable,
                          public ISubstitutedContainer,
                          public IPropertiesTransform {
public:
    CDrawableAbstract();
    virtual ~CDrawableAbstract();

    // IObjectAnimation
    void SetData(THolder<IObjectData> data) override;
    bool Update(const float& dt) override;
    // Also IDrawable::Detach and ISubstitutedContainer::Detach.
    void Detach() override;

    // IDrawable
    int GetLayer() const override { return m_transform.layer; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return m_shown; }
    void SetScene(THolder<IScene> scene) override;
    void SetShown(bool shown) override;

    // ISubstitutedContainer
    TAnimationPtr SubstituteAnimation(const std::string& module, const std::string& name) override;
    TAnimationPtr SubstituteAnimationByName(const std::string& dottedName) override;
    TAnimationPtr GetSubstituted(int index) override;
    TAnimationPtr FindSubstituted(const std::string& name) override;
    const CTransform& GetTransform() override { return m_transform; }
    bool RemoveSubstituted(const std::string& name) override;

    // IPropertiesTransform
    const TOffsetState* GetPosition() override { return &m_offset; }
    const TOffsetState* GetPositionConst() const override { return &m_offset; }
    const THotspotState* GetHotspot() override { return &m_hotspot; }
    const THotspotState* GetHotspotConst() const override { return &m_hotspot; }
    const TSkewState* GetSkew() override { return nullptr; }
    const TSkewState* GetSkewConst() const override { return nullptr; }
    const TLayerState* GetLayer() override { return &m_layer; }
    const TLayerState* GetLayerConst() const override { return &m_layer; }
    const TOpaqueState* GetOpacity() override { return &m_opaque; }
    const TOpaqueState* GetOpacityConst() const override { return &m_opaque; }
    const TRotateState* GetAngle() override { return &m_rotate; }
    const TRotateState* GetAngleConst() const override { return &m_rotate; }
    const TScaleState* GetScale() override { return &m_scale; }
    const TScaleState* GetScaleConst() const override { return &m_scale; }

    // Adds the parameter-modifier values to the own transform before it is composed.
    virtual void ApplyParamModifier() = 0;
    TIDResourceState* GetIDResource() { return &m_idResource; }
    const TIDResourceState* GetIDResourceConst() const { return &m_idResource; }

    // For inspection: the command keys built from the record, and the substituted animations.
    const TCommandSubstState& GetCommandSubstState() const { return m_commandSubst; }
    size_t GetSubstitutedCount() const { return m_substituted.size(); }

protected:
    // Fills out for the interfaces every drawable answers (no reference added); false otherwise.
    bool QueryDrawableInterface(int iid, void** out);

    TBlendState m_blend;
    TColorState m_color;
    TOffsetState m_offset;
    THotspotState m_hotspot;
    TIDResourceState m_idResource;
    TLayerState m_layer;
    TOpaqueState m_opaque;
    TRotateState m_rotate;
    TScaleState m_scale;
    TCommandSubstState m_commandSubst;
    CTransform m_transform;
    std::vector<TAnimationPtr> m_substituted;
    bool m_shown = true;
    THolder<IScene> m_scene;

private:
    TDrawablePtr Self() { return TDrawablePtr(static_cast<IDrawable*>(this)); }
    TAnimationPtr Substitute(THolder<IAnimationData> record);
    void BuildCommandKeys();
    void ClearSubstituted();

    CLiveObjectCounter m_live;
};

}  // namespace ZQ
