/*
 * Loads a bitmap font from the bytes of a font file, then measures and draws UTF-16 text with it.
 * LoadFromMemory reads a big-endian header, loads every page texture, then fills a two-level glyph
 * table keyed by the high and low byte of each unit. Each glyph gets its own sprite over its page
 * texture. The measuring and drawing paths all look glyphs up through Glyph, step the pen with
 * Advance and take a backslash followed by n or N as a line break. Colour, alpha and blend are
 * pushed onto a glyph's sprite by PrepareSprite just before it is drawn, so every draw uses the
 * current settings.
 */
#include "framework/resource/Font.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>

#include "framework/base/EngineRef.h"
#include "framework/base/StringUtil.h"
#include "framework/streams/StreamEncoding.h"

namespace ZQ::HGENS {

namespace {

constexpr const char* kFontMagic = "HGEFN10";
constexpr int kGlyphRecordBytes = 18;  // nine 16-bit fields

// Big-endian and sign-extended: bytes 0xFF 0xFE give 0xFFFE, which is -2. The bytes start at zero,
// so anything a failed read leaves unwritten counts as zero.
int32_t ReadInt16(CInputStream& in) {
    uint8_t b[2] = {0, 0};
    in.Read(b, 2);
    return static_cast<int16_t>(static_cast<uint16_t>((b[0] << 8) | b[1]));
}

// Undoes the sign extension: -2 becomes 0xFFFE, which is 65534.
uint32_t ReadUInt16(CInputStream& in) {
    return static_cast<uint32_t>(ReadInt16(in)) & 0xFFFFu;
}

// text[1] is read only when text[0] is a backslash, so a backslash right before the terminator
// compares the terminator and is not a break.
bool IsLineBreak(const wchar_t* text) {
    return text[0] == L'\\' && (text[1] == L'n' || text[1] == L'N');
}

}  // namespace

tagChar* CFont::Glyph(wchar_t unit) const {
    // wchar_t is wider than a UTF-16 unit here, so anything past the table is refused too.
    if (unit < 0 || static_cast<uint32_t>(unit) >= kGlyphCount) return nullptr;
    // Unit 0x4E2D goes to page 0x4E and slot 0x2D. A page that was never filled holds no glyphs at
    // all.
    const TGlyphPage* page = m_glyphPages[static_cast<size_t>(unit) >> 8].get();
    return page ? (*page)[static_cast<size_t>(unit) & 0xFF].Get() : nullptr;
}

const tagChar* CFont::GetGlyph(wchar_t unit) const {
    return Glyph(unit);
}

float CFont::Advance(const tagChar& glyph) const {
    // For example, tracking 1, glyph spacing 2, left -1 and right 9 give 1 + 2 + 10 = 13 pixels.
    return static_cast<float>(m_tracking + m_glyphSpacing + std::abs(glyph.right - glyph.left));
}

bool CFont::Load(int index) {
    const std::string path = FormatString("Font\\%d.fnt", index);
    const CResourceBytes data(path);
    if (!data) return false;
    return LoadFromMemory(index, data.Data(), data.Size());
}

bool CFont::LoadFromMemory(int index, const void* data, size_t size) {
    CEngineRef hge;
    CMemoryInputStream in(data, size);
    std::string magic;
    ReadString(magic, in);
    // The magic is checked before any header field is used, so bytes that are not a font file are
    // refused without reading further.
    if (in.Failed() || magic != kFontMagic) return false;
    m_lineTop = ReadInt16(in);
    m_baseline = ReadInt16(in);
    m_lineBottom = ReadInt16(in);
    m_glyphSpacing = ReadInt16(in);
    const int32_t pageCount = ReadInt16(in);
    // Six 16-bit fields make up the header; pageCount keeps its sign, while glyphCount is read
    // unsigned (0 to 65535).
    const uint32_t glyphCount = ReadUInt16(in);
    // A count the remaining bytes cannot hold means a cut-off file, and a page without a glyph
    // a damaged count: the file is refused as a whole before any page picture is read.
    if (in.Failed() || static_cast<int64_t>(glyphCount) * kGlyphRecordBytes > in.Remaining()) {
        hge->System_Log("Font file Font\\%d.fnt is cut short", index);
        return false;
    }
    if (pageCount > static_cast<int32_t>(glyphCount)) {
        hge->System_Log("Font file Font\\%d.fnt claims %d pages for %u glyphs", index, pageCount, glyphCount);
        return false;
    }
    // A negative page count runs this loop zero times. Pages go in file order, so a glyph's page
    // number indexes m_pages directly.
    for (int32_t p = 0; p < pageCount; ++p) {
        THolder<CTexture> page(
            new CTexture(std::string(), FormatString("Font\\%d\\%d_%03d", index, index, p)));
        // The result of the load is not checked, so the font still loads when a page picture is
        // missing.
        page->Load();
        m_pages.push_back(page);
    }
    bool missingPage = false;
    // All nine fields of a record are read before any record is skipped, so the stream stays
    // aligned on the 18-byte records that follow.
    for (uint32_t g = 0; g < glyphCount; ++g) {
        const uint32_t code = ReadUInt16(in);
        const uint32_t page = ReadUInt16(in);
        THolder<tagChar> glyph(new tagChar);
        glyph->left = ReadInt16(in);
        glyph->right = ReadInt16(in);
        glyph->top = ReadInt16(in);
        const float x = static_cast<float>(ReadInt16(in));
        const float y = static_cast<float>(ReadInt16(in));
        const float w = static_cast<float>(ReadInt16(in));
        const float h = static_cast<float>(ReadInt16(in));
        if (code >= kGlyphCount) continue;  // 0xFFFF has no slot
        HTEXTURE tex = 0;
        if (page < m_pages.size())
            tex = m_pages[page]->GetHandle();
        else
            missingPage = true;  // drawn without texture, like a page that did not load
        // Each glyph owns a sprite cut from its page at (x, y, w, h). The glyph's left, right and
        // top only position the sprite relative to the pen.
        glyph->sprite = new CHGESprite(tex, x, y, w, h);
        std::unique_ptr<TGlyphPage>& slots = m_glyphPages[code >> 8];
        if (!slots) slots = std::make_unique<TGlyphPage>();
        (*slots)[code & 0xFF] = glyph;
    }
    if (missingPage) hge->System_Log("Font\\%d.fnt: glyphs on pages it does not have", index);
    return true;
}

float CFont::GetLineWidth(const wchar_t* text) {
    float width = 0.0f;
    if (!text) return width;
    for (const wchar_t* p = text; *p && !IsLineBreak(p); ++p)
        if (const tagChar* glyph = Glyph(*p)) width += Advance(*glyph);
    return width;
}

float CFont::GetTextWidth(const wchar_t* text) {
    float widest = 0.0f;
    float line = 0.0f;
    if (!text) return widest;
    for (const wchar_t* p = text; *p; ++p) {
        const tagChar* glyph = Glyph(*p);
        if (!glyph) continue;
        // Only a backslash that has a glyph can start a line break here.
        if (IsLineBreak(p)) {
            if (line > widest) widest = line;
            line = 0.0f;
            // Skips the n or N, so the break takes two units.
            ++p;
            continue;
        }
        line += Advance(*glyph);
    }
    return line > widest ? line : widest;
}

float CFont::GetHeight() {
    // With a line top of -12 and a line bottom of 4, the height is 16.
    return static_cast<float>(std::abs(m_lineBottom - m_lineTop));
}

int CFont::GetBaseline() {
    return std::abs(m_lineBottom - m_baseline);
}

void CFont::SetBlendMode(int mode) {
    // Only mode 0 also resets the colour to opaque white. Any other value leaves the blend as it
    // was.
    switch (mode) {
        case 0:
            m_blend = BLEND_COLORMUL | BLEND_ALPHABLEND;
            m_color = hgeColor(1.0f, 1.0f, 1.0f, 1.0f);
            break;
        case 1:
            m_blend = BLEND_COLORADD | BLEND_ALPHABLEND;
            break;
        case 2:
            m_blend = BLEND_COLORMUL | BLEND_ALPHABLEND;
            break;
        case 3:
            m_blend = BLEND_COLORADD | BLEND_ALPHAADD;
            break;
        case 4:
            m_blend = BLEND_COLORMUL | BLEND_ALPHAADD;
            break;
        default:
            break;
    }
}

void CFont::SetRotation(float radians) {
    m_rotation = radians;
    // The sine and cosine are cached here so that Render does not compute them for every glyph.
    m_sin = std::sin(radians);
    m_cos = std::cos(radians);
}

void CFont::PrepareSprite(tagChar& glyph) const {
    // Alpha is clamped to 0..1 and replaces the colour's own alpha byte: 0.5 gives 127 (0x7F),
    // because the conversion truncates. The sprite is shared by every draw of that glyph, so
    // colour and blend are set again before each draw.
    const float alpha = m_alpha > 0.0f ? (m_alpha < 1.0f ? m_alpha : 1.0f) : 0.0f;
    const uint32_t argb =
        (m_color.GetHWColor() & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha * 255.0f) << 24);
    glyph.sprite->SetColor(argb);
    glyph.sprite->SetBlendMode(m_blend);
}

