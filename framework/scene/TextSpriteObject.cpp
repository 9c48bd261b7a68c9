/*
 * Shows text through the font and text layout that the IDResource channel selects. Update fetches
 * the layout and font when that channel changes, and lays the text out again when the position,
 * scale or channel changes. Layout turns the first line's width, the line count and the alignment
 * codes into the rectangle GetRect returns. Render re-applies every font setting before each draw.
 * Text set by code replaces the layout's default text, and empty text falls back to that default.
 * A colour set by code replaces the colour channel and forces blend mode 2.
 */
#include "framework/scene/TextSpriteObject.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>

#include "framework/resource/Resource.h"
#include "framework/scene/SceneMath.h"

namespace ZQ::HGENS {

namespace {

// Line breaks are the two characters backslash and 'n' (either case).
int CountLineBreaks(const std::wstring& text) {
    // E.g. L"a\\nb\\Nc" counts 2; a backslash in the last position is never counted.
    int breaks = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'\\' && (text[i + 1] == L'n' || text[i + 1] == L'N')) {
            ++breaks;
            // Skips the letter, so "\\n\\n" counts 2 and a backslash-n-n does not count the n
            // again.
            ++i;
        }
    }
    return breaks;
}

}  // namespace

CTextSpriteObject::CTextSpriteObject() = default;

CTextSpriteObject::~CTextSpriteObject() = default;

bool CTextSpriteObject::QueryInterface(const int& iid, void** out) {
    if (iid == IID_TEXT_SPRITE) {
        *out = static_cast<ITextSprite*>(this);
    } else if (!QueryDrawableInterface(iid, out)) {
        *out = nullptr;
        return false;
    }
    AddRef();
    return true;
}

void CTextSpriteObject::SetData(THolder<IObjectData> data) {
    CDrawableAbstract::SetData(data);
    m_modifier = m_data ? MakeParamModifier(m_data->GetParamModifiers()) : THolder<CParamModifier>();
}

bool CTextSpriteObject::Update(const float& dt) {
    CDrawableAbstract::Update(dt);
    if (m_idResource.changed) {
        // The low 16 bits, signed; an index past the declared layouts gives no layout.
        const int index = static_cast<int16_t>(m_idResource.current.value & 0xFFFF);
        m_description = GetResource()->GetTextDescription(index);
        // With no layout the old font is kept here, but Relayout, which runs below because the
        // channel changed, drops it.
        if (m_description) m_font = GetResource()->GetFont(m_description->GetFontIndex());
    }
    if ((m_transform.dirty & (TRANSFORM_DIRTY_POSITION | TRANSFORM_DIRTY_SCALE)) || m_idResource.changed)
        Relayout();
    // Once code has set a colour, later colour-channel changes are ignored.
    if (!m_colourOverride && m_color.changed) m_colour = m_color.current.value;
    return true;
}

void CTextSpriteObject::ApplyParamModifier() {
    if (!m_modifier) return;
    // Text does not turn with the wobble: only x and y are applied.
    ApplyModifierOffset(*m_modifier, m_transform);
}

void CTextSpriteObject::SetText(const std::wstring& text) {
    m_baseText = text;
    // Empty text makes Relayout show the layout's default text instead.
    m_shownText = text;
    // Without a layout and a font this leaves the rectangle and line count as they were.
    Relayout();
}

void CTextSpriteObject::SetTextChars(const wchar_t* text) {
    SetText(text ? std::wstring(text) : std::wstring());
}

void CTextSpriteObject::SetNumber(int number) {
    wchar_t buffer[32];
    // 32 characters hold any int, sign included.
    std::swprintf(buffer, 32, L"%d", number);
    SetText(buffer);
}

void CTextSpriteObject::SetColor(uint32_t argb) {
    m_colour = CSceneColor(argb);
    m_colourOverride = true;
}

