#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/controls/ButtonControl.h"
#include "gui/screen/ScreenAbstract.h"
#include "platform/Log.h"
#include "rounds/sort/Hints.h"
#include "tests/rounds/sort/SortPlayFixture.h"

namespace SortTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

struct CCounter {
    explicit CCounter(int* count) : count(count) {}
    void On() { ++*count; }
    int* count;
};

class SortPlayTest : public CSortPlayTest {
protected:
    // Three items and a helper: the bicycle (mirrored, 10, mended 12) with its chain (5) and
    // its shadow, the wrench (10) and the hammer (12). The goal is 34.
    void LoadGarage() {
        CLevelData& level = Level("Stage9_1", 3);
        Add(level, "bicycle", LEVEL_OBJECT_ITEM, 420.0f, 440.0f, -2.0f, 2.0f);
        Add(level, "bicycle_sh", 0, 420.0f, 440.0f);
        Add(level, "chain", LEVEL_OBJECT_HELPER, 650.0f, 200.0f);
        Add(level, "wrench", LEVEL_OBJECT_ITEM, 300.0f, 150.0f);
        Add(level, "hammer", LEVEL_OBJECT_ITEM, 700.0f, 500.0f);
        Price("bicycle", 10.0f, 12.0f);
        Price("chain", 5.0f, 0.0f);
        Price("wrench", 10.0f, 0.0f);
        Price("hammer", 12.0f, 0.0f);
        LoadField("Stage9_1");
        ASSERT_EQ(field->m_moneyGoal, 34.0f);
    }
    TPoint<float> Position(const THolder<CSortClickObject>& object) const {
        return *object->GetAnimation()->GetPosition();
    }
    THolder<CSortClickObject> Found(size_t i) const {
        return i < field->m_foundItems.size() ? field->m_foundItems[i] : THolder<CSortClickObject>();
    }
};

// The whole level by clicks: each find lifts, arcs into its slot and pays its price; the helper
// pays nothing, goes to the helper row and mends the bicycle, which earns the difference and
// flies home mirrored as it was; the last find completes the level through the box.
TEST_F(SortPlayTest, ALevelPlaysFromTheFirstClickToTheBox) {
    LoadGarage();
    const THolder<CSortClickObject> bicycle = InRoom("Stage1_1.bicycle");
    const THolder<CSortClickObject> chain = InRoom("Stage1_1.chain");
    const int32_t listLayer = panel->m_itemList->m_layer;

    Click("bicycle");
    Frame();
    EXPECT_TRUE(bicycle->m_beingCollected);
    EXPECT_EQ(bicycle->m_orderNumber, 1);
    EXPECT_FALSE(InRoom("Stage1_1.bicycle_sh")) << "the shadow goes at the click";
    EXPECT_EQ(Played("19 Item Found"), 1u);
    EXPECT_EQ(bicycle->GetAnimation()->GetLayer(), listLayer + 20);
    ASSERT_GT(FramesUntil(60, [&] { return !bicycle->m_beingCollected; }), 0);
    EXPECT_EQ(Found(0), bicycle);
    EXPECT_FALSE(InRoom("Stage1_1.bicycle"));
    EXPECT_EQ(Position(bicycle), panel->m_itemList->GetSlotPosition(0));
    EXPECT_EQ(bicycle->GetAnimation()->GetLayer(), listLayer + 2);
    EXPECT_EQ(field->m_money, 10.0f);
    const TPoint<float> slotScale = *bicycle->GetAnimation()->GetScale();
    EXPECT_LT(slotScale.x, 0.0f) << "still mirrored in its slot";

    // The chain before anything else: play stops for the repair.
    Click("chain");
    Frame();
    EXPECT_FALSE(field->m_playEnabled);
    EXPECT_EQ(Played("17 Helper Found"), 1u);
    EXPECT_TRUE(field->m_helperFoundAnimation->IsEnabled());
    ASSERT_GT(FramesUntil(60, [&] { return bicycle->m_repaired; }), 0);
    EXPECT_EQ(field->m_money, 12.0f) << "the chain pays nothing, the repair the difference";
    EXPECT_EQ(Played("20 Item upgrade"), 1u);
    EXPECT_FALSE(chain->GetAnimation()->IsVisible());
    EXPECT_TRUE(field->m_foundHelpers.empty());
    ASSERT_GT(FramesUntil(80, [&] { return field->m_playEnabled; }), 0);
    EXPECT_EQ(Position(bicycle), panel->m_itemList->GetSlotPosition(0));
    // Its mended look is fitted to the slot again; still mirrored, never upside down.
    const TPoint<float> mended = *bicycle->GetAnimation()->GetScale();
    EXPECT_LT(mended.x, 0.0f);
    EXPECT_FLOAT_EQ(mended.y, -mended.x);
    EXPECT_EQ(bicycle->GetAnimation()->GetLayer(), listLayer + 2);
    EXPECT_TRUE(field->IsIdle());

    Click("wrench");
    ASSERT_GT(FramesUntil(60, [&] { return field->m_foundItems.size() == 2; }), 0);
    EXPECT_EQ(Position(Found(1)), panel->m_itemList->GetSlotPosition(1));
    Click("hammer");
    ASSERT_GT(FramesUntil(60, [&] { return field->m_foundItems.size() == 3; }), 0);
    EXPECT_EQ(Position(Found(2)), panel->m_itemList->GetSlotPosition(2));
    EXPECT_EQ(field->m_money, 34.0f);

    // The box opens, the three fall in (within 1200 + 1200 ms), the box closes: won.
    ASSERT_GT(FramesUntil(5, [&] { return static_cast<bool>(field->m_boxAnimation); }), 0);
    EXPECT_FALSE(field->IsIdle());
    ASSERT_GT(FramesUntil(100, [&] { return field->IsWon(); }), 0);
    EXPECT_TRUE(field->IsFinished());
    EXPECT_TRUE(field->IsIdle());
    EXPECT_FALSE(field->m_boxAnimation);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Found(i)->GetAnimation()->IsEnabled()) << i;
    EXPECT_EQ(Played("30 Win"), 1u);
    EXPECT_EQ(Progress("Stage9_1").itemsFound, 3);
    EXPECT_EQ(Progress("Stage9_1").moneyEarned, 34.0f);
    EXPECT_EQ(Progress("Stage9_1").helpersFound, 1);
}

