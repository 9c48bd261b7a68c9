/*
 * Tests the sale screen for a player at level 2 of stage 1 whose garage left two object states and
 * 100 in earnings. SetUp seeds the player and two game properties; OpenSale replaces the stack
 * with the sale screen and returns it as a CSellScreen, or null if the cast fails. The tests check
 * what the field loads and the order of the buttons, turn the end of a sale into one command with
 * its property changes, show that "menu" and "pause" skip the field for a frame, and show that the
 * screen leaves the left-button flag to the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "screens/sell/SellScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

// The yard of stage 1 after a garage with six finds.
class SellScreenTest : public SortScreensFixture {
protected:
    void SetUp() override {
        SortScreensFixture::SetUp();
        if (IsSkipped()) return;
        // The first test expects this level and count to open the sale of Stage1_2.
        Var(NUMVAR_LEVEL) = 2.0f;
        Var(NUMVAR_STAGE_LEVEL_COUNT) = 2.0f;
        // The first test expects the field to hold two items, one for each of these states.
        Progress("Stage1_1").objectStates = {{true, 9, "Stage1_1.bicycle"}, {false, 1, "Stage1_1.wrench"}};
        Progress("Stage1_1").moneyEarned = 100.0f;
        ZQ::GetGameProperties()->SetInt("LeaveSell", 0);
        // Seven is a value none of the cases below writes, so the "Left" case's expectation of 7
        // shows that leaving does not touch it.
        ZQ::GetGameProperties()->SetInt("ReplaySellEnabled", 7);
    }
    CSellScreen* OpenSale() {
        sale = Open("SellScreen", "sell.main");
        return dynamic_cast<CSellScreen*>(sale.Get());
    }
    ZQ::THolder<ZQ::IScreen> sale;
};

TEST_F(SellScreenTest, OpensTheSaleOfThePlayersStageAndLevel) {
    CSellScreen* screen = OpenSale();
    ASSERT_TRUE(screen && screen->GetField());
    EXPECT_EQ(screen->GetField()->m_levelName, "Stage1_2");
    EXPECT_EQ(screen->GetField()->m_items.size(), 2u);
    EXPECT_EQ(TrackOf(sale->GetAnimation()), "_show1");
    Names controls;
    for (const auto& record : screen->GetButtons())
        controls.push_back(record.controlName);
    EXPECT_EQ(controls, (Names{"menu", "hint", "pause"}));
    ASSERT_TRUE(UntilIdle(200));
    // The sale runs once the screen is active: its opening pause counts down.
    const float pause = screen->GetField()->m_openingPause;
    Frames(5);
    EXPECT_LT(screen->GetField()->m_openingPause, pause);
}

struct CResultCase {
    const char* name;
    bool won;
    bool leave;
    bool poor;            // a sale far under its stock
    const char* command;  // what the screen issues
    int replay;           // "ReplaySellEnabled" after it
    int leaveAfter;       // "LeaveSell" after it
};

class SellScreenResultTest : public SellScreenTest, public ::testing::WithParamInterface<CResultCase> {};

TEST_P(SellScreenResultTest, TheEndOfTheSaleBecomesOneCommand) {
    const CResultCase& c = GetParam();
    CSellScreen* screen = OpenSale();
    ASSERT_TRUE(UntilIdle(200));
    Frames(5);
    CSellGameField& field = *screen->GetField();
    // Five stands for a sale far under its stock and 80 for a normal one; only the "WonPoorly"
    // case uses five.
    field.m_moneyEarned = c.poor ? 5.0f : 80.0f;
    field.m_shoppersLost = 3;
    // The leave flag is set just before the result, so the screen reads it when it handles Win or
    // Lose.
    ZQ::GetGameProperties()->SetInt("LeaveSell", c.leave ? 1 : 0);
    if (c.won)
        field.Win();
    else
        field.Lose();
    Frames(30);
    // Exactly one command must come out of the 30 frames; the printed list shows what was heard
    // instead.
    EXPECT_EQ(CountCommands(std::string("SellScreen ") + c.command), 1) << ::testing::PrintToString(commands);
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("ReplaySellEnabled"), c.replay);
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("LeaveSell"), c.leaveAfter);
}

// A good win clears the replay offer, a poor win or a loss sets it to 1, and leaving keeps 7;
// "LeaveSell" ends at 0 in every case, including "Left", which set it to 1.
INSTANTIATE_TEST_SUITE_P(Screens, SellScreenResultTest,
                         ::testing::Values(CResultCase{"Won", true, false, false, "score", 0, 0},
                                           CResultCase{"WonPoorly", true, false, true, "score", 1, 0},
                                           CResultCase{"Lost", false, false, false, "fail_score", 1, 0},
                                           CResultCase{"Left", false, true, false, "exit", 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// "menu" and "pause" hide the shoppers and skip the field in the next run of the active state.
TEST_F(SellScreenTest, APauseSkipsTheFieldForAFrame) {
    CSellScreen* screen = OpenSale();
    ASSERT_TRUE(UntilIdle(200));
    Frames(5);
    CSellGameField& field = *screen->GetField();
    for (const char* command : {"menu", "pause"}) {
        // The command goes straight to the screen, without a click or a frame in between.
        screen->OnCommand(command);
        EXPECT_FALSE(field.IsActive()) << command;
        const float pause = field.m_openingPause;
        // The first frame after the command leaves the countdown where it was, because the field
        // is skipped; the second frame counts it down again.
        Frame();
        EXPECT_EQ(field.m_openingPause, pause) << command;
        Frame();
        EXPECT_LT(field.m_openingPause, pause) << command;
    }
}

// Only the field reads the left button: the screen's controls leave its flag as it was.
TEST_F(SellScreenTest, TheLeftButtonFlagIsLeftToTheField) {
    OpenSale();
    ASSERT_TRUE(UntilIdle(200));
    ZQ::THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
    // MoveTo also runs a frame, so the hover over the button is seen before the direct updates
    // below.
    MoveTo(100, 530);  // over the hint button
    keys->Set(ZQ::KEY_MOUSE_LEFT);
    // ActiveState is called directly with 20 ms, with no engine frame, so no injected input
    // reaches the key set in between.
    Top()->ActiveState(20.0f);
    EXPECT_TRUE(keys->IsSet(ZQ::KEY_MOUSE_LEFT));
    keys->Clear(ZQ::KEY_MOUSE_LEFT);
    // With the flag cleared, an update over the hint button does not set it again either.
    Top()->ActiveState(20.0f);
    EXPECT_FALSE(keys->IsSet(ZQ::KEY_MOUSE_LEFT));
}

}  // namespace
}  // namespace ScreensTest
