/*
 * Tests a sprite object built from a hand-made record of the "sprite" animation: each test adds
 * keys to the record's channels, then Start plays it and returns the object so its colour, blend
 * mode, hotspot, rectangle and picture can be checked. Keys are added as (value, hold kind,
 * duration). A key with duration 100 holds until the scene passes 100 ms, and the last key, with
 * 0, holds from then on. Start's own 16 ms update puts each test inside its first key, and a
 * further Update(100) moves it to the next.
 */
#include <memory>
#include <numbers>
#include <string>

#include "framework/scene/SpriteObject.h"
#include "tests/framework/scene/HandRecords.h"
#include "tests/framework/scene/ScenePackFixture.h"

namespace ZQ::SceneTest {
namespace {

constexpr int kCheck = 5;  // the 32 × 32 picture of effects.as

class SpriteTest : public CPackTest {
protected:
    void SetUp() override {
        CPackTest::SetUp();
        hand = std::make_unique<CHandRecords>(resource);
        data = hand->Animation("sprite");
        record = CHandRecords::Object<HGENS::CSpriteObjectData>(data, "_s");
        // One held picture key, so that a sprite exists in every test; the picture-key tests clear
        // this list before adding their own.
        Key(record->GetIDResourceKeys(), kCheck, PARAM_KIND_HOLD, 0.0f);
    }
    void TearDown() override {
        animation.Reset();
        hand.reset();
        CPackTest::TearDown();
    }

    // Plays the record as "hand.sprite" at (x, y) and updates once by 16 ms, so the first keys are
    // applied before anything is checked; the cast gives null when "_s" is not a sprite object.
    HGENS::CSpriteObject* Start(float x = 100.0f, float y = 100.0f) {
        animation = scene->CreateAnimation("hand.sprite");
        animation->SetXY(x, y);
        animation->Play("all", 0, false);
        scene->Update(16.0f);
        return dynamic_cast<HGENS::CSpriteObject*>(animation->FindObject("_s").Get());
    }

