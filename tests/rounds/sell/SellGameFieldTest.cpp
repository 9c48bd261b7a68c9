#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "game/CheatMode.h"
#include "platform/Log.h"
#include "rounds/sell/PersStates.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::THolder;
using Names = std::vector<std::string>;

class SellGameFieldTest : public CSellPackTest {
protected:
    // The text of a text object of the panel's child.
    std::wstring PanelText(const char* child, const char* text) {
        ZQ::TSubstitutedContainerPtr slot =
            ZQ::TSubstitutedContainerPtr::From(screenAnimation->FindDrawable(child).Get());
        ZQ::TAnimationPtr hosted = slot ? slot->GetSubstituted(0) : ZQ::TAnimationPtr();
        const wchar_t* shown = hosted ? hosted->GetChildText(text) : nullptr;
        return shown ? shown : L"<none>";
    }
};

Names NamesOf(const TSellItemList& items) {
    Names names;
    for (const THolder<CSellItem>& item : items)
        names.push_back(item->m_name);
    return names;
}

TEST(SellNameMatch, FromTwoCharactersAfterTheFirstPoint) {
    struct {
        const char* a;
        const char* b;
        bool match;
    } cases[] = {
        {"Stage1_1.radio", "Stage1_1.radio", true},
        {"Stage1_1.radio", "yard_sale.xadio", true},  // the point and the one after it do not count
        {"Stage1_1.radio", "Stage1_1.ratio", false},
        {"radio", "xadio", true},  // no point: from the second character
        {"a.b", "c.d", true},      // nothing left to compare
        {"Stage1_1.radio", "Stage1_1.radio_repaired", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSellGameField::NamesMatch(c.a, c.b), c.match) << c.a << " / " << c.b;
}

// What the garage found is for sale at its price, a repaired thing at its repaired price; the
// rest of the yard's goods is not built. The customers stand on entry cells of their own, in
// view, as does the companion paired with the first; the dog starts on the road.
TEST_F(SellGameFieldTest, TheYardSellsWhatTheGarageFound) {
    Progress("Stage1_2");  // the sale's own record exists before the load
    Load();
    EXPECT_EQ(NamesOf(sale->m_items), (Names{"Stage1_1.radio", "Stage1_1.wrench", "Stage1_1.hammer",
                                             "Stage1_1.bicycle", "Stage1_1.toolbox", "Stage1_1.tyre"}));
    const THolder<CSellItem> bicycle(static_cast<CSellItem*>(Good("Stage1_1.bicycle").Get()));
    EXPECT_TRUE(bicycle->m_repaired);
    EXPECT_FLOAT_EQ(bicycle->m_price, 45.0f);
    EXPECT_EQ(std::string(bicycle->m_animation->GetName()), "bicycle_repaired");
    EXPECT_FLOAT_EQ(static_cast<CSellItem*>(Good("Stage1_1.wrench").Get())->m_price, 10.0f);
    EXPECT_FLOAT_EQ(sale->m_stockValue, 130.0f);

    ASSERT_EQ(sale->m_cards.size(), 4u);
    EXPECT_EQ(sale->m_cards[0]->GetShopperName(), "Characters_14.60_m")
        << "the first sale keeps its first card";
    ASSERT_EQ(sale->m_customers.size(), 4u);
    std::set<std::pair<int, int>> entries;
    for (const THolder<CPers>& shopper : {sale->m_customers[0], sale->m_customers[1], sale->m_customers[2],
                                          sale->m_customers[3], Companion("Characters_14.62_w")}) {
        EXPECT_EQ(sale->m_grid->GetLevelCell(shopper->m_cell.x, shopper->m_cell.y), SELL_CELL_ENTRY)
            << shopper->m_name;
        EXPECT_EQ(shopper->GetStateKind(), PERS_STATE_YARD) << shopper->m_name;
        EXPECT_TRUE(shopper->m_enabled) << shopper->m_name;
        entries.insert({shopper->m_cell.x, shopper->m_cell.y});
    }
    EXPECT_EQ(entries.size(), 5u) << "one entry each";
    EXPECT_EQ(Companion("Characters_4.9_dog")->GetStateKind(), PERS_STATE_ROAD);
    // The panel counts the goods; the wanted scenery and things glitter.
    EXPECT_EQ(PanelText("_item_sold", "_text_2"), L"6");
    EXPECT_EQ(PanelText("_item_sold", "_text_2_s"), L"6");
    EXPECT_TRUE(Good("Stage1_1.radio")->HasSparkles());
    EXPECT_TRUE(CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.gnome")->HasSparkles());
    EXPECT_FALSE(Good("Stage1_1.wrench")->HasSparkles());
}

// Unplayable records are left out: a card without wishes, one whose wish is not in the yard, and
// one whose shopper has no item record (logged).
TEST_F(SellGameFieldTest, UnplayableCardsAndShoppersWithoutRecordsAreLeftOut) {
    CLevelData& level = CopyOfYard("Stage9_2");
    level.shopperCards.push_back({"Characters_14.61_w", {}, 10.0f});
    level.shopperCards.push_back({"Characters_14.61_w", {{"Stage1_1.lantern", 2, L"?"}}, 10.0f});
    level.shopperCards.push_back({"Characters_99.nobody", {{"Stage1_1.radio", 2, L"?"}}, 10.0f});
    level.parameters.push_back("Characters_99.ghost");
    ZQ::Platform::CLogCapture log;
    Load("Stage9_2");
    EXPECT_EQ(sale->m_cards.size(), 4u);
    EXPECT_EQ(sale->m_customers.size(), 4u);
    EXPECT_EQ(sale->m_companions.size(), 2u);
    EXPECT_TRUE(log.Contains("\"Characters_99.nobody\" has no item record")) << "logged";
    EXPECT_TRUE(log.Contains("\"Characters_99.ghost\" has no item record"));
    for (const THolder<CSellCard>& card : sale->m_cards)
        EXPECT_FALSE(card->GetRecord().entries.empty());
}

TEST_F(SellGameFieldTest, CardsComeWhenTheOpeningPauseEnds) {
    Load();
    int frames = 0;
    while (!sale->m_cardsList && frames < 100) {
        Frame();
        ++frames;
        if (!sale->m_cardsList) {
            EXPECT_EQ(Played("24 New Card"), 0u);
        }
    }
    // 3550 ms of 50 ms frames: the cards come in frame 71.
    EXPECT_EQ(frames, 71);
    EXPECT_EQ(sale->m_cardsList->GetVisibleCount(), 4);
    EXPECT_EQ(Played("24 New Card"), 1u) << "four cues in one frame play once";
    EXPECT_EQ(sale->m_cardsList->GetPlace(0)->m_state, CARD_STATE_ACTIVE);
}

// Every card lost: the sale ends lost in the frame the last card leaves, saves zeros, gives back
// the hints it used and keeps the lost cards for the result screen. Then it stays ended.
TEST_F(SellGameFieldTest, ASaleWithNothingSoldEndsLostAndStaysSo) {
    Load();
    Vars()[NUMVAR_HINTS] = 2.0f;  // as if three hints were used
    const int frames = FramesUntil(2000, [&] { return sale->IsLost(); });
    ASSERT_GT(frames, 0);
    EXPECT_GT(frames * kFrameMs, 40000.0f) << "the longest card runs 40 s";
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 5.0f);
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("ShoppersLost"), 4);
    const CLevelProgressRecord& record = Progress("Stage1_2");
    EXPECT_EQ(record.moneyEarned, 0.0f);
    EXPECT_EQ(record.itemsFound, 0);
    EXPECT_EQ(record.timeUsed, 0.0f);
    EXPECT_EQ(record.shoppersLost, 0);
    EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_LEVEL], "Stage1_2");
    EXPECT_EQ(Vars()[NUMVAR_STAGE_STEP], STAGE_STEP_ROOMS) << "a lost sale is held again from the plan";
    const int savesAtEnd = saves;
    EXPECT_EQ(savesAtEnd, 1);

    // Nothing moves a sale that has ended, and a later win is no win.
    const float time = sale->m_time;
    const TGridCell cell = sale->m_companions[0]->m_cell;
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(sale->m_time, time);
    EXPECT_EQ(sale->m_companions[0]->m_cell, cell);
    sale->m_moneyEarned = 10.0f;
    sale->Win();
    sale->Lose();
    EXPECT_FALSE(sale->IsWon());
    EXPECT_EQ(saves, savesAtEnd);
}

