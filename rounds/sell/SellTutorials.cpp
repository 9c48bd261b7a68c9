/*
 * Provides the yard sale's tutorial helpers. Each helper tests a condition on the field in
 * CanShow, and in Show queues its named page through QueueTutorialPage, with an arrow point when
 * the page needs one. The shopper-exit helper queues without an arrow, with the last flag set,
 * then deactivates the field and opens the tutorial overlay itself. CDndTutorial instead draws its
 * own panel and two arrows in the field's scene and re-aims them each Update while its card is
 * active. On Hide it drops its targets and records its page as shown in the current profile.
 */
#include "rounds/sell/SellTutorials.h"

#include <algorithm>
#include <cmath>

#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/sell/SellGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Where tutorial pages and their arrows are drawn (docs/layers.md): the lesson's panel is put
// there, and its arrows one above it.
constexpr int kTutorialLayer = 30000;

// Truncates toward zero, so 12.9 becomes 12 and −0.5 becomes 0.
TPoint<int> Pixel(const TPoint<float>& point) {
    return TPoint<int>(static_cast<int>(point.x), static_cast<int>(point.y));
}

bool OpeningOver(const CSellGameField* field) {
    // Written as "not greater than zero", so a NaN pause also counts as over.
    return !(field->m_openingPause > 0.0f);
}

}  // namespace

void CTutorialHelper::Queue(bool withArrow, const TPoint<float>& point) {
    // Without an arrow the point is ignored and (0,0) is passed.
    QueueTutorialPage(m_pageName, withArrow, withArrow ? Pixel(point) : TPoint<int>(0, 0), false);
}

void CSellWelcomeTutorialHelper::Show() {
    Queue(false, TPoint<float>());
}

bool CSellCardsTutorialHelper::CanShow() {
    // Without a card list this never shows.
    return m_owner->m_cardsList && !m_owner->m_cardsList->IsActiveCardPlaying();
}

void CSellCardsTutorialHelper::Show() {
    // Integer halving: a rect from 100 to 301 gives x = 200. With no list, the default rect's
    // centre is used.
    const ZQ::CRect rect = m_owner->m_cardsList ? m_owner->m_cardsList->m_rect : ZQ::CRect();
    Queue(true, TPoint<float>(static_cast<float>((rect.left + rect.right) / 2),
                              static_cast<float>((rect.top + rect.bottom) / 2)));
}

bool CSellTimeTutorialHelper::CanShow() {
    // Needs the opening pause to be over, then either 60000 ms of m_timeSinceSale or any lost
    // shopper.
    return OpeningOver(m_owner) && (m_owner->m_timeSinceSale > 60000.0f || m_owner->m_shoppersLost > 0);
}

void CSellTimeTutorialHelper::Show() {
    Queue(false, TPoint<float>());
}

bool CSellHintTutorialHelper::CanShow() {
    return OpeningOver(m_owner) && (m_owner->m_timeSinceSale > 15000.0f || m_owner->m_shoppersLost > 0);
}

void CSellHintTutorialHelper::Show() {
    TPoint<float> point;
    // Aims at the transform position of the panel's "_item_hint" child; if the panel, its
    // animation or the child is missing, the point stays at its default.
    if (m_owner->m_panel && m_owner->m_panel->m_animation) {
        ZQ::TSubstitutedContainerPtr hint;
        QuerySubstitutedContainer(m_owner->m_panel->m_animation->FindDrawable("_item_hint"), hint);
        if (hint) point = TPoint<float>(hint->GetTransform().x, hint->GetTransform().y);
    }
    Queue(true, point);
}

bool CSellTwoStepTutorialHelper::CanShow() {
    return m_card && m_card->IsActive() && m_card->IsStopped();
}

void CSellTwoStepTutorialHelper::Show() {
    TPoint<float> point;
    if (m_card && m_card->m_animation) {
        // The middle of the card's right edge, on the yard's side: an arrow at its centre would
        // lie over the end of the wish.
        ZQ::CRect box;
        m_card->m_animation->GetBoundingRect(box);
        // Example: a box from (100,200) to (300,260) puts the arrow at (300,230).
        point = TPoint<float>(static_cast<float>(box.right), static_cast<float>((box.top + box.bottom) / 2));
    }
    Queue(true, point);
}

bool CShopperExitTutorialHelper::CanShow() {
    // A shopper that has gone is let go, and then there is nothing to say about it.
    if (m_shopper && m_shopper->HasLeft()) m_shopper.Reset();
    // Triggers only for a shopper in PERS_STATE_EXIT, after the opening pause.
    return m_shopper && OpeningOver(m_owner) && m_shopper->GetStateKind() == PERS_STATE_EXIT;
}

void CShopperExitTutorialHelper::Show() {
    QueueTutorialPage(m_pageName, false, TPoint<int>(0, 0), true);
    // The field is switched off only if it was active, and OnActiveChanged is told before the
    // overlay opens.
    if (m_owner->m_active) {
        m_owner->m_active = false;
        m_owner->OnActiveChanged(false);
    }
    // Without a game manager the page is queued but no screen opens.
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_sell", m_owner->GetScene(),
                                     nullptr);
}

CDndTutorial::CDndTutorial(CSellGameField* owner, const THolder<CSellCard>& card,
                           const THolder<CPers>& customer, const THolder<CSellStuff>& item)
    : CTutorialHelper(owner, "sell_dnd"), m_card(card), m_customer(customer), m_item(item) {}