void CTextSpriteObject::Relayout() {
    // Dropping the font makes Render draw nothing until a layout is found again.
    if (!m_description) {
        m_font.Reset();
        return;
    }
    if (!m_font) return;
    m_font->SetTracking(m_description->GetTracking());
    m_font->SetLineSpacing(m_description->GetLineSpacing());
    m_font->SetScale(TPoint<float>(m_transform.scaleX, m_transform.scaleY));
    if (m_baseText.empty()) {
        const wchar_t* text = m_description->GetText();
        m_shownText = text ? text : L"";
    }
    Layout();
}

void CTextSpriteObject::Layout() {
    const float x = m_transform.x, y = m_transform.y;
    const float sx = m_transform.scaleX, sy = m_transform.scaleY;
    const float h = m_font->GetHeight();
    const float b = static_cast<float>(m_font->GetBaseline());

    // Only the first line's width places the text.
    const int32_t w = TruncToInt(m_font->GetLineWidth(m_shownText.c_str()) * sx);
    int32_t left;
    // Code 2 ends the text at x and code 1 centres it on x using an integer half; e.g. w = 201
    // puts left at x - 100. Any other code starts the text at x.
    switch (m_description->GetHAlign()) {
        case 2:
            left = TruncToInt(x - static_cast<float>(w));
            break;
        case 1:
            left = TruncToInt(x - static_cast<float>(w / 2));
            break;
        default:
            left = TruncToInt(x);
            break;
    }
    // Adds in 64 bits and clamps, so left + w cannot overflow an int.
    int32_t right = static_cast<int32_t>(std::clamp<int64_t>(int64_t{left} + w, INT32_MIN, INT32_MAX));

    const int32_t lines = 1 + CountLineBreaks(m_shownText);
    m_lineCount = lines;
    const float l = static_cast<float>(lines);
    int32_t top, bottom;
    // Default case, e.g. y = 100, font height 20, baseline 16, scale 1, one line: top = 100 - 4 =
    // 96, bottom = 16 + 100 = 116; each extra line adds 20 to the bottom.
    switch (m_description->GetVAlign()) {
        case 16: {
            const float ty = h * sy + y - b;
            top = TruncToInt(ty);
            bottom = TruncToInt(ty + h * l);
            break;
        }
        case 32: {
            const float ty = y - b;
            top = TruncToInt(ty);
            bottom = TruncToInt(ty + h * sy * l);
            break;
        }
        case 64: {
            const float ty = y - (b + h * sy * (l - 2.0f)) / 2.0f;
            top = TruncToInt(ty - (h * sy - b) - h * sy * (l - 1.0f) / 2.0f);
            bottom = TruncToInt(b + ty + h * sy * (l - 1.0f) / 2.0f);
            break;
        }
        default: {
            const float ty = y;
            top = TruncToInt(y - (h * sy - b));
            bottom = TruncToInt(b + ty + h * sy * (l - 1.0f));
            break;
        }
    }
    // A negative scale gives a negative width or height, so the edges are swapped into order.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    m_rect = CRect{left, top, right, bottom};
}

// The font's settings are written again before each draw, so anything set on the font between
// frames is overwritten.
void CTextSpriteObject::Render() {
    if (!m_font || !m_description) return;
    m_font->SetTracking(m_description->GetTracking());
    m_font->SetLineSpacing(m_description->GetLineSpacing());
    m_font->SetColor(m_colour);
    m_font->SetAlpha(m_transform.opacity);
    // A colour set by code always draws with blend mode 2, whatever the blend channel says.
    m_font->SetBlendMode(m_colourOverride ? 2 : m_blend.current.value);
    m_font->SetScale(TPoint<float>(m_transform.scaleX, m_transform.scaleY));
    m_font->SetRotation(m_transform.angle);
    m_font->RenderAligned(m_transform, m_shownText.c_str(), m_description->GetHAlign(),
                          m_description->GetVAlign(), m_lineCount);
}

}  // namespace ZQ::HGENS
