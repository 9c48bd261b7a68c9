/*
 * Tests the sort round screen, CSortScreen, opened on "sort.main" for the fixture's stage 1, level
 * 1. The tests run frames and read the field's members directly (m_time, m_won, m_lost,
 * m_finished). They cover the level name built from the stage and level, the light that starts the
 * clock, the show_box button, how the field's end becomes one command, the pause, the hint button
 * and its tint, and the stage reset done when the round opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "gui/controls/ButtonControl.h"
#include "screens/sort/SortScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

class SortScreenTest : public SortScreensFixture {
protected:
    CSortScreen* OpenRound() {
        // Keeps the round in `round` for Enabled and LightShown. The cast gives null when the
        // opened screen is not a CSortScreen.
        round = Open("SortScreen", "sort.main");
        return dynamic_cast<CSortScreen*>(round.Get());
    }
    CSortScreen* Round() { return dynamic_cast<CSortScreen*>(round.Get()); }
    bool Enabled(const std::string& control) {
        ZQ::THolder<ZQ::HGENS::CBaseControl> found = round->FindControl(control);
        // A missing control reads as disabled.
        return found && found->IsEnabled();
    }
    bool LightShown() {
        ZQ::TDrawablePtr light = round->GetAnimation()->FindDrawable("_light");
        return light && light->IsShown();
    }

    ZQ::THolder<ZQ::IScreen> round;
};

struct CNameCase {
    float stage;
    float level;
    const char* name;
};

TEST(SortScreenLevelName, StageAndLevelAsATextStreamWritesThem) {
    // The stage and level are written as a stream writes floats: whole values drop the point
    // ("Stage10_1"), and 3.5 keeps it ("Stage3.5_2").
    for (const CNameCase& c : {CNameCase{3, 2, "Stage3_2"}, CNameCase{3.5f, 2, "Stage3.5_2"},
                               CNameCase{10, 1, "Stage10_1"}, CNameCase{0, 0, "Stage0_0"}}) {
        CPlayerProfile& profile = GetCurrentProfile();
        profile.numberVars[NUMVAR_STAGE] = c.stage;
        profile.numberVars[NUMVAR_LEVEL] = c.level;
        EXPECT_EQ(CSortScreen::CurrentLevelName(), c.name);
    }
    // A plain TEST has no fixture, so the profile it changed is reset to a default one.
    GetCurrentProfile() = CPlayerProfile();
}

TEST_F(SortScreenTest, BuildsTheLevelOfThePlayerWithItsStagePicture) {
    CSortScreen* screen = OpenRound();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->GetField());
    // Stage 1, level 1 from the fixture give "Stage1_1"; the first show of the round plays
    // "_show1".
    EXPECT_EQ(screen->GetField()->m_levelName, "Stage1_1");
    EXPECT_EQ(TrackOf(round->GetAnimation()), "_show1");
    ZQ::TSubstitutedContainerPtr theme =
        ZQ::TSubstitutedContainerPtr::From(round->GetAnimation()->FindDrawable("_item_theme").Get());
    ZQ::TSubstitutedContainerPtr picture =
        ZQ::TSubstitutedContainerPtr::From(theme->GetSubstituted(0)->GetDrawable(3).Get());
    ASSERT_TRUE(picture);
    // The theme's drawable at index 3 is expected to carry a substitute named "_1", matching stage
    // 1.
    EXPECT_TRUE(picture->FindSubstituted("_1"));
    // The button records: the round's own, then the pause.
    Names controls;
    for (const auto& record : screen->GetButtons())
        controls.push_back(record.controlName);
    EXPECT_EQ(controls, (Names{"menu", "hint", "show_box", "theme", "pause"}));
}

// The clock does not run during the first 150 ms of the active phase, nor in the frame the light
// comes on.
TEST_F(SortScreenTest, TheRoundStartsOnceTheLightIsOn) {
    CSortScreen* screen = OpenRound();
    // When idle the light drawable is still shown. In the frame IsLightOn turns true it is hidden
    // and m_time has not moved; one frame later m_time is lower, as the clock counts down.
    ASSERT_TRUE(UntilIdle(200));
    const float start = screen->GetField()->m_time;
    EXPECT_TRUE(LightShown());
    ASSERT_GT(UpdateUntil(20, [&] { return screen->IsLightOn(); }), 0);
    EXPECT_FALSE(LightShown());
    EXPECT_EQ(screen->GetField()->m_time, start);
    Frame();
    EXPECT_LT(screen->GetField()->m_time, start);
}

TEST_F(SortScreenTest, TheShowBoxButtonEndsTheLevelEarlyAndNotTheScreen) {
    CSortScreen* screen = OpenRound();
    ASSERT_TRUE(UntilIdle(200));
    Frames(10);
    // The click issues "show_box" only and disables show_box, menu and pause. "next" follows once,
    // after the field goes idle, and the congratulation screen then opens.
    Click("show_box");
    EXPECT_EQ(CountCommands("SortScreen next"), 0);
    EXPECT_EQ(CountCommands("SortScreen show_box"), 1);
    EXPECT_FALSE(Enabled("show_box"));
    EXPECT_FALSE(Enabled("menu"));
    EXPECT_FALSE(Enabled("pause"));
    // The level is completed when the field is idle; a complete stage leaves with "next" once.
    ASSERT_GT(UpdateUntil(500, [&] { return TopName() != "SortScreen"; }), 0);
    EXPECT_FALSE(screen->IsBoxPending());
    EXPECT_EQ(CountCommands("SortScreen next"), 1);
    EXPECT_TRUE(UntilOnTop("SortCongratulationScreen", 200));
}

struct CResultCase {
    const char* name;
    bool won;
    bool finished;
    const char* command;  // issued, or null
    const char* next;     // the screen that follows
};

class SortScreenResultTest : public SortScreenTest, public ::testing::WithParamInterface<CResultCase> {};

// Each result is issued once: in the frames the screen hides, the tests do not run again.
TEST_P(SortScreenResultTest, TheFieldsEndBecomesOneCommand) {
    const CResultCase& c = GetParam();
    CSortScreen* screen = OpenRound();
    ASSERT_TRUE(UntilIdle(200));
    Frames(10);
    if (c.won) {
        screen->GetField()->m_won = true;
        screen->GetField()->m_finished = c.finished;
    } else {
        screen->GetField()->m_lost = true;
    }
    Frames(40);
    if (c.command) {
        EXPECT_EQ(CountCommands(std::string("SortScreen ") + c.command), 1);
        EXPECT_TRUE(UntilOnTop(c.next, 200));
    } else {
        EXPECT_EQ(TopName(), "SortScreen");
        EXPECT_TRUE(commands.empty());
    }
    // Whenever the round is still on top, its show_box and menu buttons remain disabled.
    if (TopName() == "SortScreen") {
        EXPECT_FALSE(Enabled("show_box"));
        EXPECT_FALSE(Enabled("menu"));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SortScreenResultTest,
                         ::testing::Values(CResultCase{"Won", true, true, "next", "SortCongratulationScreen"},
                                           CResultCase{"WonNotFinished", true, false, nullptr, nullptr},
                                           CResultCase{"Lost", false, false, "fail_score", "SortFailScreen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortScreenTest, APauseOverTheRoundHoldsItsButtonsAndShowsItAgain) {
    OpenRound();
    ASSERT_TRUE(UntilIdle(200));
    Frames(10);
    // Clears the keys first so that only Escape reaches the round.
    ZQ::GetKeyset()->ClearAll();
    Key(HGEK_ESCAPE);
    ASSERT_TRUE(UntilOnTop("PauseScreen"));
    EXPECT_FALSE(Enabled("show_box"));
    EXPECT_FALSE(Enabled("menu"));
    Frames(10);
    Key(HGEK_SPACE);
    // Space closes the pause. The round shows again with "_show" and its buttons are enabled once
    // more.
    ASSERT_GT(UpdateUntil(100, [&] { return TopName() == "SortScreen"; }), 0);
    EXPECT_EQ(TrackOf(round->GetAnimation()), "_show") << "the first show only plays \"_show1\"";
    EXPECT_TRUE(Enabled("show_box"));
    EXPECT_TRUE(Enabled("menu"));
}

TEST_F(SortScreenTest, TheHintButtonUsesAHintAndFlashesOnAWrongClick) {
    // No bonus hints, so the button's number is the 3 whole hints, and a click takes it to 2.
    Var(NUMVAR_HINTS) = 3.0f;
    Var(NUMVAR_BONUS_HINTS) = 0.0f;
    CSortScreen* screen = OpenRound();
    ASSERT_TRUE(UntilIdle(200));
    Frames(10);
    auto hint = ZQ::THolder<ZQ::HGENS::CButtonControl>(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(round->FindControl("hint").Get()));
    ASSERT_TRUE(hint);
    EXPECT_EQ(std::wstring(hint->GetText()), L"3");
    Click("hint");
    EXPECT_EQ(Var(NUMVAR_HINTS), 2.0f);
    // A wrong click plays "_flash" on the hint button; a collected item then plays "_found_item".
    screen->OnWrongClick();
    EXPECT_EQ(TrackOf(hint->GetAnimation()), "_flash");
    screen->OnItemCollected();
    EXPECT_EQ(TrackOf(hint->GetAnimation()), "_found_item");
}

// The last hint used: the button shows "0", is disabled and keeps the tint it had, frame after
// frame, until a hint comes back.
TEST_F(SortScreenTest, WithoutHintsTheButtonShowsZeroAndKeepsItsTint) {
    Var(NUMVAR_HINTS) = 1.0f;
    // The half bonus hint does not count, so using the one hint leaves 0 and disables the button.
    Var(NUMVAR_BONUS_HINTS) = 0.5f;  // no whole bonus hint
    OpenRound();
    ASSERT_TRUE(UntilIdle(200));
    Frames(10);
    auto hint = ZQ::THolder<ZQ::HGENS::CButtonControl>(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(round->FindControl("hint").Get()));
    ASSERT_TRUE(hint);
    ZQ::TSpritePtr tint;
    tint.Assign(hint->GetAnimation()->FindDrawable("_color").Get());
    ASSERT_TRUE(tint);
    EXPECT_TRUE(hint->IsEnabled());
    Click("hint");
    Frames(2);
    EXPECT_EQ(Var(NUMVAR_HINTS), 0.0f);
    EXPECT_EQ(std::wstring(hint->GetText()), L"0");
    EXPECT_FALSE(hint->IsEnabled());
    // The tint colour read after the hint is used must not change over 60 frames.
    const uint32_t kept = tint->GetColor();
    Frames(60);
    EXPECT_EQ(tint->GetColor(), kept) << "the tint stands still";
    EXPECT_EQ(Var(NUMVAR_HINTS), 0.0f);

    // Giving a hint back shows "1" and re-enables the button within 60 frames, and the tint
    // changes again.
    Var(NUMVAR_HINTS) = 1.0f;
    Frames(60);
    EXPECT_EQ(std::wstring(hint->GetText()), L"1");
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_NE(tint->GetColor(), kept) << "it moves on again";
}

// Leaving a level and coming back finds what was saved: the reset request is cleared by the reset.
TEST_F(SortScreenTest, TheStageResetRunsOnceAndKeepsWhatWasSavedAfterIt) {
    // Opening with the flag set clears it, sets the hints to 5 and zeroes the helpers, while
    // miniMoney stays at 40. Time saved after 20 frames survives a second opening, as the flag is
    // then 0.
    Var(NUMVAR_STAGE_RESET) = 1.0f;
    Var(NUMVAR_HINTS) = 1.0f;
    Progress("Stage1_1").itemsFound = 3;
    Progress("Stage1_1").helpersFound = 1;
    Progress("Stage1_1").miniMoney = 40;
    CSortScreen* screen = OpenRound();
    EXPECT_EQ(Var(NUMVAR_STAGE_RESET), 0.0f);
    EXPECT_EQ(Var(NUMVAR_HINTS), 5.0f);
    EXPECT_EQ(Progress("Stage1_1").helpersFound, 0);
    EXPECT_EQ(Progress("Stage1_1").miniMoney, 40) << "the other rounds' results stay";
    ASSERT_TRUE(UntilIdle(200));
    Frames(20);
    screen->GetField()->SaveResult();
    const float used = Progress("Stage1_1").timeUsed;
    ASSERT_GT(used, 0.0f);
    OpenRound();
    EXPECT_EQ(Progress("Stage1_1").timeUsed, used);
}

TEST_F(SortScreenTest, AResetOfAStageWithoutLevelsStillSaves) {
    // With no levels in the stage, the reset still writes the settings file and clears the flag,
    // but leaves the hints at 2, unlike the 5 of a stage with levels.
    Var(NUMVAR_STAGE_LEVEL_COUNT) = 0.0f;
    Var(NUMVAR_HINTS) = 2.0f;
    Var(NUMVAR_STAGE_RESET) = 1.0f;
    std::filesystem::remove(SettingFile());
    CSortScreen::ResetStageProgress();
    EXPECT_TRUE(std::filesystem::exists(SettingFile()));
    EXPECT_EQ(Var(NUMVAR_HINTS), 2.0f);
    EXPECT_EQ(Var(NUMVAR_STAGE_RESET), 0.0f);
}

}  // namespace
}  // namespace ScreensTest
