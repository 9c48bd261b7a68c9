#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::StageReplayRun {
namespace {

using namespace Stage;

// What the garage draws when "replay" has cleared the stage, in the run below.
const std::vector<std::string> kReplayedGarage = {"Stage1_1.bicycle", "Stage1_1.radio", "Stage1_1.toolbox",
                                                  "Stage1_1.tyre",    "Stage1_1.paint", "Stage1_1.ball"};

float Var(const CPlayerProfile& player, int32_t key) {
    auto it = player.numberVars.find(key);
    return it == player.numberVars.end() ? 0.0f : it->second;
}

size_t CountOf(const std::vector<std::string>& screens, const std::string& screen) {
    return static_cast<size_t>(std::count(screens.begin(), screens.end(), screen));
}

class StageReplayRunTest : public CGameRunTest {
protected:
    CGameProcess::CResult Run(const std::string& script, bool killed) {
        game.Script(script, kStepMs);
        CGameProcess::CResult run = game.Run();
        EXPECT_EQ(run.exited, !killed) << run.output;
        EXPECT_FALSE(run.Has("(time limit)")) << run.output;
        return run;
    }
    CPlayerProfile Saved() const { return ReadSavedPlayer(game.SettingFile(), kPlayer); }
};

// Each round lost once: the garage by the stage clock and replayed, the sale by serving no one
// and held again from the plan's yard, the mini game given up, which has no replay: it pays no
// bonus and the stage goes on to the decoration.
TEST_F(StageReplayRunTest, EachRoundLostOnceIsPlayedAgainOrLeftAsTheStageAllows) {
    constexpr float kStart = 100.0f;
    // The garage's things drawn and 8 s left on the stage clock.
    CPlayerProfile start = StageOneAfterTheGarage(kStart);
    CLevelProgressRecord& garage = start.levelProgress["Stage1_1"];
    garage.objectStates.clear();
    garage.itemsFound = 0;
    garage.helpersFound = 0;
    garage.moneyEarned = 0.0f;
    garage.timeUsed = 592.0f;
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, start));

    // The garage lost, replayed and won; the sale lost, back on the plan.
    CGameProcess::CResult run =
        Run(SavedStart() + PlayFromMenu() + HousePlan("") + GarageLostAndReplayed("") +
                GarageWon(kReplayedGarage, "") + Yard() + SaleLost("") + KillAfter("1s"),
            true);
    std::vector<std::string> screens = MainScreens(run.output);
    EXPECT_EQ(CountOf(screens, "SortFailScreen"), 1u) << run.output;
    EXPECT_EQ(CountOf(screens, "SortScreen"), 2u) << "the garage, and again on \"replay\"";
    EXPECT_EQ(CountOf(screens, "SortCongratulationScreen"), 1u);
    EXPECT_EQ(CountOf(screens, "SellStatisticScreen"), 0u) << "the sale is lost";
    EXPECT_EQ(screens.back(), "SortBluePrintScreen") << "the lost sale leads back to the plan";
    // The fail screen's light card; the garage again, lit; the plan after the lost sale.
    const uint32_t card = PixelOf(Picture("fail.png"), 400, 440);
    EXPECT_TRUE(Red(card) > 200 && Green(card) > 180) << std::hex << card;
    const uint32_t wall = PixelOf(Picture("replayed.png"), 500, 100);
    EXPECT_TRUE(Red(wall) > 150 && Red(wall) > Blue(wall) + 50) << std::hex << wall;
    const uint32_t plan = PixelOf(Picture("sale_lost.png"), 400, 150);
    EXPECT_TRUE(Blue(plan) > Red(plan) + 10 && Blue(plan) < 100)
        << "the plan's blueprint: " << std::hex << plan;
    CPlayerProfile anna = Saved();
    ASSERT_EQ(anna.levelProgress.count("Stage1_1"), 1u) << run.output;
    const CLevelProgressRecord& replayed = anna.levelProgress.at("Stage1_1");
    std::vector<std::string> drawn = replayed.generatedItems;
    std::vector<std::string> expected = kReplayedGarage;
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(drawn, expected) << "the replayed garage drew other things than the script clicks";
    // The replay cleared the stage: its clock began again, and the garage was won anew.
    EXPECT_EQ(replayed.itemsFound, 6);
    EXPECT_LT(replayed.timeUsed, 120.0f);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_RESET), 0.0f);
    ASSERT_EQ(anna.levelProgress.count("Stage1_2"), 1u);
    EXPECT_EQ(anna.levelProgress.at("Stage1_2").moneyEarned, 0.0f);
    EXPECT_EQ(anna.levelProgress.at("Stage1_2").itemsFound, 0);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_ROOMS));
    EXPECT_EQ(Var(anna, NUMVAR_MONEY), kStart) << "a lost sale pays nothing";

    // "Play": the plan, whose yard holds the sale again, won this time and paid; the mini game
    // given up, its result with no bonus, then the decoration plan.
    run = Run(SavedStart() + PlayFromMenu() + HousePlan("2_") + Yard() + SaleWon("2_", true) +
                  SaleResult("2_") + MiniGivenUp("2_") + LeaveMiniResult() + "+4s     kill\n",
              true);
    screens = MainScreens(run.output);
    EXPECT_EQ(screens,
              (std::vector<std::string>{"PublisherScreen", "SplashScreen", "LoadingScreen", "MainMenuScreen",
                                        "SortBluePrintScreen", "SellScreen", "SellStatisticScreen",
                                        "MiniScreen", "MiniStatisticScreen", "DecorBluePrintScreen"}))
        << run.output;
    EXPECT_TRUE(run.Has("Create screen \"ConfirmScreen\"")) << "the question before giving up";
    const uint32_t bonus = PixelOf(Picture("2_mini_result.png"), 300, 300);
    EXPECT_TRUE(Red(bonus) > Green(bonus) + 20 && Green(bonus) > Blue(bonus) + 20) << std::hex << bonus;
    anna = Saved();
    const float earned = anna.levelProgress.at("Stage1_2").moneyEarned;
    EXPECT_GT(earned, 30.0f) << run.output;
    ASSERT_EQ(anna.levelProgress.count("Stage1_3"), 1u) << run.output;
    EXPECT_EQ(anna.levelProgress.at("Stage1_3").miniMoney, 0);
    EXPECT_FLOAT_EQ(Var(anna, NUMVAR_MONEY), kStart + earned) << "the sale paid once, the mini game nothing";
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_MINI_DONE));
    EXPECT_EQ(anna.levelProgress.at("Stage1_1").itemsFound, 6) << "the garage kept";
}

}  // namespace
}  // namespace ZQ::HostTest::StageReplayRun
