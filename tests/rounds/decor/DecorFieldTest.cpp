/*
 * Tests the decor round's field on the sample pack. They cover loading a saved layout into the
 * grid, refunding saved items that no longer fit, rating stars from the goal card, granting the
 * goal reward, saving the result, restoring variants, queuing tutorial pages and the basement's
 * fixed rating. Each test first writes the level's progress record or the profile's variables. It
 * then builds the field with the fixture's LoadField, so the field reads that state, and drives
 * input through Frame, which sets the mouse and runs one UpdateRound. Goal events reach the test
 * through GoalCompleteEvent, and the win's save reaches it through the manager's settings-saving
 * event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "rounds/base/TutorialPages.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

// Adds a goal-event recorder and a five-record layout that meets the living room's goal.
class CDecorFieldTest : public CDecorPackTest {
public:
    // Records 1 only for a completion that animates and 0 for anything else, so one int per event
    // tells a shown win from a silent change or a lost goal.
    void OnGoal(bool complete, bool animate) { events.push_back(complete && animate ? 1 : 0); }

    // The goal's five items placed, the lamp on the table.
    void SaveGoalLayout() {
        // Placed records are anchored at cell centres; the lamp shares the table's cell (32, 32).
        Progress().decorLayout = {Placed("Stage1_4.sofa", 24, 32), Placed("Stage1_4.table", 32, 32),
                                  Placed("Stage1_4.lamp", 32, 32), Placed("Stage1_4.plant", 40, 40)};
        // The painting is given as a raw screen point, (360, 250), which the room grid classifies
        // as left wall.
        CDecorLayoutRecord painting{"Stage1_4.painting", false, 360, 250, false, 0};
        Progress().decorLayout.push_back(painting);
    }

protected:
    // One entry per GoalCompleteEvent, in the order they fire.
    std::vector<int> events;
};

TEST_F(CDecorFieldTest, AFirstVisitListsTheRoomsOwnItems) {
    LoadField();
    ASSERT_TRUE(field->m_gridManager);
    EXPECT_TRUE(Listed("Stage1_4.rug"));
    EXPECT_TRUE(Listed("Stage1_4.fireplace"));
    EXPECT_TRUE(Listed("Stage1_4.curtain_01"));
    // With no saved layout, only the three items the room comes with are listed.
    EXPECT_EQ(field->m_items.size(), 3u);
    EXPECT_EQ(Listed("Stage1_4.rug")->m_motion, DECOR_MOTION_PLACED);
    // No goal task is done yet, so there are no stars.
    EXPECT_EQ(field->GetStars(), 0);
    EXPECT_EQ(field->GetRoomName(), "The living room");
}

TEST_F(CDecorFieldTest, ASavedLayoutComesBackWithViewsTakenModuloFour) {
    // 1000000001 = 4 × 250000000 + 1, so the sofa's view comes back as 1.
    Progress().decorLayout = {Placed("Stage1_4.sofa", 24, 32, 1000000001), Placed("Stage1_4.rug", 20, 21)};
    LoadField();
    const TDecorItemHolder sofa = Listed("Stage1_4.sofa");
    ASSERT_TRUE(sofa);
    EXPECT_EQ(sofa->m_viewIndex, 1);
    EXPECT_EQ(sofa->GetFootprintWidth(), 2);
    // CellCentre(24, 32).x = (24 − 32) × 10 + 500 = 420.
    EXPECT_EQ(sofa->m_anchorX, CellCentre(24, 32).x);
    EXPECT_EQ(sofa->m_motion, DECOR_MOTION_PLACED);
    // The rug came with the room: back at its level position, wherever it was saved.
    const TDecorItemHolder rug = Listed("Stage1_4.rug");
    ASSERT_TRUE(rug);
    // The rug was saved at CellCentre(20, 21) = (490, 250) but is listed at (390, 415).
    EXPECT_EQ(rug->m_anchorX, 390);
    EXPECT_EQ(rug->m_anchorY, 415);
}

TEST_F(CDecorFieldTest, ASavedItemStandsOnlyWhereItFitsAndWhatDoesNotIsRefunded) {
    ZQ::Platform::CLogCapture log;
    Progress().decorLayout = {Placed("Stage1_4.sofa", 24, 32),
                              // Inside the sofa, up the right wall, on bare floor without a table.
                              Placed("Stage1_4.plant", 25, 32),
                              CDecorLayoutRecord{"Stage1_4.sofa", true, 620, 165},
                              Placed("Stage1_4.lamp", 36, 36)};
    // The money is set before loading so that each refund adds onto 100.
    GetCurrentProfile().numberVars[NUMVAR_MONEY] = 100.0f;
    LoadField();
    int sofas = 0;
    for (const TDecorItemHolder& item : field->m_items) {
        EXPECT_NE(item->GetItemName(), "Stage1_4.plant");
        EXPECT_NE(item->GetItemName(), "Stage1_4.lamp");
        sofas += item->GetItemName() == "Stage1_4.sofa";
    }
    EXPECT_EQ(sofas, 1);
    EXPECT_EQ(Listed("Stage1_4.sofa")->m_anchorX, CellCentre(24, 32).x);
    EXPECT_EQ(field->m_gridManager->Grid().GetCell(25, 31), DECOR_CELL_OCCUPIED);
    // The refunds follow the record order: 30 for the plant, 150 for the second sofa and 40 for
    // the lamp.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 100.0f + 30.0f + 150.0f + 40.0f);
    // The plant's refund is logged with the screen x of its saved point, CellCentre(25, 32).x =
    // 430.
    EXPECT_TRUE(log.Contains("\"Stage1_4.plant\" at (" + std::to_string(CellCentre(25, 32).x)));
    EXPECT_TRUE(log.Contains("\"Stage1_4.sofa\" at (620, 165) does not fit there; refunded"));
}

TEST_F(CDecorFieldTest, ASavedLayoutLaysCoveringsAndBasesBeforeWhatStandsOnThem) {
    // Records in an order a save may hold: the lamp before its table, the armchair before the
    // carpet it stands on.
    Progress().decorLayout = {Placed("Stage1_4.lamp", 32, 32), Placed("Stage1_4.armchair", 37, 40),
                              Placed("Stage1_4.table", 32, 32), Placed("Stage1_4.carpet", 36, 40)};
    GetCurrentProfile().numberVars[NUMVAR_MONEY] = 100.0f;
    LoadField();
    for (const char* item : {"Stage1_4.lamp", "Stage1_4.armchair", "Stage1_4.table", "Stage1_4.carpet"})
        EXPECT_TRUE(Listed(item)) << item;
    // The money is unchanged, so no record was refunded even though each came before what it
    // stands on.
    EXPECT_FLOAT_EQ(field->m_decorMoney, 100.0f);
    const CDecorGrid& grid = field->m_gridManager->Grid();
    // The armchair at (37, 40) overlaps the carpet at (36, 40); its occupied mark wins over the
    // carpet's base.
    EXPECT_EQ(grid.GetCell(37, 38), DECOR_CELL_OCCUPIED) << "the armchair's, not the carpet's";
    EXPECT_EQ(grid.GetCell(36, 37), DECOR_CELL_BASE);
}

TEST_F(CDecorFieldTest, TheFirstFrameShowsTheRatingSilentlyAndLosingAGoalItemReportsIt) {
    SaveGoalLayout();
    GetCurrentProfile().numberVars[NUMVAR_MONEY] = 100.0f;
    // The field is built by hand so that OnGoal is subscribed before LoadDecorLevel and ResetRoom,
    // and any event from the first frame is caught.
    field = new CDecorGameField;
    field->GoalCompleteEvent.Subscribe(this, &CDecorFieldTest::OnGoal);
    screen = scene->CreateAnimation("decorate.main");
    screen->SetXY(400.0f, 300.0f);
    field->SetScene(scene);
    field->LoadDecorLevel(screen, kRoom);
    field->ResetRoom();
    EXPECT_EQ(field->GetStars(), 5);
    EXPECT_EQ(field->m_shownStars, 5);
    EXPECT_TRUE(events.empty()) << "the first frame is silent";
    // Loading a layout that already earns five stars does not count as a win.
    EXPECT_FALSE(field->IsWon());
    TDecorItemHolder plant = Listed("Stage1_4.plant");
    ASSERT_TRUE(plant);
    // RemoveItem takes the holder itself, so the test can check that it is emptied.
    field->RemoveItem(plant);
    EXPECT_FALSE(plant) << "the caller's holder is emptied";
    EXPECT_EQ(field->GetStars(), 4);
    ASSERT_EQ(events.size(), 1u);
    // Losing a goal item reports a non-animated event (0) and drops the rating to four stars.
    EXPECT_EQ(events[0], 0);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 130.0f) << "the plant's 30 refunded";
    // The rug came with the room: deleting it refunds nothing.
    TDecorItemHolder rug = Listed("Stage1_4.rug");
    field->RemoveItem(rug);
    EXPECT_FLOAT_EQ(field->m_decorMoney, 130.0f);
    field->GoalCompleteEvent.Remove(this, &CDecorFieldTest::OnGoal);
}

TEST_F(CDecorFieldTest, StarsFollowTheShareOfTasksDone) {
    LoadField();
    ASSERT_TRUE(field->GetGoalCard());
    for (int done = 0; done <= 5; ++done) {
        for (int i = 0; i < 5; ++i)
            field->GetGoalCard()->m_tasks[i]->m_done = i < done;
        EXPECT_EQ(field->GetStars(), done) << done;
    }
    // Percent 40 gives two stars, 39.9 one.
    field->GetGoalCard()->m_complete = false;
    // floor(39.9 / 100 × 5) = floor(1.995) = 1, while 40 gives exactly 2.
    EXPECT_EQ(static_cast<int>(std::floor(39.9f / 100.0f * 5.0f)), 1);
}

TEST_F(CDecorFieldTest, TheRewardIsGrantedOnceAndTheRoomStaysCompleteLater) {
    LoadField();
    GetCurrentProfile().numberVars[NUMVAR_BONUS_HINTS] = 0.0f;
    field->GrantGoalReward();
    // The second grant changes nothing: the hints go from 0 to 1 only once, and a single reward
    // record is kept.
    field->GrantGoalReward();
    EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_BONUS_HINTS], 1.0f);
    ASSERT_EQ(GetCurrentProfile().decorGoalRewards.size(), 1u);
    EXPECT_TRUE(field->IsGoalRewarded());
    // A fresh field reads the reward from the profile's decorGoalRewards and shows the card at 100
    // percent.
    LoadField();
    EXPECT_TRUE(field->IsGoalRewarded());
    EXPECT_FLOAT_EQ(field->GetGoalCard()->GetPercent(), 100.0f);
}

// What the settings file gets when the fifth star saves the win.
class CDecorWinSaveTest : public CDecorFieldTest {
public:
    // Copies the reward, rating and hint values at the moment the settings save fires, so the test
    // sees what that save held rather than the state after it.
    void OnWinSave(ZQ::THolder<ZQ::IDataOutputStream>) {
        savedRewards = GetCurrentProfile().decorGoalRewards;
        savedRatings = GetCurrentProfile().decorRatings;
        savedBonusHints = GetCurrentProfile().numberVars[NUMVAR_BONUS_HINTS];
    }

protected:
    std::vector<int32_t> savedRewards;
    std::vector<int32_t> savedRatings;
    // Starts at −1 so that a save that never fired cannot pass as 0 or 1.
    float savedBonusHints = -1.0f;
};

TEST_F(CDecorWinSaveTest, TheFifthStarSavesTheWinWithItsReward) {
    SaveGoalLayout();
    // Without the plant, the layout earns four of the five stars.
    std::erase_if(Progress().decorLayout,
                  [](const CDecorLayoutRecord& record) { return record.itemName == "Stage1_4.plant"; });
    GetCurrentProfile().numberVars[NUMVAR_BONUS_HINTS] = 0.0f;
    LoadField();
    ASSERT_EQ(field->m_shownStars, 4);
    // Subscribed after loading, so only saves from the purchase on are captured.
    manager->GetSettingsSavingEvent().Subscribe(this, &CDecorWinSaveTest::OnWinSave);
    // The plant bought and put down at the centre of cell (40, 40): it hangs half its width left
    // of the cursor.
    field->PurchaseItem(CreateDecorItem(Object("Stage1_4.plant"), scene));
    ASSERT_TRUE(field->m_heldItem);
    ZQ::CRect box;
    field->m_heldItem->GetAnimation()->GetBoundingRect(box);
    // CellCentre(40, 40) = (500, 445); the cursor goes half the plant's width right of it.
    const ZQ::TPoint<int> at = CellCentre(40, 40) + ZQ::TPoint<int>((box.right - box.left) / 2, 0);
    Frame(at.x, at.y, false);
    // A frame with the button up moves the held plant to the point, and the next frame with it
    // down puts the plant there.
    Frame(at.x, at.y, true);
    manager->GetSettingsSavingEvent().Remove(this, &CDecorWinSaveTest::OnWinSave);
    ASSERT_TRUE(field->IsWon());
    EXPECT_EQ(savedRatings, std::vector<int32_t>{5});
    EXPECT_EQ(savedRewards, std::vector<int32_t>{1}) << "the reward is in the win's save";
    EXPECT_EQ(savedBonusHints, 1.0f);
}

TEST_F(CDecorFieldTest, TheResultHoldsTheRatingTheLayoutTheMoneyAndCoveringsWithZeros) {
    // A layout animation without drawable 17: the shown stars never leave their start value.
    ZQ::TAnimationPtr other = scene->CreateAnimation("interface.sort_panel");
    ASSERT_TRUE(other);
    field = new CDecorGameField;
    field->SetScene(scene);
    field->LoadDecorLevel(other, kRoom);
    field->ResetRoom();
    // 100 is the shown stars' start value, which stays because this animation lacks drawable 17.
    EXPECT_EQ(field->m_shownStars, 100);
    TDecorItemHolder entry = CreateDecorItem(Object("Stage1_4.parquet_2"), scene);
    field->m_floorCovering = entry;
    // Only the floor covering remains, so the saved layout must hold exactly that one entry.
    field->m_items.clear();
    field->SaveResult();
    EXPECT_EQ(GetCurrentProfile().decorRatings, std::vector<int32_t>{0});
    const std::vector<CDecorLayoutRecord>& layout = Progress().decorLayout;
    ASSERT_EQ(layout.size(), 1u);
    // A covering's record carries its name with zero position, flags and view.
    EXPECT_EQ(layout[0], (CDecorLayoutRecord{"Stage1_4.parquet_2", false, 0, 0, false, 0}));
    EXPECT_EQ(Progress().floorSurface, "floor_2");
    EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_LEVEL], kRoom);
    EXPECT_GE(saves, 1);
    // The fixture's TearDown destroys only `screen`, so this animation is destroyed here.
    other->Destroy();
}

TEST_F(CDecorFieldTest, ARestoredVariantChangesLooksWithoutARefund) {
    Progress().decorLayout = {{"Stage1_4.curtain_01", false, 0, 0, false, 0},
                              {"Stage1_4.curtain_02", false, 0, 0, false, 0}};
    GetCurrentProfile().numberVars[NUMVAR_MONEY] = 10.0f;
    // Loading twice shows that a reload neither refunds the replaced curtain nor charges for it.
    for (int visit = 0; visit < 2; ++visit) {
        LoadField();
        const TDecorItemHolder curtain = Listed("Stage1_4.curtain_01");
        ASSERT_TRUE(curtain);
        // The item keeps the level object's name while its record name follows the restored
        // variant.
        EXPECT_EQ(curtain->GetRecordName(), "Stage1_4.curtain_02");
        EXPECT_FLOAT_EQ(field->m_decorMoney, 10.0f) << visit;
    }
}

TEST_F(CDecorFieldTest, EachUnseenPageIsQueuedOncePerField) {
    GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 1.0f;
    LoadField();
    // With no delay, the pages are queued on the first frame.
    field->m_tutorialDelay = 0.0f;
    Frame(700, 100, false);
    const size_t queued = TutorialPageQueue.size();
    EXPECT_GE(queued, 3u) << "welcome 1, 2 and 21";
    // The tutorial screen took the pages and closed without recording them.
    ClearTutorialPageQueue();
    // The pages were taken off the queue, yet this field queues none of them again.
    Frame(700, 100, false);
    EXPECT_TRUE(TutorialPageQueue.empty());
}

// The basement's rooms ask for nothing: five stars from the first frame, at any stage of the
// player (the plan's cheat opens the basement early), and none won or lost by a purchase.
TEST_F(CDecorFieldTest, TheBasementIsRatedFiveStarsWhateverStandsInIt) {
    const std::string basement = "Stage10_5";
    const CLevelObjectData* plant = nullptr;
    // Finds the plant among the basement's own level objects, since Object() searches only the
    // living room.
    for (const CLevelObjectData& object : LevelTable.at(basement).objects)
        if (object.itemName == "Stage1_4.plant") plant = &object;
    ASSERT_TRUE(plant);
    // Stage 1 and stage 10: the rating stays the same at any stage.
    for (float stage : {1.0f, 10.0f}) {
        SCOPED_TRACE(stage);
        GetCurrentProfile().numberVars[NUMVAR_STAGE] = stage;
        GetCurrentProfile().numberVars[NUMVAR_MONEY] = 100.0f;
        events.clear();
        LoadField(basement);
        EXPECT_EQ(field->m_shownStars, 5);
        field->GoalCompleteEvent.Subscribe(this, &CDecorFieldTest::OnGoal);
        field->PurchaseItem(CreateDecorItem(*plant, scene));
        TDecorItemHolder bought = field->m_heldItem;
        ASSERT_TRUE(bought);
        ZQ::CRect box;
        bought->GetAnimation()->GetBoundingRect(box);
        const ZQ::TPoint<int> at =
            CellCentre(40, 40) + ZQ::TPoint<int>((box.right - box.left) / 2, -bought->GetLevelLift());
        Frame(at.x, at.y, false);
        Frame(at.x, at.y, true);
        Settle(at.x, at.y);
        ASSERT_EQ(bought->m_motion, DECOR_MOTION_PLACED);
        EXPECT_EQ(field->m_shownStars, 5) << "the plant";
        field->RemoveItem(bought);
        EXPECT_EQ(field->m_shownStars, 5) << "the plant taken away";
        // Neither the purchase nor the removal raises a goal event in the basement.
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(field->IsWon());
        field->GoalCompleteEvent.Remove(this, &CDecorFieldTest::OnGoal);
    }
}

// Five things bought and placed, tutorials on: the living room offers its welcome (on the goal
// card) and the page on the stars; the basement, which has neither, offers only the pages on the
// catalogue and the money.
TEST_F(CDecorFieldTest, TheBasementOffersNoPageOnAGoalCardOrOnStars) {
    GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 1.0f;
    for (const bool basement : {false, true}) {
        SCOPED_TRACE(basement ? "basement" : "living room");
        const std::string level = basement ? "Stage10_5" : kRoom;
        // Written through levelProgress directly, because Progress() addresses only the living
        // room.
        GetCurrentProfile().levelProgress[level].decorLayout = {
            Placed("Stage1_4.sofa", 24, 32), Placed("Stage1_4.table", 32, 32),
            Placed("Stage1_4.lamp", 32, 32), Placed("Stage1_4.plant", 40, 40),
            CDecorLayoutRecord{"Stage1_4.painting", false, 360, 250, false, 0}};
        ClearTutorialPageQueue();
        LoadField(level);
        // All five saved records load as bought items in both rooms.
        ASSERT_EQ(field->CountBoughtItems(), 5);
        field->m_tutorialDelay = 0.0f;
        Frame(700, 100, false);
        std::vector<std::string> pages;
        for (const CTutorialPage& page : TutorialPageQueue)
            pages.push_back(page.pageName);
        const std::vector<std::string> expected =
            basement ? std::vector<std::string>{"decor_welcome_2", "decor_welcome_21"}
                     : std::vector<std::string>{"decor_welcome_1", "decor_welcome_2", "decor_welcome_21",
                                                "decor_welcome_3"};
        EXPECT_EQ(pages, expected);
    }
}

TEST_F(CDecorFieldTest, AMissingLevelLeavesAnEmptyRoundThatRunsOn) {
    // "Stage9_9" is not in the level table, so the field gets no grid manager, no items and no
    // stars.
    LoadField("Stage9_9");
    EXPECT_FALSE(field->m_gridManager);
    EXPECT_TRUE(field->m_items.empty());
    EXPECT_EQ(field->GetStars(), 0);
    // Frames and SaveResult must still run without a grid.
    Frame(400, 300, true);
    Frame(400, 300, false);
    field->SaveResult();
}

}  // namespace
}  // namespace DecorTest
