/*
 * Tests how CSortGameField loads the sample garage and levels built by the tests. It covers
 * drawing the list of items a player must find, pruning the room to that list and its companions,
 * restoring a half-played level from the profile and saving it back. The fixture turns on
 * item-draw tracing, so each draw attempt logs a line "#n Generated: sum(goal), full(max)", which
 * Attempts parses. Level and Add build levels in LevelTable from the garage's items. RoomItems,
 * InRoom and InScene read what the field and scene hold after the fixture's LoadField has built
 * panel, widgets and field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/GameUtils.h"
#include "game/ProfileVariables.h"
#include "platform/Log.h"
#include "rounds/sort/SortStageStatistic.h"
#include "tests/rounds/sort/SortFixture.h"

namespace SortTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

// The garage's items other than the bicycle and the radio. A drawn list of the sample level holds
// four of them.
const std::set<std::string> kPlain = {"Stage1_1.wrench",  "Stage1_1.hammer", "Stage1_1.tyre",
                                      "Stage1_1.oilcan",  "Stage1_1.paint",  "Stage1_1.toolbox",
                                      "Stage1_1.lantern", "Stage1_1.ball"};

class SortGameFieldTest : public CSortPackTest {
protected:
    // The draws are read from their log lines.
    void SetUp() override {
        // Tracing is turned on before the base SetUp and turned off after the base TearDown, so
        // every load in between logs its draws.
        ZQ::Platform::SetItemDrawTrace(true);
        CSortPackTest::SetUp();
    }
    void TearDown() override {
        CSortPackTest::TearDown();
        ZQ::Platform::SetItemDrawTrace(false);
    }
    // A level of the test's own made of the garage's items.
    CLevelData& Level(const std::string& name, int required, int helpers, float goal) {
        // The entry is overwritten with a fresh CLevelData, so reusing a name within one test
        // starts from an empty level with a 300 s limit.
        CLevelData& level = LevelTable[name];
        level = CLevelData();
        level.name = name;
        level.itemsRequired = required;
        level.helperCount = helpers;
        level.itemMoneyGoal = goal;
        level.timeLimit = 300.0f;
        return level;
    }
    static void Add(CLevelData& level, const std::string& item, int32_t kind, int32_t layer = 20) {
        CLevelObjectData object;
        object.itemName = "Stage1_1." + item;
        object.kind = kind;
        object.layer = layer;
        // Objects are spaced 30 px apart along y = 300 and wrap after 15. clickValue is the
        // 1-based place in the level, so the second object added gets 2, which later checks read
        // back as the object's id.
        object.x = 300.0f + 30.0f * static_cast<float>(level.objects.size() % 15);
        object.y = 300.0f;
        object.scaleX = object.scaleY = 2.0f;
        object.opacity = 1.0f;
        object.clickValue = static_cast<int32_t>(level.objects.size()) + 1;
        level.objects.push_back(object);
    }
    std::vector<std::string> RoomItems(int32_t kind) const {
        std::vector<std::string> names;
        for (const THolder<CSortClickObject>& object : field->m_sceneObjects)
            if (object->m_kind == kind) names.push_back(object->m_name);
        // Sorted, so comparisons ignore the room's order.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool InScene(const TAnimationPtr& animation) const {
        const auto& all = scene->GetAnimations();
        // A null animation counts as not in the scene.
        return animation && std::find(all.begin(), all.end(), animation) != all.end();
    }
    // The text of a child inside a part hosted on the panel animation, or "(none)" when either
    // part or child is missing.
    std::wstring PanelText(const char* part, const char* text) const {
        TAnimationPtr hosted = GetHostedAnimation(panel->GetAnimation(), part);
        const wchar_t* shown = hosted ? hosted->GetChildText(text) : nullptr;
        return shown ? shown : L"(none)";
    }
};

// "#n Generated: sum(goal), full(max)" lines of a log.
struct CAttempt {
    int number, sum, goal, full, max;
};
// Only lines where all five numbers match are kept, so other log output is ignored.
std::vector<CAttempt> Attempts(const ZQ::Platform::CLogCapture& log) {
    std::vector<CAttempt> attempts;
    for (const std::string& line : log.Lines()) {
        CAttempt a{};
        if (std::sscanf(line.c_str(), "#%d Generated: %d(%d), %d(%d)", &a.number, &a.sum, &a.goal, &a.full,
                        &a.max) == 5)
            attempts.push_back(a);
    }
    return attempts;
}

TEST_F(SortGameFieldTest, TheListIsDrawnOnceUntilItsPricesReachTheGoal) {
    ZQ::Platform::CLogCapture log;
    LoadField("Stage1_1");
    const std::vector<std::string> list = Progress("Stage1_1").generatedItems;
    // The sample list has six distinct items: four plain ones and then the two items that have
    // helpers.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(
        std::count_if(list.begin(), list.end(), [](const std::string& n) { return kPlain.count(n) != 0; }),
        4);
    EXPECT_EQ(list[4], "Stage1_1.bicycle") << "items with helpers come last";
    EXPECT_EQ(list[5], "Stage1_1.radio");
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 6u);

    const std::vector<CAttempt> attempts = Attempts(log);
    ASSERT_FALSE(attempts.empty());
    ASSERT_LE(attempts.size(), 101u);
    // Attempts are numbered from 0, with at most 101 of them. Each has goal 75 and full(max) 120.
    // Every attempt before the last sums below 75, and the last reaches it, so drawing stops at
    // the first list that meets the goal.
    for (size_t i = 0; i < attempts.size(); ++i) {
        EXPECT_EQ(attempts[i].number, static_cast<int>(i));
        EXPECT_EQ(attempts[i].goal, 75);
        EXPECT_EQ(attempts[i].max, 120);
        if (i + 1 < attempts.size()) {
            EXPECT_LT(attempts[i].sum, 75) << i;
        }
    }
    EXPECT_GE(attempts.back().sum, 75);
    // saves counts settings-file saves through the fixture's subscription.
    EXPECT_EQ(saves, 1) << "the list is saved once, after the attempts";

    // The room keeps exactly the items of the list; the goal is what they are worth.
    std::vector<std::string> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_ITEM), sorted);
    // The goal adds each listed item's higher price, so a repairable item counts at its repaired
    // price. The field, the stored progress and the panel's text all hold that sum.
    float goal = 0.0f;
    for (const std::string& name : list)
        goal += std::max(ItemLibrary.at(name).price, ItemLibrary.at(name).repairedPrice);
    EXPECT_EQ(field->m_moneyGoal, goal);
    EXPECT_EQ(Progress("Stage1_1").moneyGoal, goal);
    EXPECT_EQ(field->m_itemsRequired, 6);
    EXPECT_EQ(PanelText("_item_max_money", "_text2"), FormatNumber(goal));
    // The sample level's clock starts at 10:00, that is 600 s.
    EXPECT_EQ(PanelText("_item_time", "_text"), L"10:00");
    EXPECT_EQ(panel->m_itemList->m_placeholders.size(), 6u);
    EXPECT_EQ(panel->m_requiredCount, 6);
    // A shadow goes with its item.
    const bool tyreListed = std::find(list.begin(), list.end(), "Stage1_1.tyre") != list.end();
    EXPECT_EQ(static_cast<bool>(InRoom("Stage1_1.tyre_sh")), tyreListed);
    EXPECT_TRUE(InRoom("Stage1_1.bicycle_sh"));

    // A second load for the same player draws nothing and keeps the list.
    log.Clear();
    // A new seed would draw a different list, so an unchanged list with no attempts shows that the
    // stored list is reused.
    ZQ::SRand(99);
    LoadField("Stage1_1");
    EXPECT_TRUE(Attempts(log).empty());
    EXPECT_EQ(Progress("Stage1_1").generatedItems, list);
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_ITEM), sorted);
    EXPECT_EQ(saves, 1);
}

TEST_F(SortGameFieldTest, DiscardingAnItemTakesItsHelperAndBothCompanions) {
    CLevelData& level = Level("Stage9_1", 2, 1, 1.0f);
    for (const char* item : {"bicycle", "bicycle_sh", "chain", "chain_sh", "radio", "radio_sh", "battery",
                             "wrench", "tyre", "tyre_sh", "workbench", "poster"}) {
        const std::string name = item;
        const bool sh = name.size() > 3 && name.compare(name.size() - 3, 3, "_sh") == 0;
        // Names ending in _sh and the workbench become targets, the poster becomes inert, the
        // chain and battery become helpers, and the rest become items.
        const int32_t kind = sh || name == "workbench"              ? LEVEL_OBJECT_TARGET
                             : name == "poster"                     ? LEVEL_OBJECT_INERT
                             : name == "chain" || name == "battery" ? LEVEL_OBJECT_HELPER
                                                                    : LEVEL_OBJECT_ITEM;
        Add(level, item, kind);
    }
    // Only the radio and the wrench are stored as the list.
    Progress("Stage9_1").generatedItems = {"Stage1_1.radio", "Stage1_1.wrench"};
    LoadField("Stage9_1");
    // Unlisted items leave with their helper and shadow: the bicycle takes its chain and both
    // shadows, and the tyre takes its shadow. The radio keeps its battery and shadow. The
    // workbench and the poster, which belong to no listed item, stay.
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_ITEM), (std::vector<std::string>{"Stage1_1.radio", "Stage1_1.wrench"}));
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_HELPER), (std::vector<std::string>{"Stage1_1.battery"}));
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_TARGET),
              (std::vector<std::string>{"Stage1_1.radio_sh", "Stage1_1.workbench"}));
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_INERT), (std::vector<std::string>{"Stage1_1.poster"}));
    // The discarded objects' animations are gone from the scene.
    int itemAnimations = 0;
    // Counts the scene's animations whose names contain _sh, so only discarded shadows missing
    // from the scene make this pass.
    for (const TAnimationPtr& animation : scene->GetAnimations()) {
        const char* name = animation->GetName();
        if (name && std::string(name).find("_sh") != std::string::npos) ++itemAnimations;
    }
    EXPECT_EQ(itemAnimations, 1) << "only the radio's shadow";
    EXPECT_EQ(saves, 0) << "a stored list is not drawn again";
}

// From the cases: 5 helpers for 2 required items is logged and the list stays at 2. Six required
// from three candidates gives 3. When no candidate has a helper, the place kept for one is
// dropped, so three required gives 2. Objects without a masked record do not count, leaving only
// the wrench. Negative counts end at 0, with sum 0 of goal 1.
TEST_F(SortGameFieldTest, ALevelOffersNoMoreThanItHas) {
    struct {
        const char* name;
        int required, helpers;
        float goal;
        std::vector<const char*> items;  // items of kind 2
        size_t listed;                   // length of the drawn list
        int requiredAfter;
        const char* logged;
    } cases[] = {
        {"more helpers than required",
         2,
         5,
         1.0f,
         {"bicycle", "radio", "wrench"},
         2,
         2,
         "counts 5 helpers for 2 items"},
        {"too few candidates",
         6,
         1,
         1.0f,
         {"bicycle", "wrench", "hammer"},
         3,
         3,
         "requires 6 items but offers 3"},
        {"no helper candidate", 3, 1, 1.0f, {"wrench", "hammer", "tyre"}, 2, 2, "0 of 1 with one"},
        {"items without a mask or record",
         3,
         0,
         1.0f,
         {"tyre_sh", "nothing", "wrench"},
         1,
         1,
         "item \"Stage1_1.nothing\" has no record with a mask"},
        {"negative counts", -3, -2, 1.0f, {"wrench"}, 0, 0, "Generated: 0(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the field and the profiles makes each case draw anew instead of reading the
        // previous case's stored list.
        field.Reset();
        PlayersRecord = {};
        CLevelData& level = Level("Stage9_1", c.required, c.helpers, c.goal);
        for (const char* item : c.items)
            Add(level, item, LEVEL_OBJECT_ITEM);
        ZQ::Platform::CLogCapture log;
        LoadField("Stage9_1");
        EXPECT_EQ(Progress("Stage9_1").generatedItems.size(), c.listed);
        EXPECT_EQ(field->m_itemsRequired, c.requiredAfter);
        // CSortStageStatistic must report the same required count the field ended with.
        EXPECT_EQ(CSortStageStatistic::Create(9, 1)->GetLevelItemsRequired(1), c.requiredAfter)
            << "the stage counts what the field plays with";
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_LE(Attempts(log).size(), 101u);
    }
}

// Goal 0 means no draw and no stored list, so all five item objects stay. The shadow has no mask,
// so it is neither findable nor counted. The goal becomes the three cheapest values, 10 + 12 + 15
// = 37.
TEST_F(SortGameFieldTest, WithoutAGoalEveryItemStaysAndTheGoalIsReachable) {
    // Values 10, 12, 15 and 45 (the bicycle's repaired price); three required.
    CLevelData& level = Level("Stage9_1", 3, 1, 0.0f);
    for (const char* item : {"tyre", "bicycle", "wrench", "hammer"})
        Add(level, item, LEVEL_OBJECT_ITEM);
    Add(level, "tyre_sh", LEVEL_OBJECT_ITEM);  // no mask: not findable, counts for nothing
    ZQ::Platform::CLogCapture log;
    LoadField("Stage9_1");
    EXPECT_TRUE(Attempts(log).empty());
    EXPECT_TRUE(Progress("Stage9_1").generatedItems.empty());
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_ITEM).size(), 5u);
    EXPECT_EQ(field->m_itemsRequired, 3);
    EXPECT_EQ(field->m_moneyGoal, 37.0f) << "any three items reach the three cheapest";
}

TEST_F(SortGameFieldTest, MoneyIsComparedInCents) {
    // 0.1f + 0.2f and ten added 0.1f land slightly off in float yet still reach their goals, while
    // 42.49 is one cent short of 42.5.
    EXPECT_TRUE(CSortGameField::MoneyReached(0.1f + 0.2f, 0.3f));
    float sum = 0.0f;
    for (int i = 0; i < 10; ++i)
        sum += 0.1f;
    EXPECT_TRUE(CSortGameField::MoneyReached(sum, 1.0f));
    EXPECT_TRUE(CSortGameField::MoneyReached(12.5f + 30.0f, 42.5f));
    EXPECT_FALSE(CSortGameField::MoneyReached(42.49f, 42.5f));
}

TEST_F(SortGameFieldTest, TheStageClockIsKeptOnTheStagesFirstLevel) {
    // The clock is read from and saved to Stage12_1, whose 500 s limit both later levels start
    // from. SaveResult records 500 - 40 = 460 s used there.
    Level("Stage12_1", 1, 0, 0.0f).timeLimit = 500.0f;
    for (const char* name : {"Stage12_9", "Stage12_10"})
        Add(Level(name, 1, 0, 0.0f), "wrench", LEVEL_OBJECT_ITEM);
    LoadField("Stage12_9");
    EXPECT_EQ(field->m_time, 500.0f);
    field->m_time = 40.0f;
    field->SaveResult();
    EXPECT_EQ(Progress("Stage12_1").timeUsed, 460.0f);

    LoadField("Stage12_10");
    EXPECT_EQ(field->GetStageFirstLevelName(), "Stage12_1");
    // Level 10 starts from 500 - 460 = 40 s and creates no progress for the levels it does not
    // play.
    EXPECT_EQ(field->m_time, 40.0f) << "level 10 goes on with the 40 s that level 9 left";
    EXPECT_EQ(PanelText("_item_time", "_text"), L"00:40");
    const CPlayerProfile& profile = GetCurrentProfile();
    EXPECT_EQ(profile.levelProgress.count("Stage12_11"), 0u);
    EXPECT_EQ(profile.levelProgress.count("Stage1_1"), 0u);

    // The last 30 seconds tick, once, and only when asked to.
    field->m_time = 30.9f;
    field->UpdateTimeDisplay(false);
    EXPECT_EQ(PanelText("_item_time", "_text"), L"00:30");
    EXPECT_FALSE(field->m_timeTickPlaying);
    field->UpdateTimeDisplay(true);
    EXPECT_TRUE(field->m_timeTickPlaying);
    field->m_time = -3.0f;
    field->UpdateTimeDisplay(true);
    EXPECT_EQ(PanelText("_item_time", "_text"), L"00:00");
}

TEST_F(SortGameFieldTest, AHalfDoneLevelComesBackAsItWasLeft) {
    CLevelProgressRecord& record = Progress("Stage1_1");
    record.generatedItems = {"Stage1_1.wrench", "Stage1_1.hammer",  "Stage1_1.tyre",
                             "Stage1_1.oilcan", "Stage1_1.bicycle", "Stage1_1.radio"};
    // The bicycle was repaired; the radio's battery was found but its repair had not run.
    record.objectStates = {{true, 9, "Stage1_1.bicycle_repaired"},
                           {false, 10, "Stage1_1.radio"},
                           {false, 7, "Stage1_1.wrench"},
                           {false, 12, "Stage1_1.battery"},
                           {false, 0, "Stage1_1.nothing"}};
    record.moneyEarned = 67.5f;
    LoadField("Stage1_1");

    EXPECT_EQ(field->m_money, 67.5f);
    TAnimationPtr counter =
        GetHostedAnimation(GetHostedAnimation(panel->GetAnimation(), "_item_money"), "_item_money");
    ASSERT_TRUE(counter);
    // The counter shows 67.5 as $ 68.
    EXPECT_STREQ(counter->GetChildText("_text2"), L"$ 68");
    ASSERT_EQ(field->m_foundItems.size(), 3u);
    const THolder<CSortClickObject> bicycle = field->m_foundItems[0];
    EXPECT_EQ(bicycle->m_name, "Stage1_1.bicycle");
    EXPECT_TRUE(bicycle->m_repaired);
    EXPECT_EQ(bicycle->GetItemName(), "Stage1_1.bicycle_repaired");
    EXPECT_STREQ(bicycle->m_animation->GetName(), "bicycle_repaired");
    EXPECT_EQ(field->m_foundItems[1]->m_name, "Stage1_1.radio");
    EXPECT_EQ(field->m_foundItems[2]->m_name, "Stage1_1.wrench");
    EXPECT_EQ(field->m_findCounter, 3);

    // The found helper is out of sight and out of play, its companion gone, as after a find.
    ASSERT_EQ(field->m_foundHelpers.size(), 1u);
    const THolder<CSortClickObject> battery = field->m_foundHelpers[0];
    EXPECT_FALSE(battery->m_enabled);
    EXPECT_FALSE(battery->m_animation->IsEnabled());
    EXPECT_FALSE(battery->m_animation->IsVisible());
    // The battery is paired with the radio it will repair, as after finding it during play.
    ASSERT_EQ(field->m_pendingRepairs.size(), 1u);
    EXPECT_EQ(field->m_pendingRepairs[0].first, field->m_foundItems[1]);
    EXPECT_EQ(field->m_pendingRepairs[0].second, battery);

    // Found items, found helpers, the chain that went with the repaired bicycle, and the shadows
    // of these items leave the room.
    for (const char* gone : {"Stage1_1.bicycle", "Stage1_1.bicycle_sh", "Stage1_1.chain", "Stage1_1.chain_sh",
                             "Stage1_1.radio", "Stage1_1.radio_sh", "Stage1_1.wrench", "Stage1_1.battery"})
        EXPECT_FALSE(InRoom(gone)) << gone;
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_ITEM),
              (std::vector<std::string>{"Stage1_1.hammer", "Stage1_1.oilcan", "Stage1_1.tyre"}));
    EXPECT_TRUE(RoomItems(LEVEL_OBJECT_HELPER).empty());

    // The panel shows them in their slots, the helper rows struck through.
    EXPECT_EQ(*field->m_foundItems[2]->m_animation->GetPosition(), TPoint<float>(125.0f, 215.0f));
    EXPECT_EQ(panel->m_itemList->GetSlotVariant(0), panel->m_itemList->m_greenVariants[0]);
    EXPECT_EQ(panel->m_itemList->GetSlotVariant(1), panel->m_itemList->m_redVariants[1]);
    EXPECT_STREQ(panel->GetAnimation()->GetChildText("_helper_text_1"), L"Bicycle chain");
    EXPECT_STREQ(panel->GetAnimation()->GetChildText("_helper_text_2"), L"Battery");
    EXPECT_TRUE(panel->m_helperList->m_strikeLines[0]->IsEnabled());
    EXPECT_TRUE(panel->m_helperList->m_strikeLines[1]->IsEnabled());

    // What SaveResult writes back reads as the same level again. The values are the level
    // objects' ids (the wrench's is 1), whatever was stored.
    const int savesBefore = saves;
    field->m_time = 100.0f;
    field->SaveResult();
    EXPECT_EQ(saves, savesBefore + 1);
    const CLevelProgressRecord& saved = Progress("Stage1_1");
    // Both helper rows are struck, so two helpers count as found. timeUsed is 600 - 100 = 500 s.
    // States come back in found order followed by the helper, the repaired bicycle under its base
    // name with flag true, and the unknown name dropped.
    EXPECT_EQ(saved.itemsFound, 3);
    EXPECT_EQ(saved.moneyEarned, 67.5f);
    EXPECT_EQ(saved.helpersFound, 2);
    EXPECT_EQ(saved.timeUsed, 500.0f);
    const std::vector<CObjectStateRecord> states = {{true, 9, "Stage1_1.bicycle"},
                                                    {false, 10, "Stage1_1.radio"},
                                                    {false, 1, "Stage1_1.wrench"},
                                                    {false, 12, "Stage1_1.battery"}};
    ASSERT_EQ(saved.objectStates.size(), states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(saved.objectStates[i].flag, states[i].flag) << i;
        EXPECT_EQ(saved.objectStates[i].value, states[i].value) << i;
        EXPECT_EQ(saved.objectStates[i].objectName, states[i].objectName) << i;
    }
    EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_LEVEL], "Stage1_1");

    // A start from scratch leaves the room whole.
    LoadField("Stage1_1", false);
    EXPECT_TRUE(field->m_foundItems.empty());
    EXPECT_EQ(field->m_money, 0.0f);
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_ITEM).size(), 6u);
    EXPECT_EQ(RoomItems(LEVEL_OBJECT_HELPER).size(), 2u);
}

TEST_F(SortGameFieldTest, ObjectsAreOrderedByLayerLowestFirst) {
    CLevelData& level = Level("Stage9_1", 1, 0, 0.0f);
    Add(level, "wrench", LEVEL_OBJECT_ITEM, 7);
    Add(level, "hammer", LEVEL_OBJECT_ITEM, 3);
    Add(level, "tyre", LEVEL_OBJECT_ITEM, 7);
    Add(level, "oilcan", LEVEL_OBJECT_ITEM, 3);
    LoadField("Stage9_1");
    std::vector<std::string> order;
    for (const THolder<CSortClickObject>& object : field->m_sceneObjects)
        order.push_back(object->m_name);
    // Objects are sorted by layer, lowest first, and keep their level order within a layer: hammer
    // and oilcan (3) come before wrench and tyre (7).
    EXPECT_EQ(order, (std::vector<std::string>{"Stage1_1.hammer", "Stage1_1.oilcan", "Stage1_1.wrench",
                                               "Stage1_1.tyre"}));
    // The hammer was added second, so its id is 2.
    EXPECT_EQ(field->m_sceneObjects[0]->m_savedValue, 2) << "the level object's id";
}

TEST_F(SortGameFieldTest, AResetFieldLeavesNothingInTheScene) {
    LoadField("Stage1_1");
    TAnimationPtr room = field->m_mainAnimation;
    ASSERT_TRUE(room);
    EXPECT_STREQ(room->GetName(), "room");
    EXPECT_EQ(*room->GetPosition(), TPoint<float>(400.0f, 300.0f));
    // The play area starts at x = 220, to the right of the panel's width.
    EXPECT_EQ(field->m_playRect, (ZQ::CRect{220, 0, 800, 600}));
    std::vector<TAnimationPtr> objects;
    for (const THolder<CSortClickObject>& object : field->m_sceneObjects)
        objects.push_back(object->m_animation);
    TAnimationPtr hole = field->m_helperFoundAnimation;
    ASSERT_TRUE(InScene(hole));
    EXPECT_FALSE(hole->IsEnabled());
    field->m_lost = true;
    // Reset empties the objects and the level name and removes their animations from the scene.
    // The lost flag stays, and the helper-found animation remains until the field itself is
    // released.
    field->Reset();
    EXPECT_TRUE(field->m_sceneObjects.empty());
    EXPECT_TRUE(field->m_levelName.empty());
    EXPECT_TRUE(field->m_lost) << "Reset leaves the lost flag";
    for (const TAnimationPtr& animation : objects)
        EXPECT_FALSE(InScene(animation));
    field.Reset();
    EXPECT_FALSE(InScene(hole));
}

TEST_F(SortGameFieldTest, TheSampleRoomIsComplete) {
    const CLevelData& level = LevelTable.at("Stage1_1");
    EXPECT_EQ(level.sceneName, "Stage1_1.room");
    // Only kinds 0 to 5 are counted, so an odd kind cannot write outside the array.
    int kinds[6] = {};
    for (const CLevelObjectData& object : level.objects) {
        ASSERT_EQ(ItemLibrary.count(object.itemName), 1u) << object.itemName;
        const CItemData& item = ItemLibrary.at(object.itemName);
        EXPECT_TRUE(HasResource(object.itemName.c_str())) << object.itemName;
        const bool companion =
            object.itemName.size() > 3 && object.itemName.compare(object.itemName.size() - 3, 3, "_sh") == 0;
        EXPECT_EQ(item.maskHit, !companion) << object.itemName;
        if (object.kind >= 0 && object.kind < 6) ++kinds[object.kind];
        // extraText1 holds the helper's name. Such an item needs a repaired form with the same
        // text, its own resource and a higher repaired price.
        if (!item.extraText1.empty()) {
            // An item with a helper: its repaired form keeps the helper's name.
            const CItemData& repaired = ItemLibrary.at(object.itemName + "_repaired");
            EXPECT_EQ(repaired.extraText1, item.extraText1);
            EXPECT_TRUE(HasResource((object.itemName + "_repaired").c_str()));
            EXPECT_GT(item.repairedPrice, item.price);
        }
    }
    EXPECT_GE(kinds[LEVEL_OBJECT_ITEM], 8);
    EXPECT_EQ(kinds[LEVEL_OBJECT_HELPER], 2);
    EXPECT_GE(kinds[LEVEL_OBJECT_INERT], 1);
    EXPECT_GE(kinds[LEVEL_OBJECT_TARGET], 1);
    // Interface resources the field and panel create by name.
    for (const char* name :
         {"interface.black_hole", "interface.screen_mesage", "interface.tooltip_left_top",
          "interface.tooltip_right_top", "interface.tooltip_left_bottom", "interface.tooltip_right_bottom",
          "interface.unknown", "interface.unknown_red", "interface.unknown_green", "interface.line_1",
          "interface.line_2", "interface.line_3"})
        EXPECT_TRUE(HasResource(name)) << name;
}

}  // namespace
}  // namespace SortTest
