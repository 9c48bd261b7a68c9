#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/resource/Font.h"
#include "tests/framework/resource/FontBytes.h"
#include "tests/platform/hge/EngineFixture.h"

namespace ZQ::HGENS {
namespace {

using Test::Put16;

// Glyphs A, B, C as untextured 8 × 8 blocks: left 0, top 8 (so they stand on the pen's line),
// advance 8 + spacing 1. Height 16 (top -12, bottom 4).
std::string BlockFont() {
    std::string out("\x07HGEFN10", 8);
    for (int v : {-12, 0, 4, 1, 0, 3})
        Put16(out, v);
    for (int code : {'A', 'B', 'C'})
        for (int v : {code, 0, 0, 8, 8, 0, 0, 8, 8})
            Put16(out, v);
    return out;
}

class FontRender : public Platform::Test::CEngineTest {
protected:
    void SetUp() override {
        CEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        font = new CFont;
        const std::string bytes = BlockFont();
        ASSERT_TRUE(font->LoadFromMemory(0, bytes.data(), bytes.size()));
        font->SetBlendMode(2);
    }
    bool Lit(int x, int y) const { return (Pixel(x, y) & 0xFFFFFF) != 0; }

    THolder<CFont> font;
};

TEST_F(FontRender, RightAlignedLinesEndAtTheirOwnRightEdge) {
    Begin();
    font->Render(60, 10, L"AB\\nC", 2);
    End();
    // Line 1 is 18 wide: A at 42..50, B at 51..59, both on rows 2..10.
    EXPECT_TRUE(Lit(43, 5));
    EXPECT_TRUE(Lit(58, 5));
    EXPECT_FALSE(Lit(41, 5));
    // Line 2, 16 lower: C alone, so it starts at 51, not 42.
    EXPECT_TRUE(Lit(55, 22));
    EXPECT_FALSE(Lit(45, 22));
}

TEST_F(FontRender, UnscaledPositionsAreWholePixels) {
    Begin();
    font->Render(10.7f, 20, L"A", 0);
    font->SetScale(TPoint<float>(2, 2));
    font->Render(10.7f, 50, L"A", 0);
    End();
    EXPECT_TRUE(Lit(10, 15));  // scale 1: 10.7 becomes 10
    // scale 2: the block starts at 10.7, 16 wide; its top is 8 above the pen (top is not scaled).
    EXPECT_FALSE(Lit(10, 48));
    EXPECT_TRUE(Lit(11, 48));
    EXPECT_TRUE(Lit(26, 43));
    EXPECT_FALSE(Lit(11, 41));
}

TEST_F(FontRender, AlignedTextIsPlacedInItsTransform) {
    CTransform t;
    t.x = 32;
    t.y = 32;
    font->SetColor(hgeColor(1, 0, 0, 1));
    font->SetAlpha(0.5f);
    Begin();
    font->RenderAligned(t, L"AB", 1, 0, 1);
    End();
    // Centred: starts at -9, so A covers 23..30 and B 32..39, rows 24..31.
    EXPECT_TRUE(Lit(24, 28));
    EXPECT_TRUE(Lit(38, 28));
    EXPECT_FALSE(Lit(21, 28));
    EXPECT_FALSE(Lit(31, 28));  // the spacing column between the glyphs
    EXPECT_FALSE(Lit(24, 33));
    EXPECT_TRUE(TestSupport::ColorNear(Pixel(24, 28), 0xFF7F0000, 3,
                                       TestSupport::EAlpha::Ignore));  // red at half opacity
}

// The sample pack's font 0 (DejaVu Sans, 16 px): the pen sits on the baseline, capitals rise
// above it and descenders hang below.
class SampleFontRender : public Platform::Test::CEngineTest {
protected:
    void SetUp() override {
        CEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(m_hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        font = new CFont;
        ASSERT_TRUE(font->Load(0));
        font->SetBlendMode(0);
    }
    void TearDown() override {
        font.Reset();
        if (m_hge) m_hge->Resource_RemoveAllPacks();
        CEngineTest::TearDown();
    }
    // Rows and columns of the lit pixels: top, bottom, left, right; top > bottom when none.
    void Extent(int& top, int& bottom, int& left, int& right) const {
        top = left = kSize;
        bottom = right = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((Pixel(x, y) & 0xFF) > 64) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
    }
    THolder<CFont> font;
};

TEST_F(SampleFontRender, GlyphsStandOnTheBaseline) {
    Begin();
    font->Render(4, 30, L"Hg", 0);
    End();
    int top, bottom, left, right;
    Extent(top, bottom, left, right);
    ASSERT_LE(top, bottom) << "nothing drawn";
    EXPECT_GE(top, 30 - 14);  // a capital is about 12 px tall at 16 px
    EXPECT_LE(top, 30 - 10);
    EXPECT_GT(bottom, 30);  // the g descends
    EXPECT_LE(bottom, 30 + 5);
    EXPECT_GE(left, 4);
    EXPECT_LE(left, 6);
    EXPECT_NEAR(right - left + 1, font->GetLineWidth(L"Hg"), 4);
}

TEST_F(SampleFontRender, TopAlignedTextHangsBelowItsAnchor) {
    CTransform t;
    t.x = 32;
    t.y = 10;
    Begin();
    font->RenderAligned(t, L"Hg", 1, 16, 1);
    End();
    int top, bottom, left, right;
    Extent(top, bottom, left, right);
    ASSERT_LE(top, bottom) << "nothing drawn";
    EXPECT_GE(top, 10);
    EXPECT_LE(bottom, 10 + static_cast<int>(font->GetHeight()) + 1);
    EXPECT_NEAR((left + right) / 2.0, 32, 2);  // centred
}

}  // namespace
}  // namespace ZQ::HGENS