// The second find is clicked while the first is still in the air: each flies to the slot of
// its own order, whichever lands first.
TEST_F(SortPlayTest, TwoFindsInFlightTakeTwoSlots) {
    LoadGarage();
    const THolder<CSortClickObject> wrench = InRoom("Stage1_1.wrench");
    const THolder<CSortClickObject> hammer = InRoom("Stage1_1.hammer");
    Click("wrench");
    for (int i = 0; i < 6; ++i)
        Frame();
    Click("hammer");
    ASSERT_GT(FramesUntil(80, [&] { return field->m_foundItems.size() == 2 && field->IsIdle(); }), 0);
    EXPECT_EQ(wrench->m_orderNumber, 1);
    EXPECT_EQ(hammer->m_orderNumber, 2);
    EXPECT_EQ(Position(wrench), panel->m_itemList->GetSlotPosition(0));
    EXPECT_EQ(Position(hammer), panel->m_itemList->GetSlotPosition(1));
    EXPECT_EQ(Found(0), wrench);
    EXPECT_EQ(field->m_money, 22.0f);
}

// Wrong clicks at these times after the start: five within the 3000 ms window cost 30 s; a
// fifth after the window only restarts it, and the next click is the first of a new count.
TEST_F(SortPlayTest, WrongClicksInTheWindowCostTime) {
    struct Case {
        std::vector<int> at;  // ms
        bool penalty;
        float countAfter;
    };
    const Case cases[] = {
        {{0, 500, 1000, 1500, 2000}, true, 0.0f},
        {{0, 500, 1000, 1500, 3200}, false, 0.0f},
        {{0, 500, 1000, 1500, 3200, 3300}, false, 1.0f},
        {{0, 500, 1000, 1500}, false, 4.0f},
    };
    for (const Case& c : cases) {
        LoadGarage();
        sound->StopAll();
        const float start = field->m_time;
        int clicks = 0;
        int wrongClicks = 0;
        CCounter counter(&wrongClicks);
        field->WrongClickEvent.Subscribe(&counter, &CCounter::On);
        for (int t = 0; t <= c.at.back(); t += 50) {
            if (std::find(c.at.begin(), c.at.end(), t) != c.at.end()) {
                ClickAt(TPoint<int>(560, 60));  // nothing there
                ++clicks;
            }
            Frame();
        }
        const float used = start - field->m_time;
        EXPECT_EQ(wrongClicks, clicks) << c.at.back();
        EXPECT_EQ(used > 29.0f, c.penalty) << c.at.back() << ": " << used;
        EXPECT_EQ(Played("28 Time Lost"), c.penalty ? 1u : 0u) << c.at.back();
        EXPECT_EQ(field->m_wrongClicks, c.countAfter) << c.at.back();
    }
}