TEST_F(SellGameFieldTest, AWonSaleSavesItsResultAndTheLostCards) {
    Load();
    PastOpening();
    sale->m_moneyEarned = 55.0f;
    sale->m_itemsSold = 2;
    sale->m_shoppersLost = 1;
    sale->m_time = 30.0f;
    sale->Win();
    EXPECT_TRUE(sale->IsWon());
    EXPECT_FALSE(sale->IsActive());
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("ShoppersLost"), 1);
    const CLevelProgressRecord& record = Progress("Stage1_2");
    EXPECT_EQ(record.moneyEarned, 55.0f);
    EXPECT_EQ(record.itemsFound, 2);
    EXPECT_EQ(record.shoppersLost, 1);
    EXPECT_EQ(record.timeUsed, 30.0f);
    EXPECT_EQ(Vars()[NUMVAR_STAGE_STEP], STAGE_STEP_SALE_WON)
        << "saved with the result: continue leads to it";
    EXPECT_TRUE(ZQ::GetGameProperties()->GetString("AmbientSound").empty());
}

// A level the table does not know: no grid to walk (every cell blocked), nothing to sell, lost
// once the pause is over.
TEST_F(SellGameFieldTest, AnUnknownLevelIsLostAtTheEndOfThePause) {
    ZQ::Platform::CLogCapture log;
    Load("Stage9_9");
    EXPECT_TRUE(log.Contains("level \"Stage9_9\" not found"));
    EXPECT_EQ(sale->m_grid->GetCell(25, 25), CGrid::kBlocked);
    EXPECT_FALSE(sale->m_grid->MapsPoints());
    EXPECT_EQ(FramesUntil(100, [&] { return sale->IsLost(); }), 71);
}

