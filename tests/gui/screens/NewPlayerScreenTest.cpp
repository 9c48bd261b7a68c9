/*
 * Tests the new-player name entry in the windowed fixture: characters typed one per frame,
 * Backspace through the engine, Return, and the ok and cancel buttons. The phased wrapper lets
 * Open wait for the active phase, and onFinished destroys the finished screen, which nothing else
 * takes off the stack. The tests follow whether ok is enabled, how many Return triggers the screen
 * holds, which commands reach the journal, and what is written to the NewPlayerName property,
 * which starts each test as "unset".
 */
#include <string>
#include <vector>

#include "gui/controls/EditControl.h"
#include "gui/screens/NewPlayerScreen.h"
#include "tests/gui/screens/DialogFixture.h"

namespace ZQ::DialogTest {
namespace {

using CNewPlayerMenuScreen = TPhased<HGENS::CNewPlayerMenuScreen>;
using TJournal = std::vector<std::string>;

// Sent as an engine key through Frame, not as a framework key.
constexpr int kBackspace = 8;  // the engine's virtual-key code

class NewPlayerScreenTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        manager->RegisterScreen("new_player_screen",
                                [] { return THolder<IScreen>(new CNewPlayerMenuScreen); });
        // Nobody else takes the finished screen off the stack.
        onFinished = [this](THolder<IScreen>) { manager->DestroyScreen("new_player_screen"); };
        // A marker value, so a test can tell whether the screen has written the property and when.
        properties->GetValue("NewPlayerName") = L"unset";
    }
    THolder<CNewPlayerMenuScreen> Open() {
        THolder<IScreen> screen =
            manager->CreateScreen("new_player_screen", "main_menu.new_player_screen", nullptr, nullptr);
        EXPECT_TRUE(screen && screen->GetAnimation());
        if (!screen) return {};
        screen->Activate();
        // The static_cast holds because the factory registered in SetUp builds only this type.
        THolder<CNewPlayerMenuScreen> entry(static_cast<CNewPlayerMenuScreen*>(screen.Get()));
        // The field and the triggers work once the screen is idle.
        EXPECT_GT(UpdateUntil(30, [&] { return entry->Phase() == "active"; }), 0);
        return entry;
    }
    // One character a frame.
    void Type(const std::wstring& text) {
        for (wchar_t c : text) {
            // A one-character string ending in 0, because Frame reads text up to its terminator.
            const wchar_t typed[2] = {c, 0};
            Frame({0, 0, false, KEY_NONE, typed});
        }
    }
    // Counts Return entries among the triggers; the tests expect 0 or 1, which shows the trigger
    // is added and removed rather than stacked.
    static int ReturnTriggers(const CNewPlayerMenuScreen& screen) {
        int count = 0;
        for (const auto& entry : screen.GetTriggers())
            if (entry.keyIndex == KEY_RETURN) ++count;
        return count;
    }
    // rfind from position 0 tests only for the prefix "finished".
    bool Finished() const { return !journal.empty() && journal.back().rfind("finished", 0) == 0; }
};

TEST_F(NewPlayerScreenTest, ReturnAppearsWithANameOnceAndGoesWithIt) {
    THolder<CNewPlayerMenuScreen> screen = Open();
    THolder<HGENS::CBaseControl> ok = screen->FindControl("ok");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->IsEnabled()) << "nothing typed yet";
    EXPECT_EQ(ReturnTriggers(*screen), 0);

    // Spaces alone count as no name: the field holds them, but ok stays off and no Return trigger
    // is added.
    Type(L"  ");
    EXPECT_EQ(std::wstring(screen->GetEdit()->GetText()), L"  ");
    EXPECT_FALSE(ok->IsEnabled()) << "spaces are no name";
    EXPECT_EQ(ReturnTriggers(*screen), 0);

    Type(L"Ann");
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_EQ(ReturnTriggers(*screen), 1) << "added once, not on every keystroke";

    // Three Backspaces remove "Ann" and leave the two spaces, which takes the name away again.
    for (int i = 0; i < 3; ++i)
        Frame({0, 0, false, KEY_NONE, nullptr, kBackspace});
    EXPECT_EQ(std::wstring(screen->GetEdit()->GetText()), L"  ");
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_EQ(ReturnTriggers(*screen), 0);
    Frame({0, 0, false, KEY_RETURN});
    EXPECT_TRUE(journal.empty()) << "Return does nothing without a name";

    // "Bo " contains letters, so the trigger comes back; the property is still "unset" until the
    // screen hides.
    Type(L"Bo ");
    EXPECT_EQ(ReturnTriggers(*screen), 1);
    EXPECT_EQ(properties->GetString("NewPlayerName"), L"unset") << "written only when the screen hides";
    Frame({0, 0, false, KEY_RETURN});
    // Return issues "back", the same command that ok issues.
    EXPECT_EQ(journal, (TJournal{"command new_player_screen back"}));
    ASSERT_GT(UpdateUntil(60, [&] { return Finished(); }), 0);
    EXPECT_EQ(journal.back(), "finished new_player_screen back");
    EXPECT_EQ(properties->GetString("NewPlayerName"), L"  Bo ") << "not trimmed";
}

TEST_F(NewPlayerScreenTest, OkKeepsTheNameCancelEmptiesItAndBothEndWithBack) {
    const struct {
        const char* button;
        const char* issued;
        const wchar_t* name;
    } cases[] = {{"ok", "back", L"Tom"}, {"cancel", "back2", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        journal.clear();
        THolder<CNewPlayerMenuScreen> screen = Open();
        Type(L"Tom");
        Click(screen->FindControl(c.button));
        ASSERT_GT(UpdateUntil(60, [&] { return Finished(); }), 0);
        EXPECT_EQ(journal, (TJournal{std::string("command new_player_screen ") + c.issued,
                                     "finished new_player_screen back"}));
        EXPECT_EQ(properties->GetString("NewPlayerName"), c.name);
    }
}

TEST_F(NewPlayerScreenTest, TheFrameworkMakesTheScreenForItsRegistry) {
    manager->RegisterScreen("new_player_screen", &HGENS::CreateNewPlayerMenuScreen);
    THolder<IScreen> screen =
        manager->CreateScreen("new_player_screen", "main_menu.new_player_screen", nullptr, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(dynamic_cast<HGENS::CNewPlayerMenuScreen*>(screen.Get()));
    // The count covers exactly the ok and cancel buttons and the edit field.
    EXPECT_EQ(screen->GetControlCount(), 3) << "ok, cancel and the edit field";
}

TEST_F(NewPlayerScreenTest, AnyOtherCommandClosesTheScreenToo) {
    THolder<CNewPlayerMenuScreen> screen = Open();
    // A command the screen does not handle still closes it, and the name it writes is empty.
    screen->IssueCommand("menu", 50);
    ASSERT_GT(UpdateUntil(60, [&] { return Finished(); }), 0) << "the screen does not stay open";
    EXPECT_EQ(journal.back(), "finished new_player_screen menu");
    EXPECT_EQ(properties->GetString("NewPlayerName"), L"");
}

}  // namespace
}  // namespace ZQ::DialogTest
