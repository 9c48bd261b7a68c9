#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "rounds/decor/DecorLayers.h"
#include "rounds/decor/DecorSelecter.h"
#include "tests/rounds/decor/DecorDepthCheck.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

// The room's drawing order as the scene draws it, in the living room with the rug where the level
// lays it and $5000.
class CDecorDepthTest : public CDecorPackTest {
protected:
    void SetUp() override {
        CDecorPackTest::SetUp();
        GetCurrentProfile().numberVars[NUMVAR_MONEY] = 5000.0f;
        Visit({});
    }

    void Visit(std::vector<CDecorLayoutRecord> layout) {
        layout.insert(layout.begin(), {"Stage1_4.rug", false, 390, 415, false, 0});
        Progress().decorLayout = layout;
        Revisit();
    }

    // The next visit of the room from its save.
    void Revisit() {
        if (field && field->m_mainAnimation) field->m_mainAnimation->Destroy();
        ZQ::Platform::CLogCapture log;
        LoadField();
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find("Decor layout"), std::string::npos) << line;
        Settle(790, 10);
    }

    // Buys the item and puts it down with its anchor at the screen point.
    TDecorItemHolder BuyAndPutDownAt(const std::string& itemName, const ZQ::TPoint<int>& anchor) {
        field->PurchaseItem(CreateDecorItem(Object(itemName), scene));
        const TDecorItemHolder item = field->m_heldItem;
        if (!item) return item;
        const ZQ::TPoint<int> at = anchor + ZQ::TPoint<int>(item->m_grabX, item->m_grabY);
        Frame(at.x, at.y, false);
        Frame(at.x, at.y, true);
        Settle(at.x, at.y);
        EXPECT_EQ(item->m_motion, DECOR_MOTION_PLACED) << itemName << " is not put down";
        return item;
    }
    TDecorItemHolder BuyAndPutDown(const std::string& itemName, int column, int row) {
        return BuyAndPutDownAt(itemName, CellCentre(column, row));
    }

    // Where the scene draws the drawable: later is over.
    int Drawn(const ZQ::TDrawablePtr& drawable) const {
        const std::vector<ZQ::TDrawablePtr>& drawn = scene->GetDrawables();
        const auto at = std::find(drawn.begin(), drawn.end(), drawable);
        return at == drawn.end() ? -1 : static_cast<int>(at - drawn.begin());
    }
    int Drawn(const ZQ::TAnimationPtr& animation) const {
        return animation && animation->GetDrawableCount() > 0 ? Drawn(animation->GetDrawable(0)) : -1;
    }
    int Drawn(const TDecorItemHolder& item) const { return Drawn(item->GetAnimation()); }

    // The things of the room the scene draws over the thing, the first few one a line.
    std::string DrawnOver(const TDecorItemHolder& thing) const {
        std::string out;
        int count = 0;
        for (const TDecorItemHolder& item : field->m_items)
            if (item != thing && !thing->Carries(item.Get()) && Drawn(item) > Drawn(thing) && ++count <= 5)
                out += CDecorDepthCheck::Name(*item) + "\n";
        return count > 5 ? out + "and " + std::to_string(count - 5) + " more\n" : out;
    }

    CDecorDepthCheck depth;
};

