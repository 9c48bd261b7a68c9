/*
 * Tests the confirmation question that a screen opens before it quits, in the windowed fixture. An
 * asker screen opens "confirm_screen" by its "quit" button or its Space trigger, and the tests
 * answer it by button, by Return or Escape, or let it answer itself when its animation is missing.
 * The question is registered as a phased CConfirmMenuScreen so a test can wait for its active
 * phase. journal records the manager's command and finished events, and Settle waits for the asker
 * to finish. The last tests register the framework's own factory or create questions without
 * activating them, to check the fallback answer and which phrase parts each text key shows.
 */
#include <string>
#include <vector>

#include "framework/sound/GameSound.h"
#include "gui/screens/ConfirmScreen.h"
#include "tests/gui/screens/DialogFixture.h"

namespace ZQ::DialogTest {
namespace {

using HGENS::CMenuScreenAbstract;
using HGENS::CScreenAbstract;
using TJournal = std::vector<std::string>;

// A screen that asks "confirm_quit" before it quits: by its button "quit" and by Space.
class CAskerScreen : public CMenuScreenAbstract {
public:
    // The button and the Space trigger get the same "quit" command and the same trailing
    // arguments, so the tests expect both to open the question before "quit" is issued.
    void OnCreate() override {
        CMenuScreenAbstract::OnCreate();
        AddButton("quit", "quit", true, 50);
        AddTrigger(KEY_SPACE, "quit", true, 50);
    }
    // Compares the current state handler with ActiveState; OpenAsker waits on this so each test
    // starts its clicks and keys with the asker idle.
    bool IsActive() const { return m_state == &CScreenAbstract::ActiveState; }
};

using CQuestion = TPhased<HGENS::CConfirmMenuScreen>;

class ConfirmScreenTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A skipped or failed base SetUp leaves manager null, so registering here would
        // dereference it.
        if (IsSkipped() || HasFatalFailure()) return;
        // The phased wrapper is what lets the tests read Phase(); the last test replaces this
        // registration with the framework's factory.
        manager->RegisterScreen("confirm_screen", [] { return THolder<IScreen>(new CQuestion); });
        manager->RegisterScreen("asker", [] { return THolder<IScreen>(new CAskerScreen); });
    }
    THolder<CAskerScreen> OpenAsker() {
        THolder<IScreen> screen = manager->CreateScreen("asker", "gui_dialogs.asker", nullptr, nullptr);
        EXPECT_TRUE(screen);
        if (!screen) return {};
        screen->Activate();
        // The static_cast holds because the "asker" factory registered above only ever builds a
        // CAskerScreen.
        THolder<CAskerScreen> asker(static_cast<CAskerScreen*>(screen.Get()));
        // Allows up to 30 frames for the asker's show phase to end.
        EXPECT_GT(UpdateUntil(30, [&] { return asker->IsActive(); }), 0);
        return asker;
    }
    // The question the asker opened, once it is there.
    THolder<CQuestion> Question() {
        THolder<IScreen> top = manager->GetTopScreen();
        // An empty holder means no question is on top, so tests use !Question() to wait for the
        // question to close.
        if (!top || top->GetName() != "confirm_screen") return {};
        return THolder<CQuestion>(static_cast<CQuestion*>(top.Get()));
    }
    // Whether the question shows each of its three phrase parts.
    static std::vector<bool> PhrasesShown(const TAnimationPtr& animation) {
        std::vector<bool> shown;
        // The parts are read in this order so the result lines up with the expected {part 1, part
        // 2, part 3} vectors.
        for (const char* part : {"_phrase_1", "_phrase_2", "_phrase_3"})
            shown.push_back(animation->FindDrawable(part)->IsShown());
        return shown;
    }
    // Frames until the asker has finished, or 60 frames.
    void Settle() {
        // Settle asserts nothing; in the "no" cases the asker never finishes, so it runs all 60
        // frames and the journal must stay empty.
        UpdateUntil(60, [&] { return !journal.empty() && journal.back() == "finished asker quit"; });
    }
};

TEST_F(ConfirmScreenTest, YesByButtonLetsTheAskerQuitNoByButtonKeepsItRunning) {
    for (const char* answer : {"yes", "no"}) {
        SCOPED_TRACE(answer);
        journal.clear();
        // Each answer starts from an empty stack, so the previous iteration's asker cannot still
        // be on top.
        manager->DestroyAllScreens();
        THolder<CAskerScreen> asker = OpenAsker();
        Click(asker->FindControl("quit"));
        THolder<CQuestion> question = Question();
        ASSERT_TRUE(question) << "opened over the asker";
        EXPECT_TRUE(question->IsOverlay());
        EXPECT_EQ(question->GetScene(), asker->GetScene()) << "in the asker's scene";
        // The click only opens the question; the asker's "quit" is held back until the answer
        // arrives.
        EXPECT_TRUE(journal.empty()) << "nothing is issued before the answer";
        const TAnimationPtr animation = question->GetAnimation();
        ASSERT_TRUE(animation);
        EXPECT_EQ(PhrasesShown(animation), (std::vector<bool>{true, true, true}));
        EXPECT_EQ(std::wstring(animation->GetChildText("_phrase_2")), L"to quit the game?");

        // The answers wait for the question to be shown; hovering and clicking sound.
        ASSERT_GT(UpdateUntil(40, [&] { return question->Phase() == "active"; }), 0);
        THolder<HGENS::CBaseControl> button = question->FindControl(answer);
        ASSERT_TRUE(button);
        // The click moves the mouse onto the button a frame before pressing, which is why both the
        // hover and the click sounds are expected.
        Click(button);
        EXPECT_TRUE(HGENS::CGameSound::Instance()->FindInstances("mouse_over"));
        EXPECT_TRUE(HGENS::CGameSound::Instance()->FindInstances("click_menu"));
        ASSERT_GT(UpdateUntil(60, [&] { return !Question(); }), 0);
        EXPECT_EQ(journal, (TJournal{std::string("command confirm_screen ") + answer,
                                     std::string("finished confirm_screen ") + answer}));
        question.Reset();
        journal.clear();
        Settle();
        // "yes" lets the asker issue and finish its "quit"; "no" leaves the asker on top with
        // nothing issued.
        if (std::string(answer) == "yes") {
            EXPECT_EQ(journal, (TJournal{"command asker quit", "finished asker quit"}));
        } else {
            // gtest evaluates the streamed message only when the expectation fails, so
            // journal.front() runs only when journal is not empty.
            EXPECT_TRUE(journal.empty()) << journal.front();
            EXPECT_EQ(manager->GetTopScreen(), THolder<IScreen>(asker.Get()));
        }
    }
}

