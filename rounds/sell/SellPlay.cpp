// The yard sale's frame: the opening pause, the cards, the shoppers, the pointer and the end.
#include <utility>

#include "framework/input/Mouse.h"
#include "framework/motion/FlyObject.h"
#include "framework/properties/GameProperties.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellCodes.h"
#include "rounds/sell/SellGameField.h"
#include "rounds/sell/SellTutorials.h"

using ZQ::THolder;
using ZQ::TPoint;

// One frame of the sale. Pointer idle, flying objects and actions always run with the scaled frame
// time. After that, the opening pause, the hint lock and the tutorials can each end the frame
// early. Cards, shoppers, pointer state, time and the yard refill advance only when none of them
// holds.
void CSellGameField::Update(const float* frameMs) {
    // An ended sale stays as it ended: nothing moves it on any more.
    if (m_won || m_lost) return;
    // Keeps the field referenced until the frame ends when it already has references; at a count
    // of zero no hold is taken.
    THolder<ZQ::CRefCount> keep(GetRefCount() > 0 ? this : nullptr);
    float dt = *frameMs * m_speedFactor;
    UpdateMouseIdle(&dt);
    UpdateFlyObjects(dt);
    UpdateActions(&dt);

    // The cards list is made on the frame the pause runs out, and the rest of that frame goes on.
    // With 3550 ms and 16 ms frames, the 222nd frame leaves -2 ms and creates it.
    if (m_openingPause > 0.0f) {
        m_openingPause -= dt;
        if (m_openingPause > 0.0f) return;
        CreateCardsList();
    }
    // The lock ends the frame even on the frame it runs out; play resumes on the next frame.
    if (m_hintLock > 0.0f) {
        m_hintLock -= dt;
        return;
    }
    // A tutorial screen just opened ends the frame before the field turns active again.
    if (UpdateTutorials(dt)) return;
    // The field becomes active again here once a hint or tutorial that made it inactive no longer
    // holds the frame.
    if (!m_active) {
        m_active = true;
        OnActiveChanged(true);
    }
    CCheatClass& cheat = CheatState();
    // The command is cleared before it runs, so each command runs once.
    if (cheat.command >= 0) {
        const int command = cheat.command;
        cheat.command = -1;
        RunCheatCommand(command);
    }
    m_timeSinceSale += dt;
    // HintReminderEvent fires once the countdown reaches zero or below, and the countdown is
    // re-armed at 20 s. A sale re-arms it as well.
    if (m_hintReminder > 0.0f) {
        CountDown(m_hintReminder, dt);
    } else {
        HintReminderEvent.Fire();
        m_hintReminder = kHintReminderMs;
    }
    if (m_cardsList) m_cardsList->Update(&dt);
    UpdateShoppers(m_customers, dt);
    UpdateShoppers(m_companions, dt);
    UpdatePointer(dt);
    // The end is judged after the shoppers have moved. A finished cards list with no money earned
    // loses, and any money wins; from then on the check at the top stops every later frame.
    if (m_cardsList && m_cardsList->IsDone()) {
        if (m_moneyEarned == 0.0f)
            Lose();
        else
            Win();
    }
    AdvanceTime(&dt);
    RefillYard();
}

// Pointer states run only while the pointer is inside the window and off the panel. A drag
// released over the panel is therefore handled only once the pointer leaves the panel.
void CSellGameField::UpdatePointer(float dt) {
    const TPoint<int> point = ZQ::GetMouse()->GetPoint();
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const bool inWindow =
        point.x >= 0 && point.y >= 0 && point.x < properties->m_width && point.y < properties->m_height;
    if (!inWindow || (m_panel && m_panel->HitTest(point, true))) return;
    m_mouseState.Update(&dt);
}

