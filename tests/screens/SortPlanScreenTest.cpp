/*
 * Tests the stage plan screen that comes between the sort rounds. Each test first writes the
 * current player's variables and the garage's progress record through the fixture, then opens the
 * plan with OpenPlan. It then reads the plan's controls, scene animations, issued commands and
 * sound instances. A second OpenPlan builds a fresh plan from the player's state as it stands
 * then, which the reset and rating tests rely on. The badge and lock rules run as a parameterized
 * suite over CBadgeCase; the yard's confirm dialogs are covered by a looped table in one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/DrawableAbstract.h"
#include "framework/sound/GameSound.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "rounds/base/TutorialPages.h"
#include "screens/plan/SortBluePrintScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

class SortPlanScreenTest : public SortScreensFixture {
protected:
    // Opens the plan and keeps it in `plan`, which Visible and GarageBadge read. The cast gives
    // null when the opened screen is not a CSortBluePrintScreen, and callers assert on that.
    CSortBluePrintScreen* OpenPlan() {
        plan = Open("SortBluePrintScreen", "progress_map.main_1");
        EXPECT_TRUE(UntilIdle());
        Frames(4);  // the results come 50 ms into the active phase
        return dynamic_cast<CSortBluePrintScreen*>(plan.Get());
    }
    // Stage 1's only level, the garage, as far as the player got.
    static void Garage(int itemsFound, float money, float timeUsed) {
        // The goal is pinned to 75 so that every case compares its money against the same figure:
        // 75, or 74.999 within a cent, reaches it, while 60 or 70 falls short.
        CLevelProgressRecord& garage = Progress("Stage1_1");
        garage.itemsFound = itemsFound;
        garage.moneyEarned = money;
        garage.moneyGoal = 75.0f;
        garage.timeUsed = timeUsed;
    }
    // A control the plan lacks reads as hidden, so a missing room fails the same checks as a
    // closed one.
    bool Visible(const std::string& control) {
        ZQ::THolder<ZQ::HGENS::CBaseControl> found = plan->FindControl(control);
        return found && found->IsVisible();
    }
    // The badge the plan put on the garage, found by the names of the three kinds.
    std::string GarageBadge() {
        // Scans every animation of the scene, so the last match found wins; the result is an empty
        // string when no badge is present.
        std::string badge;
        ZQ::THolder<ZQ::HGENS::CScene> scene = plan->GetScene();
        for (const ZQ::TAnimationPtr& animation : scene->GetAnimations()) {
            // GetName may give null, which is taken as an empty name so the comparisons stay
            // defined.
            const std::string name = animation->GetName() ? animation->GetName() : "";
            if (name == "_bt_ok" || name == "_bt_counter" || name == "_bt_helpers") badge = name;
        }
        return badge;
    }
    static size_t Plays(const std::string& cue) {
        // Counts the sound instances held for the cue, with zero when there are none. Tests
        // compare the count before and after a step rather than against a fixed number.
        const auto* instances = ZQ::HGENS::CGameSound::Instance()->FindInstances(cue);
        return instances ? instances->size() : 0;
    }

    // Replaced at each OpenPlan, so checks always read the plan opened last.
    ZQ::THolder<ZQ::IScreen> plan;
};

// Five items, one short, leave the yard closed and give the counter badge; the garage stays open.
// The stored 1234 appears as "$1234".
TEST_F(SortPlanScreenTest, BuildsThePlanOfTheStageWithMoneyStarsAndNoYardYet) {
    Var(NUMVAR_MONEY) = 1234.0f;
    Player().decorRatings = {3, 1, 5};
    Garage(5, 60.0f, 100.0f);
    CSortBluePrintScreen* screen = OpenPlan();
    ASSERT_TRUE(screen);
    EXPECT_STREQ(screen->GetAnimation()->GetName(), "main_1");
    EXPECT_FALSE(Visible("room_15")) << "one item short of the stage's total";
    ASSERT_TRUE(screen->GetSortStars());
    // Three ratings given, five slots checked: the slots past the given ratings fall back to
    // "rating_0".
    const std::vector<std::string> tracks = {"rating_3", "rating_1", "rating_5", "rating_0", "rating_0"};
    for (size_t i = 0; i < tracks.size(); ++i) {
        ZQ::TSubstitutedContainerPtr slot = ZQ::TSubstitutedContainerPtr::From(
            screen->GetSortStars()->FindDrawable("_item_room_stars_" + std::to_string(i + 1)).Get());
        ASSERT_TRUE(slot);
        EXPECT_EQ(TrackOf(slot->GetSubstituted(0)), tracks[i]) << i + 1;
    }
    ZQ::TSubstitutedContainerPtr pig =
        ZQ::TSubstitutedContainerPtr::From(screen->GetAnimation()->FindDrawable("_item_pig").Get());
    ZQ::TSubstitutedContainerPtr money =
        ZQ::TSubstitutedContainerPtr::From(pig->GetSubstituted(0)->FindDrawable("_item_money").Get());
    EXPECT_EQ(TextOf(money->GetSubstituted(0), "_text2"), L"$1234");
    EXPECT_EQ(GarageBadge(), "_bt_counter");
    EXPECT_TRUE(Visible("room_11"));
}

// The rows of the decoration rooms' stars beside the house: a row for each room rated, its name
// clear of its stars, none for a room without a rating.
TEST_F(SortPlanScreenTest, EachRatedRoomHasARowOfStarsWithItsNameClearOfThem) {
    // Null when the slot is missing or has no substitute at position 0.
    const auto row = [](CSortBluePrintScreen* screen, int room) {
        ZQ::TSubstitutedContainerPtr slot = ZQ::TSubstitutedContainerPtr::From(
            screen->GetSortStars()->FindDrawable("_item_room_stars_" + std::to_string(room)).Get());
        return slot ? slot->GetSubstituted(0) : ZQ::TAnimationPtr();
    };
    const auto opacity = [](const ZQ::TAnimationPtr& stars, const char* part) {
        auto* drawable = dynamic_cast<ZQ::CDrawableAbstract*>(stars->FindDrawable(part).Get());
        // Gives -1 for a part that is missing or not a CDrawableAbstract, so such a part fails
        // both the "> 0.9" and the "== 0" checks.
        return drawable ? drawable->GetTransform().opacity : -1.0f;
    };
    // Ten ratings, one for each of the ten rooms checked below.
    Player().decorRatings = {3, 5, 1, 2, 4, 5, 1, 2, 3, 4};
    CSortBluePrintScreen* screen = OpenPlan();
    ASSERT_TRUE(screen && screen->GetSortStars());
    for (int room = 1; room <= 10; ++room) {
        SCOPED_TRACE(room);
        ZQ::TAnimationPtr stars = row(screen, room);
        ASSERT_TRUE(stars);
        EXPECT_GT(opacity(stars, "_name"), 0.9f);
        EXPECT_GT(opacity(stars, "_star_5"), 0.9f);
        const ZQ::CRect* name = stars->FindDrawable("_name")->GetRect();
        const ZQ::CRect* first = stars->FindDrawable("_star_1")->GetRect();
        ASSERT_TRUE(name && first);
        EXPECT_GT(name->right - name->left, 20) << "the room's name is set";
        // The name must end at least 4 pixels before the first star begins.
        EXPECT_LE(name->right + 4, first->left);
        // The first star's left edge plus five stars at 16 pixels each must stay within 800.
        EXPECT_LE(first->left + 5 * 16, 800) << "on the screen";
    }

    // With one rating only room 1 shows; rooms 2 to 10 keep their rows but with the name and the
    // first star fully transparent.
    Player().decorRatings = {2};
    screen = OpenPlan();
    EXPECT_GT(opacity(row(screen, 1), "_name"), 0.9f);
    for (int room = 2; room <= 10; ++room) {
        EXPECT_EQ(opacity(row(screen, room), "_name"), 0.0f) << room;
        EXPECT_EQ(opacity(row(screen, room), "_star_1"), 0.0f) << room;
    }
}

struct CBadgeCase {
    const char* name;
    int itemsFound;
    float money;
    float timeUsed;  // of the 600 s of the stage
    const char* badge;
    // When true, both room_11 and its photo are expected hidden.
    bool locked;
};

class SortPlanBadgeTest : public SortPlanScreenTest, public ::testing::WithParamInterface<CBadgeCase> {};

TEST_P(SortPlanBadgeTest, BadgesAndLocksTheGarage) {
    const CBadgeCase& c = GetParam();
    Garage(c.itemsFound, c.money, c.timeUsed);
    OpenPlan();
    EXPECT_EQ(GarageBadge(), c.badge);
    EXPECT_EQ(Visible("room_11"), !c.locked);
    EXPECT_EQ(Visible("room_11_foto"), !c.locked);
}

// Six items and money at the goal give "_bt_ok" and lock the garage. Four items give "_bt_counter"
// and leave it open. Six items with money short give "_bt_helpers", and the room locks at 600 s
// and already at 599.5 s, but not at 100 s.
INSTANTIATE_TEST_SUITE_P(
    Screens, SortPlanBadgeTest,
    ::testing::Values(CBadgeCase{"Done", 6, 75.0f, 100.0f, "_bt_ok", true},
                      // Float sums short of the goal by less than a cent count as the goal.
                      CBadgeCase{"DoneWithinACent", 6, 74.999f, 100.0f, "_bt_ok", true},
                      CBadgeCase{"ItemsShort", 4, 50.0f, 100.0f, "_bt_counter", false},
                      CBadgeCase{"AllFoundTimeLeft", 6, 60.0f, 100.0f, "_bt_helpers", false},
                      CBadgeCase{"AllFoundTimeUp", 6, 60.0f, 600.0f, "_bt_helpers", true},
                      CBadgeCase{"AllFoundHalfASecondLeft", 6, 60.0f, 599.5f, "_bt_helpers", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The goal and the money are both zero, so the money meets the goal; with four items the badge
// still stays "_bt_counter".
TEST_F(SortPlanScreenTest, AGoalOfNothingIsNoFinishedLevel) {
    Garage(4, 0.0f, 0.0f);
    Progress("Stage1_1").moneyGoal = 0.0f;
    OpenPlan();
    EXPECT_EQ(GarageBadge(), "_bt_counter");
}

// Money of 70 against the goal of 75 asks for confirmation: "_confirm_replay_sort" at 600 s and at
// 599.5 s, "_confirm_sort" at 598 s. At 74.999 there is no dialog. Every case issues "next"
// exactly once.
TEST_F(SortPlanScreenTest, TheYardAsksFirstWhileTheMoneyIsBelowTheGoal) {
    struct CCase {
        float money;
        float timeUsed;
        const char* dialog;  // its animation, or null for none
    };
    for (const CCase& c :
         {CCase{70.0f, 600.0f, "_confirm_replay_sort"}, CCase{70.0f, 599.5f, "_confirm_replay_sort"},
          CCase{70.0f, 598.0f, "_confirm_sort"}, CCase{74.999f, 100.0f, nullptr}}) {
        // Cleared so that each pass counts only its own commands.
        commands.clear();
        Garage(6, c.money, c.timeUsed);
        OpenPlan();
        // With all six items found the yard is open.
        ASSERT_TRUE(Visible("room_15"));
        Click("room_15");
        if (c.dialog) {
            ASSERT_EQ(TopName(), "ConfirmExitSortScreen") << c.timeUsed;
            EXPECT_STREQ(Top()->GetAnimation()->GetName(), c.dialog) << c.timeUsed;
        } else {
            EXPECT_NE(TopName(), "ConfirmExitSortScreen");
        }
        EXPECT_EQ(CountCommands("SortBluePrintScreen next"), 1);
    }
}

TEST_F(SortPlanScreenTest, EnteringARoomPlaysItsTransitionAndIssuesTheRoomOnce) {
    CSortBluePrintScreen* screen = OpenPlan();
    // Two clicks in a row: the second finds the room closed.
    Click("room_11");
    // The first click alone has already hidden the photo and disabled the room.
    EXPECT_FALSE(Visible("room_11_foto"));
    ZQ::THolder<ZQ::HGENS::CBaseControl> room = plan->FindControl("room_11");
    EXPECT_FALSE(room->IsEnabled());
    Click("room_11");
    // Waits up to 200 frames for the room command, then 30 more frames to show that the second
    // click added nothing.
    ASSERT_GT(UpdateUntil(200, [&] { return CountCommands("SortBluePrintScreen room_garage") > 0; }), 0);
    Frames(30);
    EXPECT_EQ(CountCommands("SortBluePrintScreen garage_transition"), 1);
    EXPECT_EQ(CountCommands("SortBluePrintScreen room_garage"), 1);
    // Entering the garage sets level 1 and the level name "Stage1_1" on the player.
    EXPECT_EQ(Var(NUMVAR_LEVEL), 1.0f);
    EXPECT_EQ(Player().stringVars[STRVAR_LEVEL], "Stage1_1");
    EXPECT_TRUE(screen->GetTransition());
}

// The attic of stage 1 has no entering transition in the pack: the room is entered at once,
// with one command and without the entering sound.
TEST_F(SortPlanScreenTest, ARoomWithoutItsTransitionIsEnteredAtOnce) {
    OpenPlan();
    const size_t before = Plays("3 Entering");
    // Issued directly rather than by a click, to drive the transition command itself.
    plan->IssueCommand("attic_transition", 50);
    ASSERT_GT(UpdateUntil(100, [&] { return CountCommands("SortBluePrintScreen room_attic") > 0; }), 0);
    // Through the hide that follows (no rule of the sample flow takes the attic of stage 1).
    Frames(10);
    EXPECT_EQ(CountCommands("SortBluePrintScreen room_attic"), 1);
    // The entering sound has no new instance.
    EXPECT_EQ(Plays("3 Entering"), before);
}

// A first visit without the flag leaves the six items. With NUMVAR_STAGE_RESET set, the next visit
// zeroes items, money, time and helpers, keeps the goal, sets the hints to 5 and clears the flag.
TEST_F(SortPlanScreenTest, TheStageResetRunsOnlyWhenAsked) {
    Garage(6, 75.0f, 300.0f);
    Progress("Stage1_1").helpersFound = 2;
    Var(NUMVAR_HINTS) = 1.0f;
    OpenPlan();
    EXPECT_EQ(Progress("Stage1_1").itemsFound, 6);

    Var(NUMVAR_STAGE_RESET) = 1.0f;
    OpenPlan();
    const CLevelProgressRecord& garage = Progress("Stage1_1");
    EXPECT_EQ(garage.itemsFound, 0);
    EXPECT_EQ(garage.moneyEarned, 0.0f);
    EXPECT_EQ(garage.timeUsed, 0.0f);
    EXPECT_EQ(garage.helpersFound, 0);
    EXPECT_EQ(garage.moneyGoal, 75.0f) << "the goal stays";
    EXPECT_EQ(Var(NUMVAR_HINTS), 5.0f);
    EXPECT_EQ(Var(NUMVAR_STAGE_RESET), 0.0f) << "done once, not at every visit";
}

TEST_F(SortPlanScreenTest, TheStageCheatChoosesTheStageWithItsLevelCount) {
    OpenPlan();
    // Command 0 selects the stage cheat: stage 10 with 3 levels. The command returns to -1 and
    // "back" is issued once, still once after 30 further frames.
    CheatState().command = 0;
    ASSERT_GT(UpdateUntil(100, [&] { return CountCommands("SortBluePrintScreen back") > 0; }), 0);
    EXPECT_EQ(Var(NUMVAR_STAGE), 10.0f);
    EXPECT_EQ(Var(NUMVAR_STAGE_LEVEL_COUNT), 3.0f);
    EXPECT_EQ(CheatState().command, -1);
    Frames(30);
    EXPECT_EQ(CountCommands("SortBluePrintScreen back"), 1);
}

// With tutorials on, the plan puts two pages on the queue. Going through both marks both as seen,
// and ten frames later no tutorial opens again.
TEST_F(SortPlanScreenTest, TheTutorialPagesOpenOncePerPlayer) {
    Var(NUMVAR_TUTORIALS) = 1.0f;
    Garage(6, 75.0f, 100.0f);
    OpenPlan();
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    EXPECT_EQ(Stack(), (Names{"SortBluePrintScreen", "TutorialScreen"}));
    // "sort_plan" on show, "sell_intro" (the yard is open) behind it: through both pages.
    ASSERT_EQ(TutorialPageQueue.size(), 2u);
    EXPECT_EQ(TutorialPageQueue[1].pageName, "sell_intro");
    Click("next");
    Frames(10);
    Click("ok");
    ASSERT_TRUE(UntilOnTop("SortBluePrintScreen"));
    EXPECT_FALSE(IsTutorialUnseen("sort_plan"));
    EXPECT_FALSE(IsTutorialUnseen("sell_intro"));
    Frames(10);
    EXPECT_EQ(Stack(), Names{"SortBluePrintScreen"});
}

TEST_F(SortPlanScreenTest, TheRoomPhotoSoundPlaysOnceAtEachEntry) {
    OpenPlan();
    ZQ::THolder<ZQ::HGENS::CBaseControl> room = plan->FindControl("room_11");
    const ZQ::CRect rect = room->GetRect();
    const size_t before = Plays("16 floorplan_photo");
    // Moves to the room's centre; with rect 100..200 by 40..80 that is (150, 60).
    MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    CSortBluePrintScreen* screen = dynamic_cast<CSortBluePrintScreen*>(plan.Get());
    EXPECT_EQ(screen->GetHoveredRoom(), "room_11");
    // Played in this frame, started by the next one.
    EXPECT_EQ(Plays("16 floorplan_photo"), before + 1);
    // Staying over the room plays nothing more.
    screen->UpdateRoomHover();
    // Two more hover updates over the same room add no instance.
    screen->UpdateRoomHover();
    EXPECT_EQ(Plays("16 floorplan_photo"), before + 1);
    // Leaving the room clears the hovered name to an empty string.
    MoveTo(10, 10);
    EXPECT_EQ(screen->GetHoveredRoom(), "");
}

}  // namespace
}  // namespace ScreensTest
