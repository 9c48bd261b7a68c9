#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "rounds/base/ZoomAction.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellMouseStates.h"
#include "rounds/sort/Hints.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

class SellServingTest : public CSellPackTest {
protected:
    // A point of the shopper's body: 10 px below its picture's centre.
    static TPoint<int> BodyOf(const THolder<CPers>& shopper) {
        const TPoint<float>* at = shopper->m_animation->GetPosition();
        return TPoint<int>(static_cast<int>(at->x), static_cast<int>(at->y) + 10);
    }
    void MouseAt(const TPoint<int>& point) {
        ZQ::GetMouse()->SetPosition(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    void Press() { ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT); }
    void Release() { ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT); }
    // The customer's picture over the thing: as the cheat puts it.
    void Over(const THolder<CPers>& customer, const THolder<CSellStuff>& thing) {
        customer->m_animation->SetPosition(*thing->m_animation->GetPosition());
    }
    THolder<CSellCard> CardOf(const std::string& shopper) const {
        return sale->m_cardsList->FindByShopper(shopper);
    }
    size_t Zooms() const {
        return static_cast<size_t>(std::count_if(
            sale->GetRunningActions().begin(), sale->GetRunningActions().end(),
            [](const TActionHolder& action) { return dynamic_cast<CZoomAction*>(action.Get()) != nullptr; }));
    }
    std::wstring PanelText(const char* child, const char* text) {
        ZQ::TSubstitutedContainerPtr slot =
            ZQ::TSubstitutedContainerPtr::From(screenAnimation->FindDrawable(child).Get());
        ZQ::TAnimationPtr hosted = slot ? slot->GetSubstituted(0) : ZQ::TAnimationPtr();
        const wchar_t* shown = hosted ? hosted->GetChildText(text) : nullptr;
        return shown ? shown : L"<none>";
    }
};

// A press on a shopper and a move of more than 2 px, in x or in y, picks it up; 2 px never does.
TEST_F(SellServingTest, MoreThanTwoPixelsWithTheButtonDownDragAShopper) {
    struct {
        int dx, dy;
        bool drags;
    } cases[] = {{2, 2, false}, {3, 0, true}, {0, -3, true}, {-2, 0, false}};
    for (const auto& c : cases) {
        Load();
        PastOpening();
        const THolder<CPers> man = sale->m_customers[0];
        const TPoint<int> press = BodyOf(man);
        MouseAt(press);
        Press();
        Frame();
        ASSERT_EQ(sale->GetMouseState()->GetKind(), SELL_MOUSE_IDLE);
        MouseAt(press + TPoint<int>(c.dx, c.dy));
        Frame();
        EXPECT_EQ(sale->GetMouseState()->GetKind() == SELL_MOUSE_DRAG, c.drags) << c.dx << ", " << c.dy;
        EXPECT_EQ(man->GetStateKind() == PERS_STATE_DRAG, c.drags) << c.dx << ", " << c.dy;
        const TPoint<float> before = *man->m_animation->GetPosition();
        if (c.drags) {
            Frame();  // the first drag frame: the whole move since the press
            EXPECT_EQ(*man->m_animation->GetPosition(), TPoint<float>(before.x + static_cast<float>(c.dx),
                                                                      before.y + static_cast<float>(c.dy)));
        }
        Release();
        Frame();
        EXPECT_EQ(sale->GetMouseState()->GetKind(), SELL_MOUSE_IDLE);
    }
}

TEST_F(SellServingTest, APressBesideAShopperPicksUpNothingWhenSlidOntoIt) {
    Load();
    PastOpening();
    const THolder<CPers> man = sale->m_customers[0];
    const TPoint<int> body = BodyOf(man);
    MouseAt(body + TPoint<int>(-60, 0));
    Press();
    Frame();
    MouseAt(body);
    Frame();
    MouseAt(body + TPoint<int>(10, 10));
    Frame();
    EXPECT_EQ(sale->GetMouseState()->GetKind(), SELL_MOUSE_IDLE);
    EXPECT_NE(man->GetStateKind(), PERS_STATE_DRAG);
}

