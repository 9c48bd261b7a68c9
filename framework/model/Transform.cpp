/*
 * Builds, combines and inverts the 2D placements of scene objects. TransformFromProperties fills a
 * CTransform from an object's channels. ComposeTransform turns those relative values into absolute
 * ones under a parent, and DecomposeTransform undoes that in reverse order. Every path that
 * changes the angle also refreshes the cached sine and cosine, which composition and the point
 * mappings read, and each step ORs in dirty bits so the owner sees what moved.
 */
#include "framework/model/Transform.h"

#include <cmath>

#include "framework/model/PropertyChannels.h"

namespace ZQ {

// Equal angles return early, so the dirty bit marks only real changes and the trigonometry is
// skipped.
void SetTransformAngle(CTransform& t, const float& angle) {
    if (angle == t.angle) return;  // a NaN on either side counts as a change
    t.angle = angle;
    t.sine = std::sin(angle);
    t.cosine = std::cos(angle);
    t.dirty |= TRANSFORM_DIRTY_ANGLE;
}

CTransform& TransformFromProperties(CTransform& out, IPropertiesTransform& p) {
    // dirty is cleared first, so afterwards it holds only this object's changed channels. A
    // channel whose getter returns null leaves its fields as out held them.
    out.dirty = 0;
    if (const TOffsetState* position = p.GetPosition()) {
        out.x = position->current.value.x;
        out.y = position->current.value.y;
        if (position->changed) out.dirty |= TRANSFORM_DIRTY_POSITION;
    }
    if (const TLayerState* layer = p.GetLayer()) {
        out.layer = layer->current.value;
        if (layer->changed) out.dirty |= TRANSFORM_DIRTY_LAYER;
    }
    if (const TOpaqueState* opacity = p.GetOpacity()) {
        out.opacity = opacity->current.value;
        if (opacity->changed) out.dirty |= TRANSFORM_DIRTY_OPACITY;
    }
    if (const TRotateState* angle = p.GetAngle()) {
        // Recomputed every time: out usually holds a composed angle from the previous frame.
        out.angle = angle->current.value;
        out.sine = std::sin(out.angle);
        out.cosine = std::cos(out.angle);
        if (angle->changed) out.dirty |= TRANSFORM_DIRTY_ANGLE;
    }
    if (const TScaleState* scale = p.GetScale()) {
        out.scaleX = scale->current.value.x;
        out.scaleY = scale->current.value.y;
        if (scale->changed) out.dirty |= TRANSFORM_DIRTY_SCALE;
    }
    return out;
}

// The child is moved by the parent's offset, then scaled and rotated about the parent's position.
// Example: a child at (10,0) under a parent at (100,50) with scale 2 and angle π/2 becomes
// (110,50), then (120,50), then (100,70).
void ComposeTransform(CTransform& child, const CTransform& parent) {
    if (child.inheritPosition) {
        child.x += parent.x;
        child.y += parent.y;
    }
    child.opacity *= parent.opacity;
    child.layer += parent.layer;
    if (child.inheritScale) {
        const float f = child.scaleFactor;
        // With factor 0.5 and parent scaleX 3, the child's scaleX is multiplied by 0.5×2+1 = 2.
        // Factor 0 ignores the parent's scale and factor 1 takes it whole.
        child.scaleX *= f * (parent.scaleX - 1.0f) + 1.0f;
        child.scaleY *= f * (parent.scaleY - 1.0f) + 1.0f;
        // The position follows the parent's full scale, whatever the factor.
        if (child.inheritPosition) {
            child.x = parent.x + parent.scaleX * (child.x - parent.x);
            child.y = parent.y + parent.scaleY * (child.y - parent.y);
        }
    }
    if (child.inheritRotation) {
        const float s = child.sine, c = child.cosine;
        const float ps = parent.sine, pc = parent.cosine;
        child.angle += parent.angle;
        // The angle-sum identities give the new sine and cosine from the cached values, with no
        // trigonometric call.
        child.sine = s * pc + c * ps;
        child.cosine = c * pc - s * ps;
        if (child.inheritPosition) {
            const float dx = child.x - parent.x, dy = child.y - parent.y;
            child.x = parent.x + pc * dx - ps * dy;
            child.y = parent.y + ps * dx + pc * dy;
        }
    }
    child.dirty |= parent.dirty;
}

CTransform& DecomposeTransform(CTransform& child, const CTransform& parent) {
    // Each step is the inverse of ComposeTransform's, in reverse order (rotation, scale, layer,
    // opacity, offset), so decomposing a composed transform returns the relative values up to
    // float rounding.
    if (child.inheritRotation) {
        const float s = child.sine, c = child.cosine;
        const float ps = parent.sine, pc = parent.cosine;
        child.angle -= parent.angle;
        child.sine = s * pc - c * ps;
        child.cosine = c * pc + s * ps;
        if (child.inheritPosition) {
            const float dx = child.x - parent.x, dy = child.y - parent.y;
            child.x = parent.x + pc * dx + ps * dy;
            child.y = parent.y - ps * dx + pc * dy;
        }
    }
    if (child.inheritScale) {
        const float f = child.scaleFactor;
        const float kx = f * (parent.scaleX - 1.0f) + 1.0f;
        const float ky = f * (parent.scaleY - 1.0f) + 1.0f;
        // A zero multiplier has no inverse, so that axis keeps its absolute value.
        if (kx != 0.0f) child.scaleX /= kx;
        if (ky != 0.0f) child.scaleY /= ky;
        if (child.inheritPosition) {
            if (parent.scaleX != 0.0f) child.x = parent.x + (child.x - parent.x) / parent.scaleX;
            if (parent.scaleY != 0.0f) child.y = parent.y + (child.y - parent.y) / parent.scaleY;
        }
    }
    child.layer -= parent.layer;
    if (parent.opacity != 0.0f) child.opacity /= parent.opacity;
    if (child.inheritPosition) {
        child.x -= parent.x;
        child.y -= parent.y;
    }
    child.dirty |= parent.dirty;
    return child;
}

void ToParentPoint(TPoint<float>& out, const TPoint<float>& in, const CTransform& t) {
    // The point is scaled, then rotated, then offset, in the same order ComposeTransform applies
    // to a child's position.
    const float sx = t.scaleX * in.x, sy = t.scaleY * in.y;
    const float x = t.cosine * sx - t.sine * sy + t.x;
    const float y = t.sine * sx + t.cosine * sy + t.y;
    out.x = x;  // out may be in
    out.y = y;
}

void ToLocalPoint(TPoint<float>& out, const TPoint<float>& in, const CTransform& t) {
    const float dx = in.x - t.x, dy = in.y - t.y;
    // Subtracts the offset, rotates back with the transposed matrix, then divides by each scale.
    const float x = (t.cosine * dx + t.sine * dy) / t.scaleX;
    const float y = (t.cosine * dy - t.sine * dx) / t.scaleY;
    out.x = x;
    out.y = y;
}

}  // namespace ZQ
