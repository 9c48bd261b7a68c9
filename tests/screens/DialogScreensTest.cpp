/*
 * Tests the game's dialog screens, each opened over a started game whose only screen is
 * PublisherScreen: yes/no questions, the house plan's question, warnings, the pause and the
 * decoration cards. DialogScreensTest subscribes a COpener to each dialog's deactivated event. The
 * opener records the dialog's command and destroys it, so a test reads the answer from
 * opener.answers and checks that the stack has fallen back to the start screen. A parametrised
 * table maps a click or key to the answer it must give. The other tests cover keys pressed during
 * the show, answers given when the animation resource is missing, texts taken from game properties
 * and consumed, sound pausing, the pause screen's key handling and the decoration cards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/sound/GameSound.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

// What an opener does with a dialog: reads its answer when it is deactivated and destroys it.
struct COpener {
    // The manager that dialogs are destroyed through. SetUp sets it before any dialog opens, since
    // OnDeactivated dereferences it.
    ZQ::THolder<ZQ::IGameManager> manager;
    // Each deactivation appends one entry, so tests compare the whole vector to tell a single
    // answer from a missing or repeated one.
    std::vector<std::string> answers;

    void OnDeactivated(ZQ::THolder<ZQ::IScreen> dialog) {
        answers.push_back(dialog->GetCommand());
        // Only a screen the manager still finds is destroyed; a dialog the manager no longer holds
        // is left alone.
        if (manager->LookupScreen(dialog->GetName())) manager->DestroyScreen(dialog->GetName());
    }
};

class DialogScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (IsSkipped()) return;
        // Start must succeed and leave PublisherScreen on top, because every test opens its
        // dialogs over that screen and expects the stack to return to it.
        ASSERT_TRUE(Start());
        ASSERT_EQ(TopName(), "PublisherScreen");
        opener.manager = manager;
    }
    // The dialog over the start screen, its answer taken by the opener.
    ZQ::THolder<ZQ::IScreen> OpenDialog(const std::string& name, const std::string& resource) {
        ZQ::THolder<ZQ::IScreen> dialog = OpenOver(name, resource);
        // An empty holder from a failed open is handed back without a subscription.
        if (dialog) dialog->GetDeactivatedEvent().Subscribe(&opener, &COpener::OnDeactivated);
        return dialog;
    }
    std::wstring TextOf(const ZQ::THolder<ZQ::IScreen>& screen, const std::string& part) {
        const wchar_t* text = screen->GetAnimation()->GetChildText(part);
        // A missing part yields the marker instead of building a std::wstring from a null pointer,
        // so a failed lookup shows up as a plain mismatch.
        return text ? text : L"<none>";
    }
    // Read after a dialog opens, this shows whether the dialog consumed the property it took its
    // text from.
    std::wstring Property(const std::string& name) { return ZQ::GetGameProperties()->GetString(name); }

    COpener opener;
};

// One row of the parametrised table: which dialog to open from which resource, the click or key
// that answers it, and the command the opener must receive.
struct CAnswerCase {
    // Returned by the name generator below as the case's suffix, so it must be a unique, valid
    // gtest identifier.
    const char* name;
    const char* dialog;
    const char* resource;
    const char* control;  // clicked, or null
    int key;              // pressed when no control is named
    // The command expected, which need not match the control's name: on the house plan's question
    // "yes" answers "back" and "no" answers "next".
    const char* answer;
};

class DialogAnswerTest : public DialogScreensTest, public ::testing::WithParamInterface<CAnswerCase> {};

TEST_P(DialogAnswerTest, ButtonsAndKeysGiveTheirAnswerAfterTheHide) {
    const CAnswerCase& c = GetParam();
    OpenDialog(c.dialog, c.resource);
    ASSERT_TRUE(UntilOnTop(c.dialog));
    // Clearing the keyset drops input left over from opening, so only the click or key below can
    // answer.
    ZQ::GetKeyset()->ClearAll();
    if (c.control)
        Click(c.control);
    else
        Key(c.key);
    // Waits up to 50 updates for the answer, which covers the hide that plays before the dialog
    // deactivates; a positive count means the answer arrived.
    ASSERT_GT(UpdateUntil(50, [&] { return !opener.answers.empty(); }), 0);
    EXPECT_EQ(opener.answers, Names{c.answer});
    // The opener destroyed the dialog on deactivation, so only the start screen remains.
    EXPECT_EQ(Stack(), Names{"PublisherScreen"});
    // The click that answered the house plan's question is not left for the screen below.
    if (std::string(c.dialog) == "ConfirmExitSortScreen") {
        EXPECT_FALSE(ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_LEFT));
    }
}

// Case names come from CAnswerCase::name, giving each instance a readable suffix such as
// SortReturn.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogAnswerTest,
    ::testing::Values(
        CAnswerCase{"ConfirmYes", "ConfirmScreen", "game_menu._confirmation", "yes", 0, "yes"},
        CAnswerCase{"ConfirmNo", "ConfirmScreen", "game_menu._confirmation", "no", 0, "no"},
        CAnswerCase{"ConfirmReturn", "ConfirmScreen", "game_menu._confirmation", nullptr, HGEK_ENTER, "yes"},
        CAnswerCase{"ConfirmEscape", "ConfirmScreen", "game_menu._confirmation", nullptr, HGEK_ESCAPE, "no"},
        CAnswerCase{"SortYes", "ConfirmExitSortScreen", "game_menu._confirm_sort", "yes", 0, "back"},
        CAnswerCase{"SortReplay", "ConfirmExitSortScreen", "game_menu._confirm_sort", "replay", 0, "replay"},
        CAnswerCase{"SortNo", "ConfirmExitSortScreen", "game_menu._confirm_sort", "no", 0, "next"},
        // Return answers as the button "yes" does, not with a "yes" the plan does not take.
        CAnswerCase{"SortReturn", "ConfirmExitSortScreen", "game_menu._confirm_sort", nullptr, HGEK_ENTER,
                    "back"},
        CAnswerCase{"SortEscape", "ConfirmExitSortScreen", "game_menu._confirm_replay_sort", nullptr,
                    HGEK_ESCAPE, "back"},
        CAnswerCase{"WarningOk", "WarningScreen", "game_menu.warning", "ok", 0, "back"},
        CAnswerCase{"WarningReturn", "WarningScreen", "game_menu.warning", nullptr, HGEK_ENTER, "back"},
        CAnswerCase{"GoalContinue", "DecorGoalScreen", "game_menu.windows_decor_goal_card", "continue", 0,
                    "back"},
        CAnswerCase{"CompleteReturn", "DecorCompleteScreen", "game_menu.windows_decor_goal_card", nullptr,
                    HGEK_ENTER, "back"}),
    [](const ::testing::TestParamInfo<CAnswerCase>& info) { return std::string(info.param.name); });

// The house plan's question takes Return and Escape while it is still showing; the yes/no
// question only once it is idle, so a key pressed and let go during its show answers nothing.
TEST_F(DialogScreensTest, KeysDuringTheShowAnswerOnlyTheHousePlansQuestion) {
    // Each row asks whether this key, pressed during the show, answers this dialog and with what.
    const struct {
        const char* dialog;
        const char* resource;
        int key;
        const char* answer;  // "" for none
    } cases[] = {{"ConfirmExitSortScreen", "game_menu._confirm_sort", HGEK_ENTER, "back"},
                 {"ConfirmExitSortScreen", "game_menu._confirm_sort", HGEK_ESCAPE, "back"},
                 {"ConfirmScreen", "game_menu._confirmation", HGEK_ENTER, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << " " << c.key);
        // Answers carry over between rows, so they are emptied before each dialog opens.
        opener.answers.clear();
        ZQ::THolder<ZQ::IScreen> dialog = OpenDialog(c.dialog, c.resource);
        Frame();
        // One frame in, the dialog must still be on its "_show" track, so the key lands before the
        // dialog is idle.
        ASSERT_EQ(TopTrack(), "_show");
        Key(c.key);
        // The count is not asserted, because the ConfirmScreen row expects the wait to run out
        // with nothing answered.
        UpdateUntil(30, [&] { return !opener.answers.empty(); });
        EXPECT_EQ(opener.answers, *c.answer ? Names{c.answer} : Names{});
        // A dialog that gave no answer is still open. Removing it returns the stack to the start
        // screen for the next row.
        if (manager->LookupScreen(c.dialog)) manager->DestroyScreen(c.dialog);
        ASSERT_EQ(Stack(), Names{"PublisherScreen"});
    }
}

TEST_F(DialogScreensTest, WithoutItsAnimationADialogGivesTheSafeAnswerAtOnce) {
    const struct {
        const char* dialog;
        const char* answer;
    } cases[] = {{"ConfirmScreen", "no"},
                 {"confirm_exit_screen", "no"},
                 {"ConfirmExitSortScreen", "back"},
                 {"WarningScreen", "back"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        opener.answers.clear();
        // The game application takes the quit question's answer itself: "yes" would end the game.
        if (std::string(c.dialog) == "confirm_exit_screen")
            OpenOver(c.dialog, "game_menu.missing");
        else
            OpenDialog(c.dialog, "game_menu.missing");
        // With its resource missing, the dialog must answer and be gone within 3 updates, without
        // any input.
        ASSERT_GT(UpdateUntil(3, [&] { return Stack() == Names{"PublisherScreen"}; }), 0);
        // No opener is subscribed to the quit question, so for it only its removal and the empty
        // command list are checked.
        if (std::string(c.dialog) != "confirm_exit_screen") {
            EXPECT_EQ(opener.answers, Names{c.answer});
        }
        // None of these dialogs leaves a command in the fixture's list of issued commands.
        EXPECT_EQ(commands, Names{});
    }
}

TEST_F(DialogScreensTest, TextsComeFromTheirPropertiesWhichAreConsumed) {
    // A value set before opening is what the dialog shows in its "_item_text" part.
    ZQ::GetGameProperties()->GetValue("ConfirmText") = L"Remove the player Zoë?";
    ZQ::THolder<ZQ::IScreen> dialog = OpenDialog("ConfirmScreen", "game_menu._confirmation");
    EXPECT_EQ(TextOf(dialog, "_item_text"), L"Remove the player Zoë?");
    // Reading the text empties the property, so the next dialog opened without one shows the
    // layout's own text, as checked below.
    EXPECT_EQ(Property("ConfirmText"), L"");
    // Destroyed directly rather than answered, so the same name can be opened again at once.
    manager->DestroyScreen("ConfirmScreen");

    // Nothing handed over: the art keeps its own text, here the layout's "Are you sure?".
    dialog = OpenDialog("ConfirmScreen", "game_menu._confirmation");
    EXPECT_EQ(TextOf(dialog, "_item_text"), L"Are you sure?");
    manager->DestroyScreen("ConfirmScreen");

    // WarningScreen follows the same rule with its own property.
    ZQ::GetGameProperties()->GetValue("WarningText") = L"That name is taken.";
    dialog = OpenDialog("WarningScreen", "game_menu.warning");
    EXPECT_EQ(TextOf(dialog, "_item_text"), L"That name is taken.");
    EXPECT_EQ(Property("WarningText"), L"");
}

TEST_F(DialogScreensTest, TheQuitQuestionKeepsItsOwnText) {
    // Opened without the opener, since the game application takes this answer.
    ZQ::THolder<ZQ::IScreen> dialog = OpenOver("confirm_exit_screen", "game_menu._confirm_exit");
    EXPECT_EQ(TextOf(dialog, "_item_text"), L"Do you really want to quit the game?");
}

TEST_F(DialogScreensTest, SoundEffectsPauseWhileTheQuestionIsOpen) {
    // The sample starts before any dialog opens, so its pause state can be watched across the
    // question.
    ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
    sound->Play("VolumeSample", -1);
    // One frame lets the sample start, so an instance exists to check.
    Frame();
    // Looks only at the first instance. With none it reports not paused, so the check after
    // opening fails rather than passing vacuously.
    auto paused = [&] {
        const auto* instances = sound->FindInstances("VolumeSample");
        return instances && !instances->empty() && instances->front().paused;
    };
    ASSERT_FALSE(paused());
    OpenDialog("ConfirmScreen", "game_menu._confirmation");
    // The pause happens as the dialog opens, before its show ends.
    EXPECT_TRUE(paused());
    ASSERT_TRUE(UntilOnTop("ConfirmScreen"));
    Click("no");
    ASSERT_GT(UpdateUntil(50, [&] { return !opener.answers.empty(); }), 0);
    // Answering the question resumes the sample.
    EXPECT_FALSE(paused());
    // Stopped so the sample does not outlast this test.
    sound->Stop("VolumeSample");
}

TEST_F(DialogScreensTest, PauseClosesOnceOnAKeyPressedAfterItOpened) {
    // A key held since before the pause opened does not arm it.
    hge->Input_InjectKey(HGEK_SPACE, true);
    // This frame registers Space as held before the pause opens.
    Frame();
    OpenDialog("PauseScreen", "game_menu.pause");
    // Thirty frames with Space still held: the pause must ignore it.
    Frames(30);
    EXPECT_EQ(TopName(), "PauseScreen");
    hge->Input_InjectKey(HGEK_SPACE, false);
    // Letting go of a key that was down before opening does not count as a press either.
    Frames(5);
    EXPECT_EQ(TopName(), "PauseScreen");

    // Space arms it; "back" is issued once, the pause hides and the built-in back removes it.
    Key(HGEK_SPACE);
    // Key presses and releases Space, which arms and closes the pause; the stack must fall back to
    // the start screen within 50 updates.
    ASSERT_GT(UpdateUntil(50, [&] { return Stack() == Names{"PublisherScreen"}; }), 0);
    // Exactly one command is issued, not one for the press and another for the release.
    EXPECT_EQ(commands, Names{"PauseScreen back"});
}

TEST_F(DialogScreensTest, PauseWaitsForEscapeAndTheLeftButtonToBeUp) {
    OpenDialog("PauseScreen", "game_menu.pause");
    ASSERT_TRUE(UntilOnTop("PauseScreen"));
    hge->Input_InjectKey(HGEK_ESCAPE, true);
    // While Escape stays down nothing is issued, however many frames pass.
    Frames(10);
    EXPECT_EQ(commands, Names{});
    hge->Input_InjectKey(HGEK_ESCAPE, false);
    Frame();
    // The command comes in the first frame after the release.
    EXPECT_EQ(commands, Names{"PauseScreen back"});
    // The press is not left for the screen below.
    EXPECT_FALSE(ZQ::GetKeyset()->IsSet(ZQ::KEY_ESCAPE));
}

TEST_F(DialogScreensTest, DecorationCardsShowGoalAndRoom) {
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The card is the animation substituted into the first drawable of the dialog's animation.
    auto card = [](const ZQ::THolder<ZQ::IScreen>& screen) {
        ZQ::TSubstitutedContainerPtr slot =
            ZQ::TSubstitutedContainerPtr::From(screen->GetAnimation()->GetDrawable(0).Get());
        return slot->GetSubstituted(0);
    };
    auto text = [](const ZQ::TAnimationPtr& animation, const char* part) {
        return std::wstring(animation->GetChildText(part));
    };
    // The card's own line for a reached goal, not a layout's placeholder.
    const std::wstring defaultCompletion = ZQ::GetResource()->GetText("decor_card_complete");
    // Longer than one character, so it cannot be confused with the single space shown when the
    // goal is not complete.
    ASSERT_GT(defaultCompletion.size(), 1u);

    struct {
        const char* dialog;
        const wchar_t* complete;  // the goal-complete flag as text, null for unset
        // The expected "_text_complete" text: a single space when the goal is not reached, the
        // resource's line when it is.
        const wchar_t* completionLine;
    } cases[] = {{"DecorGoalScreen", nullptr, L" "},
                 {"DecorGoalScreen", L"1", defaultCompletion.c_str()},
                 {"DecorGoalScreen", L"yes", L" "},
                 {"DecorCompleteScreen", nullptr, defaultCompletion.c_str()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.complete ? " complete" : ""));
        // Both properties are set again in each case because opening consumes the goal text, while
        // the room name is kept, as checked below.
        properties->GetValue("DecorGoalText") = L"Two chairs";
        properties->GetValue("DecorRoomName") = L"Kitchen";
        // On the goal card only "1" counts as complete, since "yes" gives the blank line; the
        // complete card shows the line even with the flag unset.
        if (c.complete)
            properties->GetValue("IsGoalComplete") = c.complete;
        else
            properties->m_values.erase("IsGoalComplete");
        ZQ::THolder<ZQ::IScreen> dialog = OpenDialog(c.dialog, "game_menu.windows_decor_goal_card");
        ZQ::TAnimationPtr shown = card(dialog);
        ASSERT_TRUE(shown);
        EXPECT_EQ(text(shown, "_text_goal"), L"Two chairs");
        EXPECT_EQ(text(shown, "_text_room"), L"Kitchen");
        EXPECT_EQ(text(shown, "_text_room2"), L"Kitchen");
        EXPECT_TRUE(ReadsOnce(shown, "_text_room", "_text_room2")) << "the title and its shadow";
        EXPECT_EQ(text(shown, "_text_complete"), c.completionLine);
        EXPECT_EQ(Property("DecorGoalText"), L"");
        EXPECT_EQ(Property("DecorRoomName"), L"Kitchen");
        // Destroyed so the next case opens the dialog again with its fresh properties.
        manager->DestroyScreen(c.dialog);
    }
}

TEST_F(DialogScreensTest, ACardWithoutItsCardPartStillCloses) {
    // A plain dialog animation hosts no card in its first drawable.
    OpenDialog("DecorGoalScreen", "game_menu.warning");
    // Opening logs the missing card instead of failing.
    EXPECT_TRUE(log.Contains("has no card"));
    ASSERT_TRUE(UntilOnTop("DecorGoalScreen"));
    Key(HGEK_ENTER);
    ASSERT_GT(UpdateUntil(50, [&] { return !opener.answers.empty(); }), 0);
    // Return still answers "back", as the card's "continue" does.
    EXPECT_EQ(opener.answers, Names{"back"});
}

TEST_F(DialogScreensTest, TheGoalCardUncoveredGoesStraightToItsIdleTrack) {
    OpenDialog("DecorGoalScreen", "game_menu.windows_decor_goal_card");
    ASSERT_TRUE(UntilOnTop("DecorGoalScreen"));
    // A warning over the card, closed again.
    OpenOver("WarningScreen", "game_menu.warning");
    ASSERT_TRUE(UntilOnTop("WarningScreen"));
    Key(HGEK_ENTER);
    ASSERT_GT(UpdateUntil(50, [&] { return TopName() == "DecorGoalScreen"; }), 0);
    // Once uncovered, the card resumes on "_idle" instead of replaying "_show".
    EXPECT_EQ(TopTrack(), "_idle");
}

}  // namespace
}  // namespace ScreensTest
