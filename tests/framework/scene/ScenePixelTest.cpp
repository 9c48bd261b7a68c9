#include <algorithm>
#include <cstdint>

#include "tests/framework/scene/ScenePackFixture.h"

namespace ZQ::SceneTest {
namespace {

using ScenePixels = CPackPixelTest;

constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The photo's texel (x, y) before its mask: (2x, 2y, 255 - x).
constexpr uint32_t PhotoRgb(uint32_t x, uint32_t y) {
    return Argb(255, 2 * x, 2 * y, 255 - x);
}

// src over the clear colour (40, 40, 40) with alpha a (0..255), blended or added.
uint32_t Over(uint32_t src, uint32_t a, bool add) {
    auto channel = [&](int shift) {
        const float s = static_cast<float>((src >> shift) & 0xFF), k = static_cast<float>(a) / 255.0f;
        const float v = s * k + 40.0f * (add ? 1.0f : 1.0f - k);
        return static_cast<uint32_t>(std::min(255.0f, v + 0.5f));
    };
    return Argb(255, channel(16), channel(8), channel(0));
}

TEST_F(ScenePixels, HotspotAtTheCentrePutsThePictureAroundThePosition) {
    Play("hotspot");
    Frame();
    // The 32 px picture spans 112..143: a 2 px dark border, a light inside.
    EXPECT_EQ(Pixel(111, 128), kClear);
    EXPECT_TRUE(ColorNear(Pixel(112, 128), Argb(255, 30, 30, 30), 4, EAlpha::Ignore));
    EXPECT_TRUE(ColorNear(Pixel(128, 128), Argb(255, 250, 250, 250), 4, EAlpha::Ignore));
    EXPECT_TRUE(ColorNear(Pixel(143, 128), Argb(255, 30, 30, 30), 4, EAlpha::Ignore));
    EXPECT_EQ(Pixel(144, 128), kClear);
    EXPECT_TRUE(ColorNear(Pixel(128, 112), Argb(255, 30, 30, 30), 4, EAlpha::Ignore));
    EXPECT_EQ(Pixel(128, 144), kClear);
}

TEST_F(ScenePixels, QuarterTurnIsClockwiseAboutTheHotspot) {
    Play("rotate");
    Frame();
    // Turned clockwise, the texel 20 px above the centre lands 20 px right of it, the one 20 px
    // below (half transparent by the mask) 20 px left of it.
    EXPECT_TRUE(ColorNear(Pixel(148, 128), PhotoRgb(64, 44), 6, EAlpha::Ignore));
    EXPECT_TRUE(ColorNear(Pixel(108, 128), Over(PhotoRgb(64, 84), 128, false), 6, EAlpha::Ignore));
}

TEST_F(ScenePixels, EachBlendCodeCombinesPictureTintAndBackground) {
    Play("blend");
    Frame();
    const uint32_t texel = Argb(0, 240, 225, 190), tint = Argb(0, 128, 255, 64);
    const uint32_t alpha = 255;  // the panel is opaque and the opacity is 1: alpha added shows the background
    auto mul = [](uint32_t a, uint32_t b) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0})
            out |= (((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) / 255) << shift;
        return out;
    };
    auto add = [](uint32_t a, uint32_t b) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0})
            out |= std::min(255u, ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) << shift;
        return out;
    };
    const struct {
        int code;
        uint32_t expected;
    } cases[] = {
        {0, Over(texel, alpha, false)},             // white: the tint is ignored
        {1, Over(add(texel, tint), alpha, false)},  // colour added, alpha blended
        {2, Over(mul(texel, tint), alpha, false)},  // colour multiplied, alpha blended
        {3, Over(add(texel, tint), alpha, true)},   // colour added, alpha added
        {4, Over(mul(texel, tint), alpha, true)},   // colour multiplied, alpha added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(ColorNear(Pixel(28 + c.code * 50, 128), c.expected, 6, EAlpha::Ignore));
    }
}

TEST_F(ScenePixels, OpacityOfTheSpriteAndOfItsAnimationMultiply) {
    TAnimationPtr animation = Play("opacity");
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(128, 128), Over(Argb(0, 250, 250, 250), 128, false), 4, EAlpha::Ignore));
    animation->SetOpacity(0.5f);
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(128, 128), Over(Argb(0, 250, 250, 250), 64, false), 4, EAlpha::Ignore));
}

TEST_F(ScenePixels, FlipKeysDoNotMirrorButANegativeZoomDoes) {
    Play("flip");
    Frame();
    // 40 px left of each centre: texel column 24 unmirrored, column 104 mirrored.
    EXPECT_TRUE(ColorNear(Pixel(88, 44), PhotoRgb(24, 44), 6, EAlpha::Ignore));
    EXPECT_TRUE(ColorNear(Pixel(88, 172), PhotoRgb(104, 44), 6, EAlpha::Ignore));
}

