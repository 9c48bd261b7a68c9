/*
 * Tests the sort panel's two scroll lists against the fixture's scene. CScrollList lays found
 * items out in a grid of slots, each with a placeholder and a red and a green variant.
 * CHelperScrollList writes helper rows and strike lines onto the panel animation. An item list is
 * set up with a slot count, filled from a list of click objects and cleared. Its Fill places items
 * only once after each Setup. The helper list takes its entries from a level with Init, then on
 * every Fill recomputes row texts and strike lines from what was found and what still lies in the
 * room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

#include "platform/Log.h"
#include "rounds/sort/ScrollList.h"
#include "rounds/sort/SortPanel.h"
#include "tests/rounds/sort/SortFixture.h"

namespace SortTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

class ScrollListTest : public CSortPackTest {
protected:
    // Builds a room click object at (500, 300), twice its icon's size. The record goes into
    // m_objects before the object is created because the object keeps referring to it.
    THolder<CSortClickObject> Item(const std::string& name, int32_t kind = LEVEL_OBJECT_ITEM) {
        CLevelObjectData& object = m_objects.emplace_back();
        object.itemName = name;
        object.kind = kind;
        object.x = 500.0f;
        object.y = 300.0f;
        object.scaleX = object.scaleY = 2.0f;
        object.opacity = 1.0f;
        return CreateSortClickObject(object, scene);
    }
    // Slots start at (35, 215) and step 45 px, as SlotsFillRowsOfFour traces.
    THolder<CScrollList> ItemList() {
        THolder<CScrollList> list = CreateScrollList(45.0f, 30.0f);
        list->m_firstSlotX = 35;
        list->m_firstSlotY = 215;
        return list;
    }
    // Used to prove that Clear takes animations out of the scene, not just out of the list's
    // vectors.
    bool InScene(const TAnimationPtr& animation) const {
        const auto& all = scene->GetAnimations();
        return std::find(all.begin(), all.end(), animation) != all.end();
    }
    // "(none)" tells a missing child apart from a blank row, which reads as a single space.
    static std::wstring Row(const TAnimationPtr& panelAnimation, int n) {
        const wchar_t* text = panelAnimation->GetChildText("_helper_text_" + std::to_string(n));
        return text ? text : L"(none)";
    }

    // A std::list never moves its elements when more are added, so records referred to by earlier
    // objects stay where they are; a vector could reallocate them.
    std::list<CLevelObjectData> m_objects;
};

TEST_F(ScrollListTest, SlotsFillRowsOfFour) {
    THolder<CScrollList> list = ItemList();
    // Slot i lies at (35 + 45 * (i % 4), 215 + 45 * (i / 4)). For example, slot 5 is (35 + 45, 215
    // + 45) = (80, 260), and slot 8 starts the third row at (35, 305).
    const TPoint<float> expected[] = {{35, 215}, {80, 215},  {125, 215}, {170, 215}, {35, 260},
                                      {80, 260}, {125, 260}, {170, 260}, {35, 305}};
    TSortObjectList found;
    for (int i = 0; i < 9; ++i)
        found.push_back(Item("Stage1_1.wrench"));
    list->Setup(9, true, scene);
    ASSERT_EQ(list->m_placeholders.size(), 9u);
    // Fill moves each item onto its slot and its placeholder, hides that placeholder, marks the
    // item as in the panel and lifts it to the list's layer.
    list->Fill(0.0f, found, TAnimationPtr());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(list->GetSlotPosition(i), expected[i]) << i;
        EXPECT_EQ(*found[static_cast<size_t>(i)]->m_animation->GetPosition(), expected[i]) << i;
        EXPECT_EQ(*list->m_placeholders[static_cast<size_t>(i)]->GetPosition(), expected[i]) << i;
        EXPECT_FALSE(list->m_placeholders[static_cast<size_t>(i)]->IsEnabled()) << i;
        EXPECT_TRUE(found[static_cast<size_t>(i)]->m_inPanel);
        EXPECT_EQ(found[static_cast<size_t>(i)]->m_animation->GetLayer(), CScrollList::kLayer);
    }
    // The fill is spent: without a new Setup nothing is placed again.
    EXPECT_FALSE(list->m_fillPending);
    // Moving the first item away and filling again shows that a spent fill leaves it where it is.
    found[0]->MoveTo(600.0f, 500.0f);
    list->Fill(0.0f, found, TAnimationPtr());
    EXPECT_EQ(*found[0]->m_animation->GetPosition(), TPoint<float>(600.0f, 500.0f));
}

// Green means the item can gain nothing more: it has no repaired price, or it is already repaired.
// Red means a repair would still raise its price, for example the bicycle going from 20 to 45.
TEST_F(ScrollListTest, VariantsShowWhatAnItemCanStillGain) {
    THolder<CScrollList> list = ItemList();
    THolder<CSortClickObject> plain = Item("Stage1_1.wrench");    // 10, no repaired price
    THolder<CSortClickObject> broken = Item("Stage1_1.bicycle");  // 20, 45 repaired
    THolder<CSortClickObject> mended = Item("Stage1_1.bicycle");
    mended->m_repaired = true;
    list->Setup(4, true, scene);
    list->Fill(0.0f, {plain, broken, mended}, TAnimationPtr());
    EXPECT_EQ(list->GetSlotVariant(0), list->m_greenVariants[0]);
    EXPECT_EQ(list->GetSlotVariant(1), list->m_redVariants[1]);
    EXPECT_EQ(list->GetSlotVariant(2), list->m_greenVariants[2]);
    // Slot 3 gets no item, so its placeholder stays on and neither variant shows. Indexes 4 and -1
    // fall outside the four slots and give an empty result instead of failing.
    EXPECT_FALSE(list->GetSlotVariant(3)) << "an empty slot shows neither";
    EXPECT_TRUE(list->m_placeholders[3]->IsEnabled());
    EXPECT_FALSE(list->GetSlotVariant(4));
    EXPECT_FALSE(list->GetSlotVariant(-1));
    // Variants share their slot's position; slot 1 is at (35 + 45, 215).
    EXPECT_EQ(*list->m_redVariants[1]->GetPosition(), TPoint<float>(80.0f, 215.0f));
}

// Five items for four slots: the fifth is neither placed nor marked and keeps its room position.
TEST_F(ScrollListTest, ItemsBeyondTheSlotsAreLeftAlone) {
    THolder<CScrollList> list = ItemList();
    TSortObjectList found;
    for (int i = 0; i < 5; ++i)
        found.push_back(Item("Stage1_1.wrench"));
    list->Setup(4, true, scene);
    list->Fill(0.0f, found, TAnimationPtr());
    EXPECT_TRUE(found[3]->m_inPanel);
    EXPECT_FALSE(found[4]->m_inPanel);
    EXPECT_EQ(*found[4]->m_animation->GetPosition(), TPoint<float>(500.0f, 300.0f));
    EXPECT_FALSE(list->GetSlotVariant(4));
}

TEST_F(ScrollListTest, ClearTakesTheSlotsAndTheirVariantsOutOfTheScene) {
    THolder<CScrollList> list = ItemList();
    // Three slots make three placeholders, three red and three green variants, so 3 + 3 + 3 = 9
    // animations, all in the scene.
    list->Setup(3, true, scene);
    std::vector<TAnimationPtr> made = list->m_placeholders;
    made.insert(made.end(), list->m_redVariants.begin(), list->m_redVariants.end());
    made.insert(made.end(), list->m_greenVariants.begin(), list->m_greenVariants.end());
    ASSERT_EQ(made.size(), 9u);
    for (const TAnimationPtr& animation : made)
        EXPECT_TRUE(InScene(animation));
    list->Clear();
    EXPECT_TRUE(list->m_placeholders.empty());
    EXPECT_TRUE(list->m_redVariants.empty());
    EXPECT_TRUE(list->m_greenVariants.empty());
    for (const TAnimationPtr& animation : made)
        EXPECT_FALSE(InScene(animation));
    // A new Setup makes a fresh set; a helper list (no item list) makes none.
    list->Setup(2, true, scene);
    EXPECT_EQ(list->m_placeholders.size(), 2u);
    THolder<CHelperScrollList> helpers = CreateHelperScrollList();
    helpers->Setup(2, false, scene);
    EXPECT_TRUE(helpers->m_placeholders.empty());
}

TEST_F(ScrollListTest, HelperRowsUnlockWithTheirItemsAndAreStruckWhenFound) {
    TAnimationPtr panelAnimation = MakePanelAnimation();
    THolder<CHelperScrollList> helpers = CreateHelperScrollList();
    // Entries keep the level's order of its helper records, each with the item name and the
    // displayed text.
    helpers->Init("Stage1_1");
    ASSERT_EQ(helpers->m_entries.size(), 2u);
    EXPECT_EQ(helpers->m_entries[0].name, "Stage1_1.chain");
    EXPECT_EQ(helpers->m_entries[0].text, L"Bicycle chain");
    EXPECT_EQ(helpers->m_entries[1].name, "Stage1_1.battery");

    THolder<CSortClickObject> chain = Item("Stage1_1.chain", LEVEL_OBJECT_HELPER);
    THolder<CSortClickObject> battery = Item("Stage1_1.battery", LEVEL_OBJECT_HELPER);
    TSortObjectList room = {chain, battery};
    // With nothing found, every row is blank and every strike line is off. The panel has three
    // rows although the level has only two helpers.
    helpers->Fill({}, room, panelAnimation);
    ASSERT_EQ(helpers->m_strikeLines.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Row(panelAnimation, n), L" ") << n;
        EXPECT_FALSE(helpers->m_strikeLines[static_cast<size_t>(n - 1)]->IsEnabled()) << n;
    }
    // The strike lines take their positions from the panel animation, placed at (400, 300).
    EXPECT_EQ(*helpers->m_strikeLines[0]->GetPosition(), TPoint<float>(400.0f, 300.0f));

    // The radio is found first: its battery takes row 1, whatever the level order.
    THolder<CSortClickObject> radio = Item("Stage1_1.radio");
    // Rows fill in the order their items are found, not in the order the level lists them.
    helpers->Fill({radio}, room, panelAnimation);
    EXPECT_EQ(Row(panelAnimation, 1), L"Battery");
    EXPECT_EQ(Row(panelAnimation, 2), L" ");
    EXPECT_EQ(Row(panelAnimation, 3), L" ");
    EXPECT_FALSE(helpers->m_strikeLines[0]->IsEnabled());

    // Then the bicycle, then the battery itself.
    THolder<CSortClickObject> bicycle = Item("Stage1_1.bicycle");
    // room holds the helpers still lying in the room; leaving the battery out counts it as found,
    // which strikes its row.
    room = {chain};
    helpers->Fill({radio, bicycle}, room, panelAnimation);
    EXPECT_EQ(Row(panelAnimation, 1), L"Bicycle chain");
    EXPECT_EQ(Row(panelAnimation, 2), L"Battery");
    EXPECT_EQ(Row(panelAnimation, 3), L" ");
    EXPECT_FALSE(helpers->m_strikeLines[0]->IsEnabled()) << "the chain is still in the room";
    EXPECT_TRUE(helpers->m_strikeLines[1]->IsEnabled()) << "the battery was found";
    EXPECT_FALSE(helpers->m_strikeLines[2]->IsEnabled());
}

// Five helper records for Stage9_1: chain, battery, wrench, a second chain and a name with no item
// record.
TEST_F(ScrollListTest, AFourthHelperIsRefused) {
    CLevelData& level = LevelTable["Stage9_1"];
    for (const char* name :
         {"Stage1_1.chain", "Stage1_1.battery", "Stage1_1.wrench", "Stage1_1.chain", "Stage9_1.missing"}) {
        CLevelObjectData object;
        object.itemName = name;
        object.kind = LEVEL_OBJECT_HELPER;
        level.objects.push_back(object);
    }
    // Captures log lines while it lives, so Contains can find Init's messages.
    ZQ::Platform::CLogCapture log;
    THolder<CHelperScrollList> helpers = CreateHelperScrollList();
    helpers->Init("Stage9_1");
    // At most three entries are kept. The second chain is refused because the three rows are
    // already taken, and the missing item is logged and skipped.
    ASSERT_EQ(helpers->m_entries.size(), 3u);
    EXPECT_EQ(helpers->m_entries[2].name, "Stage1_1.wrench");
    EXPECT_TRUE(log.Contains("helper \"Stage1_1.chain\" refused, the panel has 3 helper rows"));
    EXPECT_TRUE(log.Contains("helper \"Stage9_1.missing\" has no item record"));

    // Init on an unknown level leaves no entries, dropping the three from before.
    helpers->Init("no such level");
    EXPECT_TRUE(helpers->m_entries.empty());
}

}  // namespace
}  // namespace SortTest
