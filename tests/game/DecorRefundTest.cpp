/*
 * Builds a room level, Stage10_6, from priced catalogue items and level objects, each with a
 * placement kind, and gives the current player 100 money. It then calls RefundDecorLevel on
 * layouts stored in the player's progress for the room. The tests check the money gained and that
 * the layout and both surfaces are cleared. Records for things that came with the room, names the
 * level or catalogue lacks, and repeated names sharing one item pay nothing extra.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/DecorRefund.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "platform/Log.h"

namespace {

// A basement room: a chair that came with it (placement 0), a fixed sofa whose look can change, a
// lamp and a table bought from the catalogue, two objects of one bought shelf, the catalogue's
// second look of the sofa, a wall and a floor covering.
class DecorRefundTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayersRecord = {};
        // The third argument sets offGrid, which only the two sofa looks have.
        Item("chair", 30.0f, false);
        Item("sofa_01", 40.0f, true);
        Item("sofa_02", 150.0f, true);
        Item("lamp", 25.0f, false);
        Item("table", 80.0f, false);
        Item("shelf", 60.0f, false);
        Item("wall_2", 45.0f, false);
        Item("floor_3", 55.0f, false);
        CLevelData& level = LevelTable["Stage10_6"];
        level.name = "Stage10_6";
        // The shelf appears twice to test a name shared by two objects. "ghost" is a level object
        // with no catalogue item.
        for (const auto& [name, placement] : std::vector<std::pair<const char*, int32_t>>{
                 {"chair", DECOR_PLACE_FREE},
                 {"sofa_01", DECOR_PLACE_FIXED},
                 {"lamp", DECOR_PLACE_MOVABLE},
                 {"table", DECOR_PLACE_MOVABLE},
                 {"shelf", DECOR_PLACE_MOVABLE},
                 {"shelf", DECOR_PLACE_MOVABLE},
                 {"sofa_02", DECOR_PLACE_MOVABLE},
                 {"wall_2", DECOR_PLACE_WALL},
                 {"floor_3", DECOR_PLACE_FLOOR},
                 {"ghost", DECOR_PLACE_MOVABLE},
             }) {
            CLevelObjectData object;
            object.itemName = name;
            object.kind = placement;
            level.objects.push_back(object);
        }
        Money() = 100.0f;
    }
    void TearDown() override {
        PlayersRecord = {};
        LevelTable.clear();
        ItemLibrary.clear();
    }
    static void Item(const char* name, float price, bool variant) {
        CItemData& item = ItemLibrary[name];
        item.name = name;
        item.price = price;
        item.offGrid = variant;
    }
    // Returns a reference into the current profile, so assigning to it sets the player's money.
    static float& Money() { return GetCurrentProfile().numberVars[NUMVAR_MONEY]; }
    // operator[] creates the room's record if it does not exist.
    static CLevelProgressRecord& Room() { return GetCurrentProfile().levelProgress["Stage10_6"]; }
    // Only the names vary; every record gets the same column and row.
    static void Layout(const std::vector<std::string>& names) {
        Room().decorLayout.clear();
        for (const std::string& name : names) {
            CDecorLayoutRecord record;
            record.itemName = name;
            record.column = 200;
            record.row = 300;
            Room().decorLayout.push_back(record);
        }
    }
};

TEST_F(DecorRefundTest, PaysBackEachBoughtRecordOnce) {
    struct CCase {
        const char* what;
        std::vector<std::string> layout;
        float refund;
    };
    const CCase cases[] = {
        {"a bought lamp and table", {"lamp", "table"}, 105.0f},
        {"a record of a name two objects share pays once", {"shelf"}, 60.0f},
        {"what came with the room pays nothing", {"chair", "sofa_01"}, 0.0f},
        // The fixed sofa's record, then the record of the look bought for it.
        {"a bought variant's record pays its price", {"sofa_01", "sofa_02"}, 150.0f},
        {"the coverings pay back", {"lamp", "floor_3", "wall_2"}, 125.0f},
        {"a name the level lacks pays nothing", {"ghost", "lamp"}, 25.0f},
    };
    for (const CCase& c : cases) {
        // Money and both surfaces are set again for each case, because the previous refund cleared
        // the surfaces.
        Money() = 100.0f;
        Layout(c.layout);
        Room().floorSurface = "floor_3";
        Room().wallSurface = "wall_2";
        RefundDecorLevel("Stage10_6");
        EXPECT_FLOAT_EQ(Money(), 100.0f + c.refund) << c.what;
        EXPECT_TRUE(Room().decorLayout.empty()) << c.what;
        EXPECT_EQ(Room().floorSurface, "") << c.what;
        EXPECT_EQ(Room().wallSurface, "") << c.what;
    }
}

TEST_F(DecorRefundTest, AnEmptyRoomIsLeftAsItIs) {
    Room().floorSurface = "floor_3";
    RefundDecorLevel("Stage10_6");
    EXPECT_EQ(Room().floorSurface, "floor_3") << "no layout: nothing was decorated";
    EXPECT_FLOAT_EQ(Money(), 100.0f);
    // Stage10_5 has no progress record, and the refund must not create one by looking it up.
    RefundDecorLevel("Stage10_5");
    EXPECT_EQ(GetCurrentProfile().levelProgress.count("Stage10_5"), 0u) << "no record is made for a lookup";
}

TEST_F(DecorRefundTest, ALevelOrItemTheTablesLackPaysNothingButIsCleared) {
    ZQ::Platform::CLogCapture log;
    // Stage10_9 has progress but no entry in the level table, so its lamp record pays nothing, is
    // still cleared, and is logged.
    CLevelProgressRecord& lost = GetCurrentProfile().levelProgress["Stage10_9"];
    lost.decorLayout.resize(1);
    lost.decorLayout[0].itemName = "lamp";
    RefundDecorLevel("Stage10_9");
    EXPECT_FLOAT_EQ(Money(), 100.0f);
    EXPECT_TRUE(GetCurrentProfile().levelProgress["Stage10_9"].decorLayout.empty());
    EXPECT_EQ(LevelTable.count("Stage10_9"), 0u) << "the level table gains no record";
    EXPECT_TRUE(log.Contains("no level \"Stage10_9\""));

    // With the table gone from the catalogue, only the lamp's 25 is paid: 100 + 25 = 125.
    ItemLibrary.erase("table");
    Layout({"table", "lamp"});
    RefundDecorLevel("Stage10_6");
    EXPECT_FLOAT_EQ(Money(), 125.0f);
    EXPECT_TRUE(log.Contains("no item \"table\""));
}

}  // namespace