// Dragged onto the radio and let go: the radio is sold (its repaired price), its cells are ground
// again, the card turns to the next wish, the panel counts and the first sale pulses the money.
TEST_F(SellServingTest, ACustomerLetGoOverItsThingBuysIt) {
    Load();
    PastOpening();
    const THolder<CPers> man = sale->m_customers[0];
    const THolder<CSellStuff> radio = Good("Stage1_1.radio");
    const TGridCell cell = radio->m_cell;
    ASSERT_EQ(sale->m_grid->GetCell(cell), SELL_CELL_ITEM);
    const TPoint<int> press = BodyOf(man);
    MouseAt(press);
    Press();
    Frame();
    const TPoint<float> target = *radio->m_animation->GetPosition() + TPoint<float>(0.0f, 10.0f);
    MouseAt(TPoint<int>(target));
    Frame();
    Frame();
    Release();
    Frame();
    EXPECT_EQ(sale->m_itemsSold, 1);
    EXPECT_FLOAT_EQ(sale->m_moneyEarned, 30.0f);
    EXPECT_FALSE(Good("Stage1_1.radio"));
    EXPECT_NE(sale->m_grid->GetCell(cell), SELL_CELL_ITEM) << "ground to walk on again";
    EXPECT_TRUE(sale->m_grid->Accepts(0, sale->m_grid->GetCell(cell)));
    const THolder<CSellCard> card = CardOf("Characters_14.60_m");
    EXPECT_EQ(card->m_state, CARD_STATE_TURNING);
    EXPECT_EQ(card->GetCurrentEntry().itemName, "Stage1_1.bicycle");
    EXPECT_EQ(man->GetStateKind(), PERS_STATE_DROP);
    EXPECT_TRUE(man->m_smile);
    EXPECT_EQ(PanelText("_item_money", "_text2"), L"$30");
    EXPECT_EQ(PanelText("_item_sold", "_text_1"), L"1");
    EXPECT_EQ(Zooms(), 2u) << "the first sale pulses the counter and its bank";
    // The second sale pulses nothing more.
    for (int i = 0; i < 30; ++i)
        Frame();
    ASSERT_EQ(card->m_state, CARD_STATE_ACTIVE);
    const size_t zooms = Zooms();
    Over(man, Good("Stage1_1.bicycle"));
    sale->ServeShopper(man);
    EXPECT_EQ(sale->m_itemsSold, 2);
    EXPECT_FLOAT_EQ(sale->m_moneyEarned, 75.0f);
    EXPECT_TRUE(man->m_leaving) << "its card is complete";
    EXPECT_EQ(Zooms(), zooms);
}

// Over the right thing but with its card turning, or over the wrong thing: disappointed, no sale.
TEST_F(SellServingTest, OnlyTheActiveCardsCurrentWishIsServed) {
    Load();
    PastOpening();
    const THolder<CPers> man = sale->m_customers[0];
    const THolder<CSellCard> card = CardOf("Characters_14.60_m");
    Over(man, Good("Stage1_1.wrench"));
    sale->ServeShopper(man);
    EXPECT_EQ(sale->m_itemsSold, 0);
    EXPECT_EQ(card->m_wishIndex, 0);
    EXPECT_NE(std::string(man->m_animation->GetName()).find("_negation_1"), std::string::npos);
    card->m_state = CARD_STATE_TURNING;
    Over(man, Good("Stage1_1.radio"));
    sale->ServeShopper(man);
    EXPECT_EQ(sale->m_itemsSold, 0);
    card->m_state = CARD_STATE_LOST;
    sale->ServeShopper(man);
    EXPECT_EQ(sale->m_itemsSold, 0);
    EXPECT_TRUE(Good("Stage1_1.radio"));
}

// The drop test looks at the points of a 5 px lattice from the dropped picture's top left: an
// overlap between its columns is no drop.
TEST_F(SellServingTest, TheDropTestMissesBetweenTheLatticePoints) {
    Load();
    PastOpening();
    const THolder<CPers> woman = Customer("Characters_14.61_w");
    const THolder<CSellStuff> gnome = CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.gnome");
    gnome->m_animation->Refresh();
    ZQ::CRect box;
    gnome->m_animation->GetBoundingRect(box);
    gnome->m_rect = box;
    // The woman's mask covers columns -8 to 7 from her picture's centre, her lattice columns lie
    // at -16 + 5k: with the gnome's box from column 5 on they share pixels but no lattice point.
    for (const auto& [left, served] : {std::pair{5, false}, std::pair{4, true}}) {
        woman->m_animation->SetXY(static_cast<float>(box.left - left),
                                  static_cast<float>((box.top + box.bottom) / 2));
        woman->m_animation->Refresh();
        EXPECT_EQ(CSellGameField::IsDroppedOn(gnome, THolder<CSellStuff>(woman.Get())), served) << left;
    }
    sale->ServeShopper(woman);
    EXPECT_FALSE(CSellGameField::LookUpStuff(sale->m_stuff, "yard_sale.gnome")) << "carried off";
    EXPECT_TRUE(woman->m_leaving);
}

