/*
 * Checks the screen rectangle that a clipping area takes from its keys. The Area helper writes
 * hold keys for offset, scale, hotspot and layer into a hand record. It then creates and plays
 * that record, runs one update, and returns the first drawable as a CClipping. SetUp makes the
 * screen 800 × 600, so the cut to the screen in the third test is made against those sizes.
 */
#include <memory>

#include "framework/scene/Clipping.h"
#include "tests/framework/scene/HandRecords.h"
#include "tests/framework/scene/ScenePackFixture.h"

namespace ZQ::SceneTest {
namespace {

class ClippingTest : public CPackTest {
protected:
    // A clipping area at offset (x, y) with the given Scale and Hotspot keys, played at (0, 0).
    HGENS::CClipping* Area(float x, float y, TPoint<float> scale, TPoint<float> hotspot) {
        // Registers "area" in the module "hand", so CreateAnimation("hand.area") below finds it; a
        // second call replaces the record under the same name.
        THolder<HGENS::CAnimationData> data = hand->Animation("area");
        THolder<HGENS::CClippingObjectData> record = CHandRecords::Clipping(data);
        Key(record->GetOffsetKeys(), TPoint<float>(x, y), PARAM_KIND_HOLD, 0.0f);
        Key(record->GetScaleKeys(), scale, PARAM_KIND_HOLD, 0.0f);
        Key(record->GetHotspotKeys(), hotspot, PARAM_KIND_HOLD, 0.0f);
        Key(record->GetLayerKeys(), 4, PARAM_KIND_HOLD, 0.0f);
        // Kept in the field so that TearDown can release it before the hand records and before the
        // fixture's live-object check.
        animation = scene->CreateAnimation("hand.area");
        animation->Play("all", 0, false);
        // The rectangle is read only after this one update has evaluated the keys.
        scene->Update(16.0f);
        return dynamic_cast<HGENS::CClipping*>(animation->GetDrawable(0).Get());
    }

    void SetUp() override {
        CPackTest::SetUp();
        hand = std::make_unique<CHandRecords>(resource);
        // Set after CPackTest::SetUp, which has already saved the old size and set 256 × 256, so
        // the fixture still restores the original values.
        GetGameProperties()->m_width = 800;
        GetGameProperties()->m_height = 600;
    }
    void TearDown() override {
        // Released in this order: the animation first, then the hand records, whose destructor
        // empties the module "hand", then the fixture, which counts the objects left alive.
        animation.Reset();
        hand.reset();
        CPackTest::TearDown();
    }

    std::unique_ptr<CHandRecords> hand;
    TAnimationPtr animation;
};

TEST_F(ClippingTest, ScaleIsTheSizeInHundredsOfPixelsFromThePosition) {
    HGENS::CClipping* area = Area(10.0f, 20.0f, TPoint<float>(2.5f, 1.0f), TPoint<float>(0.0f, 0.0f));
    ASSERT_NE(area, nullptr);
    // Scale (2.5, 1) gives 250 × 100 pixels from (10, 20), so the right edge is 260 and the bottom
    // is 120.
    EXPECT_EQ(*area->GetRect(), (CRect{10, 20, 260, 120}));
    EXPECT_EQ(static_cast<IDrawable*>(area)->GetLayer(), 4);
}

TEST_F(ClippingTest, HotspotIsInTenThousandthsOfTheSize) {
    HGENS::CClipping* area =
        Area(100.0f, 100.0f, TPoint<float>(1.0f, 0.5f), TPoint<float>(5000.0f, 10000.0f));
    // The size is 100 × 50. The hotspot is 0.5 × 100 = 50 across and 1.0 × 50 = 50 down, so the
    // area starts at (100 − 50, 100 − 50).
    EXPECT_EQ(*area->GetRect(), (CRect{50, 50, 150, 100}));
}

TEST_F(ClippingTest, AreaIsCutToTheScreenAndNeverEmpty) {
    HGENS::CClipping* area = Area(700.0f, -50.0f, TPoint<float>(2.0f, 1.0f), TPoint<float>(0.0f, 0.0f));
    // The unclipped area is 700..900 by −50..50, and the 800 × 600 screen cuts it to 700..800 by
    // 0..50.
    EXPECT_EQ(*area->GetRect(), (CRect{700, 0, 800, 50}));
    animation.Reset();
    // Empties the scene so that the second area is the only one created from the record.
    scene->Clear();
    area = Area(-500.0f, -500.0f, TPoint<float>(1.0f, 1.0f), TPoint<float>(0.0f, 0.0f));
    EXPECT_EQ(*area->GetRect(), (CRect{0, 0, 1, 1}));  // off screen: everything after it clipped away
}

TEST_F(ClippingTest, HiddenAreaStaysInTheSceneAndAnswersDrawableOnly) {
    HGENS::CClipping* area = Area(0.0f, 0.0f, TPoint<float>(1.0f, 1.0f), TPoint<float>(0.0f, 0.0f));
    area->SetShown(false);
    EXPECT_FALSE(area->IsShown());
    // Hiding the area leaves it in the scene's drawable list.
    ASSERT_EQ(scene->GetDrawables().size(), 1u);
    EXPECT_EQ(scene->GetDrawables()[0].Get(), static_cast<IDrawable*>(area));
    EXPECT_FALSE(TSubstitutedContainerPtr::From(static_cast<IDrawable*>(area)));
    EXPECT_FALSE(TSpritePtr::From(static_cast<IDrawable*>(area)));
    EXPECT_TRUE(TObjectAnimationPtr::From(static_cast<IDrawable*>(area)));
    EXPECT_EQ(area->GetName(), "");
}

TEST_F(ClippingTest, SampleWindowWobblesAlongY) {
    TAnimationPtr window = scene->CreateAnimation("effects.window");
    ASSERT_TRUE(window);
    window->Play("all", 0, false);
    scene->Update(16.0f);
    auto* area = dynamic_cast<HGENS::CClipping*>(window->GetDrawable(0).Get());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->GetParamModifier());
}

}  // namespace
}  // namespace ZQ::SceneTest
