/*
 * Chooses a picture from the resource manager whenever the IDResource channel changes, then keeps
 * the sprite's colour, blend mode and hotspot in step with their channels on later updates. Update
 * copies the composed position, which Render and GetRect then use. Both draw nothing and report an
 * empty area when there is no picture or the vertical scale is zero. SetColor stores a colour
 * override that ApplyColor uses in place of the colour channel. SetData rebuilds the param
 * modifier from the new data.
 */
#include "framework/scene/SpriteObject.h"

#include <utility>

#include "framework/resource/Resource.h"
#include "framework/scene/SceneMath.h"
#include "platform/hge/HgeRect.h"

namespace ZQ::HGENS {

CSpriteObject::CSpriteObject() = default;

CSpriteObject::~CSpriteObject() = default;

bool CSpriteObject::QueryInterface(const int& iid, void** out) {
    // Only a successful lookup adds a reference; a failed one leaves *out null and the count
    // unchanged.
    if (iid == IID_SPRITE) {
        *out = static_cast<ISprite*>(this);
    } else if (!QueryDrawableInterface(iid, out)) {
        *out = nullptr;
        return false;
    }
    AddRef();
    return true;
}

void CSpriteObject::SetData(THolder<IObjectData> data) {
    CDrawableAbstract::SetData(data);
    // Rebuilt on every SetData; data without a value leaves the object with no modifier, so
    // ApplyParamModifier does nothing.
    m_modifier = m_data ? MakeParamModifier(m_data->GetParamModifiers()) : THolder<CParamModifier>();
}

bool CSpriteObject::Update(const float& dt) {
    // The base update runs first; the checks below read the channels' changed flags and the
    // transform's dirty bits.
    CDrawableAbstract::Update(dt);
    // A newly chosen picture already gets colour and hotspot in ChoosePicture, so the other branch
    // only re-applies what changed on an existing sprite.
    if (m_idResource.changed) {
        ChoosePicture();
    } else if (m_sprite) {
        if ((m_transform.dirty & TRANSFORM_DIRTY_OPACITY) || m_color.changed || m_blend.changed) ApplyColor();
        if (m_hotspot.changed) ApplyHotspot();
    }
    // Render and GetRect use this copy, so they see the position as of the last Update.
    m_drawX = m_transform.x;
    m_drawY = m_transform.y;
    return true;
}

void CSpriteObject::ChoosePicture() {
    // An index the resource manager does not serve (negative, or past the declared pictures)
    // leaves the object without a picture.
    THolder<IImage> image = GetResource()->GetImage(m_idResource.current.value);
    m_sprite = image ? image->GetSprite() : THolder<CHGESprite>();
    if (!m_sprite) return;
    ApplyColor();
    ApplyHotspot();
}

void CSpriteObject::ApplyColor() {
    if (!m_sprite) return;
    const int32_t code = m_blend.current.value;
    uint32_t rgb = m_colorOverride != kNoColorOverride ? m_colorOverride : m_color.current.value.GetHWColor();
    // Code 0 also forces white, so only the opacity shows; codes outside 0 to 4 leave the sprite's
    // current blend mode in place.
    switch (code) {
        case 0:
            m_sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHABLEND);
            rgb = 0xFFFFFFFF;
            break;
        case 1:
            m_sprite->SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND);
            break;
        case 2:
            m_sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHABLEND);
            break;
        case 3:
            m_sprite->SetBlendMode(BLEND_COLORADD | BLEND_ALPHAADD);
            break;
        case 4:
            m_sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD);
            break;
        default:
            break;
    }
    // Only the composed opacity sets the alpha; the colour's own alpha is dropped.
    float opacity = m_transform.opacity;
    // Clamped to 0..1, and NaN fails the first test and gives 0; e.g. 0.5 gives 127.5, truncated
    // to alpha 127.
    opacity = opacity > 0.0f ? (opacity < 1.0f ? opacity : 1.0f) : 0.0f;
    const uint32_t alpha = static_cast<uint32_t>(opacity * 255.0f);
    // E.g. rgb 0x80223344 at opacity 1 becomes 0xFF223344.
    m_sprite->SetColor((rgb & 0x00FFFFFF) | (alpha << 24));
}

void CSpriteObject::ApplyHotspot() {
    if (!m_sprite) return;
    // Ten-thousandths of the picture's size: (5000, 5000) is its centre.
    const TPoint<float>& value = m_hotspot.current.value;
    // E.g. a 64 by 32 picture with hotspot (5000, 2500) gets its hotspot at (32, 8).
    m_sprite->SetHotSpot(value.x * (m_sprite->GetWidth() / 10000.0f),
                         value.y * (m_sprite->GetHeight() / 10000.0f));
}

void CSpriteObject::ApplyParamModifier() {
    if (!m_modifier) return;
    // Unlike text, a sprite also turns with the modifier.
    ApplyModifierOffset(*m_modifier, m_transform);
    SetTransformAngle(m_transform, m_transform.angle + m_modifier->GetValue(1));
}

void CSpriteObject::Render() {
    if (!m_sprite) return;
    // The engine sprite reads a vertical scale of 0 as "same as horizontal"; a picture squeezed
    // to no height shows nothing.
    if (m_transform.scaleY == 0.0f) return;
    m_sprite->RenderEx(m_drawX, m_drawY, m_transform.angle, m_transform.scaleX, m_transform.scaleY);
}

const CRect* CSpriteObject::GetRect() {
    // What Render does not draw has no area to be hit in either (see the vertical scale there).
    if (!m_sprite || m_transform.scaleY == 0.0f) {
        m_rect = CRect{};
        return &m_rect;
    }
    hgeRect box;
    m_sprite->GetBoundingBoxEx(m_drawX, m_drawY, m_transform.angle, m_transform.scaleX, m_transform.scaleY,
                               &box);
    // Adding 0.5 and then truncating toward zero rounds positive edges to nearest but moves
    // negative ones toward zero: 2.6 gives 3, while -2.7 gives -2.
    CRect rect{TruncToInt(box.x1 + 0.5f), TruncToInt(box.y1 + 0.5f), TruncToInt(box.x2 + 0.5f),
               TruncToInt(box.y2 + 0.5f)};
    // Keeps left <= right and top <= bottom, whatever order the box's corners come in.
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    m_rect = rect;
    return &m_rect;
}

uint32_t CSpriteObject::GetColor() {
    // Without a picture this reports opaque white.
    return m_sprite ? m_sprite->GetColor(0) : 0xFFFFFFFF;
}

void CSpriteObject::SetColor(uint32_t argb, int blend) {
    // Stored even without a sprite, so ApplyColor uses it once a picture is chosen. The blend mode
    // is not stored, so the next ApplyColor returns to the blend channel's mode and replaces the
    // alpha with the opacity. Passing 0xFFFFFFFF equals kNoColorOverride, so the colour channel
    // takes over again.
    m_colorOverride = argb;
    if (!m_sprite) return;
    m_sprite->SetColor(argb);
    m_sprite->SetBlendMode(blend);
}

}  // namespace ZQ::HGENS