// Each layer of the Decor screen's scene comes from one table; the screen's script, the catalogue,
// the room and the levels follow it.
TEST_F(CDecorDepthTest, TheScreensScriptTheCatalogueTheRoomAndTheLevelsFollowTheLayerTable) {
    const ZQ::TAnimationPtr& main = screen;
    for (const char* cover : {"_cover_left", "_cover_right"}) {
        const ZQ::TDrawablePtr drawable = main->FindDrawable(cover);
        ASSERT_TRUE(drawable) << cover;
        EXPECT_EQ(drawable->GetLayer(), CDecorLayers::kCatalogueCover) << cover;
    }
    const ZQ::TDrawablePtr curtain = main->FindDrawable("_curtain");
    for (unsigned i = 0; i < main->GetDrawableCount(); ++i) {
        const ZQ::TDrawablePtr drawable = main->GetDrawable(i);
        if (drawable == curtain || drawable->GetLayer() == CDecorLayers::kCatalogueCover) continue;
        EXPECT_GE(drawable->GetLayer(), CDecorLayers::kPanelFirst) << "part " << i;
        EXPECT_LE(drawable->GetLayer(), CDecorLayers::kPanelLast) << "part " << i;
    }
    EXPECT_GT(curtain->GetLayer(), CDecorLayers::kGoalCoin) << "the screen's fade goes over all";

    ZQ::THolder<CDecorSelecter> strip = CreateDecorSelecter("decorate.bt_blue", "decorate.bt_arrow", screen);
    ASSERT_TRUE(strip);
    strip->AddEntry(CreateDecorItem(Object("Stage1_4.lamp"), scene));
    const TDecorItemHolder& entry = strip->m_entryItems.front();
    const ZQ::TAnimationPtr slot = strip->m_entryButtons.front()->GetAnimation();
    EXPECT_EQ(slot->GetLayer(), CDecorLayers::kCatalogueSlot);
    ASSERT_TRUE(slot->FindDrawable("_text"));
    EXPECT_EQ(slot->FindDrawable("_text")->GetLayer(), CDecorLayers::kCataloguePrice);
    EXPECT_EQ(entry->m_layer, CDecorLayers::kCatalogueItem);
    EXPECT_EQ(strip->m_nextArrow->GetAnimation()->GetLayer(), CDecorLayers::kCatalogueArrow);
    EXPECT_EQ(strip->m_prevArrow->GetAnimation()->GetLayer(), CDecorLayers::kCatalogueArrow);
    strip.Reset();

    ASSERT_TRUE(field->m_mainAnimation);
    ASSERT_TRUE(field->m_mainAnimation->FindDrawable("_backdrop"));
    EXPECT_EQ(field->m_mainAnimation->FindDrawable("_backdrop")->GetLayer(), CDecorLayers::kBackdrop);
    for (const auto& [name, level] : LevelTable) {
        if (level.kindName != "decor") continue;
        for (const CLevelObjectData& object : level.objects) {
            EXPECT_GE(object.layer, CDecorLayers::kRoomFirst) << name << " " << object.itemName;
            EXPECT_LE(object.layer, CDecorLayers::kRoomLast) << name << " " << object.itemName;
        }
    }
}

// A table right behind the sofa, which stands on the front-left diagonal of another table: the
// sofa hides the table's back and its lamps in each of the table's views and after a restart.
TEST_F(CDecorDepthTest, ATableBehindTheSofaIsDrawnUnderItInEveryViewAndAfterARestart) {
    Visit({Placed("Stage1_4.sofa", 24, 33), Placed("Stage1_4.table", 20, 37)});
    const TDecorItemHolder sofa = Listed("Stage1_4.sofa");
    ASSERT_TRUE(sofa);
    TDecorItemHolder table = BuyAndPutDown("Stage1_4.table", 26, 31);
    ASSERT_TRUE(table);
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 26, 31));
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 27, 30));
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    auto expectUnderTheSofa = [&](const std::string& when) {
        EXPECT_GT(Drawn(sofa), Drawn(table)) << when;
        for (const TDecorItemHolder& lamp : table->m_itemsOnTop)
            EXPECT_GT(Drawn(sofa), Drawn(lamp)) << when;
        EXPECT_EQ(depth.Faults(*field), "") << when;
    };
    expectUnderTheSofa("view 0");
    for (int view = 1; view < 4; ++view) {
        TDecorItemHolder turned = table;
        field->RotateItem(turned);
        Settle(790, 10);
        ASSERT_EQ(table->m_viewIndex, view);
        expectUnderTheSofa("view " + std::to_string(view));
    }
    field->SaveResult();
    Revisit();
    table.Reset();
    for (const TDecorItemHolder& item : field->m_items)
        if (item->GetItemName() == "Stage1_4.table" && !item->m_itemsOnTop.empty()) table = item;
    ASSERT_TRUE(table);
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    expectUnderTheSofa("after a restart");
}

