// What the yard sale does with a shopper the player lets go: the pick, the serving, the sale and
// its counters; and the card hint.
#include <cmath>
#include <utility>

#include "framework/particles/StandaloneParticle.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "rounds/base/TimedActions.h"
#include "rounds/base/ZoomAction.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellCodes.h"
#include "rounds/sell/SellGameField.h"
#include "rounds/sell/SellTutorials.h"
#include "rounds/sort/Hints.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

constexpr int kLattice = 5;  // px between the points of the drop test

// The topmost shopper of the list under the point; the earlier one of equal layers.
THolder<CPers> PickTopmostHit(const TPersList& list, const TPoint<int>& point) {
    // The strict less-than keeps the earlier shopper on equal layers. Shoppers without a picture
    // are skipped.
    THolder<CPers> candidate;
    for (const THolder<CPers>& shopper : list) {
        if (!shopper->m_animation || !shopper->HitTest(point, true)) continue;
        if (!candidate || candidate->m_animation->GetLayer() < shopper->m_animation->GetLayer())
            candidate = shopper;
    }
    return candidate;
}

template <class T>
void Remove(std::vector<THolder<T>>& list, const T* object) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == object) {
            list.erase(it);
            return;
        }
}

}  // namespace

// A customer wins a tie of layers with a companion. Both at layer 10 return the customer; at 10
// and 11 the companion is returned.
THolder<CPers> CSellGameField::PickShopperAt(const TPoint<int>& point) {
    const THolder<CPers> customer = PickTopmostHit(m_customers, point);
    const THolder<CPers> companion = PickTopmostHit(m_companions, point);
    if (customer && companion)
        return customer->m_animation->GetLayer() < companion->m_animation->GetLayer() ? companion : customer;
    return customer ? customer : companion;
}

// Samples the dropped picture's bounding rect every 5 px from its top left corner, edges included
// when they fall on the lattice. A point hit by both pictures counts as a drop. For a rect
// spanning x 0..12 the tested columns are 0, 5 and 10, so an overlap only at x 12 is not found.
bool CSellGameField::IsDroppedOn(const THolder<CSellStuff>& target, const THolder<CSellStuff>& dropped) {
    if (!target || !dropped || !dropped->m_animation) return false;
    ZQ::CRect r;
    dropped->m_animation->GetBoundingRect(r);
    for (int x = r.left; x <= r.right; x += kLattice)
        for (int y = r.top; y <= r.bottom; y += kLattice)
            if (dropped->HitTest(TPoint<int>(x, y), false) && target->HitTest(TPoint<int>(x, y), false))
                return true;
    return false;
}

void CSellGameField::ServeShopper(THolder<CPers> customer) {
    if (!customer) return;
    const THolder<CSellCard> card =
        m_cardsList ? m_cardsList->FindByShopper(customer->m_name) : THolder<CSellCard>();
    // Only an active card is served: one that turns or is lost takes no wish.
    const THolder<CSellStuff> target =
        card && card->IsActive() ? GetWantedObject(card) : THolder<CSellStuff>();
    bool matched = false;
    // The customer is tested as a CSellStuff, with its picture refreshed first. With no target
    // there is no test and no match.
    if (target) {
        if (customer->m_animation) customer->m_animation->Refresh();
        matched = IsDroppedOn(target, THolder<CSellStuff>(customer.Get()));
    }
    // A match resets the time since the last sale and the hint reminder, then acts by the wish's
    // type. An item is sold, its cells are freed and it leaves the items list. A companion is set
    // to follow the customer. Anything else has its cells freed and leaves the scenery list.
    if (matched) {
        m_timeSinceSale = 0.0f;
        m_hintReminder = kHintReminderMs;
        const CCardEntryData entry = card->GetCurrentEntry();
        if (entry.type == CARD_ENTRY_ITEM) {
            const THolder<CSellItem> item(static_cast<CSellItem*>(target.Get()));
            SellItem(item);
            // The thing's cells become ground again (clipped to the grid, as every footprint).
            if (m_grid) m_grid->CopyFromLevel(item->m_cell, item->FootprintColumns(), item->FootprintRows());
            if (m_dndTutorial) m_dndTutorial->ForgetItem(target);
            // The item leaves the list only after the grid and the lesson have used it; the local
            // holder still keeps it.
            Remove(m_items, item.Get());
        } else if (entry.type == CARD_ENTRY_COMPANION) {
            CPers* companion = static_cast<CPers*>(target.Get());
            companion->SetState(THolder<TPersState>(new CPersDogState(customer)));
        } else {
            // Wanted scenery is carried off; a wanted customer stays where it is.
            if (m_grid)
                m_grid->CopyFromLevel(target->m_cell, target->FootprintColumns(), target->FootprintRows());
            Remove(m_stuff, target.Get());
        }
        // When Advance reports true, the customer is marked as leaving.
        if (card->Advance()) customer->m_leaving = true;
    }
    // Every customer let go gets a drop state carrying whether it matched.
    customer->SetState(THolder<TPersState>(new CPersDropState(matched, THolder<CPers>())));
}

