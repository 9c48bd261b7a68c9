/*
 * Runs the whole application fixture frame by frame to test how matched flow rules change the
 * screen stack. The tests cover pending rules carried out once the issuing screen finishes, smooth
 * fades, overlays sharing a scene, close-top, back, force quit, nested commands and the nesting
 * limit, missing screen factories, and reloading game data. Each test starts the sample flow,
 * swaps in its own FlowRules, issues commands on the top screen, and checks the stack names, the
 * journal of screen calls, the music calls and the application's pending-rule and last-main-screen
 * fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FlowRules.h"
#include "game/PlayerProfiles.h"
#include "gui/manager/SmoothShow.h"
#include "platform/Log.h"
#include "tests/game/ApplicationFixture.h"

namespace FlowTest {
namespace {

using Names = std::vector<std::string>;

// The application started on the sample flow (first start: "PublisherScreen"), then given the
// rules of the test.
class FlowRulesTest : public CApplicationFixture {
protected:
    // Start() runs the sample flow's first start; the test's rules go in only afterwards, and the
    // journal and music calls are cleared so expectations see only the test's own steps. A failed
    // ASSERT here returns from this helper, not from the test.
    void StartWith(std::vector<CFlowRuleData> rules) {
        ASSERT_TRUE(Start());
        ASSERT_EQ(Stack(), Names{"PublisherScreen"});
        FlowRules = std::move(rules);
        journal.clear();
        music->calls.clear();
    }
    // Frames until the stack changes, at most ten.
    void RunUntilChanged() {
        // Stops at the first frame that changes the stack or after ten frames, without reporting
        // which happened.
        const Names before = Stack();
        for (int i = 0; i < 10 && Stack() == before; ++i)
            Frame();
    }
};

TEST_F(FlowRulesTest, APendingRuleReplacesTheScreenOnceItHasFinished) {
    StartWith({Rule("next", "PublisherScreen", "A")});
    Top()->IssueCommand("next", 50);
    // IssueCommand dispatches at once but only leaves the rule pending; the stack changes on the
    // next frame.
    EXPECT_EQ(Stack(), Names{"PublisherScreen"}) << "the change waits for the screen to finish";
    ASSERT_TRUE(app->PendingRule);
    EXPECT_EQ(app->PendingRuleScreen, "PublisherScreen");
    Frame();
    EXPECT_EQ(Stack(), Names{"A"});
    EXPECT_FALSE(app->PendingRule);
    EXPECT_EQ(app->LastMainScreen, "PublisherScreen");
    EXPECT_EQ(Top()->resource, "module.A");
    EXPECT_EQ(Top()->parameter, "(none)");
    // The journal records the order of the swap: the old screen is destroyed before the new one is
    // initialised, then the old one is deactivated and the new one activated.
    EXPECT_EQ(journal, (TJournal{"PublisherScreen.Issue next", "PublisherScreen.Destroy", "A.Init",
                                 "PublisherScreen.Deactivate", "A.Activate"}));
}

TEST_F(FlowRulesTest, ASmoothRuleFadesTheOldPictureOutOverOneSecond) {
    CFlowRuleData smooth = Rule("next", "PublisherScreen", "A");
    smooth.smooth = true;
    StartWith({smooth, Rule("next", "A", "B")});
    // Only CGameManager exposes the running effect, so the fixture's manager is cast to it.
    ZQ::THolder<ZQ::HGENS::CGameManager> live(dynamic_cast<ZQ::HGENS::CGameManager*>(manager.Get()));
    EXPECT_FALSE(live->GetEffect()) << "the start has no old screen to fade";
    Top()->IssueCommand("next", 50);
    Frame(20);
    auto* fade = dynamic_cast<ZQ::HGENS::CSmoothShow*>(live->GetEffect().Get());
    ASSERT_NE(fade, nullptr);
    // The fade lasts one second, and the 20 of the frame that made the change already count: 1000
    // - 20 = 980.
    EXPECT_EQ(fade->GetRemaining(), 980.0f) << "the frame of the change counts";
    Top()->IssueCommand("next", 50);
    Frame(20);
    // The rule from A to B has no smooth flag, so the running fade object stays.
    EXPECT_EQ(live->GetEffect().Get(), fade) << "a plain change leaves the running fade";
}

TEST_F(FlowRulesTest, AnOverlayRuleOpensTheTargetInTheFinishedScreensScene) {
    CFlowRuleData overlay = Rule("quit", "MainMenuScreen", "confirm_exit_screen");
    overlay.transition.overlay = true;
    overlay.transition.overlayParam = "exit";
    StartWith({Rule("next", "PublisherScreen", "MainMenuScreen"), overlay});
    Top()->IssueCommand("next", 50);
    Frame();
    // Kept so the scenes can be compared and quit can be issued again after the dialog closes.
    CFlowTestScreen* menu = Top();
    menu->IssueCommand("quit", 50);
    Frame();
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "confirm_exit_screen"}));
    EXPECT_TRUE(Top()->IsOverlay());
    EXPECT_TRUE(Top()->sharedScene);
    EXPECT_EQ(Top()->GetScene(), menu->GetScene());
    // The overlay's parameter comes from the rule's overlayParam.
    EXPECT_EQ(Top()->parameter, "exit");
    EXPECT_EQ(app->LastMainScreen, "MainMenuScreen");
    EXPECT_EQ(MusicPlaylistTable().currentName, "MainMenuScreen") << "a dialog without music keeps it";

    // Any answer but "yes" closes only the dialog.
    Top()->IssueCommand("no", 50);
    Frame();
    EXPECT_EQ(Stack(), Names{"MainMenuScreen"});
    EXPECT_EQ(app->LastMainScreen, "MainMenuScreen");

    menu->IssueCommand("quit", 50);
    Frame();
    Top()->IssueCommand("yes", 50);
    // Frame returns false once the stack is empty.
    EXPECT_FALSE(Frame()) << "no screen left: the game ends";
    EXPECT_EQ(Stack(), Names{});
}

// An overlay rule with the close-top flag, issued from an overlay, closes that overlay and opens
// its target in the same scene; without the flag the target opens over it; from a screen that
// is no overlay the flag closes nothing.
TEST_F(FlowRulesTest, CloseTopReplacesTheOverlayThatFinished) {
    const auto overlay = [](const char* event, const char* from, const char* to, bool closeTop) {
        CFlowRuleData rule = Rule(event, from, to);
        rule.transition.overlay = true;
        rule.transition.closeTop = closeTop;
        return rule;
    };
    // options comes from the menu, which is no overlay, so the menu stays; help comes from overlay
    // A, so A closes and B opens; more has no close-top flag, so C stacks over B.
    StartWith({Rule("next", "PublisherScreen", "MainMenuScreen"),
               overlay("options", "MainMenuScreen", "A", true), overlay("help", "A", "B", true),
               overlay("more", "B", "C", false)});
    Top()->IssueCommand("next", 50);
    Frame();
    CFlowTestScreen* menu = Top();
    menu->IssueCommand("options", 50);
    Frame();
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "A"})) << "the menu is no overlay: it stays";
    Top()->IssueCommand("help", 50);
    Frame();
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "B"}));
    EXPECT_TRUE(Top()->IsOverlay());
    EXPECT_EQ(Top()->GetScene(), menu->GetScene());
    EXPECT_EQ(Top()->resource, "module.B");
    Top()->IssueCommand("more", 50);
    Frame();
    EXPECT_EQ(Stack(), (Names{"MainMenuScreen", "B", "C"}));
    EXPECT_EQ(Top()->GetScene(), menu->GetScene());
}

TEST_F(FlowRulesTest, AnotherScreenFinishingFirstDropsThePendingRule) {
    StartWith({Rule("next", "PublisherScreen", "A")});
    CFlowTestScreen* publisher = Top();
    publisher->IssueCommand("next", 50);
    // A dialog opened over the publisher while its rule is pending finishes first, with "back".
    manager->CreateOverlayScreen("message_screen", "x.y", publisher->GetScene(), nullptr);
    Top()->IssueCommand("back", 50);
    Frame();
    EXPECT_FALSE(app->PendingRule);
    EXPECT_EQ(Stack(), Names{"PublisherScreen"}) << "\"back\" closed the dialog, nothing else";
    EXPECT_EQ(app->LastMainScreen, "") << "no rule was performed";
    Frame();
    EXPECT_EQ(Stack(), Names{"PublisherScreen"}) << "the dropped rule is not performed later";
}

TEST_F(FlowRulesTest, BackClosesTheTopScreenAndTheOneBelowGetsItsMusic) {
    StartWith({});
    // Two screens are pushed directly through the manager, with no rule involved.
    manager->CreateScreen("MainMenuScreen", "x.y", nullptr, nullptr)->Activate();
    manager->CreateScreen("SortScreen", "x.y", nullptr, nullptr)->Activate();
    music->calls.clear();
    Top()->IssueCommand("back", 50);
    Frame();
    EXPECT_EQ(Stack(), (Names{"PublisherScreen", "MainMenuScreen"}));
    EXPECT_EQ(MusicPlaylistTable().currentName, "MainMenuScreen");
}

TEST_F(FlowRulesTest, ForceQuitClosesEverythingAndTheMusicFadesOut) {
    StartWith({Rule("next", "PublisherScreen", "MainMenuScreen")});
    Top()->IssueCommand("next", 50);
    Frame();
    manager->CreateScreen("A", "x.y", nullptr, nullptr)->Activate();
    // Opening A started the music shown here; force quit must stop it with a fade of 2000.
    EXPECT_EQ(music->calls, Names{"play floorplan"});
    Top()->IssueCommand("force_quit", 50);
    Frame();
    EXPECT_EQ(Stack(), Names{});
    EXPECT_EQ(music->calls.back(), "stop floorplan 2000");
    EXPECT_FALSE(Frame());
}

TEST_F(FlowRulesTest, NestedCommandsAreDispatchedInsideTheOuterOneWhichWins) {
    CFlowRuleData outer = Rule("go", "PublisherScreen", "B");
    outer.actions = {TextAction(STRVAR_SCREEN_COMMAND, "inner")};
    CFlowRuleData after = Rule("go", "PublisherScreen");
    after.actions = {NumberAction(NUMVAR_MONEY, 1, FLOWOP_ADD)};
    CFlowRuleData inner = Rule("inner", "PublisherScreen", "C");
    inner.actions = {NumberAction(NUMVAR_LEVEL, 1, FLOWOP_ADD)};
    StartWith({outer, inner, after});
    Top()->IssueCommand("go", 50);
    CPlayerProfile& profile = GetCurrentProfile();
    // With a screen present, the text action issues "inner" as a command, which dispatches the
    // inner rule inside the outer dispatch; the outer dispatch then goes on to the third rule.
    EXPECT_EQ(profile.numberVars[NUMVAR_LEVEL], 1) << "the nested command was dispatched";
    EXPECT_EQ(profile.numberVars[NUMVAR_MONEY], 1) << "the outer dispatch went on with its own event";
    EXPECT_EQ(profile.stringVars[STRVAR_SCREEN_COMMAND], "inner");
    EXPECT_EQ(Top()->GetCommand(), "inner");
    ASSERT_TRUE(app->PendingRule);
    // The pending target ends as the outer rule's B, not the inner rule's C.
    EXPECT_EQ(app->PendingRule->targetScreen, "B") << "the outer rule replaced the nested one";
    Frame();
    EXPECT_EQ(Stack(), Names{"B"});
}

TEST_F(FlowRulesTest, ARuleReissuingItsOwnCommandStopsAtTheNestingLimit) {
    CFlowRuleData loop = Rule("again", "PublisherScreen");
    loop.actions = {NumberAction(NUMVAR_MONEY, 1, FLOWOP_ADD), TextAction(STRVAR_SCREEN_COMMAND, "again")};
    StartWith({loop});
    ZQ::Platform::CLogCapture log;
    Top()->IssueCommand("again", 50);
    // Each dispatch adds 1 and reissues "again" until the limit, so the money equals
    // kMaxFlowNesting; the counter is back to 0 once the nesting unwinds.
    EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_MONEY], static_cast<float>(kMaxFlowNesting));
    EXPECT_TRUE(log.Contains("nested too deep"));
    EXPECT_EQ(app->FlowNesting, 0);
}

// Replacing or overlaid: the rule is dropped with a line in the log, and the screen that issued
// the command, even a "back", is activated again instead of the game ending with no screen.
TEST_F(FlowRulesTest, ATargetWithoutAFactoryIsLoggedAndKeepsTheScreenItLeavesFrom) {
    StartWith({});
    // A replacing rule and an overlay rule are both tried on the same running application.
    for (const bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "overlaid" : "replacing");
        CFlowRuleData rule = Rule("back", "PublisherScreen", "NoSuchScreen");
        rule.transition.overlay = overlay;
        FlowRules = {rule};
        ZQ::Platform::CLogCapture log;
        journal.clear();
        Top()->IssueCommand("back", 50);
        EXPECT_TRUE(Frame());
        EXPECT_EQ(Stack(), Names{"PublisherScreen"});
        // The publisher is deactivated for the change and activated again when the target can't be
        // created.
        EXPECT_EQ(journal, (TJournal{"PublisherScreen.Issue back", "PublisherScreen.Deactivate",
                                     "PublisherScreen.Activate"}));
        EXPECT_TRUE(log.Contains("Can't find screen \"NoSuchScreen\"; \"PublisherScreen\" stays"));
        EXPECT_FALSE(app->PendingRule);
        EXPECT_TRUE(Frame()) << "the game goes on";
    }
}

TEST_F(FlowRulesTest, ReloadingTheGameDataStartsTheFlowAgainFromTheNewTable) {
    StartWith({Rule("next", "PublisherScreen", "A")});
    Top()->IssueCommand("next", 50);
    Frame();
    ASSERT_EQ(Stack(), Names{"A"});
    // Set before the reload so the test can show the players were written and read back.
    GetCurrentProfile().numberVars[NUMVAR_MONEY] = 42;
    Top()->IssueCommand("reloadgamedata", 50);
    Frame();
    EXPECT_EQ(Stack(), Names{"PublisherScreen"}) << "the sample table's start rule";
    // The test's one-rule table has been replaced by the sample table.
    EXPECT_GT(FlowRules.size(), 1u);
    EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_MONEY], 42) << "the players were saved and read back";
    EXPECT_EQ(MusicPlaylistTable().currentName, "") << "the publisher screen has no music";
}

}  // namespace
}  // namespace FlowTest
