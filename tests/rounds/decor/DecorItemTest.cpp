/*
 * Checks single decor items and goal cards apart from the play loop. The item tests cover building
 * items from level entries, turning through views, hit tests on the picture's mask, the invalid,
 * faded and normal looks, stacking on a base, and fitting into a size. The goal tests cover how
 * tasks match placed items through names with their view suffixes and module prefixes removed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rounds/decor/DecorGoals.h"
#include "rounds/decor/DecorItem.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

using CDecorItemTest = CDecorPackTest;

TEST_F(CDecorItemTest, AnEntryWithoutARecordMakesNoItem) {
    CLevelObjectData entry;
    entry.itemName = "Stage1_4.no_such_item";
    // An item name with no library record yields an empty holder instead of an item.
    EXPECT_FALSE(CreateDecorItem(entry, scene));
}

TEST_F(CDecorItemTest, FourTurnsComeBackToTheFrontWithFootprintsSwappedOnTheWay) {
    TDecorItemHolder sofa = CreateDecorItem(Object("Stage1_4.sofa"), scene);
    ASSERT_TRUE(sofa && sofa->GetAnimation());
    // The sofa starts 4 wide and 2 deep; each NextView steps through back, back flipped, flipped
    // and front again, swapping width and height on each turn.
    const int expected[4][2] = {{2, 4}, {4, 2}, {2, 4}, {4, 2}};
    const char* names[4] = {"sofa_back", "sofa_back_F", "sofa_F", "sofa"};
    for (int i = 0; i < 4; ++i) {
        sofa->NextView(scene);
        EXPECT_EQ(sofa->GetFootprintWidth(), expected[i][0]) << i;
        EXPECT_EQ(sofa->GetFootprintHeight(), expected[i][1]) << i;
        EXPECT_NE(std::string(sofa->GetAnimation()->GetName()).find(names[i]), std::string::npos) << i;
    }
    EXPECT_EQ(sofa->GetRecordName(), "Stage1_4.sofa");
    // After the full cycle, the front view ends with a positive horizontal scale.
    EXPECT_GT(sofa->GetAnimation()->GetScale()->x, 0.0f);
    // The rotated flag swaps the footprint without a view change.
    sofa->m_rotated = true;
    EXPECT_EQ(sofa->GetFootprintWidth(), 2);
    EXPECT_EQ(sofa->GetFootprintHeight(), 4);
}

TEST_F(CDecorItemTest, TheSofaIsHitOnItsPictureAndNotOnTheCornersOfItsBox) {
    TDecorItemHolder sofa = CreateDecorItem(Object("Stage1_4.sofa"), scene);
    ASSERT_TRUE(sofa && sofa->m_itemRecord->maskHit);
    sofa->SetPosition(420, 320);
    const float zero = 0.0f;
    // Placing the anchor at (420, 320) and running one zero-length update lays out the picture
    // before its bounding box is read.
    sofa->Update(&zero);
    ZQ::CRect box;
    sofa->GetAnimation()->GetBoundingRect(box);
    // (450, 305) is 30 px right of and 15 px above the anchor, the same grab point the handling
    // tests use.
    EXPECT_TRUE(sofa->HitTest({450, 305})) << "its front";
    EXPECT_FALSE(sofa->HitTest({box.right - 1, box.top + 1})) << "the box's empty corner";
    // The mask does not cover the row at box.bottom, so a press there misses.
    EXPECT_FALSE(sofa->HitTest({box.left + 2, box.bottom})) << "the mask's last row";
    EXPECT_FALSE(sofa->HitTest({box.right + 1, 305})) << "outside the box";
}

TEST_F(CDecorItemTest, AViewWithoutARecordLeavesTheItemAsItWas) {
    TDecorItemHolder rug = CreateDecorItem(Object("Stage1_4.rug"), scene);
    ASSERT_TRUE(rug);
    const ZQ::TAnimationPtr before = rug->GetAnimation();
    // The rug has no record for a next view, so the call keeps its animation, its record and its
    // 3-cell width.
    rug->NextView(scene);
    EXPECT_EQ(rug->GetAnimation(), before);
    EXPECT_EQ(rug->GetRecordName(), "Stage1_4.rug");
    EXPECT_EQ(rug->GetFootprintWidth(), 3);
}

TEST_F(CDecorItemTest, LooksMakeOneRedSignAndNormalUndoesTheFade) {
    TDecorItemHolder lamp = CreateDecorItem(Object("Stage1_4.lamp"), scene);
    ASSERT_TRUE(lamp);
    lamp->ShowInvalid();
    const ZQ::TAnimationPtr sign = lamp->m_redSign;
    ASSERT_TRUE(sign);
    lamp->ShowInvalid();
    // A second ShowInvalid reuses the existing red sign instead of making another.
    EXPECT_EQ(lamp->m_redSign, sign);
    // The sign is drawn one layer above the item.
    EXPECT_EQ(sign->GetLayer(), lamp->GetAnimation()->GetLayer() + 1);
    lamp->ShowNormal();
    EXPECT_FALSE(lamp->m_redSign);
    lamp->ShowFaded();
    EXPECT_FLOAT_EQ(*lamp->GetAnimation()->GetOpacity(), 0.2f);
    lamp->ShowNormal();
    // ShowFaded drops the opacity to 0.2, and ShowNormal restores it to 1.0.
    EXPECT_FLOAT_EQ(*lamp->GetAnimation()->GetOpacity(), 1.0f);
}

TEST_F(CDecorItemTest, ABaseCarriesEveryItemOnItsTopButNoOtherBase) {
    TDecorItemHolder table = CreateDecorItem(Object("Stage1_4.table"), scene);
    TDecorItemHolder other = CreateDecorItem(Object("Stage1_4.table"), scene);
    TDecorItemHolder lamp = CreateDecorItem(Object("Stage1_4.lamp"), scene);
    TDecorItemHolder second = CreateDecorItem(Object("Stage1_4.lamp"), scene);
    TDecorItemHolder sofa = CreateDecorItem(Object("Stage1_4.sofa"), scene);
    ASSERT_TRUE(table && other && lamp && second && sofa);
    EXPECT_FALSE(sofa->SetItemOnTop(lamp)) << "a sofa's top takes nothing";
    EXPECT_FALSE(table->SetItemOnTop(other)) << "a table on a table would be drawn as one";
    // The refused table is left uncarried.
    EXPECT_FALSE(other->m_carried);
    EXPECT_TRUE(table->SetItemOnTop(lamp));
    EXPECT_TRUE(table->SetItemOnTop(second)) << "its top has room for more than one";
    EXPECT_FALSE(table->SetItemOnTop(lamp)) << "once each";
    EXPECT_TRUE(lamp->m_carried && second->m_carried);
    // Each item on top is lifted by the base's top height.
    EXPECT_FLOAT_EQ(second->m_verticalLift, static_cast<float>(table->GetLevelTopHeight()));
    EXPECT_EQ(table->m_itemsOnTop, (TDecorItemList{lamp, second}));
    EXPECT_FALSE(table->SetItemOnTop(table));
    EXPECT_TRUE(table->ReleaseItemOnTop(lamp.Get()));
    // Release returns true only for an item in the list, so a second release fails.
    EXPECT_FALSE(table->ReleaseItemOnTop(lamp.Get()));
    EXPECT_EQ(table->m_itemsOnTop, TDecorItemList{second});
    // The list is emptied before the holders go out of scope, so the table references no item.
    table->m_itemsOnTop.clear();
}

TEST_F(CDecorItemTest, FittingShrinksOnlyWhatIsTooLarge) {
    TDecorItemHolder sofa = CreateDecorItem(Object("Stage1_4.sofa"), scene);
    ASSERT_TRUE(sofa);
    ZQ::CRect box;
    sofa->GetAnimation()->GetBoundingRect(box);
    const int larger = std::max(box.right - box.left, box.bottom - box.top);
    sofa->FitInto(static_cast<float>(larger));
    EXPECT_FALSE(sofa->m_fitted) << "it fits already";
    sofa->FitInto(larger / 2.0f);
    EXPECT_TRUE(sofa->m_fitted);
    EXPECT_FLOAT_EQ(sofa->GetAnimation()->GetScale()->x, 0.5f);
    sofa->FitInto(larger / 4.0f);
    // FitInto compares the larger side of the box with the size. Equal sides leave the scale
    // alone, half the side gives a scale of 0.5, and a later, smaller size leaves a fitted item
    // unchanged.
    EXPECT_FLOAT_EQ(sofa->GetAnimation()->GetScale()->x, 0.5f) << "fitted once";
}

TEST(CDecorGoalNamesTest, ViewsAndModulesAreLeftOutWhenNamesAreMatched) {
    const struct {
        const char* name;
        const char* normalised;
    } cases[] = {
        {"sofa", "sofa"},
        {"sofa_F", "sofa"},
        {"sofa_back", "sofa"},
        {"sofa_back_F", "sofa"},
        {"so_Fa_F", "so_Fa_F"},
        {"a_back_back", "a_back_back"},
        {"lamp_backing", "lamp_backing"},
    };
    // Only the exact forms sofa_F, sofa_back and sofa_back_F reduce to sofa; so_Fa_F, a_back_back
    // and lamp_backing stay as they are.
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseDecorItemName(c.name), c.normalised) << c.name;
    EXPECT_EQ(StripModulePrefix("Stage1_4.sofa"), "sofa");
    EXPECT_EQ(StripModulePrefix("sofa"), "sofa");
    // StripModulePrefix removes everything up to and including the first dot, and returns a name
    // without a dot unchanged.
    EXPECT_EQ(StripModulePrefix("a.b.c"), "b.c");
}

using CDecorGoalTest = CDecorPackTest;

TEST_F(CDecorGoalTest, APlacedItemSatisfiesOneTaskAndOnlyPlacedItemsCount) {
    CLevelGoalData goal;
    // The first task names the sofa under another module, so matching ignores the prefix.
    goal.tasks = {{"first", {"any.sofa"}}, {"second", {"Stage1_4.sofa"}}, {"third", {"Stage1_4.lamp"}}};
    ZQ::THolder<CDecorGoalCard> card = CreateDecorGoalCard(goal);
    TDecorItemHolder sofa = CreateDecorItem(Object("Stage1_4.sofa"), scene);
    TDecorItemHolder lamp = CreateDecorItem(Object("Stage1_4.lamp"), scene);
    ASSERT_TRUE(sofa && lamp);
    sofa->NextView(scene);
    sofa->NextView(scene);  // "_back_F"
    sofa->m_motion = DECOR_MOTION_PLACED;
    lamp->m_motion = DECOR_MOTION_DRAGGED;
    card->EvaluateTasks({sofa, lamp});
    // EvaluateTasks gives the placed sofa to the first task it matches only, and gives the dragged
    // lamp to none.
    EXPECT_TRUE(card->m_tasks[0]->m_done);
    EXPECT_FALSE(card->m_tasks[1]->m_done) << "the sofa went to the first task";
    EXPECT_FALSE(card->m_tasks[2]->m_done) << "a held lamp counts for nothing";
    // One task done out of three gives 33.3 percent.
    EXPECT_NEAR(card->GetPercent(), 100.0f / 3.0f, 0.001f);
    // The held lamp still matches the third task by name.
    EXPECT_TRUE(card->MatchesAnyTask(lamp));
    EXPECT_TRUE(lamp) << "matching a copy leaves the caller's holder";
    GetCurrentProfile().numberVars[NUMVAR_STAGE] = 10.0f;
    // With the profile's stage variable set to 10, the same card reports 100 percent.
    EXPECT_FLOAT_EQ(card->GetPercent(), 100.0f);
}

TEST_F(CDecorGoalTest, AGoalWithoutTasksIsNotDoneAtAll) {
    CLevelGoalData goal;
    ZQ::THolder<CDecorGoalCard> card = CreateDecorGoalCard(goal);
    EXPECT_FLOAT_EQ(card->GetPercent(), 0.0f);
    card->SetComplete();
    // An empty task list reports 0 percent until SetComplete forces 100.
    EXPECT_FLOAT_EQ(card->GetPercent(), 100.0f);
}

}  // namespace
}  // namespace DecorTest