// A find resets the count; a penalty with less than 30 s left stops the clock at 0, which
// ends the level.
TEST_F(SortPlayTest, AFindResetsTheCountAndAPenaltyStopsTheClockAtZero) {
    LoadGarage();
    for (int i = 0; i < 4; ++i) {
        ClickAt(TPoint<int>(560, 60));
        Frame();
    }
    Click("wrench");
    Frame();
    EXPECT_EQ(field->m_wrongClicks, 0.0f);

    field->m_time = 10.0f;
    for (int i = 0; i < 5; ++i) {
        ClickAt(TPoint<int>(560, 60));
        Frame();
    }
    EXPECT_EQ(field->m_time, 0.0f);
    EXPECT_TRUE(field->IsLost());
    EXPECT_EQ(Played("21 Lost"), 1u);
}

// The clock runs out while the coin of a hint is in the air: the field is lost at once, and
// the hint still plays to its end, so the field comes idle and the screen can leave.
TEST_F(SortPlayTest, TimeRunningOutDuringAHintStillEndsTheLevel) {
    LoadGarage();
    Vars()[NUMVAR_HINTS] = 1.0f;
    Vars()[NUMVAR_BONUS_HINTS] = 0.0f;
    struct Before {
        int32_t layer;
        TPoint<float> scale;
    };
    std::vector<Before> before;
    for (const THolder<CSortClickObject>& object : field->m_sceneObjects)
        before.push_back({object->GetAnimation()->GetLayer(), *object->GetAnimation()->GetScale()});
    field->UseHint();
    EXPECT_EQ(Played("18 Hint"), 1u);
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 0.0f);
    EXPECT_EQ(field->m_hintsUsed, 1);
    EXPECT_FALSE(field->IsIdle());
    Frame();
    field->m_time = 0.01f;
    Frame();
    EXPECT_TRUE(field->IsLost());
    EXPECT_FALSE(field->IsIdle()) << "the coin is still flying";
    ASSERT_GT(FramesUntil(60, [&] { return field->IsIdle(); }), 0);
    for (size_t i = 0; i < before.size(); ++i) {
        const THolder<CSortClickObject>& object = field->m_sceneObjects[i];
        EXPECT_FALSE(object->m_beingCollected) << object->m_name;
        EXPECT_EQ(object->GetAnimation()->GetLayer(), before[i].layer) << object->m_name;
        EXPECT_FLOAT_EQ(object->GetAnimation()->GetScale()->x, before[i].scale.x) << object->m_name;
        EXPECT_FLOAT_EQ(object->GetAnimation()->GetScale()->y, before[i].scale.y) << object->m_name;
    }
    // Hints point at items while there are any, and never at one already on its way.
    field->m_lost = false;
    Vars()[NUMVAR_HINTS] = 5.0f;
    Click("wrench");
    Frame();
    field->UseHint();
    field->UseHint();
    int pointedAt = 0;
    for (const THolder<CSortClickObject>& object : field->m_sceneObjects)
        if (object->m_beingCollected && object->m_kind == LEVEL_OBJECT_ITEM) ++pointedAt;
    EXPECT_EQ(pointedAt, 3) << "the wrench on its way and two others pointed at";
    // No item left in the room to point at: the helper is.
    field->UseHint();
    EXPECT_TRUE(InRoom("Stage1_1.chain")->m_beingCollected);
    field->UseHint();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 2.0f) << "a hint with nothing left to point at is not used";
}