// The events are subscribed before Fill, so any card that Fill shows already reaches OnCardShown.
void CSellGameField::CreateCardsList() {
    m_cardsList = THolder<CSellCardsList>(new CSellCardsList(&m_cards));
    if (m_panel) m_cardsList->m_rect = m_panel->GetItemPlaceRect();
    m_cardsList->LostEvent.Subscribe(this, &CSellGameField::OnCardLost);
    m_cardsList->ShownEvent.Subscribe(this, &CSellGameField::OnCardShown);
    m_cardsList->Fill();
}

void CSellGameField::OnCardShown(THolder<CSellCard> card) {
    if (!card) return;
    // A shown card calls its customer and each companion its entries name. A name with no matching
    // shopper passes an empty holder to SendShopperToYard.
    SendShopperToYard(LookUpShopper(m_customers, card->GetShopperName()));
    for (const CCardEntryData& entry : card->GetRecord().entries)
        if (entry.type == CARD_ENTRY_COMPANION)
            SendShopperToYard(LookUpShopper(m_companions, entry.itemName));
}

void CSellGameField::OnCardLost(THolder<CSellCard> card) {
    if (!card) return;
    if (THolder<CPers> customer = LookUpShopper(m_customers, card->GetShopperName()))
        customer->m_leaving = true;
    // The lost count grows even when no customer by the card's name is found.
    ++m_shoppersLost;
}

void CSellGameField::UpdateShoppers(TPersList& list, float dt) {
    float step = dt * m_speedFactor;
    // The index advances only past a shopper still there. After an erase, the same index holds the
    // next shopper.
    for (size_t i = 0; i < list.size();) {
        THolder<CPers> shopper = list[i];
        shopper->Update(&step);
        if (!shopper->HasLeft()) {
            ++i;
            continue;
        }
        // The list may have changed under the update: the shopper is looked for again.
        for (size_t j = 0; j < list.size(); ++j)
            if (list[j] == shopper) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
    }
}

// Counts the customers in yard-side states. With at most 6 there, up to 3 road customers in list
// order and the first road companion are sent this frame. For example, 4 in the yard and 5 on the
// road sends the first 3 of the road customers.
void CSellGameField::RefillYard() {
    int inYard = 0;
    for (const THolder<CPers>& customer : m_customers) {
        switch (customer->GetStateKind()) {
            case PERS_STATE_IDLE:
            case PERS_STATE_YARD:
            case PERS_STATE_DRAG:
            case PERS_STATE_DROP:
            case PERS_STATE_DOG:
                ++inYard;
                break;
            default:
                break;
        }
    }
    if (inYard > 6) return;
    int sent = 0;
    for (const THolder<CPers>& customer : m_customers) {
        if (sent >= 3) break;
        if (customer->GetStateKind() != PERS_STATE_ROAD) continue;
        SendShopperToYard(customer);
        ++sent;
    }
    for (const THolder<CPers>& companion : m_companions) {
        if (companion->GetStateKind() != PERS_STATE_ROAD) continue;
        SendShopperToYard(companion);
        break;
    }
}

// Cheat 1 moves the first active card's customer onto its wanted thing and serves it. Cheat 2 adds
// one hint, and cheat 3 shows every shopper's satisfaction.
void CSellGameField::RunCheatCommand(int command) {
    switch (command) {
        case 1: {
            THolder<CSellCard> card = m_cardsList ? m_cardsList->FindFirstActive() : THolder<CSellCard>();
            if (!card) break;
            THolder<CPers> customer = LookUpShopper(m_customers, card->GetShopperName());
            THolder<CSellStuff> target = GetWantedObject(card);
            if (!customer || !target || !customer->m_animation || !target->m_animation) break;
            customer->m_animation->SetPosition(*target->m_animation->GetPosition());
            ServeShopper(customer);
            break;
        }
        case 2:
            GetCurrentProfile().numberVars[NUMVAR_HINTS] += 1.0f;
            break;
        case 3:
            for (TPersList* list : {&m_customers, &m_companions})
                for (const THolder<CPers>& shopper : *list)
                    shopper->ShowSatisfaction();
            break;
        default:
            break;
    }
}

