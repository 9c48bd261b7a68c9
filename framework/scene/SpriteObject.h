#pragma once

#include <cstdint>

#include "framework/base/Geometry.h"
#include "framework/resource/Texture.h"
#include "framework/scene/DrawableAbstract.h"
#include "framework/scene/ParamModifier.h"

namespace ZQ::HGENS {

// The scene object that shows pictures: its IDResource channel names a sprite info, drawn at the
// composed position, angle and scale, coloured and blended by its channels.
class CSpriteObject : public CDrawableAbstract, public ISprite, public CRefCount {
public:
    static constexpr uint32_t kNoColorOverride = 0xFFFFFFFF;

    CSpriteObject();
    ~CSpriteObject() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    void SetData(THolder<IObjectData> data) override;
    bool Update(const float& dt) override;
    void ApplyParamModifier() override;

    void Render() override;
    const CRect* GetRect() override;

    uint32_t GetColor() override;
    void SetColor(uint32_t argb, int blend) override;

    THolder<CHGESprite> GetSprite() const { return m_sprite; }
    THolder<CParamModifier> GetParamModifier() const { return m_modifier; }

private:
    void ChoosePicture();
    void ApplyColor();
    void ApplyHotspot();

    uint32_t m_colorOverride = kNoColorOverride;
    THolder<CHGESprite> m_sprite;
    CRect m_rect;
    float m_drawX = 0.0f;
    float m_drawY = 0.0f;
    THolder<CParamModifier> m_modifier;
};

}  // namespace ZQ::HGENS
