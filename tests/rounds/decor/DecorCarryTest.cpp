#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/rounds/decor/DecorFixture.h"
#include "tests/rounds/decor/DecorRoomCheck.h"

namespace DecorTest {
namespace {

// The cases the random player of DecorPlayPropertyTest and the testers found, each as played:
// the living room with a table at cell (32, 32), whose top holds columns 32 and 33 of rows 30
// and 31, and $500.
class CDecorCarryTest : public CDecorPackTest {
protected:
    void SetUp() override {
        CDecorPackTest::SetUp();
        Progress().decorLayout = {{"Stage1_4.rug", false, 390, 415, false, 0},
                                  Placed("Stage1_4.table", 32, 32)};
        GetCurrentProfile().numberVars[NUMVAR_MONEY] = 500.0f;
        Visit();
    }
    void TearDown() override {
        table.Reset();
        CDecorPackTest::TearDown();
    }

    void Visit() {
        table.Reset();
        if (field && field->m_mainAnimation) field->m_mainAnimation->Destroy();
        LoadField();
        table = Listed("Stage1_4.table");
        Settle(790, 10);
    }

    // The round ends and the room is visited again: nothing may be refunded on the way.
    void SaveAndVisit() {
        field->SaveResult();
        ZQ::Platform::CLogCapture log;
        Visit();
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find("Decor layout"), std::string::npos) << line;
    }

    std::string Faults() {
        float worth = field->m_decorMoney;
        for (const TDecorItemHolder& item : field->m_items)
            worth += CDecorRoomCheck::Value(*item);
        return CDecorRoomCheck(*field, worth).Faults();
    }

    // Buys the item and puts it down with its anchor at the centre of cell (column, row).
    TDecorItemHolder BuyAndPutDown(const char* itemName, int column, int row) {
        field->PurchaseItem(CreateDecorItem(Object(itemName), scene));
        const TDecorItemHolder item = field->m_heldItem;
        if (!item) return item;
        const ZQ::TPoint<int> at = CellCentre(column, row) + ZQ::TPoint<int>(item->m_grabX, item->m_grabY);
        Frame(at.x, at.y, false);
        Frame(at.x, at.y, true);
        Settle(at.x, at.y);
        return item;
    }

    // Takes the room's rug by its picture and puts it down with its anchor at the centre of the
    // back corner's cell (24, 24).
    void MoveTheRugToTheBackCorner() {
        const TDecorItemHolder rug = Listed("Stage1_4.rug");
        ASSERT_TRUE(rug);
        Frame(rug->m_anchorX + 25, rug->m_anchorY + 2, true);
        ASSERT_EQ(field->m_heldItem, rug);
        const ZQ::TPoint<int> corner = CellCentre(24, 24) + ZQ::TPoint<int>(25, 2);
        Frame(corner.x, corner.y, true);
        Frame(corner.x, corner.y, false);
        Settle(corner.x, corner.y);
        ASSERT_EQ(rug->m_anchorX, CellCentre(24, 24).x);
    }

    // Takes the table at a point of its picture and carries it until its anchor is at the
    // centre of cell (column, row); lets go unless hold.
    void DragTable(int column, int row, bool hold = false) {
        const ZQ::TPoint<int> from(table->m_anchorX + 30, table->m_anchorY - 15);
        const ZQ::TPoint<int> to = CellCentre(column, row) + ZQ::TPoint<int>(30, -15);
        Frame(from.x, from.y, true);
        ASSERT_EQ(field->m_heldItem, table);
        Frame(to.x, to.y, true);
        Frame(to.x, to.y, true);
        if (hold) return;
        Frame(to.x, to.y, false);
        Settle(to.x, to.y);
    }

    // Buys the item and carries it over the back of the room before putting it down at the centre
    // of cell (column, row): the hand passes things that a thing on the floor there is drawn behind.
    TDecorItemHolder BuyCarryAndPutDown(const char* itemName, int column, int row) {
        field->PurchaseItem(CreateDecorItem(Object(itemName), scene));
        const TDecorItemHolder item = field->m_heldItem;
        if (!item) return item;
        const ZQ::TPoint<int> grab(item->m_grabX, item->m_grabY);
        for (const ZQ::TPoint<int>& at : {CellCentre(22, 22), CellCentre(column, row)})
            Frame(at.x + grab.x, at.y + grab.y, false);
        const ZQ::TPoint<int> at = CellCentre(column, row) + grab;
        Frame(at.x, at.y, true);
        Settle(at.x, at.y);
        return item;
    }

