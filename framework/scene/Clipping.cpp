/*
 * Each Update computes a screen rectangle for a scene object that has no picture, and Render makes
 * that rectangle the engine's clip area. SetData loads four key channels (offset, hotspot, layer,
 * scale) and an optional parameter modifier from the record. SetScene registers the object in a
 * scene's drawable list. Update evaluates the channels at the parent animation's time, builds the
 * transform, applies the modifier's x and y swing and stores the result, cut to the screen, in
 * m_rect. Render and GetRect read that rectangle, so it reflects the frame only after Update has
 * run.
 */
#include "framework/scene/Clipping.h"

#include <algorithm>
#include <cstdint>

#include "framework/base/EngineRef.h"
#include "framework/properties/GameProperties.h"
#include "framework/scene/SceneMath.h"

namespace ZQ::HGENS {

CClipping::CClipping() = default;

CClipping::~CClipping() = default;

// On a match, sets out and adds one reference. An unknown id gives null and false, with no
// reference added. The IBase pointer is the one inside the IDrawable base.
bool CClipping::QueryInterface(const int& iid, void** out) {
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
        default:
            *out = nullptr;
            return false;
    }
    AddRef();
    return true;
}

// The channels are reset first, so a null record or one of another kind leaves them empty and
// drops the modifier.
void CClipping::SetData(THolder<IObjectData> data) {
    m_offset.Reset();
    m_hotspot.Reset();
    m_layer.Reset();
    m_scale.Reset();
    m_data = AsRecord(data);
    if (!m_data) {
        m_modifier.Reset();
        return;
    }
    m_offset.LoadKeys(m_data->GetOffsetKeys());
    m_hotspot.LoadKeys(m_data->GetHotspotKeys());
    m_layer.LoadKeys(m_data->GetLayerKeys());
    m_scale.LoadKeys(m_data->GetScaleKeys());
    m_modifier = MakeParamModifier(m_data->GetParamModifiers());
}

void CClipping::Detach() {
    m_animation.Reset();
    SetScene(nullptr);
}

void CClipping::SetScene(THolder<IScene> scene) {
    // Holds a reference to this object for the whole call while it leaves the old scene.
    TDrawablePtr self(static_cast<IDrawable*>(this));
    if (m_scene) {
        // A local holder keeps the old scene alive while it removes this object.
        THolder<IScene> old = m_scene;
        old->RemoveDrawable(self);
    }
    m_scene = scene;
    // Registered even while hidden: a hidden area stays in the drawing order and sets nothing.
    if (m_scene) m_scene->AddDrawable(self);
}

// The object's own properties come first, then they are composed with the parent animation's
// transform when there is one.
void CClipping::BuildTransform() {
    TransformFromProperties(m_transform, *this);
    if (m_animation) ComposeTransform(m_transform, m_animation->GetTransform());
}

bool CClipping::Update(const float&) {
    // Without an animation, the channels are evaluated at time 0.
    const float t = m_animation ? *m_animation->GetTime() : 0.0f;
    const bool stopped = m_animation && m_animation->IsStopped();
    if (m_active) {
        m_offset.Evaluate(t);
        m_hotspot.Evaluate(t);
        m_layer.Evaluate(t);
        m_scale.Evaluate(t);
        BuildTransform();
        // Deactivates only after this frame has evaluated the stopped time once.
        if (stopped) SetActive(false);
    } else {
        // While inactive, no channel reports a change, but the transform is still rebuilt. The
        // object turns active again once its animation runs.
        m_offset.changed = m_hotspot.changed = m_layer.changed = m_scale.changed = false;
        BuildTransform();
        if (m_animation && !stopped) SetActive(true);
    }

    // A scale of 1.0 gives 100 pixels. For example, scaleX 2 gives w100 200 and a width of 200,
    // and a hotspot x of 50 gives hx = 50 * 0.02 = 1.
    const float w100 = m_transform.scaleX * 100.0f;
    const float h100 = m_transform.scaleY * 100.0f;
    const int32_t width = TruncToInt(w100);
    const int32_t height = TruncToInt(h100);
    const TPoint<float>& hotspot = m_hotspot.current.value;
    const float hx = hotspot.x * (w100 / 10000.0f);
    const float hy = hotspot.y * (h100 / 10000.0f);

    // The modifier moves x and y after the hotspot offsets are taken, so the wobble shifts the
    // rectangle without resizing it.
    if (m_modifier) ApplyModifierOffset(*m_modifier, m_transform);

    CRect area;
    // Continuing the example with x 300: left is 299 and right is 499.
    area.left = TruncToInt(m_transform.x - hx);
    area.top = TruncToInt(m_transform.y - hy);
    // Saturating sums: the size comes from animated data.
    area.right = static_cast<int32_t>(std::clamp<int64_t>(int64_t{area.left} + width, INT32_MIN, INT32_MAX));
    area.bottom = static_cast<int32_t>(std::clamp<int64_t>(int64_t{area.top} + height, INT32_MIN, INT32_MAX));
    THolder<CGameProperties> properties = GetGameProperties();
    // The rectangle is cut to the game's screen size, so m_rect never extends past the screen
    // edges.
    const CRect screen{0, 0, properties->m_width, properties->m_height};
    IntersectRect(area, screen, m_rect);
    // Never empty: an area off screen clips everything after it to a single pixel.
    if (m_rect.right - m_rect.left < 1) m_rect.right += 1;
    if (m_rect.bottom - m_rect.top < 1) m_rect.bottom += 1;
    return true;
}

// Passes left, top, width and height. The clip area stays in force until something else sets it;
// CScene::Render clears it after its drawables.
void CClipping::Render() {
    if (!m_shown) return;
    CEngineRef hge;
    hge->Gfx_SetClipping(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
}

}  // namespace ZQ::HGENS
