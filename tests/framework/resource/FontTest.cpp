#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resource/Font.h"
#include "platform/Log.h"
#include "tests/framework/resource/FontBytes.h"

namespace ZQ::HGENS {
namespace {

struct CGlyphSpec {
    int code, page, left, right, top, x, y, w, h;
};

using Test::Put16;

// A font file in memory: top -12, baseline 0, bottom 4, spacing 1, no pages unless asked.
std::string FontFile(const std::vector<CGlyphSpec>& glyphs, int pages = 0, int declaredCount = -1,
                     const std::string& magic = "HGEFN10") {
    std::string out;
    out.push_back(static_cast<char>(magic.size()));
    out += magic;
    for (int v : {-12, 0, 4, 1, pages})
        Put16(out, v);
    Put16(out, declaredCount < 0 ? static_cast<int>(glyphs.size()) : declaredCount);
    for (const CGlyphSpec& g : glyphs)
        for (int v : {g.code, g.page, g.left, g.right, g.top, g.x, g.y, g.w, g.h})
            Put16(out, v);
    return out;
}

// Advances with spacing 1: A 11, B 9, C 7, '\' 5, n 6.
const std::vector<CGlyphSpec> kGlyphs = {
    {'A', 0, 0, 10, 10, 0, 0, 10, 12}, {'B', 0, -1, 7, 10, 10, 0, 8, 12}, {'C', 0, 0, 6, 8, 20, 0, 6, 12},
    {'\\', 0, 0, 4, 10, 30, 0, 4, 12}, {'n', 0, 0, 5, 6, 40, 0, 5, 8},
};

class FontTest : public ::testing::Test {
protected:
    THolder<CFont> Load(const std::string& bytes) {
        THolder<CFont> font(new CFont);
        loaded = font->LoadFromMemory(0, bytes.data(), bytes.size());
        return font;
    }
    bool loaded = false;
};

TEST_F(FontTest, MeasuresLinesAndTexts) {
    THolder<CFont> font = Load(FontFile(kGlyphs));
    ASSERT_TRUE(loaded);
    struct {
        const wchar_t* text;
        float line, widest;
    } cases[] = {
        {L"", 0, 0},
        {L"AB", 20, 20},
        {L"AB\\nC", 20, 20},
        {L"C\\nAB", 7, 20},
        {L"AB\\NC", 20, 20},                 // either case of n breaks
        {L"A\\xB", 11 + 5 + 9, 11 + 5 + 9},  // a backslash without n is a character
        {L"\u00e9", 0, 0},                   // no glyph: no width (the edit control relies on it)
        {L"A\U0001F600B", 20, 20},           // beyond the glyph table: skipped, not read
        {L"A\uFFFFB", 20, 20},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(font->GetLineWidth(c.text), c.line)
            << "line " << testing::PrintToString(std::wstring(c.text));
        EXPECT_FLOAT_EQ(font->GetTextWidth(c.text), c.widest)
            << "text " << testing::PrintToString(std::wstring(c.text));
    }
    font->SetTracking(2);
    EXPECT_FLOAT_EQ(font->GetLineWidth(L"AB"), 24);
    EXPECT_FLOAT_EQ(font->GetHeight(), 16);
    EXPECT_EQ(font->GetBaseline(), 4);
}

TEST_F(FontTest, LineBreakNeedsABackslashGlyphWhenMeasuringTexts) {
    std::vector<CGlyphSpec> glyphs(kGlyphs.begin(), kGlyphs.end());
    glyphs.erase(glyphs.begin() + 3);  // no '\'
    THolder<CFont> font = Load(FontFile(glyphs));
    ASSERT_TRUE(loaded);
    // The break is still seen by the line measure, but the text measure skips the backslash and
    // counts the n as a character.
    EXPECT_FLOAT_EQ(font->GetLineWidth(L"A\\nB"), 11);
    EXPECT_FLOAT_EQ(font->GetTextWidth(L"A\\nB"), 11 + 6 + 9);
}

TEST_F(FontTest, LaterRecordOfACodeWinsAndBadRecordsAreHarmless) {
    std::vector<CGlyphSpec> glyphs = {
        {'A', 0, 0, 10, 10, 0, 0, 10, 12},
        {'A', 0, 0, 20, 10, 0, 0, 10, 12},
        {0xFFFF, 0, 0, 50, 0, 0, 0, 1, 1},  // no slot for 0xFFFF
        {'B', 7, 0, 3, 0, 0, 0, 1, 1},      // a page the font does not have
    };
    THolder<CFont> font = Load(FontFile(glyphs, 0));
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(font->GetLineWidth(L"A"), 21);
    EXPECT_FLOAT_EQ(font->GetLineWidth(L"B"), 4);
    ASSERT_NE(font->GetGlyph(L'B'), nullptr);
    EXPECT_EQ(font->GetGlyph(L'B')->sprite->GetTexture(), 0u);
    EXPECT_EQ(font->GetGlyph(static_cast<wchar_t>(0xFFFF)), nullptr);
    EXPECT_EQ(font->GetPageCount(), 0u);
}

// Glyphs on both sides of the table's 256-unit pages and at its last slot; their neighbours and
// units of pages no glyph falls on have none.
TEST_F(FontTest, FindsGlyphsAcrossTheWholeUnitRange) {
    const int present[] = {0x0000, 0x00FF, 0x0100, 0x4E00, 0xFF00, 0xFFFE};
    const int absent[] = {0x0001, 0x00FE, 0x0101, 0x4DFF, 0x4E01, 0x8000, 0xFEFF, 0xFFFD, 0xFFFF};
    std::vector<CGlyphSpec> glyphs;
    for (size_t i = 0; i < std::size(present); ++i)
        glyphs.push_back({present[i], 0, 0, static_cast<int>(i) + 1, 0, 0, 0, 1, 1});
    THolder<CFont> font = Load(FontFile(glyphs));
    ASSERT_TRUE(loaded);
    for (size_t i = 0; i < std::size(present); ++i) {
        SCOPED_TRACE(present[i]);
        const tagChar* glyph = font->GetGlyph(static_cast<wchar_t>(present[i]));
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->right, static_cast<int>(i) + 1);
    }
    for (int unit : absent) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(font->GetGlyph(static_cast<wchar_t>(unit)), nullptr);
    }
    EXPECT_EQ(font->GetGlyph(static_cast<wchar_t>(-1)), nullptr);
    EXPECT_EQ(font->GetGlyph(static_cast<wchar_t>(0x10000)), nullptr);
}

