/*
 * Tests the player screens: the name entry's filtering and length limit, and how an accepted or
 * taken name changes the players record and the commands. It also covers the player list's order,
 * selection, adding, removal and choice. SetUp starts the app; helpers find the edit, list and ok
 * controls by name, read list rows, click a visible row and create profiles with the full-screen
 * variable cleared. Players() reads names through ListProfileNames rather than the list control,
 * so tests compare what is stored with what is shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "game/GameData.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/EditControl.h"
#include "gui/controls/ListBoxControl.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;
using WNames = std::vector<std::wstring>;

class PlayerScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
    }
    // Null when the top screen has no edit control; EditText then reads as the marker.
    ZQ::HGENS::CEditControl* Edit() const {
        return dynamic_cast<ZQ::HGENS::CEditControl*>(Control("edit").Get());
    }
    std::wstring EditText() const { return Edit() ? Edit()->GetText() : L"<none>"; }
    ZQ::HGENS::CListBoxControl* List() const {
        return dynamic_cast<ZQ::HGENS::CListBoxControl*>(Control("listbox").Get());
    }
    // Reads every row by selecting each in turn, so it leaves the last row selected; check
    // Selected before calling it when the selection matters.
    WNames Rows() const {
        WNames rows;
        if (auto* list = List()) {
            for (int i = 0; i < list->GetItemCount(); ++i) {
                list->SetSelected(i);
                rows.push_back(list->GetSelectedText());
            }
        }
        return rows;
    }
    // Reads as the marker when the list is missing or its selected text is null.
    std::wstring Selected() const {
        const wchar_t* text = List() ? List()->GetSelectedText() : nullptr;
        return text ? text : L"<none>";
    }
    // A click on the list's visible row.
    void ClickRow(int row) {
        // Clicks at the position of the row's animation part, rounded to whole pixels. An ASSERT
        // failure here returns only from this helper, so the caller goes on.
        ZQ::TAnimationPtr part = List()->GetRow(row);
        ASSERT_TRUE(part);
        const ZQ::TPoint<float> at = *part->GetPosition();
        ClickAt(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }
    WNames Players() const {
        WNames names;
        ListProfileNames(names);
        return names;
    }
    // Each created profile becomes current, so the last name given is current afterwards. The
    // full-screen variable is then cleared on every profile in the record.
    void AddPlayers(std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names)
            CreateProfile(name);
        for (auto& [name, profile] : PlayersRecord.profiles)
            profile.numberVars[NUMVAR_FULL_SCREEN] = 0.0f;
    }
    // False when the ok control is missing as well as when it is disabled.
    bool OkEnabled() const { return Control("ok") && Control("ok")->IsEnabled(); }
};

// Leading spaces are dropped as they are typed, so two spaces leave the entry empty and ok
// disabled. Past that the entry stops at eight characters: Zo plus e" ab cdef keeps Zoe" ab ,
// eight units counting its inner and trailing spaces.
TEST_F(PlayerScreensTest, TheNameEntryDropsLeadingSpacesAndTakesEightCharacters) {
    Open("NewPlayerScreen", "new_player.main");
    ASSERT_TRUE(UntilIdle());
    EXPECT_FALSE(OkEnabled());
    Type("  ");
    EXPECT_EQ(EditText(), L"");
    EXPECT_FALSE(OkEnabled());
    // Return does nothing without a name.
    Key(HGEK_ENTER);
    EXPECT_EQ(commands, Names{});
    Type("  Zo");
    EXPECT_EQ(EditText(), L"Zo");
    EXPECT_TRUE(OkEnabled());
    Type("e\" ab cdef");
    EXPECT_EQ(EditText(), L"Zoe\" ab ");
}

// Accented letters are kept, while signs such as * $ # € × are dropped; the backquote, apostrophe,
// quote, tilde and bar are kept.
TEST_F(PlayerScreensTest, TheNameEntryTakesAccentedLettersButNotOtherSigns) {
    const struct {
        const char* typed;
        const wchar_t* kept;
    } cases[] = {
        {"Zoë", L"Zoë"}, {"Łukasz", L"Łukasz"}, {"a*b$c#", L"abc"}, {"x€×y", L"xy"}, {"`'\"~|", L"`'\"~|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open("NewPlayerScreen", "new_player.main");
        ASSERT_TRUE(UntilIdle());
        Type(c.typed);
        EXPECT_EQ(EditText(), c.kept);
    }
}

// The trailing space typed is not part of the stored name, the new player starts at stage 0, and
// the screen issues back.
TEST_F(PlayerScreensTest, AcceptedNameMakesTheCurrentPlayerAndTheFlowHearsBack) {
    Open("NewPlayerScreen", "new_player.main");
    ASSERT_TRUE(UntilIdle());
    Type("Zoë ");
    Key(HGEK_ENTER);
    EXPECT_EQ(PlayersRecord.currentName, L"Zoë");
    EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_STAGE], 0.0f);
    EXPECT_EQ(commands, Names{"NewPlayerScreen back"});

    // The name survives the save: a new start reads it back.
    Stop();
    PlayersRecord = {};
    FlowRules.clear();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Players(), WNames{L"Zoë"});
    EXPECT_EQ(PlayersRecord.currentName, L"Zoë");
}

// Accepting a taken name switches to that player but adds no profile. It then shows a warning and
// returns to the entry with the name still typed.
TEST_F(PlayerScreensTest, ATakenNameWarnsAndTheEntryStaysWithTheName) {
    AddPlayers({L"Ann", L"Bob"});
    ASSERT_EQ(PlayersRecord.currentName, L"Bob");
    Open("NewPlayerScreen", "new_player.main");
    ASSERT_TRUE(UntilIdle());
    Type("Ann");
    Click("ok");
    // The player of that name is current, the warning is on top with its text.
    EXPECT_EQ(PlayersRecord.currentName, L"Ann");
    ASSERT_TRUE(UntilOnTop("WarningScreen"));
    EXPECT_EQ(std::wstring(Top()->GetAnimation()->GetChildText("_item_text")),
              L"That name cannot be used.\\nPlease type another one.");
    EXPECT_EQ(Players(), (WNames{L"Ann", L"Bob"}));
    Click("ok");
    ASSERT_TRUE(UntilOnTop("NewPlayerScreen"));
    EXPECT_EQ(EditText(), L"Ann");
    EXPECT_EQ(commands, (Names{"NewPlayerScreen back", "WarningScreen back"}));
}

// Rows are listed by name, with the accented initial after the plain letters, and the current
// player is selected on opening.
TEST_F(PlayerScreensTest, ThePlayerListShowsThePlayersWithTheCurrentOneSelected) {
    AddPlayers({L"Cleo", L"Ann", L"Émile", L"Bob"});
    PlayersRecord.currentName = L"Bob";
    Open("ProfileScreen", "profile.main");
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Selected(), L"Bob");
    EXPECT_EQ(Rows(), (WNames{L"Ann", L"Bob", L"Cleo", L"Émile"}));
}

// A name accepted from the list's new button returns to the list with that player selected and one
// more row. Escape on the entry cancels it and adds no profile.
TEST_F(PlayerScreensTest, ANewPlayerFromTheListIsListedAndSelectedOnReturn) {
    AddPlayers({L"Ann"});
    Open("ProfileScreen", "profile.main");
    ASSERT_TRUE(UntilIdle());
    Click("new");
    ASSERT_TRUE(UntilOnTop("NewPlayerScreen"));
    EXPECT_EQ(Stack(), (Names{"ProfileScreen", "NewPlayerScreen"}));
    Type("Zoë");
    Click("ok");
    ASSERT_TRUE(UntilOnTop("ProfileScreen"));
    EXPECT_EQ(Stack(), Names{"ProfileScreen"});
    EXPECT_EQ(Selected(), L"Zoë");
    EXPECT_EQ(List()->GetItemCount(), 2);

    // Cancel leaves the list as it was.
    Click("new");
    ASSERT_TRUE(UntilOnTop("NewPlayerScreen"));
    Type("Max");
    Key(HGEK_ESCAPE);
    ASSERT_TRUE(UntilOnTop("ProfileScreen"));
    EXPECT_EQ(Players(), (WNames{L"Ann", L"Zoë"}));
}

// A no keeps every player. Removing the current player, who is last in the list, makes the row
// before it current and selected.
TEST_F(PlayerScreensTest, RemovingAPlayerNeedsAYes) {
    AddPlayers({L"Ann", L"Bob", L"Zoë"});
    PlayersRecord.currentName = L"Zoë";
    Open("ProfileScreen", "profile.main");
    ASSERT_TRUE(UntilIdle());
    // Row 0 is the first row shown, here the alphabetically first player.
    ClickRow(0);
    EXPECT_EQ(Selected(), L"Ann");

    Click("remove");
    ASSERT_TRUE(UntilOnTop("ConfirmScreen"));
    EXPECT_EQ(std::wstring(Top()->GetAnimation()->GetChildText("_item_text")), L"Remove the player Ann?");
    Click("no");
    ASSERT_TRUE(UntilOnTop("ProfileScreen", 50));
    EXPECT_EQ(Players(), (WNames{L"Ann", L"Bob", L"Zoë"}));

    // The current player removed, the last of the list: the one before becomes current and is
    // selected.
    ClickRow(2);
    Click("remove");
    ASSERT_TRUE(UntilOnTop("ConfirmScreen"));
    Click("yes");
    ASSERT_GT(UpdateUntil(50, [&] { return TopName() == "ProfileScreen"; }), 0);
    EXPECT_EQ(Players(), (WNames{L"Ann", L"Bob"}));
    EXPECT_EQ(PlayersRecord.currentName, L"Bob");
    EXPECT_EQ(Selected(), L"Bob");
    EXPECT_EQ(List()->GetItemCount(), 2);
}

// With no players left, ok and remove are disabled, neither Enter nor Escape issues a command, and
// the list stays on top.
TEST_F(PlayerScreensTest, WithTheLastPlayerRemovedOnlyNewRemains) {
    AddPlayers({L"Ann"});
    Open("ProfileScreen", "profile.main");
    ASSERT_TRUE(UntilIdle());
    Click("remove");
    ASSERT_TRUE(UntilOnTop("ConfirmScreen"));
    // Enter answers the confirmation as yes.
    Key(HGEK_ENTER);
    ASSERT_GT(UpdateUntil(50, [&] { return TopName() == "ProfileScreen"; }), 0);
    EXPECT_EQ(Players(), WNames{});
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_FALSE(Control("ok")->IsEnabled());
    EXPECT_FALSE(Control("remove")->IsEnabled());
    commands.clear();
    Key(HGEK_ENTER);
    Key(HGEK_ESCAPE);
    EXPECT_EQ(commands, Names{});
    EXPECT_EQ(TopName(), "ProfileScreen");
}

// Choosing another row and pressing ok makes that player current before the main menu opens and
// greets them.
TEST_F(PlayerScreensTest, TheChosenPlayerIsGreetedByTheMainMenu) {
    AddPlayers({L"Ann", L"Zoë"});
    PlayersRecord.currentName = L"Ann";
    Open("ProfileScreen", "profile.main");
    ASSERT_TRUE(UntilIdle());
    ClickRow(1);
    Click("ok");
    EXPECT_EQ(PlayersRecord.currentName, L"Zoë");
    ASSERT_TRUE(UntilOnTop("MainMenuScreen"));
    EXPECT_EQ(std::wstring(Top()->GetAnimation()->GetChildText("_item_text")), L"Welcome, Zoë!");
    EXPECT_EQ(commands, Names{"ProfileScreen back"});
}

}  // namespace
}  // namespace ScreensTest
