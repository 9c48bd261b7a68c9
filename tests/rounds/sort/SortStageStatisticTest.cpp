/*
 * Tests CSortStageStatistic and the free functions ParseSortLevelName and
 * GetSortLevelItemsRequired against level data that SetUp builds itself. SetUp puts three stage-3
 * levels into LevelTable and eight masked items per level into ItemLibrary. It also writes
 * progress for levels 1 and 2 into the current profile. TearDown clears both tables and the player
 * record, so no test sees another's data. The tests cover level naming, per-level and total
 * figures, the cap on required items, and that lookups of missing levels create no entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "platform/Log.h"
#include "rounds/sort/SortStageStatistic.h"

namespace SortTest {
namespace {

using ZQ::THolder;

// Levels and progress of the test's own; no pack needed.
class SortStageStatisticTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayersRecord = {};
        for (int n = 1; n <= 3; ++n) {
            CLevelData& level = LevelTable["Stage3_" + std::to_string(n)];
            level.name = "Stage3_" + std::to_string(n);
            level.itemsRequired = 4 + n;  // 5, 6, 7
            level.helperCount = n - 1;
            // Time limits come out as 100, 200 and 300; only level 1's is read as the stage limit.
            level.timeLimit = 100.0f * static_cast<float>(n);
            // Eight items is more than any level requires, so the table's count stands until a
            // test shrinks a room.
            Offer(level, 8);
        }
        CLevelProgressRecord& first = GetCurrentProfile().levelProgress["Stage3_1"];
        first.moneyEarned = 10.25f;
        first.moneyGoal = 40.0f;
        first.itemsFound = 5;
        first.helpersFound = 0;
        // 60 is what GetStageTimeUsed reports, since the stage clock is level 1's.
        first.timeUsed = 60.0f;
        CLevelProgressRecord& second = GetCurrentProfile().levelProgress["Stage3_2"];
        second.moneyEarned = 20.5f;
        second.moneyGoal = 50.0f;
        second.itemsFound = 2;
        second.helpersFound = 1;
        second.timeUsed = 99.0f;  // not the stage clock
    }
    void TearDown() override {
        LevelTable.clear();
        ItemLibrary.clear();
        // Resetting the record also drops the profile progress that SetUp wrote.
        PlayersRecord = {};
    }
    // Items of kind 2 with a masked record, as many as given, for the room of the level.
    static void Offer(CLevelData& level, int count) {
        // Clearing first lets a test call Offer again to replace a level's room instead of adding
        // to it.
        level.objects.clear();
        for (int i = 0; i < count; ++i) {
            CLevelObjectData object;
            object.itemName = level.name + ".item_" + std::to_string(i);
            object.kind = LEVEL_OBJECT_ITEM;
            level.objects.push_back(object);
            CItemData& item = ItemLibrary[object.itemName];
            item.name = object.itemName;
            // A masked item counts as findable; a test turns this off to make one item unfindable.
            item.maskHit = true;
        }
    }
    size_t ProgressCount() { return GetCurrentProfile().levelProgress.size(); }
};

TEST_F(SortStageStatisticTest, LevelNamesTakeTheNumbersAsTheyAre) {
    // The second argument of Create is the level count; GetLevelName joins the stage and level
    // numbers as given.
    EXPECT_EQ(CSortStageStatistic::Create(3, 4)->GetLevelName(2), "Stage3_2");
    EXPECT_EQ(CSortStageStatistic::Create(12, 10)->GetLevelName(10), "Stage12_10");
    EXPECT_EQ(CSortStageStatistic::Create(1, 1)->GetLevelName(1), "Stage1_1");

    struct {
        const char* name;
        bool ok;
        int stage, level;
    } cases[] = {
        {"Stage3_4", true, 3, 4},   {"Stage12_10", true, 12, 10},
        {"Stage1_1", true, 1, 1},   {"Stage_1", false, 0, 0},
        {"Stage3_", false, 0, 0},   {"Stage3", false, 0, 0},
        {"Stage3_4x", false, 0, 0}, {"Room3_4", false, 0, 0},
        {"", false, 0, 0},          {"Stage99999999999_1", false, 0, 0},
    };
    // Rejected cases include missing numbers, trailing characters, a wrong prefix, empty input and
    // a stage number too large for int32_t.
    for (const auto& c : cases) {
        int32_t stage = 0, level = 0;
        EXPECT_EQ(ParseSortLevelName(c.name, stage, level), c.ok) << c.name;
        // Outputs are only checked on success, since a failed parse promises nothing about them.
        if (!c.ok) continue;
        EXPECT_EQ(stage, c.stage) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
    }
}

TEST_F(SortStageStatisticTest, FiguresComeFromProgressAndLevels) {
    THolder<CSortStageStatistic> stage = CSortStageStatistic::Create(3, 3);
    EXPECT_EQ(stage->GetLevelMoney(2), 20.5f);
    EXPECT_EQ(stage->GetLevelMoneyGoal(1), 40.0f);
    EXPECT_EQ(stage->GetLevelItemsFound(1), 5);
    EXPECT_EQ(stage->GetLevelHelpersFound(2), 1);
    EXPECT_EQ(stage->GetLevelItemsRequired(3), 7);
    EXPECT_EQ(stage->GetLevelHelperCount(3), 2);
    // The clock is level 1's, whatever level is asked about.
    EXPECT_EQ(stage->GetStageTimeUsed(), 60.0f);
    EXPECT_EQ(stage->GetStageTimeLimit(), 100.0f);
    // Level 3 was never played: nothing found, but its items are still required.
    EXPECT_EQ(stage->GetTotalMoney(), 30.75f);
    EXPECT_EQ(stage->GetTotalMoneyGoal(), 90.0f);
    EXPECT_EQ(stage->GetTotalItemsFound(), 7);
    EXPECT_EQ(stage->GetTotalItemsRequired(), 18);
    EXPECT_FALSE(stage->IsStageComplete());
    // Found becomes 5 + 2 + 11 = 18 of 18, so completion follows the totals even though level 2
    // found only 2 of 6.
    GetCurrentProfile().levelProgress["Stage3_3"].itemsFound = 11;
    EXPECT_TRUE(stage->IsStageComplete());
}

// The count a level requires is the one its field plays with: the table's, lowered to what the
// room offers, its findable items or, once drawn, the items drawn for the player. Found, such a
// level completes the stage as it completes the level.
TEST_F(SortStageStatisticTest, ALevelRequiresNoMoreThanItsRoomOffers) {
    CLevelData& third = LevelTable["Stage3_3"];
    Offer(third, 6);
    // Of the six objects, one is a helper and one is unfindable, leaving 4; the total becomes 5 +
    // 6 + 4 = 15.
    third.objects[5].kind = LEVEL_OBJECT_HELPER;
    ItemLibrary[third.objects[4].itemName].maskHit = false;  // never findable
    THolder<CSortStageStatistic> stage = CSortStageStatistic::Create(3, 3);
    EXPECT_EQ(stage->GetLevelItemsRequired(3), 4);
    EXPECT_EQ(GetSortLevelItemsRequired("Stage3_3"), 4);
    EXPECT_EQ(stage->GetTotalItemsRequired(), 15);

    CLevelProgressRecord& record = GetCurrentProfile().levelProgress["Stage3_3"];
    // Only the two names that are level items count; the unknown name adds nothing, so 2 are
    // required.
    record.generatedItems = {third.objects[0].itemName, third.objects[2].itemName, "Stage3_3.gone"};
    EXPECT_EQ(stage->GetLevelItemsRequired(3), 2);
    EXPECT_EQ(stage->GetLevelItemsRequired(1), 5) << "a room that offers more keeps the table's count";

    // Now each level has found what it requires, 5 + 6 + 2 = 13 of 13.
    GetCurrentProfile().levelProgress["Stage3_2"].itemsFound = 6;
    record.itemsFound = 2;
    EXPECT_TRUE(stage->IsStageComplete());
    EXPECT_EQ(GetSortLevelItemsRequired("Stage3_9"), 0) << "no such level";
}

TEST_F(SortStageStatisticTest, QuestionsAboutUnplayedLevelsAddNothing) {
    // Both counts are taken before any lookup, so the final checks show that asking about stage 7
    // inserted no map entries.
    const size_t progress = ProgressCount();
    const size_t levels = LevelTable.size();
    THolder<CSortStageStatistic> stage = CSortStageStatistic::Create(7, 5);
    EXPECT_EQ(stage->GetLevelMoney(4), 0.0f);
    EXPECT_EQ(stage->GetLevelItemsFound(4), 0);
    EXPECT_EQ(stage->GetLevelHelpersFound(4), 0);
    EXPECT_EQ(stage->GetLevelItemsRequired(4), 0);
    EXPECT_EQ(stage->GetStageTimeUsed(), 0.0f);
    EXPECT_EQ(stage->GetStageTimeLimit(), 0.0f);
    EXPECT_EQ(stage->GetTotalMoney(), 0.0f);
    EXPECT_EQ(stage->GetTotalItemsRequired(), 0);
    EXPECT_EQ(ProgressCount(), progress);
    EXPECT_EQ(LevelTable.size(), levels);
}

TEST_F(SortStageStatisticTest, AStageWithoutLevelsIsNotComplete) {
    // Zero and negative level counts both give empty totals, and the completion check logs why it
    // says no.
    for (int count : {0, -2}) {
        THolder<CSortStageStatistic> stage = CSortStageStatistic::Create(3, count);
        EXPECT_EQ(stage->GetTotalMoney(), 0.0f);
        EXPECT_EQ(stage->GetTotalItemsFound(), 0);
        EXPECT_EQ(stage->GetTotalItemsRequired(), 0);
        ZQ::Platform::CLogCapture log;
        EXPECT_FALSE(stage->IsStageComplete()) << count;
        EXPECT_TRUE(log.Contains("Stage 3 has " + std::to_string(count) + " levels: not complete"));
    }
}

}  // namespace
}  // namespace SortTest