TEST_F(FontTest, RefusesWrongOrCutFiles) {
    const std::string good = FontFile(kGlyphs);
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong magic", FontFile(kGlyphs, 0, -1, "HGEFN11")},
        {"count beyond the records", FontFile(kGlyphs, 0, 6)},
        {"more pages than glyphs", FontFile(kGlyphs, 6)},
        {"page count 0x7FFF", FontFile(kGlyphs, 0x7FFF)},
        {"cut in a record", good.substr(0, good.size() - 3)},
        {"cut in the header", good.substr(0, 12)},
        {"empty", std::string()},
        {"length prefix beyond the data", std::string("\x7FHGE", 4)},
    };
    for (const auto& c : cases) {
        Load(c.bytes);
        EXPECT_FALSE(loaded) << c.name;
    }
    Load(good);
    EXPECT_TRUE(loaded);
}

// The counts are checked before any page picture is looked for: a damaged page count costs no
// page loads.
TEST_F(FontTest, DamagedPageCountLoadsNoPage) {
    Platform::CLogCapture log;
    THolder<CFont> font = Load(FontFile(kGlyphs, 0x7FFF));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(font->GetPageCount(), 0u);
    EXPECT_TRUE(log.Contains("claims 32767 pages for 5 glyphs"));
}

TEST_F(FontTest, BlendModesSetTheSpriteBlendAndModeZeroResetsTheColour) {
    THolder<CFont> font = Load(FontFile(kGlyphs));
    struct {
        int mode, blend;
        bool resetsColour;
    } cases[] = {{0, 2, true}, {1, 3, false}, {2, 2, false}, {3, 1, false}, {4, 0, false}};
    for (const auto& c : cases) {
        font->SetBlendMode(4);
        font->SetColor(hgeColor(1, 0, 0, 1));
        font->SetBlendMode(c.mode);
        EXPECT_EQ(font->GetBlend(), c.blend) << c.mode;
        EXPECT_EQ(font->GetColor() == hgeColor(1, 1, 1, 1), c.resetsColour) << c.mode;
    }
    font->SetBlendMode(3);
    font->SetBlendMode(7);  // unknown: nothing changes
    EXPECT_EQ(font->GetBlend(), 1);
}

}  // namespace
}  // namespace ZQ::HGENS
