/*
 * Checks the HGE renderer by drawing scenes and reading their pixels back. Each test opens a scene
 * with Begin, queues quads, lines, triangles or points, closes it with End, then compares Pixel
 * values or the Gfx_GetStats counters. Queued primitives are drawn in batches, so several tests
 * check that clipping, transforms, wrap mode, texture locks and frees, and other state changes
 * draw what was queued first. Textures the tests make are freed at their end; DrawBeforeWindowTest
 * makes its texture in BeforeInitiate.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/hge/Hge.h"
#include "tests/platform/hge/EngineFixture.h"

namespace ZQ::Platform::Test {
namespace {

using DrawTest = CEngineTest;

struct CBlendCase {
    const char* name;
    int blend;
    uint32_t expected;
};

// Texel ARGB(128, 200, 100, 50) with vertex colour ARGB(255, 128, 255, 64) over ARGB(255, 40, 40, 40).
const CBlendCase kBlendCases[] = {
    {"multiply, alpha blend", BLEND_COLORMUL | BLEND_ALPHABLEND, ARGB(191, 70, 70, 26)},
    {"multiply, alpha add", BLEND_COLORMUL | BLEND_ALPHAADD, ARGB(255, 90, 90, 46)},
    {"add, alpha blend", BLEND_COLORADD | BLEND_ALPHABLEND, ARGB(191, 148, 148, 77)},
    {"add, alpha add", BLEND_COLORADD | BLEND_ALPHAADD, ARGB(255, 168, 168, 97)},
};

// Each way of colouring has programs of its own for one texture and for several in one draw.
TEST_F(DrawTest, BlendModesCombineTexelVertexColourAndBackground) {
    HTEXTURE tex = Texture(1, 1, {ARGB(128, 200, 100, 50)});
    // An identical second texture, so the mixed pass puts two textures into one draw with the same
    // expected colour.
    HTEXTURE twin = Texture(1, 1, {ARGB(128, 200, 100, 50)});
    for (const bool mixed : {false, true})
        for (const CBlendCase& c : kBlendCases) {
            SCOPED_TRACE(std::string(c.name) + (mixed ? ", two textures in one draw" : ""));
            Begin(ARGB(255, 40, 40, 40));
            hgeQuad left = Quad(0, 0, kSize / 2, kSize, tex, ARGB(255, 128, 255, 64), c.blend);
            hgeQuad right =
                Quad(kSize / 2, 0, kSize, kSize, mixed ? twin : tex, ARGB(255, 128, 255, 64), c.blend);
            m_hge->Gfx_RenderQuad(&left);
            m_hge->Gfx_RenderQuad(&right);
            End();
            // For multiply with alpha blend: red is 200 × 128 / 255 ≈ 100, then 100 × 128/255 + 40
            // × 127/255 ≈ 70, and alpha is 128 × 128/255 + 255 × 127/255 ≈ 191; a tolerance of 3
            // covers rounding.
            EXPECT_TRUE(ColorNear(Pixel(10, 10), c.expected, 3, EAlpha::Compare));
            EXPECT_TRUE(ColorNear(Pixel(60, 50), c.expected, 3, EAlpha::Compare));
        }
    m_hge->Texture_Free(twin);
    m_hge->Texture_Free(tex);
}

TEST_F(DrawTest, ClippingFlushesQueuedQuadsAndResets) {
    Begin();
    Fill(0, 0, kSize, kSize, 0xFFFF0000);  // queued before the clip: must not be clipped
    // The rectangle is x, y, width, height, so pixels 16 to 47 take the green fill, checked at 47
    // and 48.
    m_hge->Gfx_SetClipping(16, 16, 32, 32);
    Fill(0, 0, kSize, kSize, 0xFF00FF00);
    // With no arguments the whole target is drawable again, so the blue corner lands.
    m_hge->Gfx_SetClipping();
    Fill(0, 0, 8, 8, 0xFF0000FF);
    End();
    EXPECT_EQ(Pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(Pixel(16, 16), 0xFF00FF00u);
    EXPECT_EQ(Pixel(47, 47), 0xFF00FF00u);
    EXPECT_EQ(Pixel(48, 47), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 50), 0xFFFF0000u);
}

TEST_F(DrawTest, ClippingOutsideTheTargetDrawsNothingThere) {
    Begin();
    // The rectangle reaches past the target's edge; only its part inside the target draws, and
    // nothing left of or above 48.
    m_hge->Gfx_SetClipping(48, 48, 100, 100);
    Fill(0, 0, kSize, kSize, 0xFFFFFFFF);
    End();
    EXPECT_EQ(Pixel(47, 47), 0xFF000000u);
    EXPECT_EQ(Pixel(63, 63), 0xFFFFFFFFu);
}

TEST_F(DrawTest, TransformMovesScalesAndRotates) {
    Begin();
    // Moves everything by 10, 5, so the square from 0 to 8 covers pixels 10 to 17 across and 5 to
    // 12 down.
    m_hge->Gfx_SetTransform(0, 0, 10, 5, 0, 1, 1);
    Fill(0, 0, 8, 8, 0xFFFF0000);
    End();
    EXPECT_EQ(Pixel(10, 5), 0xFFFF0000u);
    EXPECT_EQ(Pixel(17, 12), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 5), 0xFF000000u);
    EXPECT_EQ(Pixel(18, 12), 0xFF000000u);

    Begin();
    // Scales by 2 about the origin: the square from 4 to 8 covers 8 to 16, so pixel 15 is inside
    // and 16 outside.
    m_hge->Gfx_SetTransform(0, 0, 0, 0, 0, 2, 2);
    Fill(4, 4, 8, 8, 0xFF00FF00);
    End();
    EXPECT_EQ(Pixel(8, 8), 0xFF00FF00u);
    EXPECT_EQ(Pixel(15, 15), 0xFF00FF00u);
    EXPECT_EQ(Pixel(16, 16), 0xFF000000u);

    // A quarter turn about the centre carries a bar right of the centre to below it.
    Begin();
    // The bar spans 8 to 16 right of the centre and 2 either side; a quarter turn puts it at x 30
    // to 34, y 40 to 48, hence pixel 31, 44.
    m_hge->Gfx_SetTransform(32, 32, 0, 0, static_cast<float>(M_PI / 2), 1, 1);
    Fill(40, 30, 48, 34, 0xFF0000FF);
    m_hge->Gfx_SetTransform();
    Fill(0, 0, 2, 2, 0xFFFFFFFF);  // reset: drawn where it says
    End();
    EXPECT_EQ(Pixel(31, 44), 0xFF0000FFu);
    EXPECT_EQ(Pixel(44, 31), 0xFF000000u);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
}

TEST_F(DrawTest, RenderTargetTextureKeepsOrientationAndLocksItsPixels) {
    HTARGET first = m_hge->Target_Create(kSize, kSize, false);
    // A fully transparent clear, so outside the band the blue window background shows through the
    // target's texture.
    Begin(0x00000000, first);
    Fill(0, 0, 32, 16, 0xFFFF0000);  // top-left band
    m_hge->Gfx_EndScene();

    Begin(0xFF0000FF);
    hgeQuad q = Quad(0, 0, kSize, kSize, m_hge->Target_GetTexture(first), 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    End();
    EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
    EXPECT_EQ(Pixel(4, 40), 0xFF0000FFu);  // transparent in the first target
    EXPECT_EQ(Pixel(40, 4), 0xFF0000FFu);

    HTEXTURE tex = m_hge->Target_GetTexture(first);
    EXPECT_EQ(m_hge->Texture_GetWidth(tex), kSize);
    // The first pixel holds the top-left band, so the texture's rows run from the top, as drawn.
    const uint32_t* p = m_hge->Texture_Lock(tex, true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0xFFFF0000u);
    EXPECT_EQ(p[kSize * 40 + 4], 0u);
    m_hge->Texture_Unlock(tex);
    m_hge->Target_Free(first);
    // A freed target has no texture.
    EXPECT_EQ(m_hge->Target_GetTexture(first), 0u);
}

TEST_F(DrawTest, WindowFrameCanBeReadBack) {
    ASSERT_TRUE(m_hge->Gfx_BeginScene(0));
    m_hge->Gfx_Clear(0xFF102030);
    Fill(0, 0, 4, 4, 0xFFFFFF00);
    m_hge->Gfx_EndScene();
    uint32_t px[2] = {};
    ASSERT_TRUE(m_hge->Gfx_ReadPixels(0, 1, 1, 1, 1, &px[0]));
    ASSERT_TRUE(m_hge->Gfx_ReadPixels(0, 40, 40, 1, 1, &px[1]));
    EXPECT_EQ(px[0], 0xFFFFFF00u);
    EXPECT_EQ(px[1], 0xFF102030u);
    // An 8 × 8 block at 60, 60 goes past the edge, so the read is refused.
    EXPECT_FALSE(m_hge->Gfx_ReadPixels(0, 60, 60, 8, 8, px));  // outside the picture
}

// The window's picture is its own framebuffer, bottom row first, when nothing needs scaling; a
// picture of textures, clipping, a transform, lines and triangles comes out there as it does in a
// target, read during the scene, after it, and in the frames after a read-back.
TEST_F(DrawTest, WindowShowsWhatATargetShows) {
    HTEXTURE tex = Texture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF});
    auto draw = [&] {
        m_hge->Gfx_Clear(0xFF102030);
        hgeQuad q = Quad(2, 3, 30, 21, tex, 0xFFFFFFFF);
        m_hge->Gfx_RenderQuad(&q);
        m_hge->Gfx_SetClipping(8, 5, 40, 30);
        Fill(0, 0, kSize, 12, 0xC0FFFF00);
        m_hge->Gfx_RenderLine(0, 20, 60, 20, 0xFFFF00FF);
        m_hge->Gfx_SetClipping();
        m_hge->Gfx_SetTransform(32, 32, 0, 0, static_cast<float>(M_PI / 2), 1, 1);
        Fill(40, 30, 60, 34, 0xFF00FFFF);
        m_hge->Gfx_SetTransform();
        hgeTriple t{};
        // Fractional corners and three vertex colours check that triangles rasterise and shade the
        // same in both places.
        t.v[0] = hgeVertex{4.3f, 40.2f, 0.5f, 0xFFFFFFFF, 0, 0};
        t.v[1] = hgeVertex{27.7f, 47.9f, 0.5f, 0xFF808080, 1, 0};
        t.v[2] = hgeVertex{9.1f, 61.4f, 0.5f, 0xFF404040, 1, 1};
        t.tex = tex;
        t.blend = BLEND_DEFAULT;
        m_hge->Gfx_RenderTriple(&t);
    };
    Begin(0xFF000000, m_target);
    draw();
    End(m_target);
    // The target scene's pixels are the reference; the window must match them exactly, alpha
    // aside.
    const std::vector<uint32_t> expected = m_window.Pixels();
    std::vector<uint32_t> window(expected.size());
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        int differ = 0;
        // Every differing pixel is counted, but only the first three are reported.
        for (size_t i = 0; i < window.size(); ++i)
            if (!ColorNear(window[i], expected[i], 0, EAlpha::Ignore) && differ++ < 3)
                ADD_FAILURE() << "pixel " << i % kSize << ", " << i / kSize << ": "
                              << ColorNear(window[i], expected[i], 0, EAlpha::Ignore).message();
        EXPECT_EQ(differ, 0);
    };
    ASSERT_TRUE(m_hge->Gfx_BeginScene(0));
    draw();
    ASSERT_TRUE(m_hge->Gfx_ReadPixels(0, 0, 0, kSize, kSize, window.data()));
    same("during the first frame");
    m_hge->Gfx_EndScene();
    ASSERT_TRUE(m_hge->Gfx_ReadPixels(0, 0, 0, kSize, kSize, window.data()));
    same("after the first frame");
    // Two more frames after a read-back, to check it left no state behind.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(m_hge->Gfx_BeginScene(0));
        draw();
        m_hge->Gfx_EndScene();
    }
    ASSERT_TRUE(m_hge->Gfx_ReadPixels(0, 0, 0, kSize, kSize, window.data()));
    same("frames after a read-back");
    m_hge->Texture_Free(tex);
}

TEST_F(DrawTest, LockedPixelsReachTheScreenAndLaterChangesToo) {
    HTEXTURE tex = m_hge->Texture_Create(4, 4);
    // Locked writable with no rectangle, so the 16 values are the 4 × 4 pixels row by row: index 9
    // is pixel 1, 2.
    uint32_t* p = m_hge->Texture_Lock(tex, false);
    for (int i = 0; i < 16; ++i)
        p[i] = ARGB(255, i * 16, 255 - i * 16, 0);
    m_hge->Texture_Unlock(tex);

    Begin();
    hgeQuad q = Quad(0, 0, 4, 4, tex, 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    End();
    EXPECT_EQ(Pixel(1, 2), ARGB(255, 9 * 16, 255 - 9 * 16, 0));
    EXPECT_EQ(Pixel(3, 3), ARGB(255, 15 * 16, 255 - 15 * 16, 0));

    // A sub-rectangle lock points at its first pixel, rows a surface width apart.
    uint32_t* sub = m_hge->Texture_Lock(tex, false, 1, 1, 2, 2);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub[0], ARGB(255, 5 * 16, 255 - 5 * 16, 0));
    // Rows are the texture width apart, so one row down and one across from 1, 1 is pixel 2, 2.
    sub[m_hge->Texture_GetWidth(tex) + 1] = 0xFF0000FF;  // pixel (2, 2)
    m_hge->Texture_Unlock(tex);
    // A rectangle starting at 5, 5 lies outside the 4 × 4 texture, so there is nothing to lock.
    EXPECT_EQ(m_hge->Texture_Lock(tex, true, 5, 5, 2, 2), nullptr);  // outside

    Begin();
    m_hge->Gfx_RenderQuad(&q);
    End();
    EXPECT_EQ(Pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(Pixel(1, 2), ARGB(255, 9 * 16, 255 - 9 * 16, 0));
    m_hge->Texture_Free(tex);
}

TEST_F(DrawTest, ZeroLengthLineFlushesTheBatchAndDrawsNothing) {
    Begin();
    Fill(8, 8, 16, 16, 0xFFFF0000);
    hgeGfxStats before = m_hge->Gfx_GetStats();
    EXPECT_EQ(before.queued, 1);
    // A zero-length line draws nothing, yet it still draws the queued fill as one more batch.
    m_hge->Gfx_RenderLine(0, 0, 0, 0, 0xFFFFFFFF, 0.5f);
    hgeGfxStats after = m_hge->Gfx_GetStats();
    EXPECT_EQ(after.queued, 0);
    EXPECT_EQ(after.batches, before.batches + 1);
    // An ordinary line afterwards still draws.
    m_hge->Gfx_RenderLine(0, 32, 64, 32, 0xFF00FF00);
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 32), 0xFF00FF00u);
}

// Opaque colours told apart by their red and green channels.
uint32_t Colour(int i) {
    // E.g. Colour(0) is ARGB(255, 20, 255, 0) and Colour(9) is ARGB(255, 200, 75, 0); for 0 to 9
    // every channel stays in range and no two colours match.
    return ARGB(255, 20 * (i + 1), 255 - 20 * i, 0);
}

TEST_F(DrawTest, OnlyStateChangesOrTooManyTexturesEndADraw) {
    std::vector<HTEXTURE> tex;
    for (int i = 0; i < 9; ++i)
        tex.push_back(Texture(1, 1, {Colour(i)}));
    auto quad = [this](HTEXTURE t, int blend = BLEND_DEFAULT) {
        hgeQuad q = Quad(0, 0, 4, 4, t, 0xFFFFFFFF, blend);
        m_hge->Gfx_RenderQuad(&q);
    };
    struct CCase {
        const char* name;
        std::function<void()> draw;
        // How many batches the case should add between Begin and End.
        uint64_t draws;
    };
    const CCase cases[] = {
        {"textures and untextured quads interleaved",
         [&] {
             // Untextured quads and returning textures stay in the same draw.
             for (HTEXTURE t : {tex[0], tex[1], HTEXTURE(0), tex[0], tex[2], tex[1]})
                 quad(t);
         },
         1},
        {"eight textures",
         [&] {
             for (int i = 0; i < 8; ++i)
                 quad(tex[i]);
         },
         1},
        {"a ninth texture",
         [&] {
             // The ninth distinct texture needs a second draw.
             for (int i = 0; i < 9; ++i)
                 quad(tex[i]);
         },
         2},
        {"blend mode", [&] { quad(tex[0]), quad(tex[0], BLEND_COLORADD | BLEND_ALPHABLEND); }, 2},
        {"texture addressing",
         [&] {
             quad(tex[0]);
             // Wrap changes between two quads; it is switched back so later cases start clamped.
             m_hge->Gfx_SetTextureWrap(true);
             quad(tex[1]);
             m_hge->Gfx_SetTextureWrap(false);
         },
         2},
        {"primitive type", [&] { quad(tex[0]), m_hge->Gfx_RenderLine(0, 8, 8, 8); }, 2},
        {"clipping", [&] { quad(tex[0]), m_hge->Gfx_SetClipping(0, 0, 8, 8), quad(tex[1]); }, 2},
        {"transform", [&] { quad(tex[0]), m_hge->Gfx_SetTransform(0, 0, 2, 0, 0, 1, 1), quad(tex[1]); }, 2},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        const hgeGfxStats before = m_hge->Gfx_GetStats();
        c.draw();
        End();
        // Counts the batches this case added, whatever earlier scenes left in the stats.
        EXPECT_EQ(m_hge->Gfx_GetStats().batches - before.batches, c.draws);
    }
    for (HTEXTURE t : tex)
        m_hge->Texture_Free(t);
}

// Each quad covers everything right of its left edge, so every strip shows the quad queued last
// over it. Textures come back after others and after the draw that a tenth texture ended.
TEST_F(DrawTest, DrawOrderHoldsAcrossTexturesSharingADraw) {
    std::vector<HTEXTURE> tex;
    for (int i = 0; i < 10; ++i)
        tex.push_back(Texture(1, 1, {Colour(i)}));
    // Textures 0 and 1 come back after others; the final 1 comes after the draw has been split.
    const int order[] = {0, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    Begin();
    for (int i = 0; i < 12; ++i) {
        hgeQuad q =
            Quad(static_cast<float>(i * 5), 0, kSize, kSize, tex[static_cast<size_t>(order[i])], 0xFFFFFFFF);
        m_hge->Gfx_RenderQuad(&q);
    }
    Fill(62, 0, kSize, kSize, 0xFFFFFFFF);  // untextured, last
    End();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Quad i starts at i × 5 and the next at i × 5 + 5, so the pixel 2 into each strip shows
        // quad i.
        EXPECT_EQ(Pixel(i * 5 + 2, 30), Colour(order[i]));
    }
    EXPECT_EQ(Pixel(63, 30), 0xFFFFFFFFu);
    for (HTEXTURE t : tex)
        m_hge->Texture_Free(t);
}

// Locking or freeing a texture that a queued quad shows draws that quad first, whichever of the
// draw's textures it is.
TEST_F(DrawTest, ChangingATextureOfTheQueuedDrawKeepsWhatWasQueued) {
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    HTEXTURE first = Texture(1, 1, {red});
    HTEXTURE second = Texture(1, 1, {blue});
    Begin();
    hgeQuad q = Quad(0, 0, 16, 16, first, 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    q = Quad(16, 0, 32, 16, second, 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    // Locking a texture that a queued quad uses must draw that quad with the red it had.
    uint32_t* p = m_hge->Texture_Lock(first, false);
    ASSERT_NE(p, nullptr);
    p[0] = green;
    m_hge->Texture_Unlock(first);
    q = Quad(32, 0, 48, 16, first, 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    q = Quad(48, 0, 64, 16, second, 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    // Both queued quads with this texture must draw before it goes.
    m_hge->Texture_Free(second);
    End();
    EXPECT_EQ(Pixel(8, 8), red);
    EXPECT_EQ(Pixel(24, 8), blue);
    EXPECT_EQ(Pixel(40, 8), green);
    EXPECT_EQ(Pixel(56, 8), blue);
    m_hge->Texture_Free(first);
}

TEST_F(DrawTest, WrapRepeatsTheTextureAndClampStretchesItsEdge) {
    HTEXTURE tex = Texture(2, 1, {0xFFFF0000, 0xFF0000FF});
    const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrap" : "clamp");
        Begin();
        m_hge->Gfx_SetTextureWrap(wrap);
        // The expected colours show the texture repeated twice across, so each texel spans 16
        // pixels; x 39 falls in the second repeat, red when wrapped and the blue edge when
        // clamped.
        hgeQuad q = Quad(0, 0, kSize, kSize, tex, 0xFFFFFFFF, BLEND_DEFAULT, 2, 1);
        m_hge->Gfx_RenderQuad(&q);
        // This zero-length line draws the queued quad while wrap is still set, as
        // ZeroLengthLineFlushesTheBatchAndDrawsNothing shows.
        m_hge->Gfx_RenderLine(0, 0, 0, 0);
        m_hge->Gfx_SetTextureWrap(false);
        End();
        EXPECT_TRUE(ColorNear(Pixel(7, 5), red, 12, EAlpha::Compare));
        EXPECT_TRUE(ColorNear(Pixel(23, 5), blue, 12, EAlpha::Compare));
        EXPECT_TRUE(ColorNear(Pixel(39, 5), wrap ? red : blue, 12, EAlpha::Compare));
        EXPECT_TRUE(ColorNear(Pixel(55, 5), blue, 12, EAlpha::Compare));
    }
    m_hge->Texture_Free(tex);
}

TEST_F(DrawTest, PointSpritesAreSquaresOfTheirSize) {
    HTEXTURE tex = Texture(1, 1, {0xFFFFFFFF});
    // Each point is a square of its size centred on it: size 8 at 16 covers 12 to 19, size 16 at
    // 48 covers 40 to 55.
    const hgePointVertex points[2] = {{16, 16, 0.5f, 8, 0xFFFF0000, 0}, {48, 48, 0.5f, 16, 0xFF00FF00, 0}};
    Begin();
    m_hge->Gfx_RenderPoints(points, 2, tex, BLEND_DEFAULT);
    End();
    EXPECT_EQ(Pixel(12, 12), 0xFFFF0000u);
    EXPECT_EQ(Pixel(19, 19), 0xFFFF0000u);
    EXPECT_EQ(Pixel(11, 11), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 16), 0xFF000000u);
    EXPECT_EQ(Pixel(40, 40), 0xFF00FF00u);
    EXPECT_EQ(Pixel(55, 55), 0xFF00FF00u);
    EXPECT_EQ(Pixel(56, 48), 0xFF000000u);
    m_hge->Texture_Free(tex);
}

TEST_F(DrawTest, BatchBufferDrawsTheVerticesWritten) {
    Begin();
    int maxPrim = 0;
    // The buffer takes maxPrim primitives; a quad is four vertices in a row.
    hgeVertex* v = m_hge->Gfx_StartBatch(HGEPRIM_QUADS, 0, BLEND_DEFAULT, &maxPrim);
    ASSERT_NE(v, nullptr);
    EXPECT_GE(maxPrim, 1000);
    for (int i = 0; i < 2; ++i) {
        const float x = i * 32.0f;
        const uint32_t col = i ? 0xFF00FF00 : 0xFFFF0000;
        v[i * 4 + 0] = hgeVertex{x, 0, 0.5f, col, 0, 0};
        v[i * 4 + 1] = hgeVertex{x + 16, 0, 0.5f, col, 1, 0};
        v[i * 4 + 2] = hgeVertex{x + 16, 16, 0.5f, col, 1, 1};
        v[i * 4 + 3] = hgeVertex{x, 16, 0.5f, col, 0, 1};
    }
    // Draws the two quads written, leaving 16 to 31 untouched.
    m_hge->Gfx_FinishBatch(2);
    End();
    EXPECT_EQ(Pixel(8, 8), 0xFFFF0000u);
    EXPECT_EQ(Pixel(40, 8), 0xFF00FF00u);
    EXPECT_EQ(Pixel(24, 8), 0xFF000000u);
}

TEST_F(DrawTest, DepthWriteHidesLaterQuadsBehind) {
    // A target with a depth buffer.
    HTARGET depth = m_hge->Target_Create(kSize, kSize, true);
    for (bool zwrite : {true, false}) {
        SCOPED_TRACE(zwrite ? "z-write" : "no z-write");
        Begin(0xFF000000, depth);
        // Handle 0 draws untextured; only the z-write blend mode stores the near depth.
        hgeQuad nearQuad = Quad(0, 0, 32, kSize, 0, 0xFFFF0000, zwrite ? BLEND_DEFAULT_Z : BLEND_DEFAULT);
        for (hgeVertex& v : nearQuad.v)
            v.z = 0.2f;
        m_hge->Gfx_RenderQuad(&nearQuad);
        hgeQuad farQuad = Quad(0, 0, kSize, kSize, 0, 0xFF00FF00, BLEND_DEFAULT);
        for (hgeVertex& v : farQuad.v)
            v.z = 0.8f;
        m_hge->Gfx_RenderQuad(&farQuad);
        End(depth);
        // With depth stored, the far green quad fails the test where the red one lies; without, it
        // covers it.
        EXPECT_EQ(Pixel(10, 10), zwrite ? 0xFFFF0000u : 0xFF00FF00u);
        EXPECT_EQ(Pixel(50, 10), 0xFF00FF00u);
    }
    m_hge->Target_Free(depth);
}

TEST_F(DrawTest, DrawingOutsideAScene) {
    // Ignored, and nothing is left queued for the next scene.
    Fill(0, 0, kSize, kSize, 0xFFFFFFFF);
    // Nothing queued while no scene is open.
    EXPECT_EQ(m_hge->Gfx_GetStats().queued, 0);
    Begin();
    End();
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
}

// Textures made before the window exists reach the GPU on first draw.
class DrawBeforeWindowTest : public CEngineTest {
protected:
    // Runs before the window exists; the cyan texels must still reach the GPU when first drawn.
    void BeforeInitiate() override {
        m_early = m_hge->Texture_Create(2, 2);
        uint32_t* p = m_hge->Texture_Lock(m_early, false);
        for (int i = 0; i < 4; ++i)
            p[i] = 0xFF00FFFF;
        m_hge->Texture_Unlock(m_early);
    }
    // No texture until BeforeInitiate makes one.
    HTEXTURE m_early = 0;
};

TEST_F(DrawBeforeWindowTest, EarlyTextureDraws) {
    Begin();
    hgeQuad q = Quad(0, 0, kSize, kSize, m_early, 0xFFFFFFFF);
    m_hge->Gfx_RenderQuad(&q);
    End();
    EXPECT_EQ(Pixel(30, 30), 0xFF00FFFFu);
}

}  // namespace
}  // namespace ZQ::Platform::Test
