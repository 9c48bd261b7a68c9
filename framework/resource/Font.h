#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/Transform.h"
#include "framework/resource/Texture.h"
#include "platform/hge/HgeColor.h"

namespace ZQ {

// A bitmap font: measuring and drawing UTF-16 text. "\n" as two characters (backslash and n or
// N) breaks a line; a real line feed is an ordinary unit.
class IFont : public CRefCount {
public:
    // Draws in the text frame of transform; hAlign 0 left, 1 centre, 2 right; vAlign 16, 32, 64.
    virtual void RenderAligned(const CTransform& transform, const wchar_t* text, int hAlign, int vAlign,
                               int lineCount) = 0;
    // Draws at a pen position with the font's own scale and rotation; align as hAlign.
    virtual void Render(const float& x, const float& y, const wchar_t* text, int align) = 0;
    virtual void Printf(float x, float y, const wchar_t* format, ...) = 0;
    virtual float GetLineWidth(const wchar_t* text) = 0;
    virtual float GetTextWidth(const wchar_t* text) = 0;
    virtual float GetHeight() = 0;
    virtual int GetBaseline() = 0;
    virtual void SetTracking(int tracking) = 0;
    virtual void SetLineSpacing(int spacing) = 0;
    virtual void SetAlpha(const float& alpha) = 0;
    virtual float GetAlpha() = 0;
    virtual bool Load(int index) = 0;
    virtual bool IsValid() = 0;
    virtual void SetColor(const hgeColor& color) = 0;
    virtual const hgeColor& GetColor() = 0;
    virtual void SetScale(const TPoint<float>& scale) = 0;
    virtual void SetBlendMode(int mode) = 0;
    virtual void SetRotation(float radians) = 0;
    virtual float GetRotation() = 0;
    virtual int GetTracking() = 0;
    virtual int GetLineSpacing() = 0;
};

namespace HGENS {

// One glyph: where its picture sits relative to the pen, and its advance |right - left|.
class tagChar : public CRefCount {
public:
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    THolder<CHGESprite> sprite;
};

class CFont : public IFont {
public:
    // Glyphs exist for the UTF-16 units 0 to 0xFFFE.
    static constexpr unsigned kGlyphCount = 0xFFFF;

    CFont() = default;

    void RenderAligned(const CTransform& transform, const wchar_t* text, int hAlign, int vAlign,
                       int lineCount) override;
    void Render(const float& x, const float& y, const wchar_t* text, int align) override;
    void Printf(float x, float y, const wchar_t* format, ...) override;
    float GetLineWidth(const wchar_t* text) override;
    float GetTextWidth(const wchar_t* text) override;
    float GetHeight() override;
    int GetBaseline() override;
    void SetTracking(int tracking) override { m_tracking = tracking; }
    void SetLineSpacing(int spacing) override { m_lineSpacing = spacing; }
    void SetAlpha(const float& alpha) override { m_alpha = alpha; }
    float GetAlpha() override { return m_alpha; }
    // "Font\<index>.fnt" with its pages "Font\<index>\<index>_<ppp>"; false when the file is
    // missing, not a font file or cut short.
    bool Load(int index) override;
    // The same from the bytes of a font file; pages are still loaded from the pack.
    bool LoadFromMemory(int index, const void* data, size_t size);
    bool IsValid() override { return true; }
    void SetColor(const hgeColor& color) override { m_color = color; }
    const hgeColor& GetColor() override { return m_color; }
    void SetScale(const TPoint<float>& scale) override { m_scale = scale; }
    void SetBlendMode(int mode) override;
    void SetRotation(float radians) override;
    float GetRotation() override { return m_rotation; }
    int GetTracking() override { return m_tracking; }
    int GetLineSpacing() override { return m_lineSpacing; }

    int GetBlend() const { return m_blend; }
    size_t GetPageCount() const { return m_pages.size(); }
    const tagChar* GetGlyph(wchar_t unit) const;

private:
    tagChar* Glyph(wchar_t unit) const;
    float Advance(const tagChar& glyph) const;
    void PrepareSprite(tagChar& glyph) const;

    int32_t m_glyphSpacing = 0;
    int32_t m_lineTop = 0;
    int32_t m_baseline = 0;
    int32_t m_lineBottom = 0;
    std::vector<THolder<CTexture>> m_pages;
    // Glyphs by the high byte of the unit, then the low byte: a font of a few scripts fills a few
    // pages of 256 rather than one slot for every possible unit.
    using TGlyphPage = std::array<THolder<tagChar>, 256>;
    std::array<std::unique_ptr<TGlyphPage>, 256> m_glyphPages;
    int32_t m_tracking = 0;
    int32_t m_lineSpacing = 0;
    float m_alpha = 1.0f;
    hgeColor m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_rotation = 0.0f;
    float m_sin = 0.0f;
    float m_cos = 1.0f;
    TPoint<float> m_scale{1.0f, 1.0f};
    int32_t m_blend = BLEND_DEFAULT;
};

}  // namespace HGENS
}  // namespace ZQ
