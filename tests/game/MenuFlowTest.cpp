/*
 * Drives real menu screens through a started application and checks how their show and hide
 * phases, a confirmation dialog and flow rules decide which screens end up on the stack. The
 * fixture registers two menu screens, A and B, whose content comes from the test's setUp callback,
 * and a confirmation screen that replies with the test's answer string. It then moves from
 * PublisherScreen to A, so every test begins with A alone on the stack. Each test adds flow rules,
 * issues commands or clicks buttons, then advances 50 ms frames until the stack or the top menu's
 * state matches. The forced screen size and the callback are undone in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "gui/controls/ButtonControl.h"
#include "gui/screen/MenuScreenAbstract.h"
#include "platform/Log.h"
#include "tests/game/ApplicationFixture.h"

namespace FlowTest {
namespace {

using Names = std::vector<std::string>;

// A menu screen of the game's kind, its content set up by the test.
class CMenuScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    explicit CMenuScreen(std::function<void(CMenuScreen&)> setUp) : m_setUp(std::move(setUp)) {}
    // The base creation runs first, so the test's callback, such as one adding a button, works on
    // a fully created screen; an empty callback adds nothing.
    void OnCreate() override {
        CMenuScreenAbstract::OnCreate();
        if (m_setUp) m_setUp(*this);
    }
    // True only while the screen's current state handler is CScreenAbstract::ActiveState itself.
    bool Active() const { return m_state == &CScreenAbstract::ActiveState; }

private:
    std::function<void(CMenuScreen&)> m_setUp;
};

// The confirmation of the test: answers as soon as it is active.
class CAnswerScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    explicit CAnswerScreen(std::string answer) : m_answer(std::move(answer)) {}
    // The CommandIssued guard sends the answer only once, on the first active frame; the base
    // handler then runs as usual on every frame.
    bool ActiveState(float dt) override {
        if (!CommandIssued) IssueCommand(m_answer, ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_HIDE_BEFORE_CLOSE);
        return CMenuScreenAbstract::ActiveState(dt);
    }

private:
    std::string m_answer;
};

// The flow between real menu screens with the phases of "gui_screens.phases" (show 300 ms, hide
// 300 ms) and the dialog "gui_screens.dialog" of the sample pack.
class MenuFlowTest : public CApplicationFixture {
protected:
    void SetUp() override {
        CApplicationFixture::SetUp();
        // On a skipped run nothing is changed, so m_width stays 0 and TearDown restores nothing.
        if (IsSkipped()) return;
        // The game's size is saved before it is forced to 800 by 600, so TearDown can put it back.
        m_width = ZQ::GetGameProperties()->m_width;
        m_height = ZQ::GetGameProperties()->m_height;
        ZQ::GetGameProperties()->m_width = 800;
        ZQ::GetGameProperties()->m_height = 600;
        // Both screens share one factory. Each new CMenuScreen forwards to the fixture's setUp as
        // it stands when that screen runs OnCreate, so a test must set setUp before the command
        // that creates the screen.
        for (const char* name : {"A", "B"})
            manager->RegisterScreen(name, [this] {
                return ZQ::THolder<ZQ::IScreen>(new CMenuScreen([this](CMenuScreen& s) {
                    if (setUp) setUp(s);
                }));
            });
        // answer is read when the dialog is made, so a test that sets it before the click gets
        // that reply.
        RegisterTestScreen("confirm_screen",
                           [this] { return ZQ::THolder<ZQ::IScreen>(new CAnswerScreen(answer)); });
        ASSERT_TRUE(Start());
        CFlowRuleData toA = Rule("next", "PublisherScreen", "A");
        toA.transition.resourceName = "gui_screens.phases";
        // The list is replaced here, so a test either appends its own rules or replaces the whole
        // list.
        FlowRules = {toA};
        Top()->IssueCommand("next", 50);
        Frame();
        ASSERT_EQ(Stack(), Names{"A"});
    }
    void TearDown() override {
        // Cleared first, so no screen created from here on calls back into a test's lambda.
        setUp = nullptr;
        CApplicationFixture::TearDown();
        // A zero width means SetUp stopped before it saved the size.
        if (m_width) {
            ZQ::GetGameProperties()->m_width = m_width;
            ZQ::GetGameProperties()->m_height = m_height;
        }
    }
    // Null when the top screen is not a CMenuScreen, for example while the confirmation screen is
    // on top.
    CMenuScreen* Menu() const { return dynamic_cast<CMenuScreen*>(manager->GetTopScreen().Get()); }
    // Frames of 50 ms until the predicate holds; false after a hundred.
    bool UpdateUntil(const std::function<bool()>& predicate) {
        // The predicate is checked only after each frame. At most 100 frames, 5000 ms of game
        // time, pass, and a predicate that is already true still costs one frame.
        for (int i = 0; i < 100; ++i) {
            Frame(50);
            if (predicate()) return true;
        }
        return false;
    }

    std::function<void(CMenuScreen&)> setUp;
    std::string answer = "yes";

private:
    int m_width = 0;
    int m_height = 0;
};

TEST_F(MenuFlowTest, TheNextScreenFollowsWhenTheMenuHasPlayedItsHide) {
    CFlowRuleData toB = Rule("play", "A", "B");
    toB.transition.resourceName = "gui_screens.phases";
    FlowRules.push_back(toB);
    CMenuScreen* a = Menu();
    ASSERT_TRUE(a->GetAnimation());
    // Waits through A's show phase, so the play command reaches an active menu.
    ASSERT_TRUE(UpdateUntil([&] { return a->Active(); }));
    a->IssueCommand("play", 50);
    // The rule is held pending instead of being carried out at once, because A's hide has yet to
    // play.
    ASSERT_TRUE(app->PendingRule);
    int frames = 0;
    // Counts 50 ms frames until A leaves the stack; the bound of 100 frames stops a stuck
    // transition.
    while (Stack() == Names{"A"} && frames < 100) {
        Frame(50);
        ++frames;
    }
    EXPECT_EQ(Stack(), Names{"B"});
    // Six frames of 50 ms make 300 ms, so a smaller count would mean B arrived before A's hide had
    // finished.
    EXPECT_GE(frames, 6) << "the 300 ms hide was played first";
    EXPECT_EQ(app->LastMainScreen, "A");
}

// The dialog's own result handler destroys it before the asking menu reads its answer; the
// answer survives the destruction and the confirmed button's command reaches the flow.
TEST_F(MenuFlowTest, AConfirmedButtonIssuesItsCommandAfterTheDialogWasDestroyed) {
    CFlowRuleData quit = Rule("quit", "B", "MainMenuScreen");
    FlowRules.push_back(quit);
    CFlowRuleData toB = Rule("go", "A", "B");
    toB.transition.resourceName = "gui_screens.menu";
    FlowRules.push_back(toB);
    // B gets this button when the go command below creates it. A already exists and stays without
    // it.
    setUp = [](CMenuScreen& s) { s.AddButton("gs_quit", "quit", true, 50); };
    Menu()->IssueCommand("go", 50);
    ASSERT_TRUE(UpdateUntil([&] { return Stack() == Names{"B"} && Menu()->Active(); }));

    // The capture must exist before the click, so the log line from the second destruction is
    // recorded.
    ZQ::Platform::CLogCapture log;
    // B is the top screen at this point; at(0) throws if B got no button.
    ZQ::THolder<ZQ::HGENS::CBaseControl> button(Menu()->GetButtons().at(0).button.Get());
    Menu()->OnButtonClick(button, ZQ::TPoint<int>(0, 0), 1);
    // The click puts confirm_screen above B at once, before any frame has run.
    ASSERT_EQ(Stack(), (Names{"B", "confirm_screen"}));
    // The dialog says yes on its first active frame, and the quit rule then leaves MainMenuScreen
    // alone on the stack.
    ASSERT_TRUE(UpdateUntil([&] { return Stack() == Names{"MainMenuScreen"}; }));
    EXPECT_TRUE(log.Contains("Can't destroy screen \"confirm_screen\": not found"))
        << "the menu's own destruction came second";
}

TEST_F(MenuFlowTest, ANoLeavesTheMenuRunning) {
    // Set before the click, because the dialog reads it when it is made.
    answer = "no";
    CFlowRuleData toB = Rule("go", "A", "B");
    toB.transition.resourceName = "gui_screens.menu";
    // Assigning the whole list drops the fixture's rule into A, which this test no longer needs.
    FlowRules = {toB, Rule("quit", "B", "MainMenuScreen")};
    setUp = [](CMenuScreen& s) { s.AddButton("gs_quit", "quit", true, 50); };
    Menu()->IssueCommand("go", 50);
    ASSERT_TRUE(UpdateUntil([&] { return Stack() == Names{"B"} && Menu()->Active(); }));
    ZQ::THolder<ZQ::HGENS::CBaseControl> button(Menu()->GetButtons().at(0).button.Get());
    Menu()->OnButtonClick(button, ZQ::TPoint<int>(0, 0), 1);
    // After the no, the dialog closes and B becomes active again.
    ASSERT_TRUE(UpdateUntil([&] { return Stack() == Names{"B"} && Menu()->Active(); }));
    // Twenty more frames, one second of game time, show that nothing was left to be carried out
    // later.
    for (int i = 0; i < 20; ++i)
        Frame(50);
    EXPECT_EQ(Stack(), Names{"B"});
    EXPECT_FALSE(app->PendingRule);
}

TEST_F(MenuFlowTest, AClosedWindowEndsTheGameWithoutAskingTheMenu) {
    // No rule or button is involved; the only step is waiting for A to become active.
    ASSERT_TRUE(UpdateUntil([&] { return Menu()->Active(); }));
    EXPECT_TRUE(app->CanExit());
    EXPECT_EQ(Menu()->GetCommand(), "") << "nothing issued: the shutdown that follows closes it";
}

}  // namespace
}  // namespace FlowTest
