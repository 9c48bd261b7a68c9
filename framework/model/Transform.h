#pragma once

#include <cstdint>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/model/PropertyIds.h"

namespace ZQ {

// Dirty bits of CTransform: what changed since the owner last cleared them. 0x02 is never set.
enum : uint8_t {
    TRANSFORM_DIRTY_POSITION = 0x01,
    TRANSFORM_DIRTY_SCALE = 0x04,
    TRANSFORM_DIRTY_LAYER = 0x08,
    TRANSFORM_DIRTY_ANGLE = 0x10,
    TRANSFORM_DIRTY_OPACITY = 0x20,
    TRANSFORM_DIRTY_ALL = 0xFF,
};

// Placement of a scene thing. The sine and cosine are cached so that composing transforms every
// frame needs no trigonometric call; keep them in step with angle through SetTransformAngle.
struct CTransform {
    float x = 0.0f;
    float y = 0.0f;
    int32_t layer = 0;
    float sine = 0.0f;
    float cosine = 1.0f;
    float opacity = 1.0f;
    float angle = 0.0f;  // radians, clockwise on screen (y grows downwards)
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    uint8_t dirty = 0;
    float scaleFactor = 1.0f;  // how much of the parent's scale a child takes
    bool flagA = true;         // not consulted by composition
    bool flagB = true;         // not consulted by composition
    bool inheritPosition = true;
    bool flagC = true;  // not consulted by composition
    bool inheritRotation = true;
    bool inheritScale = true;
};

using TOffsetState = TPropertyState<TPoint<float>, PROP_OFFSET>;
using THotspotState = TPropertyState<TPoint<float>, PROP_HOTSPOT>;
using TScaleState = TPropertyState<TPoint<float>, PROP_SCALE>;
using TLayerState = TPropertyState<int32_t, PROP_LAYER>;
using TOpaqueState = TPropertyState<float, PROP_OPAQUE>;
using TRotateState = TPropertyState<float, PROP_ROTATE>;
// Skew has no keys and no state; the type only names what the skew getters return (always null).
using TSkewState = TPropertyState<TPoint<float>, PROP_SKEW>;

// Read access to the channel states an object's CTransform is built from. Each getter returns
// the state of its channel, or null when the object has none; the two of a pair are the same.
class IPropertiesTransform : public virtual IBase {
public:
    virtual const TOffsetState* GetPosition() = 0;
    virtual const TOffsetState* GetPositionConst() const = 0;
    virtual const THotspotState* GetHotspot() = 0;
    virtual const THotspotState* GetHotspotConst() const = 0;
    virtual const TSkewState* GetSkew() = 0;
    virtual const TSkewState* GetSkewConst() const = 0;
    virtual const TLayerState* GetLayer() = 0;
    virtual const TLayerState* GetLayerConst() const = 0;
    virtual const TOpaqueState* GetOpacity() = 0;
    virtual const TOpaqueState* GetOpacityConst() const = 0;
    virtual const TRotateState* GetAngle() = 0;
    virtual const TRotateState* GetAngleConst() const = 0;
    virtual const TScaleState* GetScale() = 0;
    virtual const TScaleState* GetScaleConst() const = 0;
};

// Sets angle with its sine and cosine and marks it dirty, unless the angle is already that value.
void SetTransformAngle(CTransform& t, const float& angle);

// Rebuilds out from the object's current channel values; dirty gets the bits of changed channels.
CTransform& TransformFromProperties(CTransform& out, IPropertiesTransform& p);

// child holds values relative to parent; afterwards it holds absolute values.
void ComposeTransform(CTransform& child, const CTransform& parent);

// The inverse of ComposeTransform: child holds absolute values and afterwards values relative to
// parent. An axis whose scale has no inverse, and opacity under a parent of opacity 0, stay as
// they were.
CTransform& DecomposeTransform(CTransform& child, const CTransform& parent);

// Maps a point of t's local frame into the frame t is expressed in (scale, rotate, move).
void ToParentPoint(TPoint<float>& out, const TPoint<float>& in, const CTransform& t);
// The inverse of ToParentPoint.
void ToLocalPoint(TPoint<float>& out, const TPoint<float>& in, const CTransform& t);

}  // namespace ZQ
