#pragma once

#include <cstdint>
#include <string>

#include "framework/base/Geometry.h"
#include "framework/model/SceneColor.h"
#include "framework/resource/Font.h"
#include "framework/scene/DrawableAbstract.h"
#include "framework/scene/ParamModifier.h"

namespace ZQ::HGENS {

// The scene object that shows text: its IDResource channel selects a text layout (font,
// spacing, alignment, default text); code may replace the text and the colour.
class CTextSpriteObject : public CDrawableAbstract, public ITextSprite, public CRefCount {
public:
    CTextSpriteObject();
    ~CTextSpriteObject() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    void SetData(THolder<IObjectData> data) override;
    bool Update(const float& dt) override;
    void ApplyParamModifier() override;

    void Render() override;
    // The rectangle of the last layout; not recomputed here.
    const CRect* GetRect() override { return &m_rect; }

    const std::wstring& GetText() override { return m_shownText; }
    void SetText(const std::wstring& text) override;
    void SetTextChars(const wchar_t* text) override;
    void SetNumber(int number) override;
    uint32_t GetColor() override { return m_colour.GetHWColor(); }
    void SetColor(uint32_t argb) override;
    THolder<ITextDescrition> GetTextDescription() override { return m_description; }
    THolder<IFont> GetFont() override { return m_font; }

    int GetLineCount() const { return m_lineCount; }
    THolder<CParamModifier> GetParamModifier() const { return m_modifier; }

private:
    void Relayout();
    void Layout();

    int32_t m_lineCount = 0;
    bool m_colourOverride = false;
    CSceneColor m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    THolder<CParamModifier> m_modifier;
    THolder<ITextDescrition> m_description;
    THolder<IFont> m_font;
    std::wstring m_shownText;
    std::wstring m_baseText;
    CRect m_rect;
};

}  // namespace ZQ::HGENS