// In the first sale, with five or more cards the level's first card never comes among the first
// four; with four it comes first.
TEST_F(SellGameFieldTest, TheFirstSaleHoldsItsFirstCardBackOnlyWithMoreThanFourCards) {
    CLevelData level = LevelTable.at("Stage1_2");
    const CShopperCardData extra = {"Characters_14.61_w", {{"Stage1_1.hammer", 2, L"A hammer"}}, 20.0f};
    level.shopperCards.push_back(extra);
    level.shopperCards.push_back(extra);
    CLevelData original = LevelTable.at("Stage1_2");
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        ZQ::SRand(seed);
        LevelTable["Stage1_2"] = level;
        Load();
        ASSERT_EQ(sale->m_cards.size(), 6u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NE(sale->m_cards[i]->GetShopperName(), "Characters_14.60_m") << "seed " << seed;
        LevelTable["Stage1_2"] = original;
        Load();
        EXPECT_EQ(sale->m_cards[0]->GetShopperName(), "Characters_14.60_m") << "seed " << seed;
    }
}

TEST_F(SellGameFieldTest, TheHintReminderCountsRunningTimeWithoutASale) {
    Load();
    int fired = 0;
    struct CCounter {
        int* count;
        void On() { ++*count; }
    } counter{&fired};
    sale->HintReminderEvent.Subscribe(&counter, &CCounter::On);
    PastOpening();
    // The frame the pause ended counted 50 ms; 399 more make the 20000, and the event fires in the
    // frame after.
    for (int i = 0; i < 399; ++i)
        Frame();
    EXPECT_EQ(fired, 0);
    Frame();
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 401; ++i)
        Frame();
    EXPECT_EQ(fired, 2);
    sale->HintReminderEvent.Remove(&counter, &CCounter::On);
}

