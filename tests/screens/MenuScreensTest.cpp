/*
 * Drives the main menu, options and in-game menu screens through the screens fixture. Each test
 * opens a screen by name and layout resource, feeds clicks and keys, and steps frames until a
 * condition holds. It then checks the screen stack, the issued flow commands, the current
 * profile's variables and the game properties. SetUp starts the app, registers three round names
 * and creates one current player; helpers read texts, sliders and check boxes of the top screen by
 * control name. The in-game menu tests open a round first and the menu over it, so the menu can
 * see the screen below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/GameData.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/CheckBoxControl.h"
#include "gui/controls/SliderControl.h"
#include "screens/menus/InGameMenuScreen.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

class MenuScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A skipped fixture leaves no app to start, so the rest of the setup is not run.
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
        // Stand-ins of the rounds the in-game menu opens over.
        for (const char* round : {"SortScreen", "SellScreen", "MiniScreen"})
            manager->RegisterScreen(round, [] { return ZQ::THolder<ZQ::IScreen>(new CStartScreen); });
        AddPlayer(L"Zoë");
    }
    // Creates a profile, which becomes the current player, and clears its full-screen variable so
    // the options screen opens with the box unchecked.
    void AddPlayer(const std::wstring& name) {
        ASSERT_TRUE(CreateProfile(name));
        GetCurrentProfile().numberVars[NUMVAR_FULL_SCREEN] = 0.0f;
    }
    // Reads a named part of the top screen's animation; a missing part yields the marker text, so
    // a failed comparison prints readably instead of reading a null pointer.
    std::wstring TopText(const std::string& part) const {
        const wchar_t* text = Top()->GetAnimation()->GetChildText(part);
        return text ? text : L"<none>";
    }
    // A click on the slider's track at the fraction of its length.
    void ClickSlider(const std::string& name, float fraction) {
        auto* slider = dynamic_cast<ZQ::HGENS::CSliderControl*>(Control(name).Get());
        ASSERT_NE(slider, nullptr) << name;
        // The fraction maps linearly from the track start to its end, rounded to whole pixels: at
        // 0.75 of a track from x 100 to x 300 the click lands at x 250.
        const ZQ::TPoint<float> from = slider->GetTrackStart(), to = slider->GetTrackEnd();
        ClickAt(static_cast<int>(std::lround(from.x + (to.x - from.x) * fraction)),
                static_cast<int>(std::lround(from.y + (to.y - from.y) * fraction)));
    }
    // Returns -1 when the control is missing or is not a slider, a value none of the tests expect.
    int SliderValue(const std::string& name) const {
        auto* slider = dynamic_cast<ZQ::HGENS::CSliderControl*>(Control(name).Get());
        return slider ? slider->GetValue() : -1;
    }
    // A missing control, or one that is not a check box, reads as unchecked.
    bool IsChecked(const std::string& name) const {
        auto* box = dynamic_cast<ZQ::HGENS::CCheckBoxControl*>(Control(name).Get());
        return box && box->Checked;
    }
    // Reads the current profile, so after AddPlayer it gives the newest player's value.
    float Variable(int key) { return GetCurrentProfile().numberVars[key]; }
    int Property(const char* name) { return ZQ::GetGameProperties()->GetInt(name); }
};

// The greeting is rebuilt whenever the menu comes back on top, not only when it is first opened.
// The second player added becomes current, and closing the dialog makes the menu greet that
// player.
TEST_F(MenuScreensTest, MainMenuGreetsTheCurrentPlayerOnEveryActivation) {
    Open("MainMenuScreen", "main_menu.main");
    EXPECT_EQ(TopText("_item_text"), L"Welcome, Zoë!");
    AddPlayer(L"Ann");
    // A dialog over the menu and closed again: the menu is activated anew.
    OpenOver("WarningScreen", "game_menu.warning");
    ASSERT_TRUE(UntilOnTop("WarningScreen"));
    Click("ok");
    ASSERT_TRUE(UntilOnTop("MainMenuScreen"));
    EXPECT_EQ(TopText("_item_text"), L"Welcome, Ann!");
}

// With an emptied text table the greeting part holds a single space, not the missing-text marker.
TEST_F(MenuScreensTest, WithoutTheGreetingTextTheGreetingIsEmpty) {
    ZQ::HGENS::GetTextTable().Clear();
    Open("MainMenuScreen", "main_menu.main");
    EXPECT_EQ(TopText("_item_text"), L" ");
}

TEST_F(MenuScreensTest, MainMenuButtonsAndEscapeIssueTheirCommands) {
    // Each case names a control to click, or null to press Escape, and the command the menu must
    // issue; Escape and the continue button both issue back.
    const struct {
        const char* control;  // null: Escape
        const char* command;
    } cases[] = {
        {"continue_game", "back"}, {"profile", "select_player"}, {"options", "menu"}, {nullptr, "back"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control ? c.control : "Escape");
        // Without the rounds and the player list the flow has nowhere to go: the menu stays.
        FlowRules.clear();
        // Commands are cleared per case, so each expectation holds only that case's single
        // command.
        commands.clear();
        Open("MainMenuScreen", "main_menu.main");
        ASSERT_TRUE(UntilIdle());
        if (c.control)
            Click(c.control);
        else
            Key(HGEK_ESCAPE);
        EXPECT_EQ(commands, Names{std::string("MainMenuScreen ") + c.command});
    }
}

// Exit stacks a confirmation over the menu. No removes it and leaves the menu alone, while yes
// empties the stack within 50 frames.
TEST_F(MenuScreensTest, QuittingAsksFirstAndEndsTheGameOnlyOnYes) {
    Open("MainMenuScreen", "main_menu.main");
    ASSERT_TRUE(UntilIdle());
    Click("exit");
    ASSERT_TRUE(UntilOnTop("confirm_exit_screen"));
    EXPECT_EQ(Stack(), (Names{"MainMenuScreen", "confirm_exit_screen"}));
    Click("no");
    ASSERT_TRUE(UntilOnTop("MainMenuScreen"));
    EXPECT_EQ(Stack(), Names{"MainMenuScreen"});

    Click("exit");
    ASSERT_TRUE(UntilOnTop("confirm_exit_screen"));
    Click("yes");
    // UpdateUntil gives the frames it took, and a positive count means the stack emptied within
    // the limit.
    EXPECT_GT(UpdateUntil(50, [&] { return Stack().empty(); }), 0);
    // With no screen left, one more update step returns false.
    EXPECT_FALSE(app->Update(kStep));
}

// Stored volumes are brought into the slider range: 37.9 truncates to 37, 150 clamps to 100 and
// NaN becomes 0. Zero full-screen and tutorial variables leave both boxes unchecked.
TEST_F(MenuScreensTest, OptionsStartFromThePlayersSettingsHeldToTheirRange) {
    CPlayerProfile& profile = GetCurrentProfile();
    profile.numberVars[NUMVAR_MUSIC_VOLUME] = 37.9f;
    profile.numberVars[NUMVAR_SOUND_VOLUME] = 150.0f;
    profile.numberVars[NUMVAR_AMBIENT_VOLUME] = std::numeric_limits<float>::quiet_NaN();
    profile.numberVars[NUMVAR_TUTORIALS] = 0.0f;
    Open("OptionsScreen", "options.main");
    EXPECT_EQ(SliderValue("music"), 37);
    EXPECT_EQ(SliderValue("sound"), 100);
    EXPECT_EQ(SliderValue("ambient"), 0);
    EXPECT_FALSE(IsChecked("full_screen"));
    EXPECT_FALSE(IsChecked("tutorial"));
}

// Each slider change is applied at once to the game property, the profile variable and, for music,
// the sample sound. The settings file is written only when the screen is left with exit.
TEST_F(MenuScreensTest, OptionsChangesTakeEffectAndAreSavedWhenTheScreenGoes) {
    Open("OptionsScreen", "options.main");
    ASSERT_TRUE(UntilIdle());
    ClickSlider("music", 0.75f);
    EXPECT_EQ(SliderValue("music"), 75);
    EXPECT_EQ(Property("MusicVolume"), 75);
    EXPECT_EQ(Variable(NUMVAR_MUSIC_VOLUME), 75.0f);
    // The sample waits 100 ms at the volume just chosen.
    const auto* sample = ZQ::HGENS::CGameSound::Instance()->FindInstances("VolumeSample");
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(sample->size(), 1u);
    EXPECT_EQ(sample->front().volume, 75);

    // A click at the very start of the track gives 0, the bottom of the range.
    ClickSlider("sound", 0.0f);
    EXPECT_EQ(Property("SoundVolume"), 0);
    EXPECT_EQ(Variable(NUMVAR_SOUND_VOLUME), 0.0f);
    ClickSlider("ambient", 0.5f);
    EXPECT_EQ(Variable(NUMVAR_AMBIENT_VOLUME), 50.0f);
    // The tutorial box is toggled from its starting state, and the variable ends at 0.
    Click("tutorial");
    EXPECT_EQ(Variable(NUMVAR_TUTORIALS), 0.0f);

    // Nothing is written while the page is open; leaving it saves the settings file.
    std::filesystem::remove(SettingFile());
    Frames(5);
    EXPECT_FALSE(std::filesystem::exists(SettingFile()));
    Click("exit");
    ASSERT_TRUE(UntilOnTop("MainMenuScreen"));
    EXPECT_TRUE(std::filesystem::exists(SettingFile()));
    EXPECT_EQ(commands, Names{"OptionsScreen back"});
}

// Checking the box switches to full screen and records 1. A window mode changed outside the screen
// is picked up on the next frame, unchecking the box and writing 0 back to the profile.
TEST_F(MenuScreensTest, TheFullScreenBoxFollowsTheWindowModeBothWays) {
    Open("OptionsScreen", "options.main");
    ASSERT_TRUE(UntilIdle());
    Click("full_screen");
    EXPECT_FALSE(hge->System_GetStateBool(HGE_WINDOWED));
    EXPECT_EQ(Variable(NUMVAR_FULL_SCREEN), 1.0f);
    // Switched elsewhere, as Alt+Enter does: the box and the player follow within a frame.
    hge->System_SetStateBool(HGE_WINDOWED, true);
    Frame();
    EXPECT_FALSE(IsChecked("full_screen"));
    EXPECT_EQ(Variable(NUMVAR_FULL_SCREEN), 0.0f);
    EXPECT_TRUE(hge->System_GetStateBool(HGE_WINDOWED));
}

// Each button issues a command named after itself, prefixed with the screen name.
TEST_F(MenuScreensTest, OptionsButtonsLeadToHelpAndCredits) {
    for (const char* button : {"help", "credits"}) {
        SCOPED_TRACE(button);
        commands.clear();
        Open("OptionsScreen", "options.main");
        ASSERT_TRUE(UntilIdle());
        Click(button);
        EXPECT_EQ(commands, Names{std::string("OptionsScreen ") + button});
    }
}

// The in-game menu over a stand-in round.
class InGameMenuTest : public MenuScreensTest {
protected:
    // Opens the named round with no layout resource, then the menu over it. Returns null if the
    // top screen is not the in-game menu, so callers assert on it.
    CInGameMenuScreen* OpenMenu(const std::string& round) {
        Open(round, "");
        OpenOver("InGameMenuScreen", "game_menu.in_game");
        EXPECT_TRUE(UntilOnTop("InGameMenuScreen"));
        return dynamic_cast<CInGameMenuScreen*>(Top().Get());
    }
    // Holds the game properties for the fixture's lifetime; flags set before OpenMenu are the ones
    // the menu reads when it opens.
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
};

// The menu records the name of the screen it opened over. Exit removes only the menu, leaving the
// round as the whole stack, and issues back.
TEST_F(InGameMenuTest, ExitReturnsToTheRound) {
    CInGameMenuScreen* menu = OpenMenu("SortScreen");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetScreenBelow(), "SortScreen");
    Click("exit");
    ASSERT_GT(UpdateUntil(50, [&] { return Stack() == Names{"SortScreen"}; }), 0);
    EXPECT_EQ(commands, Names{"InGameMenuScreen back"});
}

TEST_F(InGameMenuTest, QuitElsewhereIssuesMenuAtOnceWithoutAsking) {
    OpenMenu("SortScreen");
    Click("quit");
    // Issued inside the handling of "_menu": the flow rules hear "menu" twice and "_menu" never.
    EXPECT_EQ(commands, (Names{"InGameMenuScreen menu", "InGameMenuScreen menu"}));
    // No confirmation screen is ever looked up, so quitting from the sort round does not ask.
    EXPECT_EQ(manager->LookupScreen("ConfirmScreen"), nullptr);
}

// A set DisableFloorPlan flag hides quit and is cleared by the menu when it opens, so the next
// menu over the same round shows quit again.
TEST_F(InGameMenuTest, HiddenQuitWhenTheFloorPlanIsOffAndTheFlagIsReset) {
    properties->SetInt("DisableFloorPlan", 1);
    OpenMenu("SortScreen");
    EXPECT_FALSE(Control("quit")->IsVisible());
    EXPECT_EQ(properties->GetInt("DisableFloorPlan"), 0);
    Click("exit");
    ASSERT_GT(UpdateUntil(50, [&] { return TopName() == "SortScreen"; }), 0);
    OpenOver("InGameMenuScreen", "game_menu.in_game");
    EXPECT_TRUE(Control("quit")->IsVisible());
}

TEST_F(InGameMenuTest, LeavingTheSaleOrTheMiniGameIsConfirmedFirst) {
    // The cases cover both answers for the sale, and the sale with the mini-game flag set, which
    // changes the question. They also cover the mini-game round, which writes SkipMiniGame instead
    // of LeaveSell.
    const struct {
        const char* round;
        int wasMiniGame;
        const char* answer;
        const wchar_t* question;
        const char* written;  // the property set on "yes", or null
    } cases[] = {
        {"SellScreen", 0, "no", L"Close the yard sale now?", nullptr},
        {"SellScreen", 0, "yes", L"Close the yard sale now?", "LeaveSell"},
        {"SellScreen", 1, "yes", L"Leave the game?\\nThe money of this round is lost.", "LeaveSell"},
        {"MiniScreen", 1, "yes", L"Leave the game?\\nThe money of this round is lost.", "SkipMiniGame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.round) + " " + c.answer);
        // The flags persist in the game properties between cases, so each is set or cleared before
        // the menu opens.
        properties->SetInt("WasMiniGameScreen", c.wasMiniGame);
        properties->SetInt("LeaveSell", 0);
        properties->SetInt("SkipMiniGame", 0);
        commands.clear();
        OpenMenu(c.round);
        Click("quit");
        ASSERT_TRUE(UntilOnTop("ConfirmScreen"));
        EXPECT_EQ(TopText("_item_text"), c.question);
        Click(c.answer);
        // A no answer takes this branch; the 20 frames give any late command or reopening time to
        // appear before the stack is checked.
        if (!c.written) {
            // The dialog goes, nothing is written, the menu stays without a new show.
            ASSERT_GT(UpdateUntil(50, [&] { return TopName() == "InGameMenuScreen"; }), 0);
            Frames(20);
            EXPECT_EQ(Stack(), (Names{c.round, "InGameMenuScreen"}));
            EXPECT_EQ(properties->GetInt("LeaveSell") + properties->GetInt("SkipMiniGame"), 0);
            continue;
        }
        // On yes the confirmation and the menu both go and the chosen flag is 1. The commands run
        // in order: the menu's _menu, the dialog's yes, then the menu's back.
        ASSERT_GT(UpdateUntil(50, [&] { return Stack() == Names{c.round}; }), 0);
        EXPECT_EQ(properties->GetInt(c.written), 1);
        EXPECT_EQ(commands, (Names{"InGameMenuScreen _menu", "ConfirmScreen yes", "InGameMenuScreen back"}));
    }
}

}  // namespace
}  // namespace ScreensTest
