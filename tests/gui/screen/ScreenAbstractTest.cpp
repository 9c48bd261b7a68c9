/*
 * Exercises the base screen's phases on small test animations: "_show" leads to an active phase
 * that loops "_idle", and "_hide" leads to closing. Key triggers have flags that choose the phase
 * they fire in, whether the screen hides first and whether the key is put aside until idle. Other
 * tests cover overlays sharing the host's scene, the confirmation round trip for triggers, a
 * screen destroyed from an event handler, removing triggers, and a resume cancelling the manager's
 * effect. Time moves through the fixture's UpdateUntil or through screen->Update, whose result
 * says whether the screen still runs. Press sets a key in the fixture's key set, which triggers
 * read and take on the next update.
 */
#include <string>
#include <vector>

#include "tests/gui/screen/ScreenFixture.h"

namespace ZQ::ScreenTest {
namespace {

using TJournal = std::vector<std::string>;

TEST_F(ScreenTest, PhasesFollowTheRootsTracksFromShowToHide) {
    setUp = [](CTestScreen& s) { s.AddTrigger(KEY_RETURN, "next", false, 50); };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    ASSERT_TRUE(screen->GetAnimation());
    EXPECT_EQ(*screen->GetAnimation()->GetPosition(), TPoint<float>(400.0f, 300.0f))
        << "at the screen centre";
    EXPECT_EQ(screen->Phase(), "show");
    // With 50 ms steps, 300 ms of "_show" take six updates; the upper bound of 8 leaves room for
    // the phase to change a frame or two later.
    const int showFrames = UpdateUntil(
        20, [&] { return screen->Phase() == "active"; }, 50.0f);
    EXPECT_GE(showFrames, 6) << "300 ms of \"_show\"";
    EXPECT_LE(showFrames, 8);
    EXPECT_GE(*screen->GetAnimation()->GetTime(), 300.0f) << "playing \"_idle\"";
    EXPECT_EQ(UpdateUntil(40, [&] { return screen->Phase() != "active"; }), -1) << "\"_idle\" loops";

    Press(KEY_RETURN);
    // Through the manager, the trigger fires in this frame: the screen and the journal hear the
    // command and the phase turns to closing.
    manager->FrameUpdate(50.0f);
    EXPECT_EQ(screen->commands, (TJournal{"next"}));
    EXPECT_EQ(journal, (TJournal{"command test next"}));
    EXPECT_EQ(screen->Phase(), "closing");
    EXPECT_EQ(screen->GetCommand(), "next");
    // Another 300 ms of "_hide" at 50 ms a frame before the finished event.
    const int hideFrames = UpdateUntil(20, [&] { return journal.size() == 2; });
    EXPECT_GE(hideFrames, 6) << "300 ms of \"_hide\"";
    EXPECT_LE(hideFrames, 8);
    EXPECT_EQ(journal.back(), "finished test next") << "the result became the command";
    EXPECT_EQ(screen->Phase(), "show") << "nobody took it away: it shows itself again";
}

TEST_F(ScreenTest, ATriggersFlagsDecideWhenItFiresAndHowTheScreenEnds) {
    const struct {
        int flags;
        bool duringShow;  // pressed while "_show" plays, else in the active phase
        bool endsAtOnce;  // the same update reports the screen finished
        std::string result;
    } cases[] = {
        {CMD_WHILE_SHOWING, true, true, ""},  // no "_hide", no result
        {51, true, true, ""},                 // while showing, too
        {51, false, false, "x"},              // plays "_hide" first
        {CMD_WHILE_ACTIVE | CMD_HIDE_BEFORE_CLOSE, false, false, "x"},
        {CMD_WHILE_ACTIVE, false, true, "x"},  // without "_hide"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // setUp captures c by reference, which is only safe because Open runs it within this same
        // iteration.
        setUp = [&](CTestScreen& s) { s.AddTrigger(KEY_SPACE, "x", false, c.flags); };
        THolder<CTestScreen> screen = Open("gui_screens.phases");
        // A 10 ms update starts "_show", so in the cases with duringShow the key lands in the
        // middle of it.
        screen->Update(10.0f);
        if (!c.duringShow) {
            ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
        }
        // The animation time is saved so that a trigger ending the screen at once can be shown to
        // have left the scene unupdated.
        const float before = *screen->GetAnimation()->GetTime();
        Press(KEY_SPACE);
        // Update returns false when the trigger ended the screen within this update.
        EXPECT_EQ(screen->Update(50.0f), !c.endsAtOnce);
        EXPECT_EQ(screen->commands, (TJournal{"x"}));
        EXPECT_EQ(screen->GetCommand(), "x");
        EXPECT_EQ(screen->GetResult(), c.result);
        if (c.endsAtOnce) {
            EXPECT_EQ(*screen->GetAnimation()->GetTime(), before) << "the scene is not updated then";
        } else {
            EXPECT_EQ(screen->Phase(), "closing");
        }
        // Each case destroys its screen, so the next Open starts with none.
        manager->DestroyAllScreens();
    }
}

TEST_F(ScreenTest, KeysAreTakenOnlyByEntriesOfThePhaseAndTheWalkStopsAtTheFirstThatFires) {
    setUp = [](CTestScreen& s) {
        s.AddTrigger(KEY_RETURN, "first", false, 50);
        s.AddTrigger(KEY_RETURN, "second", false, 50);
        s.AddTrigger(KEY_ESCAPE, "later", false, CMD_WHILE_ACTIVE | CMD_WHILE_HIDING);
    };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    // Pressed during "show", where neither Return entry applies.
    Press(KEY_RETURN);
    screen->Update(50.0f);
    EXPECT_TRUE(keys->IsSet(KEY_RETURN)) << "no entry of the showing phase: the key stays";
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    // The first update in the active phase.
    screen->Update(50.0f);
    EXPECT_EQ(screen->commands, (TJournal{"first"})) << "the first entry in table order took it";
    EXPECT_EQ(screen->Phase(), "closing");

    // Both keys are pressed while closing: Return has no entry for this phase, while Escape's
    // entry allows hiding.
    Press(KEY_RETURN);
    Press(KEY_ESCAPE);
    screen->Update(50.0f);
    EXPECT_EQ(screen->commands, (TJournal{"first", "later"}));
    EXPECT_TRUE(keys->IsSet(KEY_RETURN)) << "no entry of the closing phase";
    EXPECT_FALSE(keys->IsSet(KEY_ESCAPE));
    EXPECT_EQ(screen->GetCommand(), "later") << "a trigger while hiding ends the screen with its command";
}

TEST_F(ScreenTest, AKeyDeferredDuringShowIsRaisedAgainWhenIdleWithoutAKeyDownEvent) {
    setUp = [](CTestScreen& s) {
        // The first entry takes Return during "show" but puts it aside, while "go" applies only
        // once the screen is active.
        s.AddTrigger(KEY_RETURN, "early", false, CMD_WHILE_SHOWING | CMD_DEFER_UNTIL_IDLE);
        s.AddTrigger(KEY_RETURN, "go", false, 50);
    };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    // Counts the real key-down events, to show that the put-aside key comes back into the key set
    // without a new event.
    struct CCounter : CRefCount {
        int downs = 0;
        void OnDown(int) { ++downs; }
    };
    THolder<CCounter> counter(new CCounter);
    keys->KeyDown.Subscribe(counter.Get(), &CCounter::OnDown);
    Press(KEY_RETURN);
    EXPECT_TRUE(screen->Update(50.0f));
    EXPECT_TRUE(screen->commands.empty());
    EXPECT_FALSE(keys->IsSet(KEY_RETURN)) << "taken, and kept aside";
    while (screen->Phase() == "show")
        screen->Update(50.0f);
    EXPECT_TRUE(keys->IsSet(KEY_RETURN)) << "raised again as the screen went idle";
    EXPECT_TRUE(screen->commands.empty());
    // The screen is now active, so the restored key is taken by "go".
    screen->Update(50.0f);
    EXPECT_EQ(screen->commands, (TJournal{"go"}));
    EXPECT_EQ(counter->downs, 1) << "only the real press";
    // Unsubscribed before the local counter goes away.
    keys->KeyDown.Remove(counter.Get(), &CCounter::OnDown);
}

TEST_F(ScreenTest, ActivatingReplaysShowOnlyWhenTheLastCommandAskedForIt) {
    setUp = [](CTestScreen& s) {
        s.AddTrigger(KEY_1, "stay", false, CMD_WHILE_ACTIVE | CMD_HIDE_BEFORE_CLOSE);
        s.AddTrigger(KEY_2, "again", false, 50);
    };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    Press(KEY_1);
    // Updates until the screen reports that it has ended.
    while (screen->Update(50.0f)) {
    }
    // A command with these flags does not ask for "_show" to be replayed when the screen is
    // activated.
    EXPECT_FALSE(screen->ShowsOnActivate());
    screen->Activate();
    EXPECT_EQ(screen->Phase(), "closing") << "the state stays where it was";
    EXPECT_EQ(screen->GetCommand(), "stay");

    // "_show" is started by hand for the second round.
    screen->Show();
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    Press(KEY_2);
    while (screen->Update(50.0f)) {
    }
    screen->Activate();
    // After "again", Activate plays "_show" anew.
    EXPECT_EQ(screen->Phase(), "show");
    EXPECT_EQ(screen->GetCommand(), "") << "showing again empties the command";
}

TEST_F(ScreenTest, WithoutTracksOrWithoutAnAnimationEachPhaseEndsAtOnce) {
    // As the check below shows, "gui_screens.bare" yields an animation and "gui_screens.none" none
    // at all.
    for (const char* resource : {"gui_screens.bare", "gui_screens.none"}) {
        SCOPED_TRACE(resource);
        setUp = [](CTestScreen& s) { s.AddTrigger(KEY_RETURN, "go", false, 50); };
        // Cleared each round, so the check after the loop sees only what the last resource logged.
        log.Clear();
        THolder<CTestScreen> screen = Open(resource);
        EXPECT_EQ(static_cast<bool>(screen->GetAnimation()), std::string(resource) == "gui_screens.bare");
        // Each phase ends at its first update: show turns active, the trigger turns it to closing,
        // and closing ends the screen.
        EXPECT_TRUE(screen->Update(50.0f));
        EXPECT_EQ(screen->Phase(), "active");
        Press(KEY_RETURN);
        EXPECT_TRUE(screen->Update(50.0f));
        EXPECT_EQ(screen->Phase(), "closing");
        EXPECT_FALSE(screen->Update(50.0f));
        EXPECT_EQ(screen->GetCommand(), "go");
        manager->DestroyAllScreens();
    }
    EXPECT_TRUE(log.Contains("gui_screens.none") || log.Contains("none"))
        << "the missing animation is logged";
}

TEST_F(ScreenTest, AnOverlaySharesItsHostsSceneAndTakesOnlyItsOwnAnimationAway) {
    THolder<CTestScreen> host = Open("gui_screens.phases");
    TAnimationPtr hostRoot = host->GetAnimation();
    THolder<IScreen> overlay =
        manager->CreateOverlayScreen("test", "gui_screens.dialog", host->GetScene(), nullptr);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->IsOverlay());
    EXPECT_EQ(overlay->GetScene(), host->GetScene());
    // Both roots now sit in the one scene.
    EXPECT_EQ(host->GetScene()->GetAnimations().size(), 2u);
    const float hostTime = *hostRoot->GetTime();
    // A condition that never holds just runs four frames.
    UpdateUntil(4, [] { return false; });
    EXPECT_GT(*hostRoot->GetTime(), hostTime) << "the host moves on in the scene the overlay updates";
    EXPECT_EQ(host->Phase(), "show") << "but its own state does not";