// With at most six customers in the yard the road sends up to three in a frame, and one companion.
TEST_F(SellGameFieldTest, TheRoadRefillsTheYard) {
    CLevelData& level = CopyOfYard("Stage9_2");
    for (int i = 0; i < 8; ++i)
        level.shopperCards.push_back({"Characters_14.61_w", {{"Stage1_1.hammer", 2, L"A hammer"}}, 60.0f});
    Load("Stage9_2");
    ASSERT_EQ(sale->m_customers.size(), 12u);
    auto count = [&](const TPersList& list, int kind) {
        return std::count_if(list.begin(), list.end(),
                             [kind](const THolder<CPers>& p) { return p->GetStateKind() == kind; });
    };
    // Seven customers go to the yard at load, the rest to the road.
    EXPECT_EQ(count(sale->m_customers, PERS_STATE_ROAD), 5);
    PastOpening();
    // The yard is full: nobody more comes in.
    EXPECT_EQ(count(sale->m_customers, PERS_STATE_ROAD), 5);
    for (size_t i = 0; i < 3; ++i)
        sale->m_customers[i]->SetState(THolder<TPersState>(new CPersExitState));
    const long companionsOnRoad = count(sale->m_companions, PERS_STATE_ROAD);
    Frame();
    EXPECT_EQ(count(sale->m_customers, PERS_STATE_ROAD), 2);
    EXPECT_EQ(count(sale->m_companions, PERS_STATE_ROAD), companionsOnRoad - 1);
}

TEST_F(SellGameFieldTest, TheCheatGivesAHintAndPleasesEveryone) {
    Load();
    PastOpening();
    CheatState().command = 2;
    Frame();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 6.0f);
    EXPECT_EQ(CheatState().command, -1);
    CheatState().command = 3;
    Frame();
    for (const THolder<CPers>& shopper : sale->m_customers)
        EXPECT_TRUE(shopper->m_smile) << shopper->m_name;
}

TEST_F(SellGameFieldTest, AReplayIsSuggestedOnlyForAPoorSaleOfAStageWithStock) {
    Load();
    struct {
        float stock, money;
        int sold, lost;
        bool suggested;
    } cases[] = {
        {130.0f, 0.0f, 0, 4, true}, {130.0f, 40.0f, 0, 4, false}, {130.0f, 10.0f, 2, 4, false},
        {0.0f, 0.0f, 0, 4, false},  {130.0f, 10.0f, 1, 4, true},
    };
    for (const auto& c : cases) {
        sale->m_stockValue = c.stock;
        sale->m_moneyEarned = c.money;
        sale->m_itemsSold = c.sold;
        sale->m_shoppersLost = c.lost;
        EXPECT_EQ(sale->IsReplaySuggested(), c.suggested) << c.stock << " " << c.money << " " << c.sold;
    }
}

// A companion whose partner is not in the sale walks off and is released; a wish for it then
// finds nothing.
TEST_F(SellGameFieldTest, AShopperThatHasGoneIsNoLongerFound) {
    CLevelData& level = CopyOfYard("Stage1_2");
    level.shopperCards.erase(level.shopperCards.begin());  // the partner's card
    Load();
    const THolder<CPers> wife = Companion("Characters_14.62_w");
    ASSERT_TRUE(wife);
    EXPECT_EQ(wife->GetStateKind(), PERS_STATE_EXIT);
    ASSERT_GT(FramesUntil(1500, [&] { return !Companion("Characters_14.62_w"); }), 0);
    const CCardEntryData wish{"Characters_14.62_w", CARD_ENTRY_COMPANION, L"?"};
    EXPECT_FALSE(sale->FindEntryObject(wish));
}

}  // namespace
}  // namespace SellTest