TEST_F(ConfirmScreenTest, ReturnAnswersYesEscapeAnswersNoOnceTheQuestionIsIdle) {
    const struct {
        int key;
        const char* answer;
    } cases[] = {{KEY_RETURN, "yes"}, {KEY_ESCAPE, "no"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        journal.clear();
        manager->DestroyAllScreens();
        THolder<CAskerScreen> asker = OpenAsker();
        // The framework key is held through a single step and released after it, so this one frame
        // fires the asker's Space trigger.
        Frame({0, 0, false, KEY_SPACE});  // the asker's trigger asks too
        THolder<CQuestion> question = Question();
        ASSERT_TRUE(question);
        // Pressed and let go while "_show" plays: the active phase never sees it.
        Frame({0, 0, false, c.key});
        EXPECT_EQ(question->Phase(), "show");
        ASSERT_GT(UpdateUntil(40, [&] { return question->Phase() == "active"; }), 0);
        // One idle frame in the active phase proves the early press did not turn into a late
        // answer.
        Frame();
        EXPECT_TRUE(journal.empty()) << journal.front();
        Frame({0, 0, false, c.key});
        // Only the command is expected at this point; the question's finished event comes in later
        // frames.
        EXPECT_EQ(journal, (TJournal{std::string("command confirm_screen ") + c.answer}));
        question.Reset();
        Settle();
        // Return answered "yes", so the asker goes on to quit; Escape answered "no", so the asker
        // stays on top.
        if (c.key == KEY_RETURN)
            EXPECT_EQ(journal.back(), "finished asker quit") << "a confirmed trigger closes the asker";
        else
            EXPECT_EQ(manager->GetTopScreen(), THolder<IScreen>(asker.Get()));
    }
}

TEST_F(ConfirmScreenTest, WithoutItsAnimationTheQuestionAnswersNo) {
    manager->RegisterScreen("confirm_screen", &HGENS::CreateConfirmMenuScreen);
    // This capture collects the complaint about the missing animation, checked at the end.
    Platform::CLogCapture log;
    THolder<IScreen> question =
        manager->CreateScreen("confirm_screen", "main_menu.no_such_question", nullptr, "confirm_quit");
    ASSERT_TRUE(question);
    question->Activate();
    // Nothing else takes the finished question off the stack, so this makes the stack empty
    // afterwards.
    onFinished = [&](THolder<IScreen>) { manager->DestroyScreen("confirm_screen"); };
    // Its first update passes "_show", its first active update answers.
    ASSERT_EQ(UpdateUntil(5, [&] { return !journal.empty(); }), 2);
    // Without the animation, only the finished event reaches the journal; no command event comes
    // before it.
    EXPECT_EQ(journal, (TJournal{"finished confirm_screen no"}));
    EXPECT_EQ(question->GetCommand(), "no");
    EXPECT_TRUE(manager->GetScreens().empty());
    EXPECT_TRUE(log.Contains("answers \"no\""));
}

TEST_F(ConfirmScreenTest, PhrasesFollowTheTextsOfTheirKey) {
    // Each key maps to the three shown flags: the 39-character key shows only part 1, the same key
    // with one more character (40) shows none, and an unknown or null key shows none.
    const struct {
        const char* key;
        std::vector<bool> shown;
    } cases[] = {
        {"confirm_quit", {true, true, true}},
        {"confirm_gap", {true, false, true}},
        {"confirm_unknown", {false, false, false}},
        {"confirm_the_longest_question_we_ask_you", {true, false, false}},  // 39 characters
        {"confirm_the_longest_question_we_ask_you2", {false, false, false}},
        {nullptr, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "no key");
        // The question is created but never activated or updated, so the flags are those it sets
        // when it is built.
        THolder<IScreen> question =
            manager->CreateScreen("confirm_screen", "main_menu.confirm_screen", nullptr, c.key);
        ASSERT_TRUE(question && question->GetAnimation());
        EXPECT_EQ(PhrasesShown(question->GetAnimation()), c.shown);
        // Destroying it each time keeps only one "confirm_screen" on the stack at any moment.
        manager->DestroyScreen("confirm_screen");
    }
}

}  // namespace
}  // namespace ZQ::DialogTest
