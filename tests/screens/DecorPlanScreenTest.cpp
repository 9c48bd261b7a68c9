/*
 * Tests the decoration plan screen through the sort-screens fixture. Each test sets player state
 * (stage, money, unlocked and visited rooms, ratings, seen tutorials), opens the plan with
 * OpenPlan, then steps frames and checks controls, lock and star tracks, sound cues, the settings
 * file and the screen stack. DecorPlanScreenTest registers "DecorScreen" to build a CStartScreen,
 * so a room click can be followed without running a round; one test registers the real factory
 * again. DecorBasementTest adds a stage-10 state in which three levels each hold one movable test
 * lamp priced at 40. A refund of it therefore shows as money going from 100 to 140.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "gui/controls/ButtonControl.h"
#include "rounds/base/TutorialPages.h"
#include "screens/decor/DecorScreen.h"
#include "screens/plan/ChooseLastDecorRoomScreen.h"
#include "screens/plan/DecorBluePrintScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

// The decoration plan from the sample pack, opened as its flow rule opens it. The Decor screen
// that the rooms lead to is a waiting stand-in.
class DecorPlanScreenTest : public SortScreensFixture {
protected:
    void SetUp() override {
        SortScreensFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // This replaces the factory for "DecorScreen"; ARoomLeadsToItsDecorationRound only checks
        // that the flow switches to it.
        manager->RegisterScreen("DecorScreen", [] { return ZQ::THolder<ZQ::IScreen>(new CStartScreen); });
    }

    CDecorBluePrintScreen* OpenPlan() {
        // The holder keeps the opened screen past this call; each OpenPlan replaces the previous
        // plan.
        plan = Open("DecorBluePrintScreen", "progress_map.main_decor");
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_TRUE(UntilIdle());
        // The cast gives null if the screen is of another class, which is why callers assert on
        // the result.
        return dynamic_cast<CDecorBluePrintScreen*>(plan.Get());
    }
    // Frames until the stage's room has been unlocked and its lock has finished opening.
    bool UntilRoomsReady(CDecorBluePrintScreen* screen) {
        // Both conditions are needed: the unlock is done before the lock stops playing, and the
        // lock animation pointer is empty once it has finished. It returns true only when
        // UpdateUntil reports a positive count within 200 frames.
        return UpdateUntil(200, [&] { return screen->IsUnlockDone() && !screen->GetLockAnimation(); }) > 0;
    }
    bool Visible(const std::string& control) {
        ZQ::THolder<ZQ::HGENS::CBaseControl> found = plan->FindControl(control);
        // A missing control counts as not visible, so absent names fail the expectation instead of
        // crashing.
        return found && found->IsVisible();
    }
    // The n-th animation of a room's lock container: 0 the lock, 1 the stars.
    ZQ::TAnimationPtr LockPart(int room, int index) {
        // For room 3 the container looked up is "_item_room_3_locked_unlocked".
        ZQ::TSubstitutedContainerPtr container = ZQ::TSubstitutedContainerPtr::From(
            plan->GetAnimation()
                ->FindDrawable("_item_room_" + std::to_string(room) + "_locked_unlocked")
                .Get());
        // With no such container an empty pointer is returned, and its track compares unequal to
        // any expected name.
        return container ? container->GetSubstituted(index) : ZQ::TAnimationPtr();
    }
    static size_t Plays(const std::string& cue) {
        const auto* instances = ZQ::HGENS::CGameSound::Instance()->FindInstances(cue);
        // No instance list means the cue was never requested, counted as 0.
        return instances ? instances->size() : 0;
    }
    // Returned by reference so that tests can assign the unlocked rooms directly.
    static std::vector<std::string>& Unlocks() { return Player().shownRoomUnlocks; }
    // Marking a page as shown keeps it from opening over the plan in later frames.
    static void Seen(const char* page) { Player().shownTutorials.push_back(page); }
    void CentreOf(const std::string& control, int& x, int& y) {
        ZQ::THolder<ZQ::HGENS::CBaseControl> found = Control(control);
        // A failure here returns only from this helper; callers start x and y at 0, so the values
        // stay defined.
        ASSERT_TRUE(found) << control;
        const ZQ::CRect& rect = found->GetRect();
        // This is an integer midpoint: a control from 100 to 151 gives 125.
        x = (rect.left + rect.right) / 2;
        y = (rect.top + rect.bottom) / 2;
    }

    ZQ::THolder<ZQ::IScreen> plan;
};

// Stage 3 with rooms 1 and 2 unlocked: stage 3's own room is still locked when the plan opens.
TEST_F(DecorPlanScreenTest, ShowsTheRoomsLocksRatingsAndMoney) {
    Var(NUMVAR_STAGE) = 3.0f;
    Var(NUMVAR_MONEY) = 250.0f;
    Unlocks() = {"1", "2"};
    Player().visitedDecorRooms = {"1"};
    Player().decorRatings = {4, 2};
    CDecorBluePrintScreen* screen = OpenPlan();
    ASSERT_TRUE(screen);
    EXPECT_STREQ(screen->GetAnimation()->GetName(), "main_decor");
    struct CRoom {
        int room;
        bool open;
        const char* lock;
        const char* stars;
    };
    // Room 1 is visited, so its lock shows "unlock", and room 2 is unlocked but unvisited, so it
    // shows "open_new". The ratings {4, 2} go to rooms 1 and 2 in order, and locked rooms show
    // "rating_0".
    for (const CRoom& c : {CRoom{1, true, "unlock", "rating_4"}, CRoom{2, true, "open_new", "rating_2"},
                           CRoom{3, false, "lock", "rating_0"}, CRoom{10, false, "lock", "rating_0"}}) {
        const std::string name = "room_" + std::to_string(c.room);
        EXPECT_EQ(Visible(name), c.open) << name;
        // A locked room's button is also disabled, not only hidden.
        EXPECT_EQ(plan->FindControl(name)->IsEnabled(), c.open) << name;
        EXPECT_EQ(TrackOf(LockPart(c.room, 0)), c.lock) << name;
        EXPECT_EQ(TrackOf(LockPart(c.room, 1)), c.stars) << name;
    }
    ZQ::TSubstitutedContainerPtr pig =
        ZQ::TSubstitutedContainerPtr::From(screen->GetAnimation()->FindDrawable("_item_pig").Get());
    ZQ::TSubstitutedContainerPtr money =
        ZQ::TSubstitutedContainerPtr::From(pig->GetSubstituted(0)->FindDrawable("_item_money").Get());
    // Both text slots of the piggy bank's money show the amount, 250 as "$250".
    EXPECT_EQ(TextOf(money->GetSubstituted(0), "_text"), L"$250");
    EXPECT_EQ(TextOf(money->GetSubstituted(0), "_text2"), L"$250");
    // There are eleven markers for ten rooms, indexed by room number; slot 0 is never used and
    // stays disabled.
    ASSERT_EQ(screen->GetRoomMarkers().size(), 11u);
    EXPECT_FALSE(screen->GetRoomMarkers()[0]->IsEnabled());

    // From the last stage on the plan shows its end form.
    for (const auto& [stage, form] :
         {std::pair{9.0f, "main_decor"}, {10.0f, "main_decor_end"}, {11.0f, "main_decor_end"}}) {
        Var(NUMVAR_STAGE) = stage;
        // Without this, the finished-house welcome would open over the plan at stages 10 and 11.
        Seen("decor_end_22");
        EXPECT_STREQ(OpenPlan()->GetAnimation()->GetName(), form) << stage;
    }
}

TEST_F(DecorPlanScreenTest, TheStagesRoomOpensOnceAfterItsDelayAndEachOpeningSaves) {
    CDecorBluePrintScreen* screen = OpenPlan();
    // Deleting the settings file after opening makes its reappearance prove a save in the frames
    // that follow.
    std::filesystem::remove(SettingFile());
    Frames(70);  // 1.4 s of the 1.5 s
    EXPECT_TRUE(Unlocks().empty());
    EXPECT_FALSE(screen->IsUnlockDone());
    // The unlock must land within the remaining 10 frames, that is, right at the delay.
    ASSERT_GT(UpdateUntil(10, [&] { return screen->IsUnlockDone(); }), 0);
    EXPECT_EQ(Unlocks(), Names{"1"});
    ASSERT_TRUE(screen->GetLockAnimation());
    EXPECT_EQ(TrackOf(screen->GetLockAnimation()), "open");
    EXPECT_EQ(Plays("15 floorplan unlock"), 1u) << "requested in this frame";
    EXPECT_TRUE(std::filesystem::exists(SettingFile()));
    // The room's button stays hidden while its lock is still opening.
    EXPECT_FALSE(Visible("room_1")) << "locked until the lock has opened";
    ASSERT_TRUE(UntilRoomsReady(screen));
    EXPECT_TRUE(Visible("room_1"));
    EXPECT_EQ(TrackOf(LockPart(1, 0)), "open_new") << "open, not visited yet";

    // A second opening in the same stage: no lock opens and nothing plays, but the plan saves.
    // The first cue may still sound (it plays in real time): it is stopped so as not to count.
    ZQ::HGENS::CGameSound::Instance()->StopAll();
    // Room 1 is already among the unlocks, so this opening of the same stage adds nothing.
    screen = OpenPlan();
    std::filesystem::remove(SettingFile());
    ASSERT_GT(UpdateUntil(100, [&] { return screen->IsUnlockDone(); }), 0);
    EXPECT_FALSE(screen->GetLockAnimation());
    EXPECT_EQ(Plays("15 floorplan unlock"), 0u);
    EXPECT_TRUE(std::filesystem::exists(SettingFile()));
    EXPECT_EQ(Unlocks(), Names{"1"});

    // Past the last stage no room opens and nothing is saved.
    Var(NUMVAR_STAGE) = 11.0f;
    Seen("decor_end_22");
    screen = OpenPlan();
    std::filesystem::remove(SettingFile());
    ASSERT_GT(UpdateUntil(100, [&] { return screen->IsUnlockDone(); }), 0);
    EXPECT_FALSE(std::filesystem::exists(SettingFile()));
    EXPECT_EQ(Unlocks(), Names{"1"});
}

TEST_F(DecorPlanScreenTest, TheDigitCheatOpensEveryRoomAndKeepsTheStage) {
    Var(NUMVAR_STAGE) = 3.0f;
    CDecorBluePrintScreen* screen = OpenPlan();
    // Command 1 stands for the digit cheat; the screen answers by resetting it to -1 once it has
    // been handled.
    CheatState().command = 1;
    Frame();
    EXPECT_EQ(CheatState().command, -1);
    EXPECT_EQ(Var(NUMVAR_STAGE), 3.0f);
    // All ten rooms are unlocked in order, while the stage stays at 3.
    EXPECT_EQ(Unlocks(), (Names{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    for (int room = 1; room <= 10; ++room)
        EXPECT_TRUE(Visible("room_" + std::to_string(room))) << room;
    // Stage 3's own room was among them: when its time comes, nothing more opens.
    ASSERT_TRUE(UntilRoomsReady(screen));
    // The count stays at 10 because room 3 is already among the unlocks when its delay ends.
    EXPECT_EQ(Unlocks().size(), 10u);
}

TEST_F(DecorPlanScreenTest, ARoomLeadsToItsDecorationRound) {
    Unlocks() = {"1"};
    OpenPlan();
    ASSERT_TRUE(UntilOnTop("DecorBluePrintScreen"));
    Click("room_1");
    ASSERT_GT(UpdateUntil(100, [&] { return TopName() == "DecorScreen"; }), 0);
    EXPECT_EQ(Stack(), Names{"DecorScreen"});
    // The flow receives the room's command exactly once, and the decor level becomes room 1's
    // level.
    EXPECT_EQ(CountCommands("DecorBluePrintScreen room_masterbed"), 1);
    EXPECT_EQ(Player().stringVars[STRVAR_DECOR_LEVEL], "Stage1_4");
}

TEST_F(DecorPlanScreenTest, TheInGameMenusQuitOverTheRoundReturnsToThePlan) {
    manager->RegisterScreen("DecorScreen", &CreateDecorScreen);
    Unlocks() = {"1"};
    // Room 1 is marked visited so that no welcome opens over the round before the menu click.
    Player().visitedDecorRooms = {"1"};
    OpenPlan();
    Click("room_1");
    ASSERT_TRUE(UntilOnTop("DecorScreen"));
    Click("menu");
    ASSERT_TRUE(UntilOnTop("InGameMenuScreen"));
    Click("quit");
    ASSERT_TRUE(UntilOnTop("DecorBluePrintScreen"));
    // Quitting rebuilds the plan as the only screen.
    EXPECT_EQ(Stack(), Names{"DecorBluePrintScreen"});
}

TEST_F(DecorPlanScreenTest, TheMarkerFollowsThePointerOverOpenRooms) {
    Var(NUMVAR_STAGE) = 3.0f;
    // Room 2 is left locked between two open rooms so the test can hover a hidden button.
    Unlocks() = {"1", "3"};
    CDecorBluePrintScreen* screen = OpenPlan();
    ASSERT_TRUE(UntilRoomsReady(screen));
    // The marker for room 1 sits at index 1, in line with the room-number indexing.
    const ZQ::TAnimationPtr marker = screen->GetRoomMarkers()[1];
    ASSERT_TRUE(marker);
    int x = 0, y = 0;
    CentreOf("room_1", x, y);
    MoveTo(x, y);
    Frame();
    EXPECT_TRUE(marker->IsEnabled());
    EXPECT_EQ(TrackOf(marker), "_show");
    // The marker plays "_show" first and settles on "_idle" within 30 frames.
    ASSERT_GT(UpdateUntil(30, [&] { return TrackOf(marker) == "_idle"; }), 0);
    // Over a locked room (its button hidden) no marker shows.
    CentreOf("room_2", x, y);
    MoveTo(x, y);
    Frame();
    EXPECT_FALSE(marker->IsEnabled());
    // Moving the pointer to a locked room disables room 1's marker and does not enable room 2's.
    EXPECT_FALSE(screen->GetRoomMarkers()[2]->IsEnabled());
}

TEST_F(DecorPlanScreenTest, TheArrowAtNextWaitsForThePlanAndLeavesForGood) {
    // The property makes the plan create an arrow pointing at "next".
    ZQ::GetGameProperties()->GetValue("ShowArrowInDecor") = L"1";
    CDecorBluePrintScreen* screen = OpenPlan();
    ASSERT_TRUE(screen->GetArrow());
    ZQ::THolder<ZQ::HGENS::CButtonControl> next(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(Control("next").Get()));
    ASSERT_TRUE(next);
    // The arrow is placed at the position of the next button's animation.
    EXPECT_EQ(*screen->GetArrow()->GetPosition(), *next->GetAnimation()->GetPosition());
    EXPECT_FALSE(screen->GetArrow()->IsEnabled()) << "the plan is still coming back";
    ASSERT_GT(UpdateUntil(60, [&] { return screen->GetArrow()->IsEnabled(); }), 0);
    int x = 0, y = 0;
    CentreOf("next", x, y);
    MoveTo(x, y);
    Frame();
    // Hovering over "next" removes the arrow at once, and moving away does not bring it back.
    EXPECT_FALSE(screen->GetArrow());
    MoveTo(10, 10);
    Frames(5);
    EXPECT_FALSE(screen->GetArrow());
    manager->DestroyAllScreens();
    // After the screens are destroyed the property reads 0, so later plans show no arrow.
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("ShowArrowInDecor"), 0);
}

TEST_F(DecorPlanScreenTest, ThePlansTutorialPagesOpenOncePerPlayer) {
    Var(NUMVAR_TUTORIALS) = 1.0f;
    // This is the level the player came back from, as a basement room would leave it.
    Player().stringVars[STRVAR_LEVEL] = "Stage10_5";  // back from a basement room
    CDecorBluePrintScreen* screen = OpenPlan();
    EXPECT_EQ(TopName(), "DecorBluePrintScreen") << "the pages wait for the room's lock";
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    EXPECT_TRUE(screen->IsUnlockDone());
    // Two pages are queued, in order: the plan page, then the page named "decor_end_2".
    ASSERT_EQ(TutorialPageQueue.size(), 2u);
    EXPECT_EQ(TutorialPageQueue[0].pageName, "decor_plan");
    EXPECT_EQ(TutorialPageQueue[1].pageName, "decor_end_2");
    // "next" turns to the second page and "ok" closes the tutorial.
    Click("next");
    Frames(10);
    Click("ok");
    ASSERT_TRUE(UntilOnTop("DecorBluePrintScreen"));
    EXPECT_FALSE(IsTutorialUnseen("decor_plan"));
    EXPECT_FALSE(IsTutorialUnseen("decor_end_2"));
    Frames(10);
    // Ten more frames open nothing further, because both pages are now seen.
    EXPECT_EQ(Stack(), Names{"DecorBluePrintScreen"});

    // Back in the finished house, the welcome comes whether or not tutorials are on.
    Var(NUMVAR_TUTORIALS) = 0.0f;
    // Stage 11 is the finished house; its welcome page "decor_end_22" is still unseen here.
    Var(NUMVAR_STAGE) = 11.0f;
    plan = Open("DecorBluePrintScreen", "progress_map.main_decor");
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    EXPECT_EQ(Stack(), (Names{"DecorBluePrintScreen", "TutorialScreen"}));
    Click("ok");
    ASSERT_TRUE(UntilOnTop("DecorBluePrintScreen"));
    EXPECT_FALSE(IsTutorialUnseen("decor_end_22"));
}

// The basement of stage 10, opened before; the games room was chosen and has a lamp that was
// bought in it, the workshop a chair.
class DecorBasementTest : public DecorPlanScreenTest {
protected:
    void SetUp() override {
        DecorPlanScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Room 10 is the basement room; with it unlocked at stage 10, the plan offers it at once.
        Var(NUMVAR_STAGE) = 10.0f;
        Var(NUMVAR_MONEY) = 100.0f;
        Unlocks() = {"10"};
        // At a price of 40, paying the lamp back turns money of 100 into 140.
        ItemLibrary["dp_test_lamp"].price = 40.0f;
        for (const char* level : {"Stage10_6", "Stage10_5", "Stage9_3"}) {
            CLevelObjectData lamp;
            lamp.itemName = "dp_test_lamp";
            lamp.kind = DECOR_PLACE_MOVABLE;
            LevelTable[level].objects = {lamp};
            // Each of the three levels gets a one-record layout holding the lamp, as if it had
            // been bought there.
            Progress(level).decorLayout.resize(1);
            Progress(level).decorLayout[0].itemName = "dp_test_lamp";
        }
    }
    // Opens the plan, enters the basement and waits for its choice.
    void OpenChoice() {
        CDecorBluePrintScreen* screen = OpenPlan();
        ASSERT_TRUE(UntilRoomsReady(screen));
        ASSERT_TRUE(Visible("room_10"));
        Click("room_10");
        ASSERT_TRUE(UntilOnTop("ChooseLastDecorRoomScreen"));
        EXPECT_EQ(Stack(), (Names{"DecorBluePrintScreen", "ChooseLastDecorRoomScreen"}));
        // The basement check goes to the choice screen directly, so no flow command is logged for
        // it.
        EXPECT_EQ(CountCommands("DecorBluePrintScreen room_basement_check"), 0)
            << "the flow never sees the check";
    }
    // Frames until the chosen room's round is up.
    bool UntilRound() {
        // The plan and the choice must both be gone, leaving the round alone on the stack.
        return UpdateUntil(200, [&] { return Stack() == Names{"DecorScreen"}; }) > 0;
    }
    size_t RoundsCreated() const {
        // Each creation writes one log line, so the count is the number of rounds built since the
        // log was cleared.
        return static_cast<size_t>(
            std::count(log.Lines().begin(), log.Lines().end(), std::string("Create screen \"DecorScreen\"")));
    }
};

TEST_F(DecorBasementTest, ChoosingAnotherRoomPaysTheFormerBackAndEntersTheNewOnce) {
    struct CCase {
        const char* what;
        const char* previous;
        const char* button;
        const char* level;
        bool refunded;  // the games room paid back and emptied
    };
    // Only a previous choice of another basement room triggers a refund. Choosing the same room
    // again, having no prior choice, or a prior choice of Stage9_3, which is not a basement room,
    // pays nothing.
    for (const CCase& c : {CCase{"another room", "Stage10_6", "room_2", "Stage10_5", true},
                           CCase{"the same room", "Stage10_6", "room_1", "Stage10_6", false},
                           CCase{"no room before", "", "room_3", "Stage10_7", false},
                           CCase{"a choice of no basement room", "Stage9_3", "room_2", "Stage10_5", false}}) {
        SCOPED_TRACE(c.what);
        // Both pages are marked seen so that no tutorial comes between the click and the round.
        Seen("decor_end_1");
        Seen("decor_basement");
        // Commands and log are cleared for each case so that the counts below cover only this
        // case.
        commands.clear();
        log.Clear();
        Var(NUMVAR_MONEY) = 100.0f;
        Player().stringVars[STRVAR_DECOR_CHOICE] = c.previous;
        for (const char* level : {"Stage10_6", "Stage9_3"})
            Progress(level).decorLayout.resize(1, CDecorLayoutRecord{"dp_test_lamp"});
        OpenChoice();
        Click(c.button);
        ASSERT_TRUE(UntilRound());
        EXPECT_EQ(Player().stringVars[STRVAR_DECOR_CHOICE], c.level);
        EXPECT_EQ(Player().stringVars[STRVAR_DECOR_LEVEL], c.level);
        // 100 plus the lamp's 40 gives 140 on a refund.
        EXPECT_EQ(Var(NUMVAR_MONEY), c.refunded ? 140.0f : 100.0f);
        EXPECT_EQ(Progress("Stage10_6").decorLayout.size(), c.refunded ? 0u : 1u);
        // Stage9_3's lamp is never paid back, even when it was the previous choice.
        EXPECT_EQ(Progress("Stage9_3").decorLayout.size(), 1u);
        // Twice as the choice opens (the plan's own command and the button's), once when the
        // plan is back on top; then the plan hides and leaves.
        EXPECT_EQ(CountCommands("DecorBluePrintScreen room_basement"), 3);
        // The choice answers with "back" in place of its button's command, seen twice in the
        // same way.
        EXPECT_EQ(CountCommands("ChooseLastDecorRoomScreen back"), 2);
        EXPECT_EQ(RoundsCreated(), 1u);
    }
}

TEST_F(DecorBasementTest, TheChoicesPagesComeFirstAndTheChoiceIsMadeOnce) {
    // A previous choice of another basement room makes the click on room_2 pay back the lamp.
    Player().stringVars[STRVAR_DECOR_CHOICE] = "Stage10_6";
    OpenPlan();
    ASSERT_TRUE(UntilRoomsReady(dynamic_cast<CDecorBluePrintScreen*>(plan.Get())));
    Click("room_10");
    // The choice explains itself on its first active frame, tutorials on or off.
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    EXPECT_EQ(Stack(), (Names{"DecorBluePrintScreen", "ChooseLastDecorRoomScreen", "TutorialScreen"}));
    Click("ok");
    ASSERT_TRUE(UntilOnTop("ChooseLastDecorRoomScreen"));
    EXPECT_FALSE(IsTutorialUnseen("decor_end_1"));
    Click("room_2");
    // The refund is made at once; the page about it comes before the choice closes.
    EXPECT_EQ(Var(NUMVAR_MONEY), 140.0f);
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    Click("ok");
    ASSERT_TRUE(UntilRound());
    EXPECT_FALSE(IsTutorialUnseen("decor_basement"));
    // Closing the refund page and entering the round leave the money at 140.
    EXPECT_EQ(Var(NUMVAR_MONEY), 140.0f) << "completing the choice pays nothing more";
    EXPECT_EQ(Player().stringVars[STRVAR_DECOR_LEVEL], "Stage10_5");
    EXPECT_EQ(RoundsCreated(), 1u);
}

}  // namespace
}  // namespace ScreensTest
