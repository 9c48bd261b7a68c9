/*
 * Tests CSortClickObject, the clickable object made from a level object record and the item record
 * of the same name. It covers how the price text is built, how clicks are tested in the room and
 * in the panel, and how the object is scaled to fit a panel slot. Make keeps each record alive in
 * a list for as long as the object refers to it. FitToSize shrinks only once, SaveScale then keeps
 * the fitted scale, and PlaceInPanel moves the object onto a slot.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "rounds/sort/SortClickObject.h"
#include "tests/rounds/sort/SortFixture.h"

namespace SortTest {
namespace {

using ZQ::THolder;
using ZQ::TPoint;

class SortClickObjectTest : public CSortPackTest {
protected:
    // A room object of the sample garage at (x, y), twice its icon's size unless told otherwise.
    THolder<CSortClickObject> Make(const std::string& item, float x, float y, float sx = 2.0f,
                                   float sy = 2.0f) {
        CLevelObjectData& object = m_objects.emplace_back();
        object.itemName = item;
        object.kind = LEVEL_OBJECT_ITEM;
        object.x = x;
        object.y = y;
        object.scaleX = sx;
        object.scaleY = sy;
        object.opacity = 1.0f;
        return CreateSortClickObject(object, scene);
    }

    std::list<CLevelObjectData> m_objects;  // the objects point at their records
};

// From the cases: both prices give "$price-repaired"; a repaired item shows only its repaired
// price; no prices give a single space; a zero repaired price shows only the plain price. Whole
// numbers print without decimals, and 12.5 keeps its one decimal.
TEST_F(SortClickObjectTest, PriceTextFollowsBothPricesAndTheRepair) {
    struct {
        float price, repairedPrice;
        bool repaired;
        const wchar_t* text;
    } cases[] = {
        {10.0f, 25.0f, false, L"$10-25"}, {10.0f, 25.0f, true, L"$25"},   {0.0f, 0.0f, false, L" "},
        {12.5f, 0.0f, false, L"$12.5"},   {0.0f, 30.0f, false, L"$0-30"}, {12.5f, 30.0f, false, L"$12.5-30"},
    };
    for (const auto& c : cases) {
        // The same library record is rewritten for each case, so each newly made object reads that
        // case's prices.
        CItemData& record = ItemLibrary["test.priced"];
        record.name = "test.priced";
        record.price = c.price;
        record.repairedPrice = c.repairedPrice;
        THolder<CSortClickObject> object = Make("test.priced", 0.0f, 0.0f);
        object->m_repaired = c.repaired;
        EXPECT_EQ(object->GetPriceText(), c.text) << c.price << " " << c.repairedPrice << " " << c.repaired;
    }
    // No record: no prices, no value, and nothing read through it.
    THolder<CSortClickObject> unknown = Make("test.nothing", 0.0f, 0.0f);
    // An unknown item name leaves the record null, and each getter falls back to an empty value
    // instead of reading through it.
    EXPECT_EQ(unknown->m_itemRecord, nullptr);
    EXPECT_EQ(unknown->GetPriceText(), L" ");
    EXPECT_EQ(unknown->GetValue(), 0.0f);
    EXPECT_EQ(unknown->GetGroupName(), "");
    EXPECT_EQ(unknown->GetItemName(), "test.nothing");
    EXPECT_FALSE(unknown->HitTest(TPoint<int>(0, 0), true));
}

TEST_F(SortClickObjectTest, TheMaskDecidesInTheRoomTheRectangleInThePanel) {
    // The wrench's icon (2 x 16 px) leaves its top-left corner empty; the shadow has no mask.
    THolder<CSortClickObject> wrench = Make("Stage1_1.wrench", 300.0f, 300.0f);
    THolder<CSortClickObject> shadow = Make("Stage1_1.tyre_sh", 500.0f, 300.0f);
    // At scale 2 the 16 px icon spans 16 px each way around (300, 300). (288, 310) lies on the
    // handle, while (286, 286) lies inside the rectangle but on empty mask pixels.
    const TPoint<int> wrenchHandle(300 - 12, 300 + 10), wrenchCorner(300 - 14, 300 - 14);
    EXPECT_TRUE(wrench->HitTest(wrenchHandle, true));
    EXPECT_FALSE(wrench->HitTest(wrenchCorner, true)) << "inside the rectangle, outside the mask";
    EXPECT_TRUE(shadow->IsInRect(TPoint<int>(500, 300), true));
    EXPECT_FALSE(shadow->HitTest(TPoint<int>(500, 300), true)) << "no mask: never hit in the room";

    // Placed with size 30, the icon fits within 15 px of the slot centre. (21, 201) lies inside
    // that box and (15, 215), 20 px to the left, lies outside it.
    shadow->PlaceInPanel(80.0f, 215.0f, 30.0f);
    wrench->PlaceInPanel(35.0f, 215.0f, 30.0f);
    EXPECT_TRUE(shadow->HitTest(TPoint<int>(80, 215), true));
    EXPECT_TRUE(wrench->HitTest(TPoint<int>(35 - 14, 215 - 14), true)) << "the corner counts in the panel";
    EXPECT_FALSE(wrench->HitTest(TPoint<int>(35 - 20, 215), true));

    // A flying object takes no click, so the one beneath it gets it.
    wrench->m_beingCollected = true;
    EXPECT_FALSE(wrench->HitTest(TPoint<int>(35, 215), true));
}

// GetFittedScale keeps a scale that already fits and otherwise shrinks both axes by one factor.
// For 60 x 40 with limit 30 the factor is 30 / 60 = 0.5, so 3.75 becomes 1.875 and 2.5 becomes
// 1.25.
TEST_F(SortClickObjectTest, FitToSizeShrinksOnlyWhatIsTooLarge) {
    // The icon is 16 x 16: 20 x 25 and 60 x 40 on screen.
    THolder<CSortClickObject> small = Make("Stage1_1.wrench", 300.0f, 300.0f, 1.25f, 1.5625f);
    // 20 x 25 already fits within 30, so the scale stays as it is and m_fitted stays false.
    EXPECT_EQ(small->GetFittedScale(30.0f).x, 1.25f);
    small->FitToSize(30.0f);
    EXPECT_FALSE(small->m_fitted);
    EXPECT_EQ(small->m_animation->GetScale()->x, 1.25f);
    EXPECT_EQ(small->m_animation->GetScale()->y, 1.5625f);

    THolder<CSortClickObject> large = Make("Stage1_1.wrench", 300.0f, 300.0f, 3.75f, 2.5f);
    const TPoint<float> fitted = large->GetFittedScale(30.0f);
    EXPECT_FLOAT_EQ(fitted.x, 1.875f);
    EXPECT_FLOAT_EQ(fitted.y, 1.25f);
    large->FitToSize(30.0f);
    EXPECT_TRUE(large->m_fitted);
    EXPECT_FLOAT_EQ(large->m_animation->GetScale()->x, 1.875f);
    EXPECT_FLOAT_EQ(large->m_animation->GetScale()->y, 1.25f);
    // m_fitted blocks any later fit, even one to a smaller 10.
    large->FitToSize(10.0f);
    EXPECT_FLOAT_EQ(large->m_animation->GetScale()->x, 1.875f) << "once fitted, it stays";

    large->SaveScale();
    EXPECT_FLOAT_EQ(large->m_savedScale.x, 1.875f);
    large->PlaceInPanel(125.0f, 260.0f, 30.0f);
    EXPECT_TRUE(large->m_inPanel);
    EXPECT_EQ(*large->m_animation->GetPosition(), TPoint<float>(125.0f, 260.0f));
}

}  // namespace
}  // namespace SortTest
