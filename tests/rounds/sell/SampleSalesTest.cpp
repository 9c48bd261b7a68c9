#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellMouseStates.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::THolder;
using ZQ::TPoint;

// The sample pack's yard sales, each played over many seeds by a prompt player with the
// mouse: one drag at a time, started a second after a card can be served, the picture carried
// for a second onto what the card wants. A card can be served while it is active, its customer
// stands in view in the yard (off the road, not on its way home) and what it wants is there to
// be reached. Every card of every sale must be served so, in its time: a card whose shopper
// walks in later than its clock runs, or never, is a fault of the sale's data or of the round.
struct CSaleCase {
    const char* level;
    int stage;
    const char* found;  // the level whose progress keeps the things found
};

const CSaleCase kSales[] = {{"Stage1_2", 1, "Stage1_1"}, {"Stage2_2", 2, "Stage2_1"}};

constexpr int kReactFrames = 20;  // a second before the press
constexpr int kCarryFrames = 20;  // and one with the button down
constexpr uint32_t kSeeds = 40;

class SampleSalesTest : public CSellPackTest, public ::testing::WithParamInterface<CSaleCase> {
protected:
    void SetUp() override {
        CSellPackTest::SetUp();
        const CSaleCase& c = GetParam();
        Vars()[NUMVAR_STAGE] = static_cast<float>(c.stage);
        Vars()[NUMVAR_STAGE_LEVEL_COUNT] = 1.0f;
        if (std::string(c.found) != "Stage1_1") Progress(c.found) = Progress("Stage1_1");
    }
    void TearDown() override {
        ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
        CSellPackTest::TearDown();
    }