// The clock runs out with the stage's total of found items reached (its second level found more
// than it asks): the level completes all the same. With its own list full it closes through the
// box; with items still missing it shows "sort_exit" once and is won at once.
TEST_F(SortPlayTest, ATimeOutWithTheStageTotalReachedCompletesTheLevel) {
    for (const bool listFull : {true, false}) {
        SCOPED_TRACE(listFull ? "own list full" : "items missing");
        field.Reset();
        PlayersRecord = {};
        ClearTutorialPageQueue();
        LoadGarage();
        Vars()[NUMVAR_STAGE] = 9.0f;
        Vars()[NUMVAR_STAGE_LEVEL_COUNT] = 2.0f;
        Progress("Stage9_2").itemsFound = 2;
        Vars()[NUMVAR_TUTORIALS] = 1.0f;
        for (int page = 1; page <= 6; ++page)
            GetCurrentProfile().shownTutorials.push_back("sort_welcome_" + std::to_string(page));
        for (const char* item : {"wrench", "hammer", "bicycle"}) {
            if (!listFull && std::string(item) != "wrench") break;
            Click(item);
            ASSERT_GT(
                FramesUntil(60, [&] { return field->IsIdle() && !InRoom("Stage1_1." + std::string(item)); }),
                0)
                << item;
        }
        ASSERT_FALSE(field->IsWon()) << "the bicycle unmended leaves the money short of the goal";
        field->m_time = 0.01f;
        Frame();
        EXPECT_EQ(Progress("Stage9_1").itemsFound, listFull ? 3 : 1) << "saved at the time-out";
        const auto exitPages =
            std::count_if(TutorialPageQueue.begin(), TutorialPageQueue.end(),
                          [](const CTutorialPage& p) { return p.pageName == "sort_exit"; });
        if (listFull) {
            EXPECT_FALSE(field->IsWon());
            ASSERT_GT(FramesUntil(5, [&] { return static_cast<bool>(field->m_boxAnimation); }), 0);
            ASSERT_GT(FramesUntil(100, [&] { return field->IsWon(); }), 0);
            EXPECT_EQ(exitPages, 0);
        } else {
            EXPECT_TRUE(field->IsWon());
            EXPECT_FALSE(field->m_boxAnimation);
            EXPECT_EQ(exitPages, 1);
        }
        EXPECT_TRUE(field->IsFinished());
        EXPECT_FALSE(field->IsLost());
    }
}

// The tool tip of a still mouse: over room objects only inside the play area (right of the
// panel), over found items wherever they lie; an inert object hides it, and so does a busy field.
TEST_F(SortPlayTest, TheToolTipShowsOverRoomObjectsInPlayAndFoundItemsAnywhere) {
    CLevelData& level = Level("Stage9_1", 2);
    Add(level, "wrench", LEVEL_OBJECT_ITEM, 300.0f, 150.0f);
    Add(level, "hammer", LEVEL_OBJECT_ITEM, 110.0f, 500.0f);  // over the panel, left of x = 220
    Add(level, "tyre", LEVEL_OBJECT_INERT, 600.0f, 450.0f);
    Add(level, "bicycle", LEVEL_OBJECT_ITEM, 600.0f, 200.0f);
    LoadField("Stage9_1");
    ASSERT_EQ(field->m_playRect.left, 220);
    const THolder<CSortToolTip>& tip = field->m_toolTip;
    const auto idleOver = [&](const THolder<CSortClickObject>& object) {
        const TPoint<int> point = PointOn(object);
        field->OnMouseIdle(TPoint<float>(static_cast<float>(point.x), static_cast<float>(point.y)));
        return tip->m_shown;
    };
    EXPECT_TRUE(idleOver(InRoom("Stage1_1.wrench")));
    EXPECT_EQ(std::wstring(tip->GetAnimation()->GetChildText("_text_name")), L"Wrench");
    EXPECT_FALSE(idleOver(InRoom("Stage1_1.tyre"))) << "an inert object hides it";
    EXPECT_FALSE(idleOver(InRoom("Stage1_1.hammer"))) << "a room object outside the play area";

    const THolder<CSortClickObject> wrench = InRoom("Stage1_1.wrench");
    Click("wrench");
    ASSERT_GT(FramesUntil(60, [&] { return field->m_foundItems.size() == 1 && field->IsIdle(); }), 0);
    ASSERT_LT(PointOn(wrench).x, 220) << "in its slot on the panel";
    EXPECT_TRUE(idleOver(wrench)) << "a found item, on the panel";
    EXPECT_EQ(std::wstring(tip->GetAnimation()->GetChildText("_text_name")), L"Wrench");

    Click("bicycle");
    Frame();
    ASSERT_FALSE(field->IsIdle());
    EXPECT_FALSE(idleOver(wrench)) << "not while the field is busy";
}