// A profile without the tutorials variable counts as off.
bool CSellGameField::TutorialsOn() {
    const auto& vars = GetCurrentProfile().numberVars;
    auto tutorials = vars.find(NUMVAR_TUTORIALS);
    return tutorials != vars.end() && tutorials->second != 0.0f;
}

// Helpers are queued in the order UpdateTutorials tries them. The two-step helper goes with the
// first card of at least two entries. The drag-and-drop lesson is made only for Stage1_2, with its
// first card, that card's customer and the item of its first entry.
void CSellGameField::CreateTutorials() {
    if (IsTutorialUnseen("sell_welcome"))
        m_tutorialHelpers.push_back(THolder<CTutorialHelper>(new CSellWelcomeTutorialHelper(this)));
    if (IsTutorialUnseen("sell_cards"))
        m_tutorialHelpers.push_back(THolder<CTutorialHelper>(new CSellCardsTutorialHelper(this)));
    if (IsTutorialUnseen("sell_time"))
        m_tutorialHelpers.push_back(THolder<CTutorialHelper>(new CSellTimeTutorialHelper(this)));
    if (IsTutorialUnseen("sell_hint"))
        m_tutorialHelpers.push_back(THolder<CTutorialHelper>(new CSellHintTutorialHelper(this)));
    if (IsTutorialUnseen("sell_two_step")) {
        for (const THolder<CSellCard>& card : m_cards) {
            if (card->GetRecord().entries.size() < 2) continue;
            m_tutorialHelpers.push_back(THolder<CTutorialHelper>(new CSellTwoStepTutorialHelper(this, card)));
            break;
        }
    }
    if (IsTutorialUnseen("sell_dnd") && m_levelName == "Stage1_2" && !m_cards.empty()) {
        const THolder<CSellCard>& card = m_cards.front();
        m_dndTutorial = THolder<CDndTutorial>(
            new CDndTutorial(this, card, LookUpShopper(m_customers, card->GetShopperName()),
                             LookUpItem(m_items, card->GetRecord().entries.front().itemName)));
    }
}

bool CSellGameField::UpdateTutorials(float dt) {
    // The lesson hides once anything is sold and is dropped when its Update returns false. It runs
    // even during the tutorial pause and with tutorials off.
    if (m_dndTutorial) {
        if (m_itemsSold != 0 && m_dndTutorial->IsShowing()) m_dndTutorial->Hide();
        if (!m_dndTutorial->Update(&dt)) m_dndTutorial.Reset();
    }
    // During the 5 s after a tutorial screen, no further helper is tried.
    if (m_tutorialPause > 0.0f) {
        m_tutorialPause -= dt;
        return false;
    }
    if (!TutorialsOn()) return false;
    if (!m_dndTutorial || !m_dndTutorial->IsShowing()) {
        bool shown = false;
        // A copy: a helper's Show may reach the field.
        const std::vector<THolder<CTutorialHelper>> helpers = m_tutorialHelpers;
        // Every helper that can show in this pass is shown and removed. Then a single tutorial
        // screen opens, the field goes inactive and the pause starts.
        for (const THolder<CTutorialHelper>& helper : helpers) {
            if (!helper->CanShow()) continue;
            helper->Show();
            shown = true;
            for (auto it = m_tutorialHelpers.begin(); it != m_tutorialHelpers.end(); ++it)
                if (*it == helper) {
                    m_tutorialHelpers.erase(it);
                    break;
                }
        }
        if (shown) {
            if (m_active) {
                m_active = false;
                OnActiveChanged(false);
            }
            if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
                manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_sell", m_scene, nullptr);
            m_tutorialPause = kTutorialPauseMs;
            return true;
        }
    }
    // The lesson is shown only on a frame when no helper opened a screen.
    if (m_dndTutorial && !m_dndTutorial->IsShowing() && m_dndTutorial->CanShow()) m_dndTutorial->Show();
    return false;
}