    // In view in the yard and free to be carried: not on the road, not leaving.
    static bool InView(const THolder<CPers>& shopper) {
        if (!shopper || !shopper->m_animation || !shopper->m_enabled || shopper->m_leaving) return false;
        const int32_t kind = shopper->GetStateKind();
        return kind != PERS_STATE_EXIT && kind != PERS_STATE_DRAG;
    }
    static float TimeLeft(const CSellCard& card) {
        const float period = card.GetRecord().value * 1000.0f / CSellCard::kPeriods;
        return static_cast<float>(CSellCard::kPeriods - card.m_period) * period + card.m_timer;
    }
    // What the player carries for the card's wish (its customer, or the companion it wants) and
    // where to; both empty when it cannot be served now.
    void Carriage(const THolder<CSellCard>& card, THolder<CPers>& carried,
                  THolder<CSellStuff>& target) const {
        carried.Reset();
        target.Reset();
        if (!card || !card->IsActive()) return;
        const THolder<CPers> customer = Customer(card->GetShopperName());
        const THolder<CSellStuff> wanted = sale->GetWantedObject(card);
        if (!InView(customer) || !wanted) return;
        if (card->GetCurrentEntry().type == CARD_ENTRY_COMPANION) {
            const THolder<CPers> companion = Companion(card->GetCurrentEntry().itemName);
            if (!InView(companion)) return;
            carried = companion;
            target = THolder<CSellStuff>(customer.Get());
            return;
        }
        if (card->GetCurrentEntry().type == CARD_ENTRY_CUSTOMER &&
            !InView(THolder<CPers>(static_cast<CPers*>(wanted.Get()))))
            return;
        carried = customer;
        target = wanted;
    }
    // The card to serve next: the one with the least time left of those that can be served.
    THolder<CSellCard> NextCard() const {
        THolder<CSellCard> next;
        for (int place = 0; place < CSellCardsList::kPlaces; ++place) {
            const THolder<CSellCard>& card = sale->m_cardsList->GetPlace(place);
            THolder<CPers> carried;
            THolder<CSellStuff> target;
            Carriage(card, carried, target);
            if (carried && (!next || TimeLeft(*card) < TimeLeft(*next))) next = card;
        }
        return next;
    }
    // A point of the shopper's picture where a press picks it up, not another over it.
    bool PressPoint(const THolder<CPers>& shopper, TPoint<int>& point) const {
        const TPoint<float> at = *shopper->m_animation->GetPosition();
        for (int dy : {10, 0, 20, -10, 25})
            for (int dx : {0, -4, 4}) {
                point = TPoint<int>(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                if (sale->PickShopperAt(point) == shopper) return true;
            }
        return false;
    }
    void MouseAt(const TPoint<int>& point) {
        ZQ::GetMouse()->SetPosition(static_cast<float>(point.x), static_cast<float>(point.y));
    }

    // The sale played to its end; what went wrong, or "".
    std::string Play() {
        std::ostringstream faults;
        THolder<CSellCard> card;
        THolder<CSellStuff> target;  // of the carried shopper
        int waited = 0, carriedFor = -1;
        TPoint<int> press;
        TPoint<float> pictureAtPress;
        std::vector<const CSellCard*> lost;
        for (int frame = 0; frame < 2400 && !sale->m_won && !sale->m_lost; ++frame) {
            MouseAt(TPoint<int>(100, 300));  // over the panel, where the pointer does nothing
            if (carriedFor >= 0) {
                // The picture follows the pointer from where it was pressed on.
                auto* drag = dynamic_cast<CSellMouseDragState*>(sale->GetMouseState());
                if (!drag) {
                    faults << "the drag for " << card->GetShopperName() << " ended by itself\n";
                    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
                    break;
                }
                const TPoint<float> to =
                    target->m_animation ? *target->m_animation->GetPosition() : pictureAtPress;
                const float share = static_cast<float>(carriedFor + 1) / kCarryFrames;
                const TPoint<float> goal = pictureAtPress + (to - pictureAtPress) * share;
                MouseAt(press + TPoint<int>(goal - pictureAtPress));
                if (++carriedFor >= kCarryFrames) {
                    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
                    carriedFor = -1;
                    card.Reset();
                }
            } else if (card) {
                THolder<CPers> carried;
                Carriage(card, carried, target);
                if (!carried) {
                    card.Reset();  // gone out of reach while the player looked
                } else if (++waited >= kReactFrames && PressPoint(carried, press)) {
                    pictureAtPress = *carried->m_animation->GetPosition();
                    MouseAt(press);
                    ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
                    Frame();
                    MouseAt(press + TPoint<int>(4, 4));
                    Frame();
                    auto* drag = dynamic_cast<CSellMouseDragState*>(sale->GetMouseState());
                    if (!drag || drag->m_shopper != carried) {
                        // Another one came under the pointer: let go at once and try again.
                        ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
                        Frame();
                        waited = 0;
                        continue;
                    }
                    carriedFor = 0;
                    continue;
                }
            } else if (sale->m_cardsList) {
                card = NextCard();
                waited = 0;
            }
            Frame();
            for (const THolder<CSellCard>& each : sale->m_cards)
                if (each->m_state == CARD_STATE_LOST &&
                    std::find(lost.begin(), lost.end(), each.Get()) == lost.end()) {
                    lost.push_back(each.Get());
                    const THolder<CPers> customer = Customer(each->GetShopperName());
                    faults << "the card of " << each->GetShopperName() << " (" << each->GetRecord().value
                           << " s) was lost at " << sale->m_time << " s of the sale, wanting "
                           << each->GetCurrentEntry().itemName << "; its customer "
                           << (customer ? (customer->m_enabled ? "in the yard" : "on the road") : "gone")
                           << ", state " << (customer ? customer->GetStateKind() : -1) << "\n";
                }
        }
        if (!sale->m_won) faults << "the sale was not won\n";
        return faults.str();
    }
};

TEST_P(SampleSalesTest, APromptPlayerServesEveryCardInItsTime) {
    const CSaleCase& c = GetParam();
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        ZQ::SRand(seed);
        Load(c.level);
        const size_t cards = sale->m_cards.size();
        ASSERT_EQ(cards, 4u) << "seed " << seed;
        size_t things = 0;
        for (const THolder<CSellCard>& card : sale->m_cards)
            for (const CCardEntryData& entry : card->GetRecord().entries)
                things += entry.type == CARD_ENTRY_ITEM ? 1 : 0;
        const std::string faults = Play();
        EXPECT_EQ(faults, "") << c.level << ", seed " << seed;
        EXPECT_EQ(sale->m_shoppersLost, 0) << c.level << ", seed " << seed;
        EXPECT_EQ(sale->m_itemsSold, static_cast<int32_t>(things)) << c.level << ", seed " << seed;
        if (!faults.empty()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sales, SampleSalesTest, ::testing::ValuesIn(kSales),
                         [](const ::testing::TestParamInfo<CSaleCase>& info) {
                             return std::string(info.param.level);
                         });

}  // namespace
}  // namespace SellTest
