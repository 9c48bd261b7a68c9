/*
 * Checks CBaseClickObject against the rounds pack scene: its bounding rectangle, its per-item
 * mask, click dispatch through the mouse and keyset, and its three ways of being built (from an
 * item name, from a level object, or over an existing animation). Box builds a counting object by
 * name and places, scales and turns its animation. Later tests change the animation or the item
 * record in place and see how hit tests, m_rect and the scene follow. InScene tells whether an
 * animation still exists in the scene after the object replaced or released it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "platform/Log.h"
#include "rounds/base/ClickObject.h"
#include "tests/rounds/base/RoundsFixture.h"

namespace RoundsTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

// A click object that counts its clicks.
class CCountingObject : public CBaseClickObject {
public:
    using CBaseClickObject::CBaseClickObject;
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

class ClickObjectTest : public CRoundsPackTest {
protected:
    // "rounds_base.box" at (x, y) with the given scale, built by name as the yard sale does.
    THolder<CCountingObject> Box(float x, float y, float scale = 1.0f, float angle = 0.0f) {
        // Every box is built as LEVEL_OBJECT_ITEM by name, so its item record, with its mask,
        // comes from the pack.
        THolder<CCountingObject> box(new CCountingObject("rounds_base.box", LEVEL_OBJECT_ITEM, scene));
        EXPECT_TRUE(box->m_animation);
        box->m_animation->SetXY(x, y);
        box->m_animation->SetScaleXY(scale, scale);
        box->m_animation->SetAngle(angle);
        box->m_animation->Refresh();
        return box;
    }
    // A linear scan of the scene's animations, used to prove that an animation was destroyed
    // rather than only hidden.
    bool InScene(const TAnimationPtr& animation) const {
        for (const TAnimationPtr& a : scene->GetAnimations())
            if (a == animation) return true;
        return false;
    }
};

// Offsets are in screen pixels from (200, 150). At scale 2 they are halved and truncated toward
// zero: dx 11 gives 5.5 → column 5, a hit, while 12 gives 6, a miss; dx −5 gives −2.5 → −2, the
// first column; dy 15 gives 7, row 8, and 16 gives 8, the last row, which never hits.
TEST_F(ClickObjectTest, TheMaskDecidesInsideTheRectangle) {
    // The box's mask: 8 × 10 cells from (-2, -1) of the animation's position; (7, 0), (2, 4)
    // and (3, 4) lie outside it.
    struct {
        const char* name;
        float scale;
        float angle;
        int dx, dy;
        bool hit;
    } cases[] = {
        {"first cell", 1.0f, 0.0f, -2, -1, true},
        {"left of the mask", 1.0f, 0.0f, -3, 0, false},
        {"above the mask", 1.0f, 0.0f, 0, -2, false},
        {"cell outside the item", 1.0f, 0.0f, 5, -1, false},
        {"last column", 1.0f, 0.0f, 5, 0, true},
        {"right of the mask", 1.0f, 0.0f, 6, 0, false},
        {"hole", 1.0f, 0.0f, 0, 3, false},
        {"hole, second cell", 1.0f, 0.0f, 1, 3, false},
        {"beside the hole", 1.0f, 0.0f, 2, 3, true},
        {"row 8", 1.0f, 0.0f, 0, 7, true},
        {"last row never hits", 1.0f, 0.0f, 0, 8, false},
        // Twice the size: 10 screen pixels are 5 local ones, column 7.
        {"2x: 10 px right", 2.0f, 0.0f, 10, 0, true},
        {"2x: 11 px right", 2.0f, 0.0f, 11, 0, true},
        {"2x: 12 px right", 2.0f, 0.0f, 12, 0, false},
        {"2x: the cell outside", 2.0f, 0.0f, 10, -2, false},
        {"2x: truncated toward zero", 2.0f, 0.0f, -5, 0, true},
        {"2x: left of the mask", 2.0f, 0.0f, -6, 0, false},
        {"2x: row 8", 2.0f, 0.0f, 0, 15, true},
        {"2x: last row", 2.0f, 0.0f, 0, 16, false},
        // A quarter turn clockwise: screen down is local right.
        {"turned: last column", 1.0f, std::numbers::pi_v<float> / 2, 0, 5, true},
        {"turned: right of the mask", 1.0f, std::numbers::pi_v<float> / 2, 0, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THolder<CCountingObject> box = Box(200.0f, 150.0f, c.scale, c.angle);
        const TPoint<int> point(200 + c.dx, 150 + c.dy);
        // Each point is first checked to be inside the rectangle, so the mask alone decides the
        // hit.
        ASSERT_TRUE(box->IsInRect(point, true)) << "the test points lie inside the picture";
        EXPECT_EQ(box->HitTest(point, true), c.hit);
        // The box's record asks for a mask, so HitTest with the rectangle refreshed must agree
        // with MaskHitTest.
        EXPECT_EQ(box->MaskHitTest(point), c.hit);
    }
}

TEST_F(ClickObjectTest, TheRectangleIsInclusiveAndRefreshedOnRequest) {
    THolder<CCountingObject> box = Box(200.0f, 150.0f);
    const ZQ::CRect rect = box->m_rect;
    ASSERT_FALSE(rect.IsEmpty());
    // Both corners of the rectangle are inclusive, and one pixel past right is outside.
    EXPECT_TRUE(box->IsInRect(TPoint<int>(rect.right, rect.bottom), false));
    EXPECT_TRUE(box->IsInRect(TPoint<int>(rect.left, rect.top), false));
    EXPECT_FALSE(box->IsInRect(TPoint<int>(rect.right + 1, rect.bottom), false));
    box->m_animation->SetXY(400.0f, 150.0f);
    box->m_animation->Refresh();
    // false tests the stored m_rect, which still covers the old place; true takes the moved
    // animation's bounds first.
    EXPECT_FALSE(box->IsInRect(TPoint<int>(398, 149), false)) << "the old rectangle";
    EXPECT_TRUE(box->IsInRect(TPoint<int>(398, 149), true));
}

TEST_F(ClickObjectTest, WhatIsNeverHit) {
    // Captures log output to show that a name the pack does not know builds silently.
    ZQ::Platform::CLogCapture log;
    THolder<CCountingObject> unknown(new CCountingObject("rounds_base.nope", 0, scene));
    EXPECT_FALSE(unknown->m_animation);
    EXPECT_TRUE(log.Lines().empty()) << "asking for the name is quiet";
    EXPECT_TRUE(unknown->m_rect.IsEmpty());
    for (const TPoint<int>& point : {TPoint<int>(0, 0), TPoint<int>(1, 1)}) {
        EXPECT_FALSE(unknown->IsInRect(point, false));
        EXPECT_FALSE(unknown->HitTest(point, true));
        EXPECT_FALSE(unknown->MaskHitTest(point));
    }

    // Scale 0 flattens the box, so even its centre point maps to no mask cell.
    THolder<CCountingObject> flat = Box(300.0f, 150.0f, 0.0f);
    for (const TPoint<int>& point : {TPoint<int>(300, 150), TPoint<int>(301, 150)}) {
        EXPECT_FALSE(flat->HitTest(point, true));
        EXPECT_FALSE(flat->MaskHitTest(point));
    }
    // At scale 1e-30 a one-pixel offset maps to a local point so large it falls outside the mask.
    THolder<CCountingObject> tiny = Box(300.0f, 150.0f, 1e-30f);
    EXPECT_FALSE(tiny->MaskHitTest(TPoint<int>(301, 150))) << "a point far outside after the mapping";

    // The record of the repaired look asks for no mask: only the mask test alone takes it.
    THolder<CCountingObject> plain(new CCountingObject("rounds_base.box_repaired", 0, scene));
    ASSERT_TRUE(plain->m_itemRecord);
    EXPECT_FALSE(plain->m_itemRecord->maskHit);
    plain->m_animation->SetXY(500.0f, 150.0f);
    plain->m_animation->Refresh();
    EXPECT_FALSE(plain->HitTest(TPoint<int>(500, 150), true));
    EXPECT_TRUE(plain->MaskHitTest(TPoint<int>(500, 150)));
}

TEST_F(ClickObjectTest, AFootprintIsReadOnlyWhereItHasCells) {
    THolder<CCountingObject> box = Box(200.0f, 150.0f);
    // A copy of the record is edited so that the pack's own record stays intact; 16 cells at 8 per
    // row store rows 0 and 1.
    CItemData damaged = *box->m_itemRecord;
    damaged.footprint.cells.assign(16, 0);  // two rows stored of ten claimed
    box->m_itemRecord = &damaged;
    // (198, 150) is dx −2, dy 0, the first cell of mask row 1, which is stored.
    EXPECT_TRUE(box->MaskHitTest(TPoint<int>(198, 150)));   // row 1
    EXPECT_FALSE(box->MaskHitTest(TPoint<int>(198, 151)));  // row 2, not stored

    damaged.footprint.rowLength = INT32_MAX;  // row 2 starts beyond 32 bits
    damaged.footprint.rowCount = 4;
    EXPECT_FALSE(box->MaskHitTest(TPoint<int>(198, 151)));
    EXPECT_TRUE(box->MaskHitTest(TPoint<int>(198, 149)));  // row 0, cell 0
    // damaged is destroyed before box, so the pointer is cleared to keep the box from pointing at
    // a dead record.
    box->m_itemRecord = nullptr;
}

// ProcessClick needs a pressed left button, the object enabled and the mouse over it. The first
// object hit runs OnClick and clears the key, so an object tested later sees no press.
TEST_F(ClickObjectTest, TheFirstObjectHitTakesTheClick) {
    THolder<CCountingObject> first = Box(200.0f, 150.0f);
    THolder<CCountingObject> second = Box(200.0f, 150.0f);
    THolder<CCountingObject> elsewhere = Box(400.0f, 150.0f);
    ZQ::GetMouse()->SetPosition(199.5f, 149.0f);
    THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();

    EXPECT_FALSE(first->ProcessClick()) << "hovering without a press";
    keys->OnKeyDown(ZQ::KEY_MOUSE_LEFT, false);
    EXPECT_FALSE(elsewhere->ProcessClick());
    EXPECT_TRUE(keys->IsSet(ZQ::KEY_MOUSE_LEFT)) << "an object that is not hit leaves the click";
    first->m_enabled = false;
    EXPECT_FALSE(first->ProcessClick());
    first->m_enabled = true;
    EXPECT_TRUE(first->ProcessClick());
    EXPECT_FALSE(second->ProcessClick()) << "the click was taken";
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(second->clicks, 0);
    EXPECT_FALSE(keys->IsSet(ZQ::KEY_MOUSE_LEFT));
}

TEST_F(ClickObjectTest, ALevelObjectPlacesItsAnimation) {
    CLevelObjectData object;
    object.itemName = "rounds_base.box";
    object.kind = LEVEL_OBJECT_HELPER;
    object.x = 250.0f;
    object.y = 200.0f;
    object.scaleX = -1.0f;  // mirrored
    object.scaleY = 1.0f;
    object.angle = 0.25f;
    object.opacity = 0.5f;
    object.layer = 9;
    // The object keeps the address of the level record rather than a copy, so object must outlive
    // box; the declaration order makes sure of that.
    THolder<CCountingObject> box(new CCountingObject(object, scene));
    EXPECT_EQ(box->m_levelObject, &object);
    EXPECT_EQ(box->m_name, "rounds_base.box");
    EXPECT_EQ(box->m_kind, LEVEL_OBJECT_HELPER);
    ASSERT_TRUE(box->m_itemRecord);
    EXPECT_EQ(box->m_itemRecord->name, "rounds_base.box");
    ASSERT_TRUE(box->m_animation);
    EXPECT_EQ(*box->m_animation->GetPosition(), TPoint<float>(250.0f, 200.0f));
    EXPECT_EQ(box->m_animation->GetLayer(), 9);
    ZQ::CRect bounds;
    EXPECT_EQ(box->m_rect, box->m_animation->GetBoundingRect(bounds));
    EXPECT_FALSE(box->m_rect.IsEmpty());

    // The repaired look: the same place, turn, opacity and layer, no longer mirrored.
    const TAnimationPtr old = box->m_animation;
    // The suffix builds a new animation named from the old one, carries over position, angle,
    // opacity and layer, drops the mirrored scale, and destroys the old one.
    box->SetAnimationSuffix("_repaired");
    const TAnimationPtr repaired = box->m_animation;
    EXPECT_STREQ(repaired->GetName(), "box_repaired");
    EXPECT_EQ(*repaired->GetPosition(), TPoint<float>(250.0f, 200.0f));
    EXPECT_EQ(*repaired->GetScale(), TPoint<float>(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(repaired->GetAngle(), 0.25f);
    EXPECT_FLOAT_EQ(*repaired->GetOpacity(), 0.5f);
    EXPECT_EQ(repaired->GetLayer(), 9);
    EXPECT_FALSE(InScene(old)) << "the old look is destroyed";
    EXPECT_EQ(box->m_name, "rounds_base.box");
    EXPECT_TRUE(box->m_itemRecord->maskHit) << "the mask follows only when asked";
    // The record is looked up by the object's name plus the suffix; m_name itself stays
    // "rounds_base.box".
    box->LookUpItemRecord("_repaired");
    EXPECT_EQ(box->m_itemRecord->name, "rounds_base.box_repaired");
    box->LookUpItemRecord("_nope");
    EXPECT_EQ(box->m_itemRecord->name, "rounds_base.box_repaired") << "a missing record changes nothing";

    box->SetAnimationByName("rounds_base.nope");
    EXPECT_EQ(box->m_animation, repaired) << "a name the scene cannot make keeps the old look";
    box->SetVisible(false);
    EXPECT_FALSE(repaired->IsVisible());
    // Releasing the object destroys its current animation in the scene.
    box.Reset();
    EXPECT_FALSE(InScene(repaired)) << "released with the object";
}

TEST_F(ClickObjectTest, AnObjectOverAGivenAnimationTakesItsBoundingBox) {
    TAnimationPtr animation = scene->CreateAnimation("rounds_base.box");
    animation->SetXY(400.0f, 300.0f);
    animation->Refresh();
    // Over a given animation the object uses it as is, stores no level object, and takes the kind
    // passed in.
    THolder<CCountingObject> button(new CCountingObject("rounds_base.box", animation.Get(), 3, scene));
    EXPECT_EQ(button->m_animation, animation);
    EXPECT_EQ(button->m_kind, 3);
    EXPECT_EQ(button->m_levelObject, nullptr);
    // With the mask off, the bounding box decides: (398, 299) lies inside the box around (400,
    // 300) and (405, 299) does not.
    EXPECT_TRUE(button->HitTest(TPoint<int>(398, 299), false));
    EXPECT_FALSE(button->HitTest(TPoint<int>(405, 299), false));
}

}  // namespace
}  // namespace RoundsTest