// The fireplace and the curtain stand on the grid as the level marks their cells: what stands
// behind them is drawn under them.
TEST_F(CDecorDepthTest, WhatStandsBehindTheFireplaceOrTheCurtainIsDrawnUnderIt) {
    struct {
        const char* item;
        int column;
        int row;
        const char* fixed;
    } const cases[] = {
        {"Stage1_4.armchair", 20, 24, "Stage1_4.fireplace"},   // along the left wall
        {"Stage1_4.plant", 38, 21, "Stage1_4.curtain_01"},     // between the curtain and the wall
        {"Stage1_4.armchair", 36, 23, "Stage1_4.curtain_01"},  // left of the curtain
    };
    for (const auto& one : cases) {
        Visit({});
        const TDecorItemHolder item = BuyAndPutDown(one.item, one.column, one.row);
        ASSERT_TRUE(item) << one.item;
        EXPECT_GT(Drawn(Listed(one.fixed)), Drawn(item))
            << one.item << " at " << one.column << ", " << one.row;
        EXPECT_EQ(depth.Faults(*field), "") << one.item;
    }
}

// A picture and a bookcase in front of it on the same wall: the bookcase is drawn over the
// picture whichever was bought first.
TEST_F(CDecorDepthTest, APictureBehindABookcaseIsDrawnUnderItWhicheverCameFirst) {
    // The wall cells of the left wall (column 19) and of the right wall (row 19).
    const ZQ::TPoint<int> walls[] = {CellCentre(19, 31), CellCentre(33, 19)};
    for (const ZQ::TPoint<int>& wall : walls) {
        for (const bool pictureFirst : {true, false}) {
            Visit({});
            const char* first = pictureFirst ? "Stage1_4.painting" : "Stage1_4.bookcase";
            const char* second = pictureFirst ? "Stage1_4.bookcase" : "Stage1_4.painting";
            // A picture hangs up the wall, a bookcase stands at its foot.
            auto at = [&](const char* name) {
                return std::string(name) == "Stage1_4.painting" ? wall - ZQ::TPoint<int>(0, 30) : wall;
            };
            ASSERT_TRUE(BuyAndPutDownAt(first, at(first)));
            ASSERT_TRUE(BuyAndPutDownAt(second, at(second)));
            const TDecorItemHolder painting = Listed("Stage1_4.painting");
            const TDecorItemHolder bookcase = Listed("Stage1_4.bookcase");
            const std::string when = std::string(first) + " first, wall at " + std::to_string(wall.x);
            EXPECT_GT(Drawn(bookcase), Drawn(painting)) << when;
            EXPECT_EQ(depth.Faults(*field), "") << when;
        }
    }
}

// A room with a plant on every free cell and tables with lamps among them: the room stays in its
// band under the catalogue, and a plant bought and carried over the front row is drawn over it all
// and over the catalogue.
TEST_F(CDecorDepthTest, AFullRoomStaysUnderTheCatalogueAndTheThingInTheHand) {
    std::vector<CDecorLayoutRecord> layout;
    const ZQ::CRect tables[] = {{24, 28, 26, 30}, {30, 34, 32, 36}, {38, 26, 40, 28}, {36, 40, 38, 42}};
    auto inTable = [&](int column, int row) {
        for (const ZQ::CRect& table : tables)
            if (column >= table.left && column < table.right && row >= table.top && row < table.bottom)
                return true;
        return false;
    };
    for (const ZQ::CRect& table : tables) {
        layout.push_back(Placed("Stage1_4.table", table.left, table.bottom));
        layout.push_back(Placed("Stage1_4.lamp", table.left, table.bottom));
        layout.push_back(Placed("Stage1_4.lamp", table.left + 1, table.bottom - 1));
    }
    // Each free cell's plant: the fireplace and the curtain take theirs.
    for (int column = 20; column <= 43; ++column)
        for (int row = 20; row <= 43; ++row) {
            const bool fireplace = column == 20 && row >= 24 && row <= 26;
            const bool curtain = column == 38 && row >= 21 && row <= 22;
            if (!fireplace && !curtain && !inTable(column, row))
                layout.push_back(Placed("Stage1_4.plant", column, row + 1));
        }
    Visit(layout);
    ASSERT_EQ(field->m_items.size(), layout.size() + 3) << "the rug, the fireplace and the curtain besides";
    EXPECT_EQ(depth.Faults(*field), "");
    ZQ::THolder<CDecorSelecter> strip = CreateDecorSelecter("decorate.bt_blue", "decorate.bt_arrow", screen);
    ASSERT_TRUE(strip);
    strip->AddEntry(CreateDecorItem(Object("Stage1_4.lamp"), scene));
    int32_t top = 0;
    for (const TDecorItemHolder& item : field->m_items)
        top = std::max(top, item->m_layer);
    EXPECT_LT(top, strip->m_entryButtons.front()->GetAnimation()->GetLayer()) << "under the catalogue";
    field->PurchaseItem(CreateDecorItem(Object("Stage1_4.plant"), scene));
    const TDecorItemHolder held = field->m_heldItem;
    ASSERT_TRUE(held);
    for (const ZQ::TPoint<int>& at :
         {CellCentre(43, 43), CellCentre(43, 36), CellCentre(36, 43), CellCentre(21, 21)}) {
        Frame(at.x + held->m_grabX, at.y + held->m_grabY, false);
        EXPECT_EQ(DrawnOver(held), "") << "over " << at.x << ", " << at.y;
        // The scene draws by layer.
        EXPECT_GT(held->m_layer, strip->m_entryButtons.front()->GetAnimation()->GetLayer());
        EXPECT_GT(held->m_layer, strip->m_entryItems.front()->m_layer);
        EXPECT_GT(held->m_layer, strip->m_nextArrow->GetAnimation()->GetLayer());
        EXPECT_GT(held->m_layer, screen->FindDrawable("_cover_left")->GetLayer());
        EXPECT_EQ(depth.Faults(*field), "");
    }
    field->ReturnHeldItem();
    strip.Reset();
}

