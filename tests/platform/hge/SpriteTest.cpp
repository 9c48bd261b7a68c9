/*
 * Tests sprite drawing, sprite geometry and the colour type. Drawing tests use the engine fixture
 * under the name SpriteDrawTest: they build tiny textures with Texture, draw between Begin and
 * End, then read single pixels back, where anything not drawn reads opaque black. Geometry and
 * colour tests need no window and work on numbers alone.
 */
#include <cmath>

#include "platform/hge/HgeColor.h"
#include "platform/hge/HgeSprite.h"
#include "tests/platform/hge/EngineFixture.h"

namespace ZQ::Platform::Test {
namespace {

using SpriteDrawTest = CEngineTest;

// The hot spot (8, 8) is placed at (32, 32), so the 16-pixel sprite's corner sits at 32 − 8 = 24
// and covers 24 to 39; columns 23 and 40 stay black.
TEST_F(SpriteDrawTest, HotSpotIsDrawnAtThePosition) {
    HTEXTURE tex = Texture(1, 1, {0xFFFFFFFF});
    hgeSprite sprite(tex, 0, 0, 16, 16);
    sprite.SetHotSpot(8, 8);
    Begin();
    sprite.Render(32, 32);
    End();
    EXPECT_EQ(Pixel(24, 24), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(39, 39), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(23, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(40, 30), 0xFF000000u);
    m_hge->Texture_Free(tex);
}

TEST_F(SpriteDrawTest, FlipMirrorsThePictureAndOptionallyTheHotSpot) {
    HTEXTURE tex = Texture(2, 1, {0xFFFF0000, 0xFF0000FF});
    hgeSprite sprite(tex, 0, 0, 2, 1);
    // A horizontal flip swaps the two texels, so blue lands on the left of the stretched quad and
    // red on the right.
    sprite.SetFlip(true, false);
    Begin();
    sprite.RenderStretch(0, 0, kSize, kSize);
    End();
    EXPECT_TRUE(ColorNear(Pixel(4, 30), 0xFF0000FF, 2, EAlpha::Compare));
    EXPECT_TRUE(ColorNear(Pixel(60, 30), 0xFFFF0000, 2, EAlpha::Compare));

    hgeSprite bar(tex, 0, 0, 2, 1);
    bar.SetHotSpot(0, 0);
    // With the hot spot flipped, its x moves from 0 to the 2-texel width; scaled by 8 that is 16
    // pixels, so the bar spans 24 to 40 left of x = 40, lighting 30 but not 42.
    bar.SetFlip(true, false, true);  // the hot spot moves to the right edge
    Begin();
    bar.RenderEx(40, 10, 0, 8, 8);
    End();
    EXPECT_NE(Pixel(30, 12), 0xFF000000u);
    EXPECT_EQ(Pixel(42, 12), 0xFF000000u);
    m_hge->Texture_Free(tex);
}

TEST_F(SpriteDrawTest, ColourTintsAndBlendModeApplies) {
    HTEXTURE tex = Texture(1, 1, {0xFFFFFFFF});
    hgeSprite sprite(tex, 0, 0, 8, 8);
    sprite.SetColor(0xFF00FF00);
    Begin();
    sprite.Render(0, 0);
    // Vertex 2 is the bottom-right corner; at scale 2 the 8-pixel sprite covers 16 to 31, so (31,
    // 15) lies at the red corner and (17, 14) near the green ones.
    sprite.SetColor(0xFFFF0000, 2);  // one corner only
    sprite.RenderEx(16, 0, 0, 2);    // vertical scale 0 means the horizontal one
    End();
    EXPECT_EQ(Pixel(4, 4), 0xFF00FF00u);
    EXPECT_GT(GETR(Pixel(31, 15)), 200u);  // at the red corner
    EXPECT_LT(GETR(Pixel(17, 14)), 40u);   // far from it
    EXPECT_GT(GETG(Pixel(17, 14)), 200u);
    EXPECT_EQ(Pixel(32, 15), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 16), 0xFF000000u);
    m_hge->Texture_Free(tex);
}

TEST_F(SpriteDrawTest, TextureRectSelectsTexels) {
    HTEXTURE tex = Texture(4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // The rect starting at texel 2 selects blue; SetTextureRect then moves the same sprite to the
    // green texel 1.
    hgeSprite sprite(tex, 2, 0, 1, 1);
    EXPECT_EQ(sprite.GetWidth(), 1.0f);
    Begin();
    sprite.RenderStretch(0, 0, 16, 16);
    sprite.SetTextureRect(1, 0, 1, 1);
    sprite.RenderStretch(16, 0, 32, 16);
    End();
    // One texel stretched over 16 pixels: filtering mixes in a little of its neighbours.
    EXPECT_TRUE(ColorNear(Pixel(8, 8), 0xFF0000FF, 12, EAlpha::Compare));
    EXPECT_TRUE(ColorNear(Pixel(24, 8), 0xFF00FF00, 12, EAlpha::Compare));
    m_hge->Texture_Free(tex);
}

// Geometry needs no window.
TEST(SpriteGeometryTest, BoundingBoxCoversTheRotatedScaledSprite) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hgeSprite sprite(0, 0, 0, 10, 20);
    sprite.SetHotSpot(5, 10);
    hgeRect box;
    // Hot spot (5, 10) is the centre of the 10 × 20 sprite; a quarter turn makes it 20 wide and 10
    // tall around (100, 50), giving 90 to 110 and 45 to 55.
    sprite.GetBoundingBoxEx(100, 50, static_cast<float>(M_PI / 2), 1, 0, &box);
    EXPECT_NEAR(box.x1, 90, 1e-4);
    EXPECT_NEAR(box.x2, 110, 1e-4);
    EXPECT_NEAR(box.y1, 45, 1e-4);
    EXPECT_NEAR(box.y2, 55, 1e-4);

    // Scales 2 and 3 stretch the half-sizes 5 and 10 to 10 and 30.
    sprite.GetBoundingBoxEx(0, 0, 0, 2, 3, &box);
    EXPECT_FLOAT_EQ(box.x1, -10);
    EXPECT_FLOAT_EQ(box.x2, 10);
    EXPECT_FLOAT_EQ(box.y1, -30);
    EXPECT_FLOAT_EQ(box.y2, 30);

    sprite.GetBoundingBoxEx(0, 0, 0, -1, 0, &box);  // a mirrored scale still gives an ordered box
    EXPECT_LT(box.x1, box.x2);
    EXPECT_LT(box.y1, box.y2);

    sprite.GetBoundingBox(5, 10, &box);
    EXPECT_FLOAT_EQ(box.x1, 0);
    EXPECT_FLOAT_EQ(box.y2, 20);
    hge->Release();
}

TEST(ColorTest, PacksAndUnpacksArgb) {
    // 0x80 unpacks to 128 / 255 and 0x40 to 64 / 255, and packing returns the same word.
    hgeColor c(0x80FF4000u);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 64 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.GetHWColor(), 0x80FF4000u);
    hgeColor bright = c + hgeColor(1, 1, 1, 1);
    EXPECT_EQ(bright.GetHWColor(), 0xFFFFFFFFu);  // out of range clamps on packing
    hgeColor dark = c - hgeColor(2, 2, 2, 2);
    EXPECT_EQ(dark.GetHWColor(), 0u);
    EXPECT_EQ((hgeColor(1, 0.5f, 0, 1) * hgeColor(0.5f, 1, 1, 1)), hgeColor(0.5f, 0.5f, 0, 1));
    EXPECT_NE(c, bright);
}

}  // namespace
}  // namespace ZQ::Platform::Test