    std::unique_ptr<CHandRecords> hand;
    THolder<HGENS::CAnimationData> data;
    THolder<HGENS::CSpriteObjectData> record;
    TAnimationPtr animation;
};

TEST_F(SpriteTest, ColourAlphaComesFromTheOpacityOnly) {
    // The first colour and blend keys hold for 100 ms, and the second pair applies from 116 ms,
    // after the Update(100) below.
    Key(record->GetColorKeys(), CSceneColor(0x00FF8000), PARAM_KIND_HOLD, 100.0f);
    Key(record->GetColorKeys(), CSceneColor(0x000000FF), PARAM_KIND_HOLD, 0.0f);
    Key(record->GetBlendKeys(), 0, PARAM_KIND_HOLD, 100.0f);  // white whatever the colour
    Key(record->GetBlendKeys(), 1, PARAM_KIND_HOLD, 0.0f);
    HGENS::CSpriteObject* sprite = Start();
    ASSERT_TRUE(sprite && sprite->GetSprite());
    EXPECT_EQ(sprite->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite->GetSprite()->GetBlendMode(), BLEND_COLORMUL | BLEND_ALPHABLEND);
    // Now at 116 ms: blend value 1 selects COLORADD, and the key's own RGB shows with the alpha
    // taken from the opacity of 1.
    scene->Update(100.0f);
    EXPECT_EQ(sprite->GetColor(), 0xFF0000FFu);  // the key's alpha 0 is dropped
    EXPECT_EQ(sprite->GetSprite()->GetBlendMode(), BLEND_COLORADD | BLEND_ALPHABLEND);
    animation->SetOpacity(0.5f);
    scene->Update(16.0f);
    EXPECT_EQ(sprite->GetColor(), 0x7F0000FFu);  // 0.5 gives 127

    sprite->SetColor(0xFFFFFFFF, 2);  // white at once, and no override from now on
    EXPECT_EQ(sprite->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite->GetSprite()->GetBlendMode(), 2);
    animation->SetOpacity(0.25f);
    scene->Update(16.0f);
    // 0.25 × 255 = 63.75, truncated to 63 (0x3F); the RGB still follows the colour key, because
    // mode 2 set the colour only once.
    EXPECT_EQ(sprite->GetColor(), 0x3F0000FFu);
    sprite->SetColor(0xFF123456, 3);  // an override replaces the channel's colour
    animation->SetOpacity(1.0f);
    scene->Update(16.0f);
    // With mode 3 the given RGB replaces the key's colour even after an update, and opacity 1
    // gives alpha 0xFF.
    EXPECT_EQ(sprite->GetColor(), 0xFF123456u);
}

TEST_F(SpriteTest, HotspotIsInTenThousandthsOfThePicture) {
    // 10000 is the full width of the picture, so the hotspot lies 32 px across and 0 down.
    Key(record->GetHotspotKeys(), TPoint<float>(10000.0f, 0.0f), PARAM_KIND_HOLD, 0.0f);
    HGENS::CSpriteObject* sprite = Start();
    float hx = 0, hy = 0;
    sprite->GetSprite()->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 32.0f);
    EXPECT_EQ(hy, 0.0f);
    // With the hotspot at (32, 0) and the sprite at (100, 100), the rectangle runs across from 100
    // − 32 = 68 to 100, and down from 100 to 132.
    EXPECT_EQ(*sprite->GetRect(), (CRect{68, 100, 100, 132}));
}

TEST_F(SpriteTest, RotatedRectangleIsTheAxisAlignedBox) {
    // The hotspot is at the centre (16, 16), the sprite is turned by π/4, and the horizontal scale
    // is mirrored.
    Key(record->GetHotspotKeys(), TPoint<float>(5000.0f, 5000.0f), PARAM_KIND_HOLD, 0.0f);
    Key(record->GetRotateKeys(), std::numbers::pi_v<float> / 4.0f, PARAM_KIND_HOLD, 0.0f);
    Key(record->GetScaleKeys(), TPoint<float>(-1.0f, 1.0f), PARAM_KIND_HOLD, 0.0f);
    HGENS::CSpriteObject* sprite = Start();
    const CRect rect = *sprite->GetRect();
    // The mirrored scale must not leave the box inverted.
    EXPECT_LE(rect.left, rect.right);
    EXPECT_LE(rect.top, rect.bottom);
    EXPECT_NEAR(rect.right - rect.left, 45, 1);  // 32 · √2
    // Because the hotspot is at the centre, the box stays centred on x = 100.
    EXPECT_NEAR((rect.left + rect.right) / 2.0, 100.0, 1.0);
    CRect bounds;
    animation->GetBoundingRect(bounds);
    EXPECT_EQ(bounds, rect);
}

// The engine sprite reads a vertical scale of 0 as "as horizontal", but the picture squeezed to
// no height draws nothing: it must not be clickable either.
TEST_F(SpriteTest, NoHeightMeansAnEmptyRectangle) {
    // Zero height holds for the first 100 ms, and full height follows.
    Key(record->GetScaleKeys(), TPoint<float>(1.0f, 0.0f), PARAM_KIND_HOLD, 100.0f);
    Key(record->GetScaleKeys(), TPoint<float>(1.0f, 1.0f), PARAM_KIND_HOLD, 0.0f);
    HGENS::CSpriteObject* sprite = Start();
    ASSERT_TRUE(sprite->GetSprite());
    EXPECT_TRUE(sprite->GetRect()->IsEmpty());
    CRect bounds;
    animation->GetBoundingRect(bounds);
    EXPECT_TRUE(bounds.IsEmpty());
    scene->Update(100.0f);  // full height again
    // Back at scale 1, the 32 px picture gives a rectangle 32 px tall.
    EXPECT_EQ(sprite->GetRect()->bottom - sprite->GetRect()->top, 32);
}

TEST_F(SpriteTest, PictureKeysChooseAndHide) {
    // Drops the fixture's picture key, so that this test's two keys are the only ones.
    record->GetIDResourceKeys()->Get().clear();
    Key(record->GetIDResourceKeys(), kCheck, PARAM_KIND_HOLD, 100.0f);
    // From 116 ms, -1 chooses no picture, which means no sprite and an empty rectangle.
    Key(record->GetIDResourceKeys(), -1, PARAM_KIND_HOLD, 0.0f);
    HGENS::CSpriteObject* sprite = Start();
    EXPECT_TRUE(sprite->GetSprite());
    scene->Update(100.0f);
    EXPECT_FALSE(sprite->GetSprite());
    EXPECT_TRUE(sprite->GetRect()->IsEmpty());
}

TEST_F(SpriteTest, RecordWithoutPictureKeysNeverShowsOne) {
    record->GetIDResourceKeys()->Get().clear();
    HGENS::CSpriteObject* sprite = Start();
    // 300 ms of updates with no keys still chooses no picture.
    for (int i = 0; i < 3; ++i)
        scene->Update(100.0f);
    EXPECT_FALSE(sprite->GetSprite());
    sprite->Render();  // nothing to draw
}

}  // namespace
}  // namespace ZQ::SceneTest