// A repair that was still to run when the level was left (the radio's battery found, the radio
// not yet mended) runs once play starts again: it stops play, mends the radio, pays the
// difference and lets play go on, and the next save keeps the radio mended.
TEST_F(SortPlayTest, ARestoredPendingRepairRunsWhenPlayStarts) {
    CLevelProgressRecord& record = Progress("Stage1_1");
    record.generatedItems = {"Stage1_1.wrench", "Stage1_1.hammer",  "Stage1_1.tyre",
                             "Stage1_1.oilcan", "Stage1_1.bicycle", "Stage1_1.radio"};
    record.objectStates = {{false, 10, "Stage1_1.radio"}, {false, 12, "Stage1_1.battery"}};
    record.moneyEarned = 12.5f;
    LoadField("Stage1_1");
    ASSERT_EQ(field->m_pendingRepairs.size(), 1u);
    const THolder<CSortClickObject> radio = field->m_pendingRepairs[0].first;
    ASSERT_EQ(radio->m_name, "Stage1_1.radio");
    ASSERT_FALSE(radio->m_repaired);
    const float mendedFor = radio->GetRepairedPrice() - radio->GetPrice();
    ASSERT_GT(mendedFor, 0.0f);

    Frame();
    EXPECT_FALSE(field->m_playEnabled) << "the repair holds play";
    EXPECT_TRUE(field->m_pendingRepairs.empty());
    ASSERT_GT(FramesUntil(80, [&] { return radio->m_repaired; }), 0);
    EXPECT_EQ(Played("20 Item upgrade"), 1u);
    EXPECT_FLOAT_EQ(field->m_money, 12.5f + mendedFor);
    EXPECT_EQ(radio->GetItemName(), "Stage1_1.radio_repaired");
    ASSERT_GT(FramesUntil(80, [&] { return field->m_playEnabled && field->IsIdle(); }), 0);
    EXPECT_TRUE(field->m_foundHelpers.empty());

    field->SaveResult();
    const CLevelProgressRecord& saved = Progress("Stage1_1");
    EXPECT_FLOAT_EQ(saved.moneyEarned, 12.5f + mendedFor);
    ASSERT_FALSE(saved.objectStates.empty());
    EXPECT_TRUE(saved.objectStates[0].flag) << "saved as mended";
    EXPECT_EQ(saved.objectStates[0].objectName, "Stage1_1.radio");
}

// Prices whose float sums depend on the order still reach the goal, found last to first and
// the first one mended.
TEST_F(SortPlayTest, FoundInReverseOrderTheFiguresReachTheGoal) {
    CLevelData& level = Level("Stage9_1", 4);
    Add(level, "bicycle", LEVEL_OBJECT_ITEM, 300.0f, 150.0f);
    Add(level, "wrench", LEVEL_OBJECT_ITEM, 450.0f, 150.0f);
    Add(level, "hammer", LEVEL_OBJECT_ITEM, 600.0f, 150.0f);
    Add(level, "tyre", LEVEL_OBJECT_ITEM, 300.0f, 450.0f);
    Add(level, "chain", LEVEL_OBJECT_HELPER, 600.0f, 450.0f);
    Price("bicycle", 33.5f, 72.1f);
    Price("wrench", 49.2f, 0.0f);
    Price("hammer", 64.9f, 0.0f);
    Price("tyre", 42.1f, 0.0f);
    LoadField("Stage9_1");
    for (const char* item : {"tyre", "hammer", "wrench", "bicycle", "chain"}) {
        Click(item);
        ASSERT_GT(FramesUntil(120, [&] { return field->IsIdle() && field->m_playEnabled; }), 0) << item;
    }
    ASSERT_GT(FramesUntil(100, [&] { return field->IsWon(); }), 0)
        << field->m_money << " of " << field->m_moneyGoal;
}

