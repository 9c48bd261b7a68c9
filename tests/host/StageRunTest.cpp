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

namespace ZQ::HostTest::StageRun {
namespace {

using namespace Stage;

// What the garage of a fresh start draws: the random seed is the fixed step's, and the rounds
// before draw the same numbers every run. The script clicks these.
const std::vector<std::string> kFreshGarage = {"Stage1_1.bicycle", "Stage1_1.radio",  "Stage1_1.wrench",
                                               "Stage1_1.hammer",  "Stage1_1.oilcan", "Stage1_1.lantern"};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

float Var(const CPlayerProfile& player, int32_t key) {
    auto it = player.numberVars.find(key);
    return it == player.numberVars.end() ? 0.0f : it->second;
}

std::string Text(const CPlayerProfile& player, int32_t key) {
    auto it = player.stringVars.find(key);
    return it == player.stringVars.end() ? "" : it->second;
}

bool HasSofa(const CPlayerProfile& player) {
    auto room = player.levelProgress.find("Stage1_4");
    if (room == player.levelProgress.end()) return false;
    for (const CDecorLayoutRecord& record : room->second.decorLayout)
        if (record.itemName == "Stage1_4.sofa") return true;
    return false;
}

// The plan's dark blueprint.
bool IsBlueprint(uint32_t rgb) {
    return Blue(rgb) < 100 && Blue(rgb) > Red(rgb) + 10 && Blue(rgb) < Red(rgb) + 40;
}
bool IsGold(uint32_t rgb) {
    return Red(rgb) > 200 && Green(rgb) > 150 && Blue(rgb) < 100;
}

// A tutorial page over the screen below: its card covers it at (cardX, cardY), its dark text lies
// in the text box and, where it has one, its arrow's black edge in the arrow box.
struct CPageCase {
    const char* picture;
    int cardX, cardY;
    int text[4];
    int arrow[4];  // width 0: the page has no arrow
};

class StageRunTest : public CGameRunTest {
protected:
    CGameProcess::CResult PlayStage(const std::string& script) {
        game.Script(script, kStepMs);
        CGameProcess::CResult run = game.Run();
        EXPECT_TRUE(run.exited) << run.output;
        return run;
    }
    // A run that ends by the script's "kill": no shutdown, so the save is the last the game made.
    CGameProcess::CResult PlayUntilKilled(const std::string& script) {
        game.Script(script, kStepMs);
        CGameProcess::CResult run = game.Run();
        EXPECT_FALSE(run.exited) << "killed, not ended: " << run.output;
        EXPECT_FALSE(run.Has("(time limit)")) << run.output;
        return run;
    }
    CPlayerProfile Saved() const { return ReadSavedPlayer(game.SettingFile(), kPlayer); }
    void CheckPage(const CPageCase& c) {
        SCOPED_TRACE(c.picture);
        const std::string picture = Picture(c.picture);
        EXPECT_TRUE(IsCard(PixelOf(picture, c.cardX, c.cardY)))
            << "the page's card on top at " << c.cardX << "," << c.cardY << ": " << std::hex
            << PixelOf(picture, c.cardX, c.cardY);
        EXPECT_GT(CountPixels(picture, c.text[0], c.text[1], c.text[2], c.text[3], IsTextOnCard), 20)
            << "its text";
        if (c.arrow[2] > 0) {
            EXPECT_GT(CountPixels(picture, c.arrow[0], c.arrow[1], c.arrow[2], c.arrow[3], IsArrow), 10)
                << "its arrow";
        }
    }
};

// A first start played through stage 1 in one process: every round won, each round's pages
// closed as they come, the decoration buying the sofa, on to stage 2's comic and plan.
TEST_F(StageRunTest, AFreshStartPlaysTheFirstStageThroughToTheNextOne) {
    const std::string script = FirstStart() + PlayFromMenu() + Newspaper() + Table() + HousePlan("") +
                               EnterGarage() + GarageWon(kFreshGarage, "") + Yard() + SaleWon("", true) +
                               SaleResult("") + MiniWon("") + LeaveMiniResult() + Decoration("") +
                               NextStage("") + "+0      quit\n";
    const CGameProcess::CResult run = PlayStage(script);
    EXPECT_EQ(run.status, 0) << run.output;
    // Every screen leads on to the next of the stage, none back to the menu or nowhere.
    const std::vector<std::string> expected = {"PublisherScreen",
                                               "SplashScreen",
                                               "LoadingScreen",
                                               "NewPlayerScreen",
                                               "MainMenuScreen",
                                               "NewspaperScreen",
                                               "ComicsScreen",
                                               "TableScreen",
                                               "SortBluePrintScreen",
                                               "SortScreen",
                                               "SortCongratulationScreen",
                                               "SortBluePrintScreen",
                                               "SellScreen",
                                               "SellStatisticScreen",
                                               "MiniScreen",
                                               "MiniStatisticScreen",
                                               "DecorBluePrintScreen",
                                               "DecorScreen",
                                               "DecorBluePrintScreen",
                                               "ComicsScreen",
                                               "FlyPlanScreen",
                                               "SortBluePrintScreen"};
    EXPECT_EQ(MainScreens(run.output), expected) << run.output;

    const CPlayerProfile anna = Saved();
    ASSERT_EQ(anna.name, kPlayer) << run.output;
    ASSERT_EQ(anna.levelProgress.count("Stage1_1"), 1u);
    ASSERT_EQ(Sorted(anna.levelProgress.at("Stage1_1").generatedItems), Sorted(kFreshGarage))
        << "the garage drew other things than the script clicks";
    EXPECT_EQ(anna.shownTutorials, kPagesOfStageOne);
    EXPECT_EQ(anna.shownComics, (std::vector<std::string>{"comics.Stage1", "comics.Stage2"}));

    // Each round won: the garage's six things, a sale, the mini game's bonus, the sofa put down.
    const CLevelProgressRecord& garage = anna.levelProgress.at("Stage1_1");
    EXPECT_EQ(garage.itemsFound, 6);
    EXPECT_EQ(garage.helpersFound, 2);
    ASSERT_EQ(anna.levelProgress.count("Stage1_2"), 1u);
    ASSERT_EQ(anna.levelProgress.count("Stage1_3"), 1u);
    const CLevelProgressRecord& sale = anna.levelProgress.at("Stage1_2");
    const CLevelProgressRecord& mini = anna.levelProgress.at("Stage1_3");
    EXPECT_GE(sale.itemsFound, 2);
    EXPECT_GT(sale.moneyEarned, 30.0f);
    EXPECT_GT(mini.miniMoney, 400);
    EXPECT_TRUE(HasSofa(anna));
    ASSERT_EQ(anna.decorRatings.size(), 1u);
    EXPECT_EQ(anna.decorRatings[0], 1) << "the sofa: one task of five";
    // The money: what the sale and the mini game paid, less the sofa; the garage's money is the
    // sale's goal, not the player's.
    EXPECT_FLOAT_EQ(Var(anna, NUMVAR_MONEY),
                    sale.moneyEarned + static_cast<float>(mini.miniMoney) - kSofaPrice);
    // Stage 2 begins with its plan: step 0, one hidden-object level, no decoration room yet.
    EXPECT_EQ(Var(anna, NUMVAR_STAGE), 2.0f);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_ROOMS));
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_LEVEL_COUNT), 1.0f);
    EXPECT_EQ(Var(anna, NUMVAR_LEVEL), 1.0f);
    EXPECT_EQ(Text(anna, STRVAR_DECOR_LEVEL), "");
    EXPECT_EQ(Text(anna, STRVAR_LEVEL), "");

    // The screens as a player sees them. The name entry's blue field, the greeting of the menu.
    const uint32_t field = PixelOf(Picture("name.png"), 400, 250);
    EXPECT_TRUE(Blue(field) > Red(field) + 100) << std::hex << field;
    int greeting = 0;
    for (uint32_t rgb : PixelsOf(Picture("menu.png"), 250, 90, 300, 25))
        greeting += Red(rgb) > 230 && Green(rgb) > 230 && Blue(rgb) > 230;
    EXPECT_GT(greeting, 30) << Picture("menu.png");
    // The table's wood; the garage lit: its wooden wall and light side panel.
    const uint32_t wood = PixelOf(Picture("table.png"), 400, 300);
    EXPECT_TRUE(Red(wood) > 150 && Red(wood) > Blue(wood) + 80) << std::hex << wood;
    const uint32_t wall = PixelOf(Picture("garage.png"), 500, 100);
    EXPECT_TRUE(Red(wall) > 150 && Red(wall) > Blue(wall) + 50) << std::hex << wall;
    const uint32_t panel = PixelOf(Picture("garage.png"), 100, 300);
    EXPECT_TRUE(Red(panel) > 170 && Green(panel) > 150) << std::hex << panel;
    // The light of the mini game round the pointer, the shelf dark far from it.
    const uint32_t lit = PixelOf(Picture("mini_light.png"), 430, 330);
    EXPECT_TRUE(Red(lit) > 180 && Green(lit) > 180 && Blue(lit) > 180) << std::hex << lit;
    const uint32_t dark = PixelOf(Picture("mini_light.png"), 700, 300);
    EXPECT_TRUE(Red(dark) < 80 && Green(dark) < 80 && Blue(dark) < 80) << std::hex << dark;
    // The mini game's brown bonus card; the sofa's blue in the living room.
    const uint32_t bonus = PixelOf(Picture("mini_result.png"), 300, 300);
    EXPECT_TRUE(Red(bonus) > Green(bonus) + 20 && Green(bonus) > Blue(bonus) + 20) << std::hex << bonus;
    const uint32_t sofa = PixelOf(Picture("decor_room.png"), 380, 380);
    EXPECT_TRUE(Blue(sofa) > Red(sofa) + 60) << std::hex << sofa;
    // Back on the decoration plan: the living room's first star lit, its second not; the arrow
    // above "next" (700, 560), none of it on the button's caption.
    EXPECT_TRUE(IsGold(PixelOf(Picture("decor_plan.png"), 195, 220))) << Picture("decor_plan.png");
    EXPECT_FALSE(IsGold(PixelOf(Picture("decor_plan.png"), 215, 220)));
    EXPECT_GT(CountPixels(Picture("decor_plan.png"), 680, 480, 40, 64, IsArrow), 10);
    EXPECT_EQ(CountPixels(Picture("decor_plan.png"), 640, 546, 120, 28, IsArrow), 0);
    // Stage 2's comic on its backdrop, then its plan: the attic at (-150, -60) from the centre,
    // where stage 1 had the garage lower down.
    EXPECT_FALSE(IsBlueprint(PixelOf(Picture("comic.png"), 200, 330))) << "a panel: " << Picture("comic.png");
    EXPECT_EQ(PixelOf(Picture("comic.png"), 600, 330), 0x2D2837u) << "the comic's backdrop";
    // The flight over the house: its pale lines on the plans' blueprint, coming near.
    int lines = 0;
    for (uint32_t rgb : PixelsOf(Picture("fly.png"), 0, 0, 800, 600))
        lines += Red(rgb) > 160 && Green(rgb) > 180 && Blue(rgb) > 220;
    EXPECT_GT(lines, 800) << Picture("fly.png");
    EXPECT_TRUE(IsBlueprint(PixelOf(Picture("fly.png"), 400, 500))) << Picture("fly.png");
    EXPECT_TRUE(IsRoomPicture(PixelOf(Picture("next_plan.png"), 220, 220))) << Picture("next_plan.png");
    EXPECT_TRUE(IsBlueprint(PixelOf(Picture("next_plan.png"), 220, 330))) << Picture("next_plan.png");
    // The attic's name in white above its picture, clear of the red badge of its count, which
    // lies over the picture's lower right.
    int name = 0;
    for (uint32_t rgb : PixelsOf(Picture("next_plan.png"), 226, 183, 48, 16))
        name += Red(rgb) > 220 && Green(rgb) > 220 && Blue(rgb) > 220;
    EXPECT_GT(name, 20) << Picture("next_plan.png");
    const uint32_t badge = PixelOf(Picture("next_plan.png"), 290, 260);
    EXPECT_TRUE(Red(badge) > Green(badge) + 80) << std::hex << badge;
    // The pages over each screen, on top of it: the newspaper's, the plan's, the garage's (the
    // arrow at the room's theme), the plan's on the yard, the sale's (the arrow at the first
    // card's right edge), the mini game's (it has no arrow) and the decoration's (the arrow at the money);
    // the round results' cards.
    const CPageCase pages[] = {
        {"comic_page.png", 300, 300, {200, 190, 400, 40}, {}},
        {"plan.png", 250, 350, {200, 240, 400, 40}, {}},
        {"garage_page.png", 200, 450, {200, 290, 400, 40}, {}},
        {"garage_arrow.png", 200, 450, {200, 290, 400, 40}, {178, 46, 38, 40}},
        {"congratulation.png", 400, 440, {300, 110, 200, 40}, {}},
        {"plan_done.png", 280, 380, {200, 240, 400, 40}, {}},
        {"sale_arrow.png", 450, 330, {200, 290, 400, 40}, {195, 165, 60, 50}},
        {"sale_result.png", 400, 300, {300, 110, 200, 40}, {}},
        {"mini_page.png", 400, 300, {200, 190, 400, 40}, {}},
        {"decor_arrow.png", 400, 400, {200, 290, 400, 40}, {74, 62, 42, 34}},
    };
    for (const CPageCase& page : pages)
        CheckPage(page);
    // The two-step page's arrow points at the first card's right edge from the yard: its wish,
    // "A radio, please!", reads whole.
    EXPECT_EQ(CountPixels(Picture("sale_arrow.png"), 50, 160, 145, 35, IsArrow), 0)
        << "an arrow over the wish";
}