    // Every thing the scene draws before the base that carries it; empty when each is drawn over
    // its base.
    std::string DrawnUnder() const {
        const std::vector<ZQ::TDrawablePtr>& drawn = scene->GetDrawables();
        auto place = [&](const TDecorItemHolder& item) {
            const ZQ::TAnimationPtr animation = item->GetAnimation();
            for (size_t i = 0; animation && animation->GetDrawableCount() > 0 && i < drawn.size(); ++i)
                if (drawn[i].Get() == animation->GetDrawable(0).Get()) return static_cast<int>(i);
            return -1;
        };
        std::string out;
        for (const TDecorItemHolder& base : field->m_items)
            for (const TDecorItemHolder& top : base->m_itemsOnTop)
                if (place(top) < place(base))
                    out += CDecorRoomCheck::Name(*top) + " under " + CDecorRoomCheck::Name(*base) + "\n";
        return out;
    }

    std::vector<std::string> Lamps() const {
        std::vector<std::string> out;
        for (const TDecorItemHolder& item : field->m_items)
            if (item->GetItemName() == "Stage1_4.lamp")
                out.push_back(std::to_string(item->m_anchorX) + "," + std::to_string(item->m_anchorY) +
                              (item->m_carried ? " carried" : ""));
        return out;
    }