// A table with two lamps taken by the hand: over every thing of the room wherever it hangs, its
// lamps over it, and its red sign, where it cannot be put down, over both lamps.
TEST_F(CDecorDepthTest, AHeldTableIsDrawnOverTheRoomItsLampsOverItAndItsRedSignOverThemAll) {
    Visit({Placed("Stage1_4.sofa", 24, 33), Placed("Stage1_4.table", 30, 30), Placed("Stage1_4.lamp", 30, 30),
           Placed("Stage1_4.lamp", 31, 29), Placed("Stage1_4.armchair", 40, 40),
           Placed("Stage1_4.plant", 28, 42)});
    TDecorItemHolder table;
    for (const TDecorItemHolder& item : field->m_items)
        if (item->GetItemName() == "Stage1_4.table") table = item;
    ASSERT_TRUE(table);
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    const ZQ::TPoint<int> grab(30, -15);
    const ZQ::TPoint<int> from = ZQ::TPoint<int>(table->m_anchorX, table->m_anchorY) + grab;
    Frame(from.x, from.y, true);
    ASSERT_EQ(field->m_heldItem, table);
    // Over the sofa and the armchair, where it cannot stand; behind the plant, in the back corner.
    for (const ZQ::TPoint<int>& cell :
         {ZQ::TPoint<int>(25, 33), ZQ::TPoint<int>(40, 40), ZQ::TPoint<int>(28, 41), ZQ::TPoint<int>(21, 21),
          ZQ::TPoint<int>(42, 42)}) {
        const ZQ::TPoint<int> at = CellCentre(cell.x, cell.y) + grab;
        Frame(at.x, at.y, true);
        const std::string where = "cell " + std::to_string(cell.x) + ", " + std::to_string(cell.y);
        EXPECT_EQ(DrawnOver(table), "") << where;
        for (const TDecorItemHolder& lamp : table->m_itemsOnTop)
            EXPECT_GT(Drawn(lamp), Drawn(table)) << where;
        EXPECT_EQ(depth.Faults(*field), "") << where;
        if (cell.x == 25 || cell.x == 40) {
            ASSERT_TRUE(table->m_redSign) << where;
            ASSERT_TRUE(table->m_redSign->IsVisible()) << where;
            for (const TDecorItemHolder& lamp : table->m_itemsOnTop)
                EXPECT_GT(Drawn(table->m_redSign), Drawn(lamp)) << where;
        }
    }
    field->ReturnHeldItem();
}

}  // namespace
}  // namespace DecorTest
