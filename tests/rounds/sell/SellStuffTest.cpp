#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ItemLibrary.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

class SellStuffTest : public CSellPackTest {
protected:
    // The foot point of a cell of the yard.
    TPoint<float> Foot(int column, int row) const {
        TPoint<float> point;
        sale->m_grid->CellToScreen(TGridCell(column, row), point);
        point.y += sale->m_grid->GetHalfHeight();
        return point;
    }
    CLevelObjectData Object(const std::string& item, const TPoint<float>& at, int layer) const {
        CLevelObjectData object;
        object.itemName = item;
        object.x = at.x;
        object.y = at.y;
        object.layer = layer;
        object.opacity = 1.0f;
        object.scaleX = object.scaleY = 1.0f;
        return object;
    }
    THolder<CSellStuff> StuffOnGrid(const CLevelObjectData& object, int code) {
        THolder<CSellStuff> stuff(new CSellStuff(object, scene));
        sale->PlaceOnGrid(stuff, TPoint<float>(object.x, object.y), code);
        return stuff;
    }
};

// A footprint of three columns centred on cell (30, 24) covers columns 29 to 31; a road cell
// under it keeps its code. Layers further than 100 from the foot point's y are made that y.
TEST_F(SellStuffTest, PlacedThingsCoverTheirFootprintAndAreLayeredByTheirFoot) {
    Load();
    CItemData& gnome = ItemLibrary.at("yard_sale.gnome");
    gnome.footprintHeight = 3;  // columns
    gnome.footprintWidth = 1;   // rows
    sale->m_grid->SetCell(31, 24, SELL_CELL_ROAD);
    const TPoint<float> at = Foot(30, 24);
    const THolder<CSellStuff> stuff =
        StuffOnGrid(Object("yard_sale.gnome", at, static_cast<int>(at.y) - 100), SELL_CELL_BLOCKED);
    EXPECT_EQ(stuff->m_cell, TGridCell(29, 24));
    EXPECT_EQ(sale->m_grid->GetCell(28, 24), SELL_CELL_FREE);
    EXPECT_EQ(sale->m_grid->GetCell(29, 24), SELL_CELL_BLOCKED);
    EXPECT_EQ(sale->m_grid->GetCell(30, 24), SELL_CELL_BLOCKED);
    EXPECT_EQ(sale->m_grid->GetCell(31, 24), SELL_CELL_ROAD);
    EXPECT_EQ(sale->m_grid->GetCell(30, 25), SELL_CELL_FREE);
    EXPECT_EQ(stuff->m_animation->GetLayer(), static_cast<int>(at.y) - 100) << "within 100: kept";
    const THolder<CSellStuff> far =
        StuffOnGrid(Object("yard_sale.gnome", at, static_cast<int>(at.y) - 101), SELL_CELL_BLOCKED);
    EXPECT_EQ(far->m_animation->GetLayer(), static_cast<int>(at.y));
}