void CFont::Render(const float& x, const float& y, const wchar_t* text, int align) {
    if (!text) return;
    auto lineStart = [&](const wchar_t* line) {
        // Align 2 ends the line at x and align 1 centres it on x, both using the scaled width of
        // that line alone. Any other value starts the line at x.
        if (align == 2) return x - GetLineWidth(line) * m_scale.x;
        if (align == 1) return x - GetLineWidth(line) * m_scale.x * 0.5f;
        return x;
    };
    float penX = lineStart(text);
    float penY = y;
    for (const wchar_t* p = text; *p; ++p) {
        if (IsLineBreak(p)) {
            // The next line starts (height + line spacing) pixels lower, scaled, and is aligned on
            // its own width.
            penY += (GetHeight() + static_cast<float>(m_lineSpacing)) * m_scale.y;
            penX = lineStart(p + 2);
            ++p;
            continue;
        }
        tagChar* glyph = Glyph(*p);
        if (!glyph) continue;
        PrepareSprite(*glyph);
        float gx = penX - static_cast<float>(glyph->left) * m_scale.x;
        float gy = penY - static_cast<float>(glyph->top);
        // At unit scale the position is cut to whole pixels.
        if (m_scale.x == 1.0f) gx = std::trunc(gx);
        if (m_scale.y == 1.0f) gy = std::trunc(gy);
        // Rotates the glyph position about (x, y). With a rotation of pi/2, dx 10 and dy 0 give
        // (x, y + 10). The sprite itself is then also rotated by RenderEx.
        if (m_rotation != 0.0f) {
            const float dx = gx - x;
            const float dy = gy - y;
            gx = x + dx * m_cos - dy * m_sin;
            gy = y + dx * m_sin + dy * m_cos;
        }
        glyph->sprite->RenderEx(gx, gy, m_rotation, m_scale.x, m_scale.y);
        penX += Advance(*glyph) * m_scale.x;
    }
}