    TDecorItemHolder table;
};

TEST_F(CDecorCarryTest, EveryLampOnATableGoesWithItAndComesBackOnIt) {
    // A lamp on each of two cells of the top.
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 32, 32));
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 33, 31));
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    BuyAndPutDown("Stage1_4.lamp", 32, 32);
    ASSERT_EQ(Lamps().size(), 2u) << "a cell of the top takes one lamp";
    EXPECT_FLOAT_EQ(field->m_decorMoney, 420.0f);
    DragTable(36, 36);
    EXPECT_EQ(
        Lamps(),
        (std::vector<std::string>{
            std::to_string(CellCentre(36, 36).x) + "," + std::to_string(CellCentre(36, 36).y) + " carried",
            std::to_string(CellCentre(37, 35).x) + "," + std::to_string(CellCentre(37, 35).y) + " carried"}));
    EXPECT_EQ(Faults(), "");
    const std::vector<std::string> left = Lamps();
    SaveAndVisit();
    EXPECT_EQ(Lamps(), left);
    EXPECT_EQ(table->m_itemsOnTop.size(), 2u);
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, WhatADraggedTableCarriesIsDrawnWithItInTheFrameItMoves) {
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 32, 32));
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 33, 31));
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    // Where each lamp's picture is drawn from the table's.
    auto offsets = [&] {
        const ZQ::TPoint<float> base = *table->GetAnimation()->GetPosition();
        std::vector<std::string> out;
        for (const TDecorItemHolder& lamp : table->m_itemsOnTop) {
            const ZQ::TPoint<float> at = *lamp->GetAnimation()->GetPosition() - base;
            out.push_back(std::to_string(static_cast<int>(at.x)) + "," +
                          std::to_string(static_cast<int>(at.y)));
        }
        return out;
    };
    const std::vector<std::string> standing = offsets();
    ZQ::TPoint<int> at(table->m_anchorX + 30, table->m_anchorY - 15);
    Frame(at.x, at.y, true);
    ASSERT_EQ(field->m_heldItem, table);
    // A step of 10 px a frame, then a rest, then steps again.
    for (int step = 0; step < 12; ++step) {
        if (step < 4 || step >= 7) at += ZQ::TPoint<int>(10, 5);
        Frame(at.x, at.y, true);
        EXPECT_EQ(offsets(), standing) << "frame " << step;
    }
    Frame(at.x, at.y, false);
    Settle(at.x, at.y);
    EXPECT_EQ(offsets(), standing) << "put down";
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, ABaseInMidDragIsSavedAtHomeWithWhatItCarries) {
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 32, 32));
    const std::vector<std::string> home = Lamps();
    DragTable(36, 38, true);
    ASSERT_EQ(field->m_heldItem, table);
    SaveAndVisit();
    EXPECT_EQ(table->m_anchorX, CellCentre(32, 32).x);
    EXPECT_EQ(Lamps(), home) << "on the table, where the table is saved";
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, FurnitureWhereTheOldRugLayStaysAndTheRugComesBackWhereItWasLeft) {
    // The rug taken from its place to the room's back corner, a table where it lay (an
    // armchair may stand on a rug, a table may not).
    ASSERT_NO_FATAL_FAILURE(MoveTheRugToTheBackCorner());
    TGridCell level;
    field->m_gridManager->ClassifyPoint(level, 390, 415);
    const TDecorItemHolder second = BuyAndPutDown("Stage1_4.table", level.x, level.y);
    ASSERT_EQ(second->m_motion, DECOR_MOTION_PLACED);
    const ZQ::TPoint<int> where(second->m_anchorX, second->m_anchorY);
    SaveAndVisit();
    int tables = 0;
    for (const TDecorItemHolder& item : field->m_items)
        tables += item->GetItemName() == "Stage1_4.table" && item->m_anchorX == where.x &&
                  item->m_anchorY == where.y;
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(Listed("Stage1_4.rug")->m_anchorX, CellCentre(24, 24).x) << "where it was left";
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, AMovedRugComesBackAsLeftThoughACarpetLiesWhereTheLevelPutsIt) {
    // The rug taken to the room's back corner, an armchair on it, a carpet where the rug lay; the
    // round ends with the rug in the hand, so its record follows the carpet's.
    ASSERT_NO_FATAL_FAILURE(MoveTheRugToTheBackCorner());
    const TDecorItemHolder rug = Listed("Stage1_4.rug");
    const TDecorItemHolder armchair = BuyAndPutDown("Stage1_4.armchair", 25, 24);
    ASSERT_EQ(armchair->m_motion, DECOR_MOTION_PLACED) << "on the rug";
    TGridCell level;
    field->m_gridManager->ClassifyPoint(level, 390, 415);
    const TDecorItemHolder carpet = BuyAndPutDown("Stage1_4.carpet", level.x, level.y);
    ASSERT_EQ(carpet->m_motion, DECOR_MOTION_PLACED) << "where the rug lay";
    // The rug's left end, clear of the armchair.
    Frame(rug->m_anchorX + 3, rug->m_anchorY + 2, true);
    ASSERT_EQ(field->m_heldItem, rug);
    Frame(rug->m_anchorX + 40, rug->m_anchorY + 40, true);
    const float money = field->m_decorMoney;
    SaveAndVisit();
    const TDecorItemHolder back = Listed("Stage1_4.rug");
    ASSERT_TRUE(back) << "the room as left had it";
    EXPECT_EQ(back->m_anchorX, CellCentre(24, 24).x);
    EXPECT_EQ(back->m_anchorY, CellCentre(24, 24).y);
    EXPECT_TRUE(Listed("Stage1_4.armchair"));
    EXPECT_TRUE(Listed("Stage1_4.carpet"));
    EXPECT_FLOAT_EQ(field->m_decorMoney, money);
    EXPECT_TRUE(field->m_leftOut.empty());
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, ARugThatFitsNowhereIsLeftOutAndComesBackOnceItsPlaceIsFree) {
    // A damaged save: the rug off the floor, the table and its lamp where the level lays the rug.
    Progress().decorLayout = {{"Stage1_4.rug", false, 100, 100, false, 0},
                              Placed("Stage1_4.table", 33, 43),
                              Placed("Stage1_4.lamp", 33, 43)};
    Visit();
    const int32_t stars = field->GetStars();
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->m_anchorX, CellCentre(33, 43).x);
        EXPECT_EQ(Lamps().size(), 1u);
        EXPECT_EQ(table->m_itemsOnTop.size(), 1u);
        EXPECT_FALSE(Listed("Stage1_4.rug")) << "it would lie under the table";
        EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f) << "nothing refunded";
        EXPECT_EQ(field->GetStars(), stars);
        EXPECT_EQ(Faults(), "");
        field->SaveResult();
        Visit();
    }
    // The table moved away, the next visit lays the rug where the level puts it.
    DragTable(38, 38);
    ASSERT_EQ(table->m_anchorX, CellCentre(38, 38).x);
    SaveAndVisit();
    const TDecorItemHolder rug = Listed("Stage1_4.rug");
    ASSERT_TRUE(rug);
    EXPECT_EQ(rug->m_anchorX, 390);
    EXPECT_EQ(rug->m_anchorY, 415);
    EXPECT_EQ(Lamps().size(), 1u);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f);
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, LampsOnATableAreDrawnOverItInEveryViewAfterADragAndARestore) {
    // The sofa first: it stands on the table's diagonal, so the drawing order relates it to
    // neither the table nor a lamp on it.
    Progress().decorLayout = {{"Stage1_4.rug", false, 390, 415, false, 0},
                              Placed("Stage1_4.sofa", 34, 38),
                              Placed("Stage1_4.table", 30, 42)};
    Visit();
    ASSERT_TRUE(BuyCarryAndPutDown("Stage1_4.lamp", 31, 41));
    EXPECT_EQ(DrawnUnder(), "") << "one lamp";
    ASSERT_TRUE(BuyCarryAndPutDown("Stage1_4.lamp", 30, 42));
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    EXPECT_EQ(DrawnUnder(), "") << "two lamps";
    DragTable(36, 42, true);
    EXPECT_EQ(DrawnUnder(), "") << "in the hand";
    const ZQ::TPoint<int> to = CellCentre(36, 42) + ZQ::TPoint<int>(30, -15);
    Frame(to.x, to.y, false);
    Settle(to.x, to.y);
    ASSERT_EQ(table->m_anchorX, CellCentre(36, 42).x);
    EXPECT_EQ(DrawnUnder(), "") << "put down";
    for (int view = 1; view < 4; ++view) {
        TDecorItemHolder turned = table;
        field->RotateItem(turned);
        Settle(790, 10);
        ASSERT_EQ(table->m_viewIndex, view);
        EXPECT_EQ(DrawnUnder(), "") << "view " << view;
    }
    field->SaveResult();
    LoadField();
    table = Listed("Stage1_4.table");
    ASSERT_EQ(table->m_itemsOnTop.size(), 2u);
    // Before the first frame of the round, as a goal card or a page over the room shows it.
    for (const TDecorItemHolder& lamp : table->m_itemsOnTop)
        EXPECT_GT(lamp->m_layer, table->m_layer) << "restored";
    Settle(790, 10);
    EXPECT_EQ(DrawnUnder(), "") << "restored";
}

