/*
 * Checks menu-screen behaviour on "gui_screens.menu": how buttons are bound through the fixture's
 * setUp callback, their tags and hints, and the "_hint" text. It also covers commands issued
 * directly or by a click, whether a command makes the screen hide first, and the yes or no round
 * trip through the confirmation screen. journal records the manager's events as "command <screen>
 * <cmd>" and "finished <screen> <cmd>", while screen->commands holds only what the screen itself
 * heard. Each test assigns setUp before the menu is opened.
 */
#include <string>
#include <vector>

#include "gui/controls/ButtonControl.h"
#include "tests/gui/screen/ScreenFixture.h"

namespace ZQ::ScreenTest {
namespace {

using TJournal = std::vector<std::string>;

// The menu "gui_screens.menu" with its buttons "gs_play", "gs_options" and "gs_quit".
class MenuScreenTest : public ScreenTest {
protected:
    THolder<CTestScreen> OpenMenu() {
        THolder<CTestScreen> screen = Open("gui_screens.menu");
        // Later checks read "_hint" from this animation, so an animation that failed to load is
        // reported here first.
        EXPECT_TRUE(screen->GetAnimation());
        return screen;
    }
    void WaitActive(const THolder<CTestScreen>& screen) {
        // The tests treat a positive result from UpdateUntil as the condition having held and -1
        // as it never holding within the limit, here 20 frames.
        ASSERT_GT(UpdateUntil(20, [&] { return screen->Phase() == "active"; }), 0);
    }
    // A left click on a button, as its control reports it.
    static void Click(const THolder<HGENS::CButtonControl>& button) {
        // OnClick takes the control through a base-class holder, so the button is wrapped again;
        // the point and the button argument are passed as they stand.
        THolder<HGENS::CBaseControl> control(button.Get());
        button->OnClick(control, TPoint<int>(0, 0), 1);
    }
    THolder<HGENS::CButtonControl> Button(const CTestScreen& screen, int index) {
        // at() makes a wrong index throw and fail the test instead of reading past the list.
        return screen.GetButtons().at(static_cast<size_t>(index)).button;
    }
};

TEST_F(MenuScreenTest, ButtonsAreBoundInOrderWithTheirTagsAndHints) {
    setUp = [](CTestScreen& s) {
        s.AddButton("gs_play", "play", false, 50);
        s.AddButton("gs_options", "options", false, 50);
        // A button whose part the animation lacks is still bound, counted and tagged, but it gets
        // no hint text.
        s.AddButton("gs_none", "nothing", false, 50);  // a part the animation lacks
    };
    THolder<CTestScreen> screen = OpenMenu();
    ASSERT_EQ(screen->GetButtons().size(), 3u);
    EXPECT_EQ(screen->GetControlCount(), 3);
    // Each button's tag is its index in the order it was added.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Button(*screen, i)->GetTag(), i);
    EXPECT_EQ(screen->FindControl("gs_options"), THolder<HGENS::CBaseControl>(Button(*screen, 1).Get()));
    EXPECT_FALSE(screen->FindControl("gs_Options")) << "names compare exactly";
    EXPECT_EQ(screen->GetButtons()[0].hint, L"Start a new game");
    EXPECT_EQ(screen->GetButtons()[2].hint, L"") << "no text, no hint";

    THolder<HGENS::CBaseControl> play(Button(*screen, 0).Get());
    screen->OnButtonEnter(play);
    EXPECT_EQ(std::wstring(screen->GetAnimation()->GetChildText("_hint")), L"Start a new game");
    screen->OnButtonLeave(play);
    EXPECT_EQ(std::wstring(screen->GetAnimation()->GetChildText("_hint")), L" ") << "a space, not empty";

    // A command hides the screen or covers it: the hint of the button it came from goes with it.
    screen->OnButtonEnter(play);
    // Issuing a command clears the hint even though the pointer never left the button.
    screen->IssueCommand("play", 50);
    EXPECT_EQ(std::wstring(screen->GetAnimation()->GetChildText("_hint")), L" ");
}

TEST_F(MenuScreenTest, ACommandIssuedWhileShowingIsHeardAtOnceAndClosesOnceActive) {
    THolder<CTestScreen> screen = OpenMenu();
    // A command issued during "show" is heard and reported at once, but the screen starts closing
    // only after it has become active.
    screen->IssueCommand("go", 50);
    EXPECT_EQ(screen->commands, (TJournal{"go"}));
    EXPECT_EQ(journal, (TJournal{"command test go"}));
    EXPECT_EQ(screen->Phase(), "show");
    WaitActive(screen);
    // The first frame after the active phase starts the close.
    manager->FrameUpdate(50.0f);
    EXPECT_EQ(screen->Phase(), "closing");
    ASSERT_GT(UpdateUntil(20, [&] { return journal.size() == 2; }), 0);
    EXPECT_EQ(journal.back(), "finished test go");
}

TEST_F(MenuScreenTest, AButtonsFlagsDecideWhetherTheScreenHidesFirst) {
    const struct {
        int flags;
        bool hides;
    } cases[] = {{50, true}, {CMD_DEFER_UNTIL_IDLE, false}, {CMD_WHILE_ACTIVE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // The journal is cleared and all screens are destroyed in each round, so the cases cannot
        // see each other's events.
        journal.clear();
        setUp = [&](CTestScreen& s) { s.AddButton("gs_play", "play", false, c.flags); };
        THolder<CTestScreen> screen = OpenMenu();
        WaitActive(screen);
        Click(Button(*screen, 0));
        EXPECT_EQ(screen->commands, (TJournal{"play"}));
        EXPECT_EQ(journal, (TJournal{"command test play"}));
        // Update returns whether the screen still runs: true while "_hide" plays, false when the
        // command ends the screen in that same update.
        EXPECT_EQ(screen->Update(50.0f), c.hides) << "the next active update";
        EXPECT_EQ(screen->Phase(), c.hides ? "closing" : "active");
        if (c.hides) {
            // Runs "_hide" to its end before the command is read.
            while (screen->Update(50.0f)) {
            }
        }
        EXPECT_EQ(screen->GetCommand(), "play");
        manager->DestroyAllScreens();
    }
}

TEST_F(MenuScreenTest, AConfirmedButtonIssuesItsCommandAfterTheYes) {
    setUp = [](CTestScreen& s) { s.AddButton("gs_quit", "quit", true, 50); };
    THolder<CTestScreen> screen = OpenMenu();
    WaitActive(screen);
    // A confirmed button opens "confirm_screen" on top and issues nothing yet.
    Click(Button(*screen, 0));
    EXPECT_TRUE(screen->commands.empty());
    EXPECT_EQ(manager->GetTopScreen()->GetName(), "confirm_screen");
    EXPECT_EQ(confirmText, "confirm_gs_quit") << "a button's question is keyed by its control name";
    // The fixture answers yes unless told otherwise. The 60 frames leave room for the question to
    // show and hide and for the menu to start closing.
    ASSERT_GT(UpdateUntil(60, [&] { return screen->Phase() == "closing"; }), 0);
    EXPECT_EQ(screen->commands, (TJournal{"quit"})) << "unlike a trigger, the screen hears it";
    EXPECT_EQ(journal,
              (TJournal{"command confirm_screen yes", "finished confirm_screen yes", "command test quit"}));
    ASSERT_GT(UpdateUntil(20, [&] { return journal.size() == 4; }), 0);
    EXPECT_EQ(journal.back(), "finished test quit");
}

TEST_F(MenuScreenTest, AnsweringNoIssuesNothingAndShowsTheScreenAgain) {
    // Set before the click, so the confirmation gets this answer.
    answer = "no";
    setUp = [](CTestScreen& s) { s.AddButton("gs_quit", "quit", true, 50); };
    THolder<CTestScreen> screen = OpenMenu();
    WaitActive(screen);
    Click(Button(*screen, 0));
    ASSERT_GT(UpdateUntil(40, [&] { return !manager->LookupScreen("confirm_screen"); }), 0);
    EXPECT_EQ(screen->Phase(), "show") << "\"_show\" is played again";
    WaitActive(screen);
    // Once back, the menu stays active for all 30 frames.
    EXPECT_EQ(UpdateUntil(30, [&] { return screen->Phase() != "active"; }), -1);
    EXPECT_TRUE(screen->commands.empty());
    EXPECT_EQ(journal, (TJournal{"command confirm_screen no", "finished confirm_screen no"}));
}

TEST_F(MenuScreenTest, NothingElseFiresInTheFrameTheScreenStartsHiding) {
    setUp = [](CTestScreen& s) {
        s.AddButton("gs_play", "play", false, 50);
        s.AddTrigger(KEY_RETURN, "second", false, 50);
    };
    THolder<CTestScreen> screen = OpenMenu();
    WaitActive(screen);
    Click(Button(*screen, 0));
    // The click and the Return key arrive in the same frame.
    Press(KEY_RETURN);
    // Only the button's command fires: the Return trigger is not heard in the frame the screen
    // starts hiding, nor in the frames after it.
    manager->FrameUpdate(50.0f);
    EXPECT_EQ(screen->Phase(), "closing");
    EXPECT_EQ(screen->commands, (TJournal{"play"}));
    ASSERT_GT(UpdateUntil(20, [&] { return journal.size() == 2; }), 0);
    EXPECT_EQ(journal, (TJournal{"command test play", "finished test play"}));
}

TEST_F(MenuScreenTest, QuitThenForceQuitBothReachTheManagerAndTheLastOneCloses) {
    THolder<CTestScreen> screen = OpenMenu();
    WaitActive(screen);
    screen->IssueCommand("quit", 50);
    // Both commands reach the manager, and the screen finishes only once, with the last command.
    screen->IssueCommand("force_quit", 50);
    EXPECT_EQ(journal, (TJournal{"command test quit", "command test force_quit"}));
    ASSERT_GT(UpdateUntil(20, [&] { return journal.size() == 3; }), 0);
    EXPECT_EQ(journal.back(), "finished test force_quit");
}

TEST_F(MenuScreenTest, AClickOnAButtonWithAForeignTagDoesNothing) {
    setUp = [](CTestScreen& s) { s.AddButton("gs_play", "play", false, 50); };
    THolder<CTestScreen> screen = OpenMenu();
    WaitActive(screen);
    THolder<HGENS::CButtonControl> button = Button(*screen, 0);
    // None of these tags matches the button's index 0, so neither the click nor the hover reaches
    // a button entry.
    for (int tag : {-1, 1, 99}) {
        button->SetTag(tag);
        Click(button);
        screen->OnButtonEnter(THolder<HGENS::CBaseControl>(button.Get()));
    }
    EXPECT_TRUE(screen->commands.empty());
    EXPECT_NE(std::wstring(screen->GetAnimation()->GetChildText("_hint")), L"Start a new game");
}

}  // namespace
}  // namespace ZQ::ScreenTest
