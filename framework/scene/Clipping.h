/*
 * Declares the clipping object that Clipping.cpp implements. It takes part in the
 * object-animation, drawable, reference-counting and transform-properties interfaces. Only the
 * offset, hotspot, layer and scale channels are backed by fields; skew, opacity and angle answer
 * null. The transform built in Update feeds both the drawing layer and the clip rectangle. m_live
 * keeps every instance in the live-object count.
 */
#pragma once

#include "framework/base/Geometry.h"
#include "framework/model/ObjectData.h"
#include "framework/model/PropertyChannels.h"
#include "framework/model/Transform.h"
#include "framework/scene/LiveObjectCounter.h"
#include "framework/scene/ObjectAnimationAbstract.h"
#include "framework/scene/ParamModifier.h"

namespace ZQ::HGENS {

// A scene object without a picture: drawn, it restricts the rest of its scene's drawing to a
// rectangle animated by its Offset, Hotspot, Layer and Scale keys.
class CClipping : public CObjectAnimationAbstract<IClippingObjectData>,
                  public IDrawable,
                  public CRefCount,
                  public IPropertiesTransform {
public:
    CClipping();
    ~CClipping() override;

    // Forwards to CRefCount so that all the interfaces share one counter.
    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    // IObjectAnimation
    void SetData(THolder<IObjectData> data) override;
    bool Update(const float& dt) override;
    void Detach() override;

    // IDrawable
    void Render() override;
    // The layer from the transform built in the last Update; the scene sorts its drawables by this
    // value.
    int GetLayer() const override { return m_transform.layer; }
    // Points at m_rect, which stays valid for the object's lifetime and changes on each Update.
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return m_shown; }
    void SetScene(THolder<IScene> scene) override;
    // Only flips the flag: the object stays in its scene, and Render checks the flag.
    void SetShown(bool shown) override { m_shown = shown; }

    // IPropertiesTransform
    const TOffsetState* GetPosition() override { return &m_offset; }
    const TOffsetState* GetPositionConst() const override { return &m_offset; }
    const THotspotState* GetHotspot() override { return &m_hotspot; }
    const THotspotState* GetHotspotConst() const override { return &m_hotspot; }
    // This object has no skew, opacity or angle channel, so these return null.
    const TSkewState* GetSkew() override { return nullptr; }
    const TSkewState* GetSkewConst() const override { return nullptr; }
    const TLayerState* GetLayer() override { return &m_layer; }
    const TLayerState* GetLayerConst() const override { return &m_layer; }
    const TOpaqueState* GetOpacity() override { return nullptr; }
    const TOpaqueState* GetOpacityConst() const override { return nullptr; }
    const TRotateState* GetAngle() override { return nullptr; }
    const TRotateState* GetAngleConst() const override { return nullptr; }
    const TScaleState* GetScale() override { return &m_scale; }
    const TScaleState* GetScaleConst() const override { return &m_scale; }

    // The last transform built, including the animation's composition and the modifier's shift.
    const CTransform& GetTransform() const { return m_transform; }
    THolder<CParamModifier> GetParamModifier() const { return m_modifier; }

private:
    void BuildTransform();

    // Null when the record has no modifier definitions; Update then skips the shift.
    THolder<CParamModifier> m_modifier;
    TOffsetState m_offset;
    THotspotState m_hotspot;
    TLayerState m_layer;
    TScaleState m_scale;
    // After any Update, the width and height are both at least 1.
    CRect m_rect;
    // The scene this object is registered in, or null; SetScene keeps it in step with the
    // registration.
    THolder<IScene> m_scene;
    bool m_shown = true;
    CTransform m_transform;
    CLiveObjectCounter m_live;
};

}  // namespace ZQ::HGENS
