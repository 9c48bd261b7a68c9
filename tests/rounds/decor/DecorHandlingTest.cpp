/*
 * Drives the Decor game field through simulated mouse frames and direct calls to check dragging,
 * picking, turning, stacking, buying, selling, coverings, saving and the money cheat. Each test
 * starts from the fixture's layout: a sofa and a table placed from the saved progress, with 500
 * money. The tests then read the field's items, grid cells, held item, item menu and money. DragTo
 * and BuyAndPutDown turn a target cell into a cursor position so that the item's anchor lands on
 * that cell's centre. Each of them ends with Settle, so the checks see the field at rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/input/Keyset.h"
#include "game/CheatMode.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

// The sofa at cell (24, 32) and the table at (32, 32): the sofa is picked at a point of its
// picture 30 px right of and 15 px above its anchor.
class CDecorHandlingTest : public CDecorPackTest {
protected:
    void SetUp() override {
        CDecorPackTest::SetUp();
        // The layout is written into the saved progress before LoadField, so the field builds both
        // items as a visit builds them from a save.
        Progress().decorLayout = {Placed("Stage1_4.sofa", 24, 32), Placed("Stage1_4.table", 32, 32)};
        // 500 is the base that every money expectation below is counted from.
        GetCurrentProfile().numberVars[NUMVAR_MONEY] = 500.0f;
        LoadField();
        sofa = Listed("Stage1_4.sofa");
        table = Listed("Stage1_4.table");
        // Both holders must be found before any test touches them; an assertion here stops the
        // test.
        ASSERT_TRUE(sofa && table);
        // Lets the field run with the cursor at a resting point before any test begins.
        Settle(700, 100);
    }
    void TearDown() override {
        // The holders are dropped before the base teardown, so they do not outlive the field that
        // lists the same items.
        sofa.Reset();
        table.Reset();
        CDecorPackTest::TearDown();
    }

    // Drags the item grabbed at its anchor + (30, -15) so that its anchor ends at the centre of
    // cell (column, row), and lets go.
    void DragTo(const TDecorItemHolder& item, int column, int row) {
        // Grabbing at the same offset that the target adds keeps cursor minus anchor constant, so
        // the anchor ends exactly on the cell centre; for example, an anchor at (420, 320) is
        // grabbed at (450, 305).
        const ZQ::TPoint<int> from(item->m_anchorX + 30, item->m_anchorY - 15);
        const ZQ::TPoint<int> to = CellCentre(column, row) + ZQ::TPoint<int>(30, -15);
        Frame(from.x, from.y, true);
        // A middle frame with the button held moves the item through a point between start and
        // end, instead of jumping there.
        Frame((from.x + to.x) / 2, (from.y + to.y) / 2, true);
        Frame(to.x, to.y, true);
        // The button-up frame drops the item; Settle then lets the field run on at the drop point.
        Frame(to.x, to.y, false);
        Settle(to.x, to.y);
    }

    // Buys the item and puts it down with its anchor at the centre of cell (column, row): a
    // purchase hangs half its width left of the cursor and its lift below it.
    TDecorItemHolder BuyAndPutDown(const char* itemName, int column, int row) {
        // PurchaseItem charges the price and leaves the bought item in the hand, which is then
        // read from m_heldItem.
        field->PurchaseItem(CreateDecorItem(Object(itemName), scene));
        const TDecorItemHolder item = field->m_heldItem;
        // A refused purchase leaves the hand empty, and the caller gets an empty holder.
        if (!item) return item;
        ZQ::CRect box;
        item->GetAnimation()->GetBoundingRect(box);
        const ZQ::TPoint<int> at =
            CellCentre(column, row) + ZQ::TPoint<int>((box.right - box.left) / 2, -item->GetLevelLift());
        Frame(at.x, at.y, false);
        // The first frame moves the cursor with the button up. The press at the same point then
        // puts the purchase down; a drag, by contrast, drops on release.
        Frame(at.x, at.y, true);
        Settle(at.x, at.y);
        return item;
    }

    TDecorItemHolder sofa;
    TDecorItemHolder table;
};

TEST_F(CDecorHandlingTest, AnItemDroppedOnAnotherGoesBackAndOnFreeFloorStays) {
    const ZQ::TPoint<int> home(sofa->m_anchorX, sofa->m_anchorY);
    DragTo(sofa, 32, 32);
    // The table holds cell (32, 32), so the drop is refused and the sofa returns to its home
    // anchor in the placed state.
    EXPECT_EQ(sofa->m_anchorX, home.x) << "the table is in the way";
    EXPECT_EQ(sofa->m_anchorY, home.y);
    EXPECT_EQ(sofa->m_motion, DECOR_MOTION_PLACED);
    DragTo(sofa, 28, 40);
    EXPECT_EQ(sofa->m_anchorX, CellCentre(28, 40).x);
    EXPECT_EQ(sofa->m_anchorY, CellCentre(28, 40).y);
    // Its old cells are free again, its new ones taken.
    EXPECT_EQ(field->m_gridManager->Grid().GetCell(24, 31), DECOR_CELL_FREE);
    EXPECT_EQ(field->m_gridManager->Grid().GetCell(28, 39), DECOR_CELL_OCCUPIED);
    // A completed drop leaves nothing in the hand.
    EXPECT_FALSE(field->m_heldItem);
}

TEST_F(CDecorHandlingTest, OnOverlapTheItemDrawnLastIsPicked) {
    // Beside the sofa, the table's picture overlaps the sofa's.
    DragTo(table, 29, 32);
    ASSERT_EQ(table->m_anchorX, CellCentre(29, 32).x);
    // The test asserts that both pictures cover this point once the table has been moved.
    const ZQ::TPoint<int> at(475, 330);
    ASSERT_TRUE(sofa->HitTest(at) && table->HitTest(at));
    // The test requires the list's last item to be one of the two, and takes whichever it is as
    // the expected pick.
    const bool tableLast = field->m_items.back() == table || field->m_items.back() == sofa;
    ASSERT_TRUE(tableLast);
    const TDecorItemHolder last = field->m_items.back() == table ? table : sofa;
    Frame(at.x, at.y, true);
    // Pressing at the shared point must grab the last listed item, not the first one hit.
    EXPECT_EQ(field->m_heldItem, last);
    Frame(at.x, at.y, false);
}

TEST_F(CDecorHandlingTest, TheRightButtonTurnsTheSelectedItem) {
    DragTo(sofa, 28, 40);
    ASSERT_EQ(field->m_itemMenu->GetItem(), sofa);
    // Sets the right button as if pressed; the item menu, which shows the sofa after the drop,
    // handles it on the next frame.
    ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_RIGHT);
    Frame(700, 100, false);
    EXPECT_EQ(sofa->m_viewIndex, 1);
    // One turn moves the sofa to view 1 and swaps its footprint width from 4 to 2.
    EXPECT_EQ(sofa->GetFootprintWidth(), 2);
    // The menu clears the key, so nothing else reacts to the same click.
    EXPECT_FALSE(ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_RIGHT));
}

TEST_F(CDecorHandlingTest, ALampOnTheTableMovesWithItAndLeavesItWhenTakenOrWhenTheTableGoes) {
    TDecorItemHolder lamp = CreateDecorItem(Object("Stage1_4.lamp"), scene);
    field->PurchaseItem(lamp);
    ASSERT_TRUE(field->m_heldItem);
    lamp = field->m_heldItem;
    // The lamp costs 40: the money drops from 500 to 460 as soon as the lamp is in the hand.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 460.0f);
    // The next click puts it down over the table's top: the lamp hangs half its width left of
    // the cursor and its anchor lies its lift below it.
    ZQ::CRect box;
    lamp->GetAnimation()->GetBoundingRect(box);
    // The drawing check below subtracts the same 22.
    const ZQ::TPoint<int> top = CellCentre(32, 32) + ZQ::TPoint<int>((box.right - box.left) / 2, -22);
    Frame(top.x, top.y, false);
    Frame(top.x, top.y, true);
    Settle(top.x, top.y);
    ASSERT_EQ(lamp->m_motion, DECOR_MOTION_PLACED);
    // Dropped over the table's cells, the lamp joins the table's list of items on top.
    ASSERT_EQ(table->m_itemsOnTop, TDecorItemList{lamp});
    // Moving the table takes the lamp along.
    const int before = lamp->m_cellColumn;
    DragTo(table, 36, 36);
    // The table moves from (32, 32) to (36, 36), four columns and four rows, and the lamp's cell
    // follows by the same four columns.
    EXPECT_EQ(lamp->m_cellColumn, before + 4);
    const ZQ::TPoint<float> corner =
        field->m_gridManager->CellToScreen(TGridCell(lamp->m_cellColumn, lamp->m_cellRow));
    EXPECT_EQ(lamp->m_drawY, static_cast<int>(corner.y) - 22) << "still on the table's top";
    EXPECT_EQ(lamp->m_anchorX, top.x - (box.right - box.left) / 2) << "moved by four cells each way";
    // Worked example: anchorX stays at CellCentre(32, 32).x while anchorY grows by 40, so a move
    // of four cells along both axes shifts the screen anchor straight down by 40 px.
    EXPECT_EQ(lamp->m_anchorY, top.y + 22 + 40);
    // Taken off (below the menu's buttons at the table's corner), the lamp no longer stands on
    // the table.
    const ZQ::TPoint<int> grab(lamp->m_anchorX + 3, lamp->m_anchorY - 25);
    Frame(grab.x, grab.y, true);
    ASSERT_EQ(field->m_heldItem, lamp);
    EXPECT_FALSE(lamp->m_carried);
    // Taking the lamp up clears its carried flag and empties the table's list at once, before any
    // drop.
    EXPECT_TRUE(table->m_itemsOnTop.empty());
    // Letting go at the same point puts the lamp back over the table's top.
    Frame(grab.x, grab.y, false);
    Settle(700, 100);
    // Put back on and the table deleted: the lamp goes with it, both refunded.
    ASSERT_EQ(table->m_itemsOnTop, TDecorItemList{lamp}) << "it went back onto the table";
    TDecorItemHolder gone = table;
    field->RemoveItem(gone);
    EXPECT_FALSE(Listed("Stage1_4.lamp"));
    // Removing the base takes the carried lamp with it: the table's 80 and the lamp's 40 are both
    // refunded on top of 460.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 460.0f + 80.0f + 40.0f);
}

TEST_F(CDecorHandlingTest, AFloorCoveringIsRefusedOverFurnitureAndLiesOnBareFloor) {
    const CDecorGrid& grid = field->m_gridManager->Grid();
    // Over the sofa's right half (the sofa holds columns 24 to 27 of rows 30 and 31).
    BuyAndPutDown("Stage1_4.carpet", 26, 32);
    // The carpet is not listed and its 60 comes back, leaving 500.
    EXPECT_FALSE(Listed("Stage1_4.carpet")) << "refused as any misfit is";
    EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f);
    // The sofa's own cells must still be occupied after the refused drop.
    for (int column = 24; column <= 27; ++column)
        for (int row = 30; row <= 31; ++row)
            EXPECT_EQ(grid.GetCell(column, row), DECOR_CELL_OCCUPIED) << column << "," << row;
    // Beside the sofa it lies; what is put on it stands on covering cells.
    const TDecorItemHolder carpet = BuyAndPutDown("Stage1_4.carpet", 36, 40);
    ASSERT_EQ(Listed("Stage1_4.carpet"), carpet);
    // Cells under a laid carpet are marked DECOR_CELL_BASE rather than occupied, so other items
    // may stand on them.
    EXPECT_EQ(grid.GetCell(36, 37), DECOR_CELL_BASE);
    const TDecorItemHolder plant = BuyAndPutDown("Stage1_4.plant", 37, 39);
    ASSERT_EQ(Listed("Stage1_4.plant"), plant);
    EXPECT_EQ(grid.GetCell(37, 38), DECOR_CELL_OCCUPIED);
    // The plant on the carpet turns its cell to occupied; the carpet cost 60 and the plant 30.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f - 60.0f - 30.0f);
}

TEST_F(CDecorHandlingTest, APurchaseStillInTheHandIsNotSavedAndItsPriceIsKept) {
    field->PurchaseItem(CreateDecorItem(Object("Stage1_4.armchair"), scene));
    ASSERT_TRUE(field->m_heldItem);
    // Over the right wall, as the round ends.
    Frame(620, 165, false);
    // SaveResult writes the round as left. The purchase still in the hand is neither saved nor
    // paid for, so the profile keeps 500, while the live field still shows the armchair's 90
    // taken.
    field->SaveResult();
    for (const CDecorLayoutRecord& record : Progress().decorLayout)
        EXPECT_NE(record.itemName, "Stage1_4.armchair");
    EXPECT_FLOAT_EQ(GetCurrentProfile().numberVars[NUMVAR_MONEY], 500.0f);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 410.0f) << "the round itself goes on as it was";
}

TEST_F(CDecorHandlingTest, AnItemInMidDragIsSavedWhereItStoodAndCountsThere) {
    const ZQ::TPoint<int> home(sofa->m_anchorX, sofa->m_anchorY);
    // Pressing at the usual grab offset picks up the sofa, and moving with the button held keeps
    // it in mid-drag.
    Frame(home.x + 30, home.y - 15, true);
    Frame(620, 165, true);
    ASSERT_EQ(field->m_heldItem, sofa);
    ASSERT_NE(sofa->m_anchorX, home.x);
    field->SaveResult();
    const std::vector<CDecorLayoutRecord>& layout = Progress().decorLayout;
    const auto saved = std::find_if(layout.begin(), layout.end(), [](const CDecorLayoutRecord& record) {
        return record.itemName == "Stage1_4.sofa";
    });
    ASSERT_NE(saved, layout.end());
    // Layout records keep the anchor's pixel position in their column and row fields, and a
    // dragged item is saved at its drag start.
    EXPECT_EQ(saved->column, home.x);
    EXPECT_EQ(saved->row, home.y);
    // The saved rating of 2 counts the sofa at home along with the table, while the live field's
    // stars, read with the sofa still held, come to 1.
    EXPECT_EQ(GetCurrentProfile().decorRatings, std::vector<int32_t>{2})
        << "the sofa's and the table's tasks";
    EXPECT_EQ(field->GetStars(), 1) << "while it is in the hand";
}

TEST_F(CDecorHandlingTest, ALampSavedOnTheTableIsCarriedByItAgain) {
    // The table's top holds columns 32 and 33 of rows 30 and 31.
    const struct {
        const char* where;
        int column;
        int row;
    } cases[] = {{"its front corner", 32, 32}, {"its back corner", 33, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case rewrites the saved layout and reloads the field, replacing the fixture's
        // holders with the newly built items.
        Progress().decorLayout = {Placed("Stage1_4.sofa", 24, 32), Placed("Stage1_4.table", 32, 32),
                                  Placed("Stage1_4.lamp", c.column, c.row)};
        LoadField();
        sofa = Listed("Stage1_4.sofa");
        table = Listed("Stage1_4.table");
        const TDecorItemHolder lamp = Listed("Stage1_4.lamp");
        ASSERT_TRUE(table && lamp);
        EXPECT_EQ(table->m_itemsOnTop, TDecorItemList{lamp});
        // A lamp loaded over the table's top is carried from the start, without any drag.
        EXPECT_TRUE(lamp->m_carried);
        Settle(700, 100);
        const int column = lamp->m_cellColumn;
        DragTo(table, 36, 36);
        ASSERT_EQ(table->m_anchorX, CellCentre(36, 36).x);
        EXPECT_EQ(lamp->m_cellColumn, column + 4) << "it went along with the table";
        // The cell one row above the lamp's anchor cell, where its footprint lies, must be taken
        // at the new place.
        EXPECT_EQ(field->m_gridManager->Grid().GetCell(lamp->m_cellColumn, lamp->m_cellRow - 1),
                  DECOR_CELL_OCCUPIED);
    }
}

TEST_F(CDecorHandlingTest, TheMenuHandsOutItsOwnCopyAndDeleteOnlyRefundsWhatWasPaid) {
    // Dropping the sofa selects it in the item menu.
    DragTo(sofa, 28, 40);
    ASSERT_EQ(field->m_itemMenu->GetItem(), sofa);
    TDecorItemHolder copy = field->m_itemMenu->GetItem();
    // The menu's holder copy is fired through DeleteEvent, as the delete button would fire it; the
    // sofa's refund of 150 lifts the money from 500 to 650.
    field->m_itemMenu->DeleteEvent.Fire(copy);
    EXPECT_FALSE(Listed("Stage1_4.sofa"));
    EXPECT_FLOAT_EQ(field->m_decorMoney, 650.0f);
}

TEST_F(CDecorHandlingTest, APurchaseDroppedOffTheFloorIsRefunded) {
    TDecorItemHolder armchair = CreateDecorItem(Object("Stage1_4.armchair"), scene);
    ASSERT_TRUE(field->CanAfford(armchair));
    field->PurchaseItem(armchair);
    // The armchair costs 90, so the money drops from 500 to 410.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 410.0f);
    Frame(700, 80, false);
    // The press at (700, 80) is off the floor, so the purchase cannot stand there: it is refunded
    // and the hand is emptied.
    Frame(700, 80, true);
    EXPECT_FALSE(field->m_heldItem);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f);
    // Only the four items of the loaded room remain; the refused armchair is not added.
    EXPECT_EQ(field->m_items.size(), 4u) << "fireplace, curtains, sofa, table";
}

TEST_F(CDecorHandlingTest, CoveringsAndVariantsChargeTheDifferenceOnce) {
    TDecorItemHolder rose = CreateDecorItem(Object("Stage1_4.wallpaper_2"), scene);
    TDecorItemHolder brick = CreateDecorItem(Object("Stage1_4.wallpaper_3"), scene);
    field->PurchaseItem(rose);
    // The rose paper costs 80.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 420.0f);
    EXPECT_EQ(field->m_room->m_wallTextureName, "wall_2");
    // Bought paper changes the room's wall texture and disables the covering item's own picture.
    EXPECT_FALSE(field->m_wallCovering->GetAnimation()->IsEnabled()) << "the wall shows it, not its picture";
    field->PurchaseItem(brick);
    // Worked example: 420 plus the 80 refunded is 500, less 120 for the bricks leaves 380.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 380.0f) << "the rose paper refunded, the bricks charged";
    TDecorItemHolder blue = CreateDecorItem(Object("Stage1_4.curtain_02"), scene);
    TDecorItemHolder yellow = CreateDecorItem(Object("Stage1_4.curtain_03"), scene);
    ASSERT_TRUE(field->CanAfford(blue));
    field->PurchaseItem(blue);
    // The blue curtains cost 40, taking the money from 380 to 340.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 340.0f);
    field->PurchaseItem(yellow);
    // The yellow curtains refund the blue 40 and charge 60, so 340 becomes 320.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 320.0f) << "the blue curtains refunded";
    // The room's curtain item keeps its item name; only its record changes to the yellow variant.
    EXPECT_EQ(Listed("Stage1_4.curtain_01")->GetRecordName(), "Stage1_4.curtain_03");
    // The yellow curtains' 60 count towards a change back to blue.
    field->m_decorMoney = 0.0f;
    EXPECT_TRUE(field->CanAfford(blue));
    // The bricks, already on the wall, are not affordable with no money.
    EXPECT_FALSE(field->CanAfford(brick));
}

TEST_F(CDecorHandlingTest, AVariantWithNothingToChangeIsNeitherAffordableNorCharged) {
    TDecorItemHolder fixed = Listed("Stage1_4.curtain_01");
    field->RemoveItem(fixed);
    TDecorItemHolder blue = CreateDecorItem(Object("Stage1_4.curtain_02"), scene);
    // With the room's curtains removed there is nothing for the variant to replace, so CanAfford
    // refuses it and PurchaseItem leaves 500 untouched.
    EXPECT_FALSE(field->CanAfford(blue));
    field->PurchaseItem(blue);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f);
}

TEST_F(CDecorHandlingTest, OnlyTurnableItemsGetTheRotateButtonAndOnlyItTurnsThem) {
    CDecorItemMenu& menu = *field->m_itemMenu;
    ASSERT_TRUE(menu.m_rotateButton && menu.m_deleteButton);
    TDecorItemHolder painting = CreateDecorItem(Object("Stage1_4.painting"), scene);
    TDecorItemHolder rug = CreateDecorItem(Object("Stage1_4.rug"), scene);
    painting->m_rotatable = true;
    rug->m_rotatable = true;
    // All three items are marked rotatable, yet the painting and the rug must still show no rotate
    // button.
    sofa->m_rotatable = true;
    const struct {
        TDecorItemHolder item;
        bool rotate;
    } cases[] = {{painting, false}, {rug, false}, {sofa, true}};
    for (const auto& c : cases) {
        menu.SetItem(c.item);
        EXPECT_EQ(menu.m_rotateButton->IsVisible(), c.rotate) << c.item->GetItemName();
        EXPECT_TRUE(menu.m_deleteButton->IsVisible());
    }
    // Clearing the sofa's flag hides its rotate button as well.
    sofa->m_rotatable = false;
    menu.SetItem(sofa);
    EXPECT_FALSE(menu.m_rotateButton->IsVisible()) << "not turnable now";
    // A right click on an item that may not turn is taken and does nothing.
    ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_RIGHT);
    const int32_t view = sofa->m_viewIndex;
    const float ms = 20.0f;
    menu.Update(&ms);
    EXPECT_EQ(sofa->m_viewIndex, view);
    // Update consumes the right click on the non-turnable sofa without changing its view.
    EXPECT_FALSE(ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_RIGHT));
    // An inactive menu leaves the right click to others.
    menu.SetVisible(false);
    ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_RIGHT);
    // Once hidden, the menu's Update leaves the key set for other handlers.
    menu.Update(&ms);
    EXPECT_TRUE(ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_RIGHT));
}

TEST_F(CDecorHandlingTest, TheCheatAddsMoneyOnce) {
    CheatState().command = 1;
    Frame(700, 100, false);
    Frame(700, 100, false);
    // Command 1 adds 1000 to the round's money; the second frame adds nothing, so the command is
    // taken once.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 1500.0f);
    CheatState().command = 4;
    Frame(700, 100, false);
    // Command 4 is reset to -1 on the next frame and leaves the money as it was.
    EXPECT_EQ(CheatState().command, -1);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 1500.0f);
}

}  // namespace
}  // namespace DecorTest
