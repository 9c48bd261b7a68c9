#include <gtest/gtest.h>

#include <list>
#include <string>

#include "framework/input/Mouse.h"
#include "game/LevelData.h"
#include "rounds/mini/MiniItem.h"
#include "tests/rounds/base/RoundsFixture.h"

namespace MiniTest {

using ZQ::THolder;
using ZQ::TPoint;

// Mini items on the round-base pictures: "rounds_base.box" (32 x 32, an 8 x 10 mask from 2 px left
// of and 1 px above its position; its last row never hits) and "rounds_base.box_repaired"
// (48 x 48, a record without a mask).
class MiniItemTest : public RoundsTest::CRoundsPackTest {
protected:
    THolder<CMiniItem> Make(const char* name, float x, float y) {
        CLevelObjectData& entry = m_entries.emplace_back();
        entry.itemName = name;
        entry.kind = LEVEL_OBJECT_ITEM;
        entry.x = x;
        entry.y = y;
        entry.scaleX = entry.scaleY = entry.opacity = 1.0f;
        THolder<CMiniItem> item = CreateMiniItem(entry, scene);
        item->GetAnimation()->Update(0.0f);
        return item;
    }

private:
    // The items point at their entries, as at the level table's.
    std::list<CLevelObjectData> m_entries;
};

struct COverlapCase {
    float x, y;
    bool overlaps;
    const char* what;
};

TEST_F(MiniItemTest, ThingsOverlapWhereBothMasksHitAPointOfTheFivePixelGrid) {
    const THolder<CMiniItem> target = Make("rounds_base.box", 100, 100);
    // The target's grid runs from its picture's corner (84, 84): x 99 and 104 lie on its mask.
    for (const COverlapCase& c :
         {COverlapCase{100, 100, true, "on top"}, COverlapCase{106, 100, true, "sharing the column x 104"},
          COverlapCase{107, 100, false, "sharing x 105 only, between grid points"},
          COverlapCase{100, 108, false, "sharing y 107 only"}, COverlapCase{200, 200, false, "far away"}}) {
        EXPECT_EQ(CMiniItem::Overlaps(target, Make("rounds_base.box", c.x, c.y)), c.overlaps) << c.what;
    }
}

TEST_F(MiniItemTest, AThingWithoutAMaskIsHitInsideItsRectangleOnly) {
    const THolder<CMiniItem> plain = Make("rounds_base.box_repaired", 300, 300);
    EXPECT_TRUE(plain->HitTest(TPoint<int>(300, 300), false));
    EXPECT_TRUE(plain->HitTest(TPoint<int>(320, 320), false));
    EXPECT_FALSE(plain->HitTest(TPoint<int>(330, 300), false));
    // It follows its picture when dragged (once the scene has drawn it there), and matches only
    // what lies under it.
    plain->MoveBy(TPoint<float>(-200, -200));
    plain->GetAnimation()->Update(0.0f);
    EXPECT_TRUE(plain->HitTest(TPoint<int>(100, 100), false));
    EXPECT_FALSE(plain->HitTest(TPoint<int>(300, 300), false));
    EXPECT_TRUE(CMiniItem::Overlaps(Make("rounds_base.box", 100, 100), plain));
    EXPECT_FALSE(CMiniItem::Overlaps(Make("rounds_base.box", 400, 100), plain));
}

TEST_F(MiniItemTest, TheHomeIsTheTruncatedPosition) {
    const THolder<CMiniItem> box = Make("rounds_base.box", 100.9f, 50.2f);
    box->RememberHome();
    EXPECT_EQ(box->GetHome(), TPoint<int>(100, 50));
    box->MoveBy(TPoint<float>(10.5f, -3.0f));
    EXPECT_EQ(*box->GetAnimation()->GetPosition(), TPoint<float>(111.4f, 47.2f));
}

TEST_F(MiniItemTest, TheLightWaitsItsDelayThenFollowsTheCursorInsideTheScreen) {
    CFlashlight light(scene->CreateAnimation("rounds_base.effect"), 7, 3000.0f);
    EXPECT_FALSE(light.IsOn());
    EXPECT_EQ(light.GetAnimation()->GetLayer(), 7);
    ZQ::GetMouse()->SetPosition(200.0f, 100.0f);
    light.Update(1500.0f);
    light.Update(1499.0f);
    EXPECT_FALSE(light.IsOn());
    light.Update(1.0f);
    ASSERT_TRUE(light.IsOn());
    EXPECT_EQ(*light.GetAnimation()->GetPosition(), TPoint<float>(200, 100));
    for (const auto& [mouse, at] : {std::pair{TPoint<float>(-50, -20), TPoint<float>(0, 0)},
                                    std::pair{TPoint<float>(900, 700), TPoint<float>(799, 599)},
                                    std::pair{TPoint<float>(-5, 650), TPoint<float>(0, 599)}}) {
        ZQ::GetMouse()->SetPosition(mouse.x, mouse.y);
        light.Update(20.0f);
        EXPECT_EQ(*light.GetAnimation()->GetPosition(), at) << mouse.x << ", " << mouse.y;
    }
    light.Toggle();
    ZQ::GetMouse()->SetPosition(10.0f, 10.0f);
    light.Update(20.0f);
    EXPECT_FALSE(light.IsOn());
    EXPECT_EQ(*light.GetAnimation()->GetPosition(), TPoint<float>(0, 599)) << "a light off stays put";
}

}  // namespace MiniTest