// The tables pop in through their put action; the bush (its fade-in flag set) fades in instead.
TEST_F(SellStuffTest, TablesPopInAndTheBushFadesIn) {
    Load();
    const THolder<CSellStuff> table = CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.table_1");
    const THolder<CSellStuff> bush = CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.bush");
    ASSERT_TRUE(table && bush);
    EXPECT_FALSE(table->m_animation->IsEnabled());
    EXPECT_TRUE(bush->m_animation->IsEnabled());
    EXPECT_EQ(*bush->m_animation->GetOpacity(), 0.0f);
    for (int i = 0; i < 72; ++i)
        Frame();
    EXPECT_TRUE(table->m_animation->IsEnabled());
    EXPECT_EQ(*table->m_animation->GetScale(), TPoint<float>(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(*bush->m_animation->GetOpacity(), 1.0f);
}

// With no offset: the sparkle in the first update, no size before 200 ms, 1.3 times the size at
// 460 ms, the size at 520 ms, exactly the size it had when the action ends.
TEST_F(SellStuffTest, APutThingGrowsPastItsSizeAndSettles) {
    Load();
    const THolder<CSellStuff> gnome = CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.gnome");
    gnome->m_animation->SetScaleXY(2.0f, 2.0f);
    THolder<CPutSellItemAction> put(new CPutSellItemAction(gnome, scene));
    put->m_offset = 0;
    put->Start();
    EXPECT_EQ(*gnome->m_animation->GetScale(), TPoint<float>(0.0f, 0.0f));
    struct {
        float at;
        float scale;
    } keys[] = {{10.0f, 0.0f},  {200.0f, 0.0f}, {330.0f, 1.3f},
                {460.0f, 2.6f}, {520.0f, 2.0f}, {1990.0f, 2.0f}};
    float now = 0.0f;
    for (const auto& key : keys) {
        const float dt = key.at - now;
        put->Update(&dt);
        now = key.at;
        if (key.at == 10.0f) {
            EXPECT_TRUE(put->m_sparkle) << "the sparkle comes first";
        }
        EXPECT_NEAR(gnome->m_animation->GetScale()->x, key.scale, 1e-3f) << key.at << " ms";
        EXPECT_FALSE(put->IsFinished());
    }
    const float last = 10.0f;
    put->Update(&last);
    EXPECT_TRUE(put->IsFinished());
    EXPECT_EQ(*gnome->m_animation->GetScale(), TPoint<float>(2.0f, 2.0f));
}

TEST_F(SellStuffTest, ThingsWithoutAMaskAreHitInTheirBoxOnly) {
    Load();
    const THolder<CSellStuff> gnome = CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.gnome");
    ZQ::CRect box;
    gnome->m_animation->Refresh();
    gnome->m_animation->GetBoundingRect(box);
    EXPECT_TRUE(gnome->HitTest(TPoint<int>((box.left + box.right) / 2, (box.top + box.bottom) / 2), true));
    EXPECT_TRUE(gnome->HitTest(TPoint<int>(box.left, box.top), true));
    EXPECT_FALSE(gnome->HitTest(TPoint<int>(box.left - 1, box.top), true));
    EXPECT_FALSE(gnome->HitTest(TPoint<int>(box.right, box.bottom + 1), true));
}

// About one sparkle per 2500 square pixels, each well inside the picture; a picture with no
// point 5 px inside its mask gets one at the centre of its box.
TEST_F(SellStuffTest, SparklesSpreadOverThePicture) {
    // A table of 128 x 72 px: 3.7 sparkles' worth, halved into two pieces of one each.
    THolder<CSellStuff> table(new CSellStuff("yard_sale.table_1", 0, scene));
    table->m_animation->SetXY(300.0f, 300.0f);
    table->m_animation->SetScaleXY(2.0f, 2.0f);
    table->AddSparkles();
    ASSERT_EQ(table->m_sparkles.size(), 2u);
    EXPECT_EQ(*table->m_animation->GetScale(), TPoint<float>(2.0f, 2.0f)) << "the size comes back";
    EXPECT_LT(table->m_sparkles[0]->m_x, 300.0f) << "one in each half";
    EXPECT_GE(table->m_sparkles[1]->m_x, 300.0f);
    for (const THolder<ZQ::HGENS::CQVParticle>& sparkle : table->m_sparkles) {
        EXPECT_EQ(sparkle->m_layer, table->m_animation->GetLayer() + 1);
        EXPECT_GE(sparkle->m_delay, 0.0f);
        EXPECT_LE(sparkle->m_delay, 1000.0f);
        EXPECT_GE(sparkle->m_x, 300.0f - 64.0f + 5.0f);
        EXPECT_LE(sparkle->m_x, 300.0f + 64.0f - 5.0f);
    }
    // The wrench's mask is a slanted bar a few pixels wide.
    THolder<CSellStuff> wrench(new CSellStuff("Stage1_1.wrench", 2, scene));
    wrench->m_animation->SetXY(200.0f, 100.0f);
    wrench->m_animation->Refresh();
    wrench->AddSparkles();
    ASSERT_EQ(wrench->m_sparkles.size(), 1u);
    ZQ::CRect box;
    wrench->m_animation->GetBoundingRect(box);
    EXPECT_FLOAT_EQ(wrench->m_sparkles[0]->m_x, static_cast<float>((box.left + box.right) / 2));
    EXPECT_FLOAT_EQ(wrench->m_sparkles[0]->m_y, static_cast<float>((box.top + box.bottom) / 2));
    table.Reset();
    wrench.Reset();
}

}  // namespace
}  // namespace SellTest