TEST_F(ScenePixels, TextsAlignLeftCentreAndRightOfTheirPosition) {
    TAnimationPtr animation = Play("text_align");
    Frame();
    // Each text is placed at x = 128; its ink lies right of, around, or left of that column,
    // within the rows of its layout rectangle.
    const struct {
        const char* name;
        bool leftInk, rightInk;
    } rows[] = {
        {"_left", false, true},
        {"_centre", true, true},
        {"_right", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CRect rect = *animation->FindDrawable(row.name)->GetRect();
        ASSERT_LT(rect.top, rect.bottom);
        const int top = std::max(0, rect.top - 2), bottom = std::min(kSize, rect.bottom + 2);
        EXPECT_EQ(Inked(0, top, 127, bottom), row.leftInk);
        EXPECT_EQ(Inked(129, top, kSize, bottom), row.rightInk);
        EXPECT_TRUE(Inked(std::max(0, rect.left), top, std::min(kSize, rect.right), bottom));
    }
}

TEST_F(ScenePixels, TextColourFromItsKeysOrFromCode) {
    TAnimationPtr animation = Play("text_align");
    Frame();
    const CRect rect = *animation->FindDrawable("_centre")->GetRect();
    // The brightest ink of the caption, channel by channel.
    auto brightest = [&](int shift) {
        uint32_t best = 0;
        for (int y = std::max(0, rect.top); y < std::min(kSize, rect.bottom); ++y)
            for (int x = std::max(0, rect.left); x < std::min(kSize, rect.right); ++x)
                best = std::max(best, (Pixel(x, y) >> shift) & 0xFF);
        return best;
    };
    EXPECT_GT(brightest(16), 200u);  // white from its Color key
    TTextSpritePtr::From(animation->FindDrawable("_centre").Get())->SetColor(0xFF00FF00);
    Frame();
    EXPECT_GT(brightest(8), 200u);
    EXPECT_LE(brightest(16), 40u);  // no red left above the clear colour
}

TEST_F(ScenePixels, ClippingAppliesOnlyToTheDrawablesAfterIt) {
    Play("clip");
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(44, 44), Argb(255, 250, 250, 250), 4,
                          EAlpha::Ignore));    // drawn before the area: whole
    const uint32_t checker = Pixel(128, 128);  // the background inside the area
    EXPECT_TRUE(ColorNear(checker, Argb(255, 190, 150, 100), 4, EAlpha::Ignore) ||
                ColorNear(checker, Argb(255, 150, 110, 70), 4, EAlpha::Ignore));
    EXPECT_NE(Pixel(100, 100), kClear);
    EXPECT_NE(Pixel(155, 155), kClear);
    EXPECT_EQ(Pixel(99, 128), kClear);
    EXPECT_EQ(Pixel(156, 128), kClear);
    EXPECT_EQ(Pixel(128, 160), kClear);
    EXPECT_EQ(Pixel(200, 30), kClear);
}

TEST_F(ScenePixels, ClippingEndsWithTheSceneEvenWhenItDrawsNothing) {
    Play("clip");
    scene->Update(16.0f);
    m_window.Begin(kClear);
    scene->Render();
    // A second scene that does not render still resets the area for whatever follows.
    THolder<HGENS::CScene> other(new HGENS::CScene);
    other->SetRenderEnabled(false);
    other->Render();
    hgeQuad quad{};
    const float corners[4][2] = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    for (int i = 0; i < 4; ++i)
        quad.v[i] = hgeVertex{corners[i][0], corners[i][1], 0.5f, 0xFF0000FF, 0, 0};
    quad.blend = BLEND_DEFAULT;
    scene->SetRenderEnabled(false);
    hge->Gfx_RenderQuad(&quad);
    m_window.End();
    EXPECT_EQ(Pixel(10, 200), 0xFF0000FFu);
    EXPECT_EQ(Pixel(128, 128), 0xFF0000FFu);
}

TEST_F(ScenePixels, EqualLayersDrawInInsertionOrderAfterLowerLayers) {
    Play("layers");
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        SCOPED_TRACE(frame);
        // "_b" (added after "_a" on the same layer) is on top; "_c" (layer 1, added last) below.
        EXPECT_TRUE(ColorNear(Pixel(128, 128), Argb(255, 250, 250, 250), 4, EAlpha::Ignore));
        const uint32_t edge = Pixel(156, 128);  // inside "_a", outside "_b"
        EXPECT_LE(edge & 0xFF, 110u) << std::hex << edge;
        scene->MarkUnsorted();
    }
}

TEST_F(ScenePixels, SubstitutedAnimationWaitsForItsCommandKeyAndFollowsItsHost) {
    TAnimationPtr host = Play("host", 100.0f, 128.0f);
    Frame();
    EXPECT_EQ(Pixel(160, 128), kClear);  // hidden until its command key at 500 ms
    for (int frame = 0; frame < 31; ++frame)
        scene->Update(16.0f);
    Frame();
    EXPECT_TRUE(
        ColorNear(Pixel(160, 128), Argb(255, 250, 250, 250), 4, EAlpha::Ignore));  // 60 px right of the host
    EXPECT_EQ(Pixel(100, 128), kClear);
    host->SetXY(60.0f, 100.0f);
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(120, 100), Argb(255, 250, 250, 250), 4, EAlpha::Ignore));
    EXPECT_EQ(Pixel(160, 128), kClear);
}

bool IdleFrame() {
    return false;
}

TEST_F(ScenePixels, WobbleFollowsTheEngineClock) {
    // Frames of 0.5 s of the fixed-step clock; the wobble's period is 2 s, its swing ±10 px.
    hge->System_SetStateInt(HGE_FIXEDSTEPMS, 500);
    hge->System_SetStateFunc(HGE_FRAMEFUNC, IdleFrame);
    hge->System_Step();
    Play("wobble");  // its first update takes the value at 0 s
    const int offsets[] = {10, 0, -10, 0};
    for (int offset : offsets) {
        SCOPED_TRACE(offset);
        hge->System_Step();
        Frame();
        const int left = 128 - 16 + offset;  // the picture's dark left border
        EXPECT_EQ(Pixel(left - 1, 128), kClear);
        EXPECT_TRUE(ColorNear(Pixel(left, 128), Argb(255, 30, 30, 30), 4, EAlpha::Ignore));
    }
    hge->System_SetStateInt(HGE_FIXEDSTEPMS, 0);
}

}  // namespace
}  // namespace ZQ::SceneTest