// First looks for a card that wants this companion. Failing that, a card held by a customer of the
// companion's name serves the companion as that customer and passes its leaving on to the
// customer.
void CSellGameField::DropCompanion(THolder<CPers> companion) {
    if (!companion) return;
    THolder<CSellCard> card =
        m_cardsList ? m_cardsList->FindWantingCompanion(companion->m_name) : THolder<CSellCard>();
    THolder<CPers> owner;
    if (card) {
        owner = LookUpShopper(m_customers, card->GetShopperName());
    } else {
        // A companion with a customer's name (as in the seventh stage) is served as that customer.
        card = m_cardsList ? m_cardsList->FindByShopper(companion->m_name) : THolder<CSellCard>();
        if (card) {
            ServeShopper(companion);
            if (companion->m_leaving)
                if (THolder<CPers> customer = LookUpShopper(m_customers, companion->m_name))
                    customer->m_leaving = true;
            return;
        }
    }
    // The companion counts as dropped when it overlaps the wanting card's customer; the card then
    // advances and that customer gets a matched drop state. The companion's drop state carries the
    // owner, which stays empty when no card wants it.
    bool matched = false;
    if (owner) {
        if (companion->m_animation) companion->m_animation->Refresh();
        matched = IsDroppedOn(THolder<CSellStuff>(owner.Get()), THolder<CSellStuff>(companion.Get()));
        if (matched) {
            if (card->Advance()) owner->m_leaving = true;
            owner->SetState(THolder<TPersState>(new CPersDropState(true, THolder<CPers>())));
        }
    }
    companion->SetState(THolder<TPersState>(new CPersDropState(matched, owner)));
}

// The first sale makes the counters pulse before the count grows. Every sale adds the item's price
// and flies a label up from the item. After a 1 s wait it flies a picture from the screen centre,
// followed by the coin sound. A particle burst appears one layer above the item.
void CSellGameField::SellItem(const THolder<CSellItem>& item) {
    if (!item) return;
    const TAnimationPtr panel = m_panel ? m_panel->m_animation : TAnimationPtr();
    if (m_itemsSold == 0 && panel) {
        // The first sale makes the money counter and its bank pulse.
        for (const char* child : {"_money_bank", "_item_money"}) {
            ZQ::TSubstitutedContainerPtr slot;
            QuerySubstitutedContainer(panel->FindDrawable(child), slot);
            if (TAnimationPtr hosted = slot ? slot->GetSubstituted(0) : TAnimationPtr())
                StartAction(CreateZoomAction(hosted.Get(), 1000.0f, 3, 1.3f));
        }
    }
    ++m_itemsSold;
    m_moneyEarned += item->m_price;
    if (m_scene) {
        if (TAnimationPtr label =
                m_scene->CreateAnimationAt("yard_sale.money_fly", item->m_screenPosition.x,
                                           static_cast<float>(item->m_rect.top), "all", 1, 0.0f))
            label->SetChildText("New object", L"+ $" + FormatNumber(item->m_price));
    }
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const TPoint<float> centre(static_cast<float>(properties->m_width) * 0.5f,
                               static_cast<float>(properties->m_height) * 0.5f);
    TActionHolder wait = StartAction(CreateWaitAction(1000.0f));
    TActionHolder flight = CActionBase::AddFollowUp(
        wait, CreateTempAnimationAction("interface.meney_fly_yard", centre, 0, m_scene, 1, "_fly"));
    CActionBase::AddFollowUp(flight, CreatePlaySoundAction("22 Money (new)"));
    THolder<ZQ::HGENS::CQVParticle> burst;
    ZQ::HGENS::CreateParticle(burst, "Particle\\hint_2.qvp", 0.2f, true);
    if (burst && m_scene) {
        burst->SetScene(m_scene);
        burst->m_layer = (item->m_animation ? item->m_animation->GetLayer() : 0) + 1;
        burst->MoveTo(std::trunc(item->m_screenPosition.x), std::trunc(item->m_screenPosition.y));
    }
    ShowSales();
}

// Each counter is written into two text children of its part of the panel.
void CSellGameField::ShowSales() {
    if (!m_panel) return;
    const std::wstring money = L"$" + FormatNumber(m_moneyEarned);
    SetChildText(m_panel->m_animation, money, 0, "_text", "_item_money");
    SetChildText(m_panel->m_animation, money, 0, "_text2", "_item_money");
    const std::wstring sold = FormatNumber(static_cast<float>(m_itemsSold));
    SetChildText(m_panel->m_animation, sold, 0, "_text_1", "_item_sold");
    SetChildText(m_panel->m_animation, sold, 0, "_text_1_s", "_item_sold");
}

// Refused during the opening pause or the 1.8 s hint lock, while the lesson shows, with no hint
// left, or before the cards list exists.
void CSellGameField::UseHint() {
    if (m_openingPause > 0.0f || m_hintLock > 0.0f) return;
    if (m_dndTutorial && m_dndTutorial->IsShowing()) return;
    if (!HasHintLeft() || !m_cardsList) return;
    // Only a wish whose thing is still there: one sold to another card, carried off or gone home
    // has nothing to point at, and no hint is spent on it.
    const THolder<CSellCard> card = m_cardsList->PickHintCard(1300.0f, [this](const CSellCard& candidate) {
        return bool(FindEntryObject(candidate.GetCurrentEntry()));
    });
    if (!card || !card->m_animation) return;
    const THolder<CSellStuff> target = FindEntryObject(card->GetCurrentEntry());
    StartAction(CreateZoomAction(card->m_animation.Get(), 1800.0f, 4, 1.3f));
    const TPoint<float> at = *card->m_animation->GetPosition();
    StartAction(CreateTempParticleAction("Particle\\card_hint.qvp", &at, 3300, m_scene, 0.9f));
    QueueAction(CreatePlayHintAction(target->m_animation.Get(), this, 0.0f, static_cast<int>(at.x),
                                     static_cast<int>(at.y)));
    ZQ::HGENS::CGameSound::Instance()->Play("18 Hint", 1, 0.0f, 0.0f, 0.0f, -1);
    // The field goes inactive; Update turns it active again once the lock has run out. The hint is
    // spent only after all its effects have started.
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
    m_hintLock = kHintLockMs;
    ConsumeHint();
}