TEST_F(CDecorCarryTest, ATableIsNotPutDownOnAnotherTable) {
    // Kind 4 takes the top's code 5, so the grid alone lets it stand there.
    BuyAndPutDown("Stage1_4.table", 32, 32);
    EXPECT_EQ(field->m_items.size(), 4u) << "rug, fireplace, curtains, table; the second refunded";
    EXPECT_FLOAT_EQ(field->m_decorMoney, 500.0f);
    // Moved there, it goes back.
    BuyAndPutDown("Stage1_4.table", 36, 36);
    TDecorItemHolder other;
    for (const TDecorItemHolder& item : field->m_items)
        if (item->GetItemName() == "Stage1_4.table" && item != table) other = item;
    ASSERT_TRUE(other);
    table.Reset();
    table = other;
    DragTable(32, 32);
    EXPECT_EQ(other->m_anchorX, CellCentre(36, 36).x);
    EXPECT_EQ(Faults(), "");
}

TEST_F(CDecorCarryTest, ATurnedTableKeepsItsLampAndTheLampsCell) {
    ASSERT_TRUE(BuyAndPutDown("Stage1_4.lamp", 32, 32));
    TDecorItemHolder turned = table;
    field->RotateItem(turned);
    EXPECT_EQ(table->m_viewIndex, 1);
    EXPECT_EQ(table->m_itemsOnTop.size(), 1u);
    EXPECT_EQ(Faults(), "") << "the lamp's cell is not the table's again";
    BuyAndPutDown("Stage1_4.lamp", 32, 32);
    EXPECT_EQ(Lamps().size(), 1u) << "the cell is taken";
}

TEST_F(CDecorCarryTest, BuyingWhileMovingAThingSendsItBackAndSellsNothing) {
    DragTable(36, 36, true);
    field->PurchaseItem(CreateDecorItem(Object("Stage1_4.plant"), scene));
    EXPECT_EQ(table->m_anchorX, CellCentre(32, 32).x);
    EXPECT_EQ(table->m_motion, DECOR_MOTION_PLACED);
    EXPECT_TRUE(Listed("Stage1_4.table"));
    EXPECT_FLOAT_EQ(field->m_decorMoney, 470.0f) << "the plant charged, the table not refunded";
}

TEST_F(CDecorCarryTest, ARoomTheOwnThingsWereTakenFromStaysEmpty) {
    // A room without fixed things, as the basement's are: emptied, its save holds no record.
    std::erase_if(LevelTable.at(kRoom).objects,
                  [](const CLevelObjectData& object) { return object.kind == DECOR_PLACE_FIXED; });
    Visit();
    TDecorItemHolder rug = Listed("Stage1_4.rug");
    field->RemoveItem(rug);
    TDecorItemHolder sold = table;
    table.Reset();
    field->RemoveItem(sold);
    SaveAndVisit();
    EXPECT_FALSE(Listed("Stage1_4.rug")) << "not a first visit";
    EXPECT_FALSE(Listed("Stage1_4.table"));
}

}  // namespace
}  // namespace DecorTest
