/*
 * Tests the mini-game round, starting with how its level name is built from the current profile's
 * stage and level count. It checks how a won or abandoned round reaches the statistic screen with
 * one next or fail_score command, and how a tutorial page delays the result. It also checks what
 * the bar and the statistic card show. The fixture sets a level count of one, so the round opens
 * Stage1_3, and resets a cheat command that only the won test changes to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/properties/GameProperties.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "rounds/base/TutorialPages.h"
#include "screens/mini/MiniGameScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using ZQ::THolder;

// One level-name case: the stage and level-count variables and the expected name.
struct CMiniNameCase {
    float stage;
    float levelCount;
    const char* name;
};

// The number after the underscore is the level count plus two, written as a stream writes floats.
// Stage 2 with count 3 gives Stage2_5, and 1.5 with 0.5 gives Stage1.5_2.5 with no trailing zeros.
TEST(MiniScreenLevelName, TheLevelAfterTheStagesOtherRoundsAsATextStreamWritesIt) {
    for (const CMiniNameCase& c :
         {CMiniNameCase{2, 3, "Stage2_5"}, CMiniNameCase{1, 2, "Stage1_4"}, CMiniNameCase{1, 1, "Stage1_3"},
          CMiniNameCase{4, 5, "Stage4_7"}, CMiniNameCase{1.5f, 0.5f, "Stage1.5_2.5"}}) {
        GetCurrentProfile().numberVars[NUMVAR_STAGE] = c.stage;
        GetCurrentProfile().numberVars[NUMVAR_STAGE_LEVEL_COUNT] = c.levelCount;
        EXPECT_EQ(CMiniGameScreen::CurrentLevelName(), c.name);
    }
    // This test has no fixture, so the profile is reset by hand to keep the changed stage
    // variables out of other tests.
    GetCurrentProfile() = CPlayerProfile();
}

// The mini game of stage 1 ("Stage1_3"), after its hidden-object level and its sale.
class MiniScreenTest : public SortScreensFixture {
protected:
    void SetUp() override {
        SortScreensFixture::SetUp();
        if (IsSkipped()) return;
        Var(NUMVAR_STAGE_LEVEL_COUNT) = 1.0f;
        CheatState().command = -1;
    }
    // Keeps the round in the fixture member, which holds it until reset. Returns null if the
    // opened screen is not a mini-game screen.
    CMiniGameScreen* OpenRound() {
        round = Open("MiniScreen", "Minigame.main");
        EXPECT_TRUE(UntilOnTop("MiniScreen"));
        return dynamic_cast<CMiniGameScreen*>(round.Get());
    }

    THolder<ZQ::IScreen> round;
};

// The field of Stage1_3 holds four items. Winning through the cheat leads to the statistic screen
// with next issued once, no fail_score, and the stage step saved as mini done.
TEST_F(MiniScreenTest, AWonRoundIssuesNextOnceAndLeadsToTheStatistic) {
    CMiniGameScreen* mini = OpenRound();
    ASSERT_TRUE(mini && mini->GetField());
    EXPECT_EQ(mini->GetField()->m_levelName, "Stage1_3");
    EXPECT_EQ(mini->GetField()->GetItems().size(), 4u);
    CheatState().command = 1;
    EXPECT_GE(UpdateUntil(200, [&] { return TopName() == "MiniStatisticScreen"; }), 0) << TopName();
    EXPECT_EQ(CountCommands("MiniScreen next"), 1);
    EXPECT_EQ(CountCommands("MiniScreen fail_score"), 0);
    EXPECT_EQ(Var(NUMVAR_STAGE_STEP), STAGE_STEP_MINI_DONE) << "saved with the bonus";
}

// The skip flag is acted on in the next frame: the field is lost and the flag cleared. Yet
// fail_score comes only in a later frame, and the level's mini money stays 0.
TEST_F(MiniScreenTest, GivingUpInTheMenuLosesTheRoundInTheSameFrameAndFailsInTheNext) {
    Var(NUMVAR_STAGE_RESET) = 1.0f;  // a replay asked for before: past once a later round opens
    CMiniGameScreen* mini = OpenRound();
    EXPECT_EQ(Var(NUMVAR_STAGE_RESET), 0.0f);
    ASSERT_TRUE(mini);
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    properties->SetInt("SkipMiniGame", 1);
    Frame();
    EXPECT_TRUE(mini->GetField()->IsLost());
    EXPECT_EQ(properties->GetInt("SkipMiniGame"), 0);
    EXPECT_EQ(CountCommands("MiniScreen fail_score"), 0);
    EXPECT_GE(UpdateUntil(100, [&] { return TopName() == "MiniStatisticScreen"; }), 0) << TopName();
    EXPECT_EQ(CountCommands("MiniScreen fail_score"), 1);
    EXPECT_EQ(CountCommands("MiniScreen next"), 0);
    EXPECT_EQ(Progress("Stage1_3").miniMoney, 0);
}

// A field won while a tutorial page is on top issues nothing for 30 frames; closing the page lets
// next go out once.
TEST_F(MiniScreenTest, TheResultWaitsWhileATutorialPageIsUp) {
    CMiniGameScreen* mini = OpenRound();
    ASSERT_TRUE(mini);
    QueueTextTutorialPage("mini_welcome_1", ZQ::TPoint<int>(0, 0));
    OpenOver("TutorialScreen", "Tutorial.tutorial_mini");
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    mini->GetField()->Win();
    Frames(30);
    EXPECT_EQ(CountCommands("MiniScreen next"), 0);
    Click("ok");
    EXPECT_GE(UpdateUntil(100, [&] { return TopName() == "MiniStatisticScreen"; }), 0) << TopName();
    EXPECT_EQ(CountCommands("MiniScreen next"), 1);
}

// While the round fades in its bar holds nothing or the round's figures, never a layout's
// placeholder.
TEST_F(MiniScreenTest, TheBarShowsOnlyTheRoundsFigures) {
    round = Open("MiniScreen", "Minigame.main");
    ASSERT_TRUE(round);
    const ZQ::TAnimationPtr bar = round->GetAnimation();
    // Checks each of the first 20 frames after opening, so the fade-in is covered and not only the
    // idle state.
    for (int frame = 0; frame < 20; ++frame) {
        const std::wstring money = TextOf(bar, "_text_money"), time = TextOf(bar, "_text_time");
        EXPECT_TRUE(money.empty() || money[0] == L'$')
            << frame << ": " << std::string(money.begin(), money.end());
        EXPECT_TRUE(time.empty() || time.find(L':') != std::wstring::npos) << frame;
        Frames(1);
    }
}

// Opening the menu from the round sets WasMiniGameScreen to 1, the flag the in-game menu's leave
// question depends on. It drops to 0 only once the round is replaced and the fixture's holder
// released.
TEST_F(MiniScreenTest, TheMenuKnowsItCameFromTheMiniGame) {
    OpenRound();
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    Click("menu");
    EXPECT_GE(UpdateUntil(100, [&] { return TopName() == "InGameMenuScreen"; }), 0) << TopName();
    EXPECT_EQ(properties->GetInt("WasMiniGameScreen"), 1);
    Open("MainMenuScreen", "main_menu.main");
    round.Reset();
    EXPECT_EQ(properties->GetInt("WasMiniGameScreen"), 0) << "back to 0 when the round goes";
}

TEST_F(MiniScreenTest, TheStatisticShowsTheBonusAndContinueIssuesNext) {
    // The statistic takes the level from the profile's level string and the bonus from that
    // level's progress. The bonus is shown with a dollar sign on the first substituted card of
    // drawable 1.
    Player().stringVars[STRVAR_LEVEL] = "Stage1_3";
    Progress("Stage1_3").miniMoney = 25;
    THolder<ZQ::IScreen> statistic = Open("MiniStatisticScreen", "Minigame.statistic");
    ASSERT_TRUE(UntilOnTop("MiniStatisticScreen"));
    ZQ::TSubstitutedContainerPtr card =
        ZQ::TSubstitutedContainerPtr::From(statistic->GetAnimation()->GetDrawable(1).Get());
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->GetSubstituted(0), "_item_bonus"), L"$25");
    Click("continue");
    EXPECT_GE(UpdateUntil(100, [&] { return CountCommands("MiniStatisticScreen next") == 1; }), 0);
}

}  // namespace
}  // namespace ScreensTest