    // Counted now, to compare with the root of a fresh host after its overlay is gone.
    const unsigned hostDrawables = hostRoot->GetDrawableCount();
    manager->DestroyScreen("test");  // the lower one: the host
    manager->DestroyAllScreens();
    // From here on a fresh pair, the overlay destroyed first.
    host = Open("gui_screens.phases");
    hostRoot = host->GetAnimation();
    overlay = manager->CreateOverlayScreen("test", "gui_screens.dialog", host->GetScene(), nullptr);
    // A holder of the scene is kept, so it can still be checked once the overlay is destroyed.
    THolder<HGENS::CScene> scene = host->GetScene();
    // Destroying the overlay removes only its own root from the shared scene.
    overlay->Destroy();
    EXPECT_EQ(scene->GetAnimations().size(), 1u);
    EXPECT_EQ(scene->GetAnimations().front(), hostRoot);
    EXPECT_EQ(hostRoot->GetDrawableCount(), hostDrawables) << "the host keeps its animation";
}

TEST_F(ScreenTest, AConfirmedTriggerClosesWithItsCommandAfterTheRoundTrip) {
    setUp = [](CTestScreen& s) { s.AddTrigger(KEY_RETURN, "leave", true, 50); };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    Press(KEY_RETURN);
    // The trigger opens the question as an overlay on the host's scene, keyed by its command.
    manager->FrameUpdate(50.0f);
    THolder<IScreen> confirm = manager->GetTopScreen();
    EXPECT_EQ(confirm->GetName(), "confirm_screen");
    EXPECT_TRUE(confirm->IsOverlay());
    EXPECT_EQ(confirm->GetScene(), screen->GetScene());
    EXPECT_EQ(confirmText, "confirm_leave") << "a trigger's question is keyed by its command";
    EXPECT_TRUE(screen->commands.empty()) << "nothing issued yet";

    // The 40 frames cover the answer, the question closing and the host's "_hide".
    ASSERT_GT(UpdateUntil(40, [&] { return journal.size() >= 3; }), 0);
    EXPECT_EQ(journal,
              (TJournal{"command confirm_screen yes", "finished confirm_screen yes", "finished test leave"}))
        << "the host closes with the command, without hearing it or announcing it";
    EXPECT_FALSE(manager->LookupScreen("confirm_screen"));
    EXPECT_TRUE(screen->commands.empty());

    // Nobody takes the finished host away: it shows itself again and then stays.
    EXPECT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    EXPECT_EQ(UpdateUntil(40, [&] { return journal.size() > 3; }), -1) << "it does not close again by itself";
}

TEST_F(ScreenTest, AnyOtherAnswerLeavesTheScreenRunning) {
    answer = "no";
    setUp = [](CTestScreen& s) { s.AddTrigger(KEY_RETURN, "leave", true, 50); };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    Press(KEY_RETURN);
    ASSERT_GT(
        UpdateUntil(40, [&] { return !manager->LookupScreen("confirm_screen") && journal.size() >= 2; }), 0);
    EXPECT_EQ(journal, (TJournal{"command confirm_screen no", "finished confirm_screen no"}));
    EXPECT_EQ(manager->GetTopScreen(), THolder<IScreen>(screen));
    // After a "no" the host stays on top and active, and reports nothing for 40 frames.
    EXPECT_EQ(UpdateUntil(40, [&] { return journal.size() > 2; }), -1);
    EXPECT_EQ(screen->Phase(), "active");
}

TEST_F(ScreenTest, AConfirmationThatCannotBeOpenedIssuesNothingAndListensToNothing) {
    // The factory returns an empty holder, so the question can never be made.
    manager->RegisterScreen("confirm_screen", [] { return THolder<IScreen>(); });
    setUp = [](CTestScreen& s) { s.AddTrigger(KEY_RETURN, "leave", true, 50); };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    Press(KEY_RETURN);
    manager->FrameUpdate(50.0f);
    EXPECT_EQ(manager->GetTopScreen(), THolder<IScreen>(screen));
    EXPECT_EQ(screen->GetDeactivatedEvent().Size(), 0u) << "not subscribed to itself";
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreenTest, AScreenItsHandlerDestroyedIsDeactivatedSafely) {
    setUp = [](CTestScreen& s) { s.AddTrigger(KEY_RETURN, "go", false, CMD_WHILE_ACTIVE); };
    THolder<CTestScreen> screen = Open("gui_screens.phases");
    // Its finished handler destroys the very screen whose event it hears.
    struct CDestroyer : CRefCount {
        HGENS::CGameManager* manager;
        int deactivated = 0;
        void OnFinished(THolder<IScreen>) { manager->DestroyScreen("test"); }
        void OnDeactivated(THolder<IScreen>) { ++deactivated; }
    };
    THolder<CDestroyer> destroyer(new CDestroyer);
    // A raw pointer is held; the fixture's manager outlives every call to the handler.
    destroyer->manager = manager.Get();
    manager->GetScreenFinishedEvent().Subscribe(destroyer.Get(), &CDestroyer::OnFinished);
    screen->GetDeactivatedEvent().Subscribe(destroyer.Get(), &CDestroyer::OnDeactivated);
    ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    Press(KEY_RETURN);
    // The destruction inside the handler leaves the manager with no screen, so FrameUpdate returns
    // false.
    EXPECT_FALSE(manager->FrameUpdate(50.0f)) << "no screen left";
    // On its way out the screen was deactivated once and gave up its animation and scene.
    EXPECT_EQ(destroyer->deactivated, 1);
    EXPECT_FALSE(screen->GetAnimation());
    EXPECT_FALSE(screen->GetScene());
    // A further Deactivate on the destroyed screen still raises the event, so the count is 2.
    screen->Deactivate();
    EXPECT_EQ(destroyer->deactivated, 2);
    // Only the manager's subscription is removed here.
    manager->GetScreenFinishedEvent().Remove(destroyer.Get(), &CDestroyer::OnFinished);
}

TEST_F(ScreenTest, TriggersAreRemovedByKeyAndRepeatedEntriesStay) {
    setUp = [](CTestScreen& s) {
        s.AddTrigger(KEY_RETURN, "a", false, 50);
        s.AddTrigger(KEY_ESCAPE, "b", false, 50);
        // A second, identical Return entry.
        s.AddTrigger(KEY_RETURN, "a", false, 50);
    };
    THolder<CTestScreen> screen = Open("gui_screens.bare");
    EXPECT_EQ(screen->GetTriggers().size(), 3u);
    // RemoveTrigger drops every entry for the key, both Return entries here.
    screen->RemoveTrigger(KEY_RETURN);
    ASSERT_EQ(screen->GetTriggers().size(), 1u);
    EXPECT_EQ(screen->GetTriggers().front().command, "b");
}

TEST_F(ScreenTest, ResumingCancelsARunningTransition) {
    THolder<CTestScreen> screen = Open("gui_screens.bare");
    struct CListener : CRefCount {
        std::vector<std::string> heard;
        void OnSuspended(THolder<IScreen>) { heard.push_back("suspended"); }
        void OnResumed(THolder<IScreen>) { heard.push_back("resumed"); }
    };
    THolder<CListener> listener(new CListener);
    screen->GetSuspendedEvent().Subscribe(listener.Get(), &CListener::OnSuspended);
    screen->GetResumedEvent().Subscribe(listener.Get(), &CListener::OnResumed);
    // An effect that never finishes, so only the resume can end it.
    struct CEndless : IGfxEffect {
        void BeginFrame() override {}
        void DrawOverlay() override {}
        bool IsFinished() override { return false; }
        void Update(const float&) override {}
    };
    manager->SetEffect(THolder<IGfxEffect>(new CEndless));
    // Suspending and resuming the screen replaces the manager's effect with a CNoneEffect and
    // raises both events in order.
    screen->Suspend();
    screen->Resume();
    EXPECT_TRUE(dynamic_cast<HGENS::CNoneEffect*>(manager->GetEffect().Get()));
    EXPECT_EQ(listener->heard, (TJournal{"suspended", "resumed"}));
}

}  // namespace
}  // namespace ZQ::ScreenTest
