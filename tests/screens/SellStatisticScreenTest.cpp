/*
 * Tests the result screen of the sale for a player at level 2 of stage 1 who holds 100, whose sale
 * earned 40.75 with 3 items in 95 s, and whose garage earned 130, with two shoppers lost and no
 * replay offered. OpenResult replaces the stack with the result screen; Card and CardText reach
 * into its counter animation and its named texts. The tests check each counter's start and target,
 * the coins, the theme and message texts and the label beside each figure. They also check that
 * "continue" pays the sale once, that a poor sale first asks about a replay whose answer decides
 * the money, and that each stage shows its own message text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/scene/TextSpriteObject.h"
#include "screens/sell/SellStatisticScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

// The result of the yard of stage 1: the sale earned $40.75 with 3 things in 95 s, two cards were
// lost, the stage's garage earned 130 and the player holds 100.
class SellStatisticScreenTest : public SortScreensFixture {
protected:
    void SetUp() override {
        SortScreensFixture::SetUp();
        if (IsSkipped()) return;
        Var(NUMVAR_LEVEL) = 2.0f;
        Var(NUMVAR_STAGE_LEVEL_COUNT) = 1.0f;
        Var(NUMVAR_MONEY) = 100.0f;
        Player().stringVars[STRVAR_LEVEL] = "Stage1_2";
        Progress("Stage1_1").moneyEarned = 130.0f;
        CLevelProgressRecord& sale = Progress("Stage1_2");
        sale.moneyEarned = 40.75f;
        sale.itemsFound = 3;
        sale.timeUsed = 95.0f;
        ZQ::GetGameProperties()->SetInt("ShoppersLost", 2);
        ZQ::GetGameProperties()->SetInt("ReplaySellEnabled", 0);
    }
    CSellStatisticScreen* OpenResult() {
        result = Open("SellStatisticScreen", "sell_statistic.main");
        return dynamic_cast<CSellStatisticScreen*>(result.Get());
    }
    // The cast is unchecked, so Card is valid only after OpenResult has made a result screen.
    ZQ::TAnimationPtr Card() {
        return dynamic_cast<CSellStatisticScreen*>(result.Get())->GetCounterAnimation();
    }

    // Returns null when the drawable is missing or is not a text sprite.
    ZQ::HGENS::CTextSpriteObject* CardText(const std::string& name) {
        return dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(Card()->FindDrawable(name).Get());
    }

    ZQ::THolder<ZQ::IScreen> result;
};

// Six figures counted up: from and to of each, the coins falling for a sale that earned money,
// the message of a sale that offers no replay.
TEST_F(SellStatisticScreenTest, TheSaleIsCountedUp) {
    CSellStatisticScreen* screen = OpenResult();
    ASSERT_TRUE(screen);
    struct {
        const char* name;
        int from, to;
    } counters[] = {{"1_level_time", 0, 95},      {"2_items_sold", 0, 3},    {"3_items_price", 0, 40},
                    {"4_possible_cash", 40, 130}, {"5_total_money", 0, 140}, {"6_shoppers_lost", 50, 2}};
    ASSERT_EQ(screen->GetCounters().size(), 6u);
    for (const auto& c : counters) {
        const auto it = screen->GetCounters().find(c.name);
        ASSERT_NE(it, screen->GetCounters().end()) << c.name;
        EXPECT_EQ(it->second->m_start, c.from) << c.name;
        EXPECT_EQ(it->second->m_target, c.to) << c.name;
    }
    // A sale that earned money drops 30 coins; the next test shows that a sale with no money drops
    // none.
    EXPECT_EQ(screen->m_flyObjects.size(), 30u);
    EXPECT_EQ(TextOf(Card(), "_text_themes"), L"The yard");
    const std::wstring message = TextOf(Card(), "_text_message");
    bool known = false;
    // The day's message is any one of the three texts, so the test accepts whichever was chosen.
    for (const char* key : {"sale_msg_0", "sale_msg_1", "sale_msg_2"})
        known = known || message == ZQ::GetResource()->GetText(key);
    EXPECT_TRUE(known) << std::string(message.begin(), message.end());
    // Each figure reads with its label, on its row and left of it.
    for (const auto& c : counters) {
        ZQ::HGENS::CTextSpriteObject* figure = CardText(c.name);
        ASSERT_TRUE(figure) << c.name;
        bool labelled = false;
        // A label counts when it is named "_label", has more than two characters, shares the
        // figure's top edge and ends strictly left of the figure's left edge.
        for (unsigned i = 0; i < Card()->GetDrawableCount(); ++i) {
            auto* label = dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(Card()->GetDrawable(i).Get());
            labelled = labelled || (label && label->GetName() == "_label" && label->GetText().size() > 2 &&
                                    label->GetRect()->top == figure->GetRect()->top &&
                                    label->GetRect()->right < figure->GetRect()->left);
        }
        EXPECT_TRUE(labelled) << c.name;
    }
    ASSERT_TRUE(UntilIdle(200));
    // Counted to the end (a click hurries them): every figure shows its target.
    ClickAt(100, 100);
    Frames(100);
    EXPECT_EQ(TextOf(Card(), "6_shoppers_lost"), L"2");
    // The 95 seconds read as minutes and seconds: 1 × 60 + 35.
    EXPECT_EQ(TextOf(Card(), "1_level_time"), L"01:35");
    EXPECT_EQ(TextOf(Card(), "4_possible_cash"), L"$130");
}

TEST_F(SellStatisticScreenTest, ASaleWithoutMoneyDropsNoCoins) {
    Progress("Stage1_2").moneyEarned = 0.0f;
    EXPECT_TRUE(OpenResult()->m_flyObjects.empty());
}

// "continue" pays the sale once and leads on.
TEST_F(SellStatisticScreenTest, ContinueAddsTheSalesMoneyOnce) {
    OpenResult();
    ASSERT_TRUE(UntilIdle(200));
    Click("continue");
    Frames(60);
    // The full 40.75 is paid, not the whole-number figure the counter shows: 100 + 40.75 = 140.75.
    EXPECT_FLOAT_EQ(Var(NUMVAR_MONEY), 140.75f);
    EXPECT_EQ(Var(NUMVAR_STAGE_STEP), STAGE_STEP_SALE_PAID) << "paid and saved as one";
    // At least one "next" is enough; the test does not require exactly one.
    EXPECT_GE(CountCommands("SellStatisticScreen next"), 1);
    EXPECT_EQ(CountCommands("SellStatisticScreen replay"), 0);
}

struct CAnswerCase {
    const char* name;
    const char* button;
    const char* command;
    float money;
};

class SellReplayQuestionTest : public SellStatisticScreenTest,
                               public ::testing::WithParamInterface<CAnswerCase> {};

// A poor sale asks first: "yes" replays it without its money, "no" pays it once and leads on.
TEST_P(SellReplayQuestionTest, TheAnswerDecidesAboutTheMoney) {
    const CAnswerCase& c = GetParam();
    // The replay offer is set before the screen opens, and asking the question resets it to 0.
    ZQ::GetGameProperties()->SetInt("ReplaySellEnabled", 1);
    OpenResult();
    ASSERT_TRUE(UntilIdle(200));
    Click("continue");
    ASSERT_TRUE(UntilOnTop("ConfirmScreen"));
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("ReplaySellEnabled"), 0);
    EXPECT_EQ(Top()->GetAnimation()->GetName(), std::string("_confirm_bea_card"));
    Click(c.button);
    Frames(60);
    EXPECT_FLOAT_EQ(Var(NUMVAR_MONEY), c.money);
    EXPECT_GE(CountCommands(std::string("SellStatisticScreen ") + c.command), 1);
    // The command of the other answer must not appear: the "yes" case, which keeps 100, forbids
    // "next", and the "no" case forbids "replay".
    EXPECT_EQ(CountCommands(std::string("SellStatisticScreen ") + (c.money == 100.0f ? "next" : "replay")),
              0);
}

struct CMessageCase {
    const char* name;
    int stage;
    bool replay;
};

class SellResultMessageTest : public SellStatisticScreenTest,
                              public ::testing::WithParamInterface<CMessageCase> {};

// The message line of either stage's result holds a text, in its light and its dark letters: one
// of the day's three, or for a poor sale, which asks about a replay next, its own.
TEST_P(SellResultMessageTest, TheMessageLineHoldsItsText) {
    const CMessageCase& c = GetParam();
    const std::string level = "Stage" + std::to_string(c.stage) + "_2";
    Var(NUMVAR_STAGE) = static_cast<float>(c.stage);
    Player().stringVars[STRVAR_LEVEL] = level;
    // The chosen stage's level gets a copy of Stage1_2's record, so both stages show the same
    // sale.
    Progress(level) = Progress("Stage1_2");
    ZQ::GetGameProperties()->SetInt("ReplaySellEnabled", c.replay ? 1 : 0);
    OpenResult();
    const std::wstring message = TextOf(Card(), "_text_message");
    // The dark letters must carry the same text as the light ones.
    EXPECT_EQ(TextOf(Card(), "_text_messages"), message);
    std::set<std::wstring> texts;
    for (const char* key : c.replay ? std::vector<const char*>{"sale_msg_poor"}
                                    : std::vector<const char*>{"sale_msg_0", "sale_msg_1", "sale_msg_2"}) {
        const wchar_t* text = ZQ::GetResource()->GetText(key);
        // Each candidate text must exist and hold at least one character that is not a space, so
        // an empty message cannot pass by matching an empty text.
        ASSERT_TRUE(text && std::wstring(text).find_first_not_of(L' ') != std::wstring::npos) << key;
        texts.insert(text);
    }
    // The shown message must be one of the candidate texts for this case.
    EXPECT_EQ(texts.count(message), 1u) << std::string(message.begin(), message.end());
    // The theme line names the yard of the chosen stage.
    EXPECT_EQ(TextOf(Card(), "_text_themes"), c.stage == 1 ? L"The yard" : L"The back yard");
}

INSTANTIATE_TEST_SUITE_P(Screens, SellResultMessageTest,
                         ::testing::Values(CMessageCase{"StageOne", 1, false},
                                           CMessageCase{"StageOnePoor", 1, true},
                                           CMessageCase{"StageTwo", 2, false},
                                           CMessageCase{"StageTwoPoor", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Screens, SellReplayQuestionTest,
                         ::testing::Values(CAnswerCase{"Yes", "yes", "replay", 100.0f},
                                           CAnswerCase{"No", "no", "next", 140.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ScreensTest