// The game killed right after each round's result is saved, and started again: "Play" goes on
// where the stage was, with nothing lost and nothing paid twice. From a save whose garage is done.
TEST_F(StageRunTest, AStageKilledAfterEachRoundsResultContinuesWhereItWas) {
    constexpr float kStart = 100.0f;
    WriteSaveFile(game.SettingFile(), OnePlayer(kPlayer, StageOneAfterTheGarage(kStart)));

    // The sale won: killed on its result, which has not paid yet.
    CGameProcess::CResult run = PlayUntilKilled(SavedStart() + PlayFromMenu() + HousePlan("1_") + Yard() +
                                                SaleWon("1_", true) + KillAfter("0"));
    EXPECT_EQ(MainScreens(run.output),
              (std::vector<std::string>{"PublisherScreen", "SplashScreen", "LoadingScreen", "MainMenuScreen",
                                        "SortBluePrintScreen", "SellScreen", "SellStatisticScreen"}))
        << run.output;
    CPlayerProfile anna = Saved();
    ASSERT_EQ(anna.levelProgress.count("Stage1_2"), 1u) << run.output;
    const float earned = anna.levelProgress.at("Stage1_2").moneyEarned;
    EXPECT_GT(earned, 30.0f);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_SALE_WON));
    EXPECT_EQ(Var(anna, NUMVAR_MONEY), kStart) << "not paid before its result";

    // "Play" continues on the sale's result, which pays once; killed in the mini game.
    run = PlayUntilKilled(SavedStart() + PlayFromMenu() + SaleResult("2_") + KillAfter("3s"));
    EXPECT_EQ(MainScreens(run.output),
              (std::vector<std::string>{"PublisherScreen", "SplashScreen", "LoadingScreen", "MainMenuScreen",
                                        "SellStatisticScreen", "MiniScreen"}))
        << run.output;
    anna = Saved();
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_SALE_PAID));
    EXPECT_FLOAT_EQ(Var(anna, NUMVAR_MONEY), kStart + earned);
    EXPECT_FLOAT_EQ(anna.levelProgress.at("Stage1_2").moneyEarned, earned) << "the sale's record kept";

    // "Play" continues on the mini game, not on the sale's result again; killed on its result.
    run = PlayUntilKilled(SavedStart() + PlayFromMenu() + MiniWon("3_") + KillAfter("0"));
    EXPECT_EQ(MainScreens(run.output),
              (std::vector<std::string>{"PublisherScreen", "SplashScreen", "LoadingScreen", "MainMenuScreen",
                                        "MiniScreen", "MiniStatisticScreen"}))
        << run.output;
    anna = Saved();
    ASSERT_EQ(anna.levelProgress.count("Stage1_3"), 1u) << run.output;
    const int bonus = anna.levelProgress.at("Stage1_3").miniMoney;
    EXPECT_GT(bonus, 400);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_MINI_DONE));
    EXPECT_FLOAT_EQ(Var(anna, NUMVAR_MONEY), kStart + earned + static_cast<float>(bonus));

    // "Play" continues on the decoration plan; the sofa bought, killed back on the plan.
    run = PlayUntilKilled(SavedStart() + PlayFromMenu() + Decoration("4_") + KillAfter("0"));
    EXPECT_EQ(MainScreens(run.output),
              (std::vector<std::string>{"PublisherScreen", "SplashScreen", "LoadingScreen", "MainMenuScreen",
                                        "DecorBluePrintScreen", "DecorScreen", "DecorBluePrintScreen"}))
        << run.output;
    anna = Saved();
    EXPECT_TRUE(HasSofa(anna)) << run.output;
    EXPECT_EQ(Text(anna, STRVAR_DECOR_LEVEL), "Stage1_4");
    EXPECT_FLOAT_EQ(Var(anna, NUMVAR_MONEY), kStart + earned + static_cast<float>(bonus) - kSofaPrice);

    // "Play" continues on the decoration plan again, whose "next" begins stage 2.
    run = PlayStage(SavedStart() + PlayFromMenu() + NextStage("5_") + "+0      quit\n");
    EXPECT_EQ(MainScreens(run.output),
              (std::vector<std::string>{"PublisherScreen", "SplashScreen", "LoadingScreen", "MainMenuScreen",
                                        "DecorBluePrintScreen", "ComicsScreen", "FlyPlanScreen",
                                        "SortBluePrintScreen"}))
        << run.output;
    anna = Saved();
    EXPECT_TRUE(HasSofa(anna));
    EXPECT_FLOAT_EQ(Var(anna, NUMVAR_MONEY), kStart + earned + static_cast<float>(bonus) - kSofaPrice);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE), 2.0f);
    EXPECT_EQ(Var(anna, NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_ROOMS));
    EXPECT_EQ(Text(anna, STRVAR_DECOR_LEVEL), "");
    EXPECT_TRUE(IsRoomPicture(PixelOf(Picture("5_next_plan.png"), 220, 220))) << "the attic";
}

}  // namespace
}  // namespace ZQ::HostTest::StageRun