// A level name the table does not know is reported, and the field ends lost, never won.
TEST_F(SortPlayTest, AnUnknownLevelIsReportedAndLost) {
    ZQ::Platform::CLogCapture log;
    field.Reset();
    TAnimationPtr screen = MakePanelAnimation();
    panel = new CSortPanel(scene, screen.Get(), "Stage9_8");
    field = new CSortGameField;
    field->SetScene(scene);
    field->CreateWidgets(screen, panel);
    EXPECT_FALSE(field->LoadSortLevel("Stage9_8", true));
    EXPECT_TRUE(log.Contains("Level \"Stage9_8\" not found"));
    field->CompleteLevel();
    Frame();
    EXPECT_FALSE(field->IsWon());
    EXPECT_TRUE(field->IsLost());
    EXPECT_TRUE(field->IsIdle());
}

// The cheat collects what lies in the room at once, but not what is on its way to the panel.
TEST_F(SortPlayTest, CollectingEverythingLeavesFlightsToLand) {
    LoadGarage();
    Click("wrench");
    Frame();
    field->CollectAllItems();
    ASSERT_EQ(field->m_foundItems.size(), 2u);
    EXPECT_EQ(field->m_money, 22.0f) << "bicycle and hammer";
    ASSERT_GT(FramesUntil(60, [&] { return field->m_foundItems.size() == 3 && field->IsIdle(); }), 0);
    EXPECT_EQ(field->m_money, 32.0f);
    EXPECT_EQ(std::count(field->m_foundItems.begin(), field->m_foundItems.end(), InRoom("Stage1_1.wrench")),
              0)
        << "it left the room";
}

// Pools of (ordinary, bonus) hints: counted in whole hints of at least 0, spent from a pool that
// has one, the bonus pool first.
TEST_F(SortPlayTest, HintPoolsCountAndSpendWholeHints) {
    struct Case {
        float hints, bonus;
        int count;
        float hintsAfter, bonusAfter;
    };
    const Case cases[] = {
        {2.0f, 0.5f, 2, 1.0f, 0.5f},   {0.0f, 3.0f, 3, 0.0f, 2.0f},
        {-1.0f, 1.0f, 1, -1.0f, 0.0f}, {1e12f, 0.0f, kMaxHintPool, 1e12f - 1.0f, 0.0f},
        {0.0f, 0.5f, 0, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        Vars()[NUMVAR_HINTS] = c.hints;
        Vars()[NUMVAR_BONUS_HINTS] = c.bonus;
        EXPECT_EQ(GetHintCount(), c.count) << c.hints << "/" << c.bonus;
        EXPECT_EQ(HasHintLeft(), c.count > 0);
        EXPECT_EQ(ConsumeHint(), c.count > 0);
        EXPECT_EQ(Vars()[NUMVAR_HINTS], c.hintsAfter) << c.hints << "/" << c.bonus;
        EXPECT_EQ(Vars()[NUMVAR_BONUS_HINTS], c.bonusAfter) << c.hints << "/" << c.bonus;
    }
    // -1 / 1 is empty after its one hint.
    Vars()[NUMVAR_HINTS] = -1.0f;
    Vars()[NUMVAR_BONUS_HINTS] = 0.0f;
    EXPECT_FALSE(HasHintLeft());
    EXPECT_FALSE(ConsumeHint());
}

// Saved pools come back once, and only to the player they were saved for.
TEST_F(SortPlayTest, SavedHintPoolsReturnOnlyToTheirPlayer) {
    PlayersRecord.currentName = L"Ann";
    Vars()[NUMVAR_HINTS] = 3.0f;
    Vars()[NUMVAR_BONUS_HINTS] = 1.0f;
    SaveHintCounters();
    ConsumeHint();
    ConsumeHint();
    PlayersRecord.currentName = L"Bo";
    Vars()[NUMVAR_HINTS] = 7.0f;
    RestoreHintCounters();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 7.0f);
    PlayersRecord.currentName = L"Ann";
    RestoreHintCounters();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 3.0f);
    EXPECT_EQ(Vars()[NUMVAR_BONUS_HINTS], 1.0f);
    ConsumeHint();
    RestoreHintCounters();
    EXPECT_EQ(Vars()[NUMVAR_BONUS_HINTS], 0.0f) << "restored once only";
}

}  // namespace
}  // namespace SortTest