void CFont::Printf(float x, float y, const wchar_t* format, ...) {
    wchar_t buffer[256];
    va_list args;
    va_start(args, format);
    int n = std::vswprintf(buffer, 256, format, args);
    va_end(args);
    // An overlong result leaves the buffer unspecified: draw nothing rather than garbage.
    if (n < 0) buffer[0] = L'\0';
    Render(x, y, buffer, 0);
}

void CFont::RenderAligned(const CTransform& transform, const wchar_t* text, int hAlign, int vAlign,
                          int lineCount) {
    if (!text) return;
    auto lineStart = [&](const wchar_t* line) {
        // Unlike Render, these offsets ignore the font scale and are floored, since the transform
        // does any scaling.
        if (hAlign == 2) return std::floor(-GetLineWidth(line));
        if (hAlign == 1) return std::floor(-GetLineWidth(line) * 0.5f);
        return 0.0f;
    };
    float t = 0.0f;
    // vAlign 16 gives height - baseline, and 32 gives the baseline. With 64, a height of 16, a
    // baseline of 4 and 3 lines give -(16 + 4) / 2 = -10. Any other value starts at 0.
    if (vAlign == 16)
        t = GetHeight() - static_cast<float>(GetBaseline());
    else if (vAlign == 32)
        t = static_cast<float>(GetBaseline());
    else if (vAlign == 64)
        t = -(GetHeight() * static_cast<float>(lineCount - 2) + static_cast<float>(GetBaseline())) * 0.5f;
    t = std::floor(t);
    float o = lineStart(text);
    for (const wchar_t* p = text; *p; ++p) {
        if (IsLineBreak(p)) {
            t = std::floor(t + GetHeight() + static_cast<float>(m_lineSpacing));
            o = lineStart(p + 2);
            ++p;
            continue;
        }
        tagChar* glyph = Glyph(*p);
        if (!glyph) continue;
        PrepareSprite(*glyph);
        const float x0 = o - static_cast<float>(glyph->left);
        // The corners span the floored sprite size, go through the transform and are passed
        // clockwise from the top left, so the quad follows any rotation or skew in the transform.
        const float x1 = x0 + std::floor(glyph->sprite->GetWidth());
        const float y0 = t - static_cast<float>(glyph->top);
        const float y1 = y0 + std::floor(glyph->sprite->GetHeight());
        TPoint<float> c[4];
        ToParentPoint(c[0], TPoint<float>(x0, y0), transform);
        ToParentPoint(c[1], TPoint<float>(x1, y0), transform);
        ToParentPoint(c[2], TPoint<float>(x1, y1), transform);
        ToParentPoint(c[3], TPoint<float>(x0, y1), transform);
        glyph->sprite->Render4V(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        // Advances without scale, matching the unscaled offsets above.
        o += Advance(*glyph);
    }
}

}  // namespace ZQ::HGENS