CDndTutorial::~CDndTutorial() {
    // The panel and each arrow are destroyed only if still held.
    for (TAnimationPtr* animation : {&m_firstArrow, &m_secondArrow, &m_panel})
        if (*animation) (*animation)->Destroy();
}

bool CDndTutorial::CanShow() {
    return m_card && m_customer && m_item;
}

void CDndTutorial::Show() {
    THolder<ZQ::IScene> scene = m_owner->GetScene();
    if (!scene) return;
    // Show can run again: an old panel is destroyed before a new one is made, and the same is done
    // for each arrow below.
    if (m_panel) m_panel->Destroy();
    m_panel = scene->CreateAnimation("Tutorial.tutorial_sell_dnd");
    if (m_panel) {
        m_panel->SetLayer(kTutorialLayer);
        // The box is measured on the "_idle" track before "_show" plays, so the panel is placed by
        // its resting bounds.
        m_panel->SetTrack("_idle", 0, false);
        m_panel->Refresh();
        ZQ::CRect box;
        m_panel->GetBoundingRect(box);
        m_panel->SetTrack("_show", 0, false);
        const int width = ZQ::GetGameProperties()->m_width;
        // Places the box's right edge 14 px past the screen width and its top 11 px above 0.
        // Example: width 1024, box right 300 and top 5 give x = 738, y = −16.
        m_panel->SetXY(static_cast<float>(width - box.right + 14), static_cast<float>(-11 - box.top));
        // The lesson's words, when the texts have them.
        THolder<ZQ::IResource> resource = ZQ::GetResource();
        for (const char* part : {"_title", "_text"}) {
            const wchar_t* text = resource->GetText("tutorial_" + m_pageName + part);
            // A missing or empty text leaves the animation's own child text.
            if (text && *text) m_panel->SetChildText(part, text);
        }
    }
    // Each arrow is drawn one layer above the panel, or above kTutorialLayer when the panel could
    // not be made.
    for (TAnimationPtr* arrow : {&m_firstArrow, &m_secondArrow}) {
        if (*arrow) (*arrow)->Destroy();
        *arrow = scene->CreateAnimation("Tutorial.arrow");
        if (!*arrow) continue;
        (*arrow)->SetLayer((m_panel ? m_panel->GetLayer() : kTutorialLayer) + 1);
        (*arrow)->SetTrack("all", 0, false);
    }
    AimArrows();
    // m_showing switches Update from waiting on the panel to following the card.
    m_showing = true;
}

void CDndTutorial::AimArrows() {
    ZQ::CRect box;
    if (m_panel) m_panel->GetBoundingRect(box);
    if (m_customer && m_customer->m_animation)
        AimAway(*m_customer->m_animation->GetPosition(), box, m_firstArrow);
    if (m_item && m_item->m_animation) AimAway(*m_item->m_animation->GetPosition(), box, m_secondArrow);
}

void CDndTutorial::AimAway(TPoint<float> at, const ZQ::CRect& panel, const TAnimationPtr& arrow) {
    // The arrow's body trails back from its target, so it comes from the far side of the target:
    // on the panel's side it would lie over the lesson's words. A target under the panel (the
    // first customer waits at the entry there) is pointed at from below the panel's lower edge.
    if (at.x >= panel.left && at.x <= panel.right && at.y >= panel.top && at.y <= panel.bottom)
        at.y = static_cast<float>(panel.bottom);
    // The tail point mirrors the panel centre through the target: tail = 2·at − centre. Example:
    // centre (900,100) and target (500,300) give a tail at (100,500).
    const TPoint<float> centre(static_cast<float>(panel.left + panel.right) * 0.5f,
                               static_cast<float>(panel.top + panel.bottom) * 0.5f);
    PlaceAndAim(at, TPoint<float>(2.0f * at.x - centre.x, 2.0f * at.y - centre.y), arrow);
}

bool CDndTutorial::Update(const float*) {
    // Before Show there is no panel, so this returns true. After Hide it returns false once the
    // "_hide" track has stopped, so the caller can drop the lesson.
    if (!m_showing) return !(m_panel && m_panel->IsStopped());
    // A card that is gone or no longer active ends the lesson.
    m_showing = m_card && m_card->IsActive();
    if (!m_showing) {
        Hide();
        return true;
    }
    AimArrows();
    return true;
}

void CDndTutorial::Hide() {
    m_showing = false;
    for (TAnimationPtr* arrow : {&m_firstArrow, &m_secondArrow}) {
        if (*arrow) (*arrow)->Destroy();
        arrow->Reset();
    }
    if (m_panel) m_panel->SetTrack("_hide", 0, false);
    m_customer.Reset();
    m_item.Reset();
    m_card.Reset();
    std::vector<std::string>& shown = GetCurrentProfile().shownTutorials;
    // The page name is added only if it is not already listed.
    if (std::find(shown.begin(), shown.end(), m_pageName) == shown.end()) shown.push_back(m_pageName);
}

void CDndTutorial::ForgetItem(const THolder<CSellStuff>& item) {
    // Null never matches; only the second arrow's target is dropped, and AimArrows then leaves
    // that arrow where it was.
    if (item && item == m_item) m_item.Reset();
}