namespace SortTest {
namespace {

// A screen that only counts how often it was stopped.
// A replay makes the panel and the field again on the screen's scene: what the old ones made
// (slots, helper lines, tool tip, room, flights under way) leaves the scene with them, and a level
// loaded again on one field replaces its room. Ten replays, each left in the middle of play.
TEST_F(SortPlayTest, TenReplaysLeaveTheSceneAsTheFirstPlayFoundIt) {
    const TAnimationPtr screen = MakePanelAnimation();
    const size_t before = scene->GetAnimations().size();
    Vars()[NUMVAR_HINTS] = 100.0f;
    for (int replay = 0; replay < 10; ++replay) {
        SCOPED_TRACE("replay " + std::to_string(replay + 1));
        panel = new CSortPanel(scene, screen.Get(), "Stage1_1");
        field = new CSortGameField;
        field->SetScene(scene);
        field->CreateWidgets(screen, panel);
        ASSERT_TRUE(field->LoadSortLevel("Stage1_1", false));
        ASSERT_TRUE(field->LoadSortLevel("Stage1_1", false));
        field->UseHint();
        for (const THolder<CSortClickObject>& object : field->m_sceneObjects)
            if (CSortGameField::IsFindable(*object) && !object->m_beingCollected) {
                field->ItemFound(object, true);
                break;
            }
        for (int i = 0; i < 10; ++i)
            Frame();
        ASSERT_FALSE(field->m_flyObjects.empty()) << "a find is still in the air";
        EXPECT_GT(scene->GetAnimations().size(), before);
        field.Reset();
        panel.Reset();
        EXPECT_EQ(scene->GetAnimations().size(), before);
    }
}

class CHostScreen : public ZQ::HGENS::CScreenAbstract {
public:
    void OnDeactivate() override {
        ++deactivated;
        CScreenAbstract::OnDeactivate();
    }
    int deactivated = 0;
};

class SortPlayScreenTest : public SortPlayTest {
protected:
    void TearDown() override {
        if (manager) manager->DestroyAllScreens();
        SortPlayTest::TearDown();
    }
    // "SortScreen" on the stack; "TutorialScreen" opens when open is set.
    THolder<CHostScreen> OpenHost(bool tutorialOpens) {
        manager->RegisterScreen("SortScreen", [] { return THolder<ZQ::IScreen>(new CHostScreen); });
        manager->RegisterScreen("TutorialScreen", [tutorialOpens] {
            return tutorialOpens ? THolder<ZQ::IScreen>(new CHostScreen) : THolder<ZQ::IScreen>();
        });
        THolder<ZQ::IScreen> host =
            manager->CreateScreen("SortScreen", "interface.sort_panel", scene, nullptr);
        return THolder<CHostScreen>(dynamic_cast<CHostScreen*>(host.Get()));
    }
};

// On a player's first level the three welcome pages are queued in one pass, in order, and the
// third opens the tutorial screen over the round, which stops the host. Queued pages are not
// queued again by the next passes.
TEST_F(SortPlayScreenTest, TheFirstLevelQueuesItsWelcomeOnceAndStopsTheHost) {
    LoadGarage();
    THolder<CHostScreen> host = OpenHost(true);
    ASSERT_TRUE(host);
    Vars()[NUMVAR_TUTORIALS] = 1.0f;
    Frame();
    ASSERT_EQ(TutorialPageQueue.size(), 3u);
    EXPECT_EQ(TutorialPageQueue[0].pageName, "sort_welcome_1");
    EXPECT_EQ(TutorialPageQueue[1].pageName, "sort_welcome_2");
    EXPECT_EQ(TutorialPageQueue[2].pageName, "sort_welcome_3");
    EXPECT_EQ(TutorialPageQueue[2].arrowPoints.size(), 1u);
    EXPECT_EQ(manager->GetTopScreen()->GetName(), "TutorialScreen");
    EXPECT_EQ(host->deactivated, 1);
    Frame();
    Frame();
    EXPECT_EQ(TutorialPageQueue.size(), 3u);
    EXPECT_EQ(host->deactivated, 1);
}

// An item worth more mended asks for "sort_complex" when it lands, with its arrow at the item
// and a second one at the helper rows.
TEST_F(SortPlayScreenTest, AnItemWorthMoreMendedAsksForItsPage) {
    LoadGarage();
    Vars()[NUMVAR_TUTORIALS] = 1.0f;
    Click("bicycle");
    ASSERT_GT(FramesUntil(60, [&] { return field->m_foundItems.size() == 1; }), 0);
    Frame();
    auto page = std::find_if(TutorialPageQueue.begin(), TutorialPageQueue.end(),
                             [](const CTutorialPage& p) { return p.pageName == "sort_complex"; });
    ASSERT_NE(page, TutorialPageQueue.end());
    const TPoint<float> slot = panel->m_itemList->GetSlotPosition(0);
    ASSERT_EQ(page->arrowPoints.size(), 2u);
    EXPECT_EQ(page->arrowPoints[0], TPoint<float>(static_cast<float>(static_cast<int>(slot.x)),
                                                  static_cast<float>(static_cast<int>(slot.y))));
    EXPECT_EQ(page->arrowPoints[1], TPoint<float>(120.0f, 420.0f));
    EXPECT_FALSE(field->m_complexTutorialRequest);
}

// A tutorial screen that cannot be made leaves the host running.
TEST_F(SortPlayScreenTest, WithoutATutorialScreenTheHostIsNotStopped) {
    LoadGarage();
    THolder<CHostScreen> host = OpenHost(false);
    ASSERT_TRUE(host);
    Vars()[NUMVAR_TUTORIALS] = 1.0f;
    Frame();
    EXPECT_EQ(TutorialPageQueue.size(), 3u) << "the pages wait for the next opening";
    EXPECT_EQ(host->deactivated, 0);
}

// Five wrong clicks cost time and show "sort_time" whatever the tutorials setting; the page
// opens the tutorial screen at once.
TEST_F(SortPlayScreenTest, ThePenaltyShowsItsPageEvenWithTutorialsOff) {
    LoadGarage();
    THolder<CHostScreen> host = OpenHost(true);
    for (int i = 0; i < 5; ++i) {
        ClickAt(TPoint<int>(560, 60));
        Frame();
    }
    ASSERT_EQ(TutorialPageQueue.size(), 1u);
    EXPECT_EQ(TutorialPageQueue[0].pageName, "sort_time");
    EXPECT_EQ(host->deactivated, 1);
}

// A press on a button of the screen inside the room is the button's: no find, no wrong click.
TEST_F(SortPlayScreenTest, APressOnAScreenButtonIsNoWrongClick) {
    LoadGarage();
    THolder<CHostScreen> host = OpenHost(false);
    THolder<ZQ::HGENS::CButtonControl> button = host->CreateButton("menu");
    const TPoint<int> wrench = PointOn(InRoom("Stage1_1.wrench"));
    button->SetRect(ZQ::CRect{wrench.x - 5, wrench.y - 5, wrench.x + 5, wrench.y + 5});
    int wrongClicks = 0;
    CCounter counter(&wrongClicks);
    field->WrongClickEvent.Subscribe(&counter, &CCounter::On);
    ClickAt(wrench);
    Frame();
    ClickAt(TPoint<int>(wrench.x + 3, wrench.y + 3));
    Frame();
    EXPECT_EQ(wrongClicks, 0);
    EXPECT_FALSE(InRoom("Stage1_1.wrench")->m_beingCollected);
    EXPECT_FALSE(ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_LEFT));
}

}  // namespace
}  // namespace SortTest