// A companion wish: let go over the dog, the customer takes it along; the dog let go over its
// customer does the same. A companion over a customer that does not want it makes no match.
TEST_F(SellServingTest, ACompanionGoesWithTheCustomerThatWantsIt) {
    Load();
    PastOpening();
    const THolder<CPers> granny = Customer("Characters_14.63_g");
    const THolder<CPers> dog = Companion("Characters_4.9_dog");
    const THolder<CPers> man = Customer("Characters_14.60_m");
    ASSERT_TRUE(granny && dog && man);
    dog->m_animation->SetPosition(*man->m_animation->GetPosition());
    sale->DropCompanion(dog);
    EXPECT_EQ(CardOf("Characters_14.63_g")->m_wishIndex, 0);
    Frame();
    EXPECT_NE(dog->GetStateKind(), PERS_STATE_DOG);
    dog->m_animation->SetPosition(*granny->m_animation->GetPosition() + TPoint<float>(0.0f, 10.0f));
    sale->DropCompanion(dog);
    EXPECT_EQ(CardOf("Characters_14.63_g")->m_state, CARD_STATE_COMPLETE);
    EXPECT_TRUE(granny->m_leaving);
    Frame();
    EXPECT_EQ(dog->GetStateKind(), PERS_STATE_DOG);
    EXPECT_EQ(dog->GetCompanion(), granny);
    EXPECT_EQ(sale->m_itemsSold, 0) << "a companion is no sale";
}

// The hint: refused during the opening pause, during a hint and without hints; it spends one
// hint, freezes the field for 1800 ms with its shoppers hidden, and points only at a wish whose
// thing is still there.
TEST_F(SellServingTest, TheCardHintPointsOnlyAtThingsStillThere) {
    Load();
    sale->UseHint();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 5.0f) << "not in the opening pause";
    PastOpening();
    for (int i = 0; i < 12; ++i)
        Frame();
    sale->UseHint();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 4.0f);
    EXPECT_FLOAT_EQ(sale->m_hintLock, 1800.0f);
    EXPECT_FALSE(sale->IsActive());
    EXPECT_FALSE(sale->m_customers[0]->m_animation->IsVisible());
    sale->UseHint();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 4.0f) << "not during a hint";
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_TRUE(sale->IsActive()) << "back after the hint";

    // Every wish's thing gone but the toolbox's: only the boy's card is pointed at.
    sale->m_items.erase(
        std::remove_if(sale->m_items.begin(), sale->m_items.end(),
                       [](const THolder<CSellItem>& item) { return item->m_name != "Stage1_1.toolbox"; }),
        sale->m_items.end());
    sale->m_stuff.clear();
    sale->m_companions.clear();
    for (int i = 0; i < 5; ++i) {
        Vars()[NUMVAR_HINTS] = 1.0f;
        sale->m_hintLock = 0.0f;
        sale->UseHint();
        EXPECT_EQ(Vars()[NUMVAR_HINTS], 0.0f);
        const TActionHolder queued = sale->GetQueuedAction();
        ASSERT_TRUE(queued);
        auto* hint = dynamic_cast<CPlayHintAction*>(queued.Get());
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->m_target, Good("Stage1_1.toolbox")->m_animation);
        sale->ClearActions();
    }
    // With none of them there, no hint is spent.
    sale->m_items.clear();
    Vars()[NUMVAR_HINTS] = 3.0f;
    sale->m_hintLock = 0.0f;
    sale->UseHint();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 3.0f);
    Vars()[NUMVAR_HINTS] = 0.0f;
    sale->UseHint();
    EXPECT_FLOAT_EQ(sale->m_hintLock, 0.0f);
}

// The cheat serves the first active card's wish, wherever its customer is.
TEST_F(SellServingTest, TheCheatServesTheFirstActiveCard) {
    Load();
    PastOpening();
    const THolder<CSellCard> first = sale->m_cardsList->FindFirstActive();
    sale->RunCheatCommand(1);
    EXPECT_EQ(first->m_wishIndex, 1);
}

}  // namespace
}  // namespace SellTest
