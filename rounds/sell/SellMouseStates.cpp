/*
 * The pointer's two states for the yard sale. The idle state watches the left button and remembers
 * the shopper under a press. It swaps itself for the drag state once the pointer moves more than
 * kDragDistance px on either axis. The drag state moves the shopper's picture by each frame's
 * pointer delta. On release it hands the shopper to the field (ServeShopper for customers,
 * DropCompanion for the rest) and swaps back to idle. Each state returns false right after calling
 * SetMouseState.
 */
#include "rounds/sell/SellMouseStates.h"

#include <cstdlib>
#include <utility>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "game/GameUtils.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellCodes.h"
#include "rounds/sell/SellTutorials.h"

using ZQ::THolder;
using ZQ::TPoint;

bool CSellMouseIdleState::Update(const float*) {
    // Only read: the button's flag is the key set's, the field never takes it.
    const bool down = ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_LEFT);
    const TPoint<int> point = ZQ::GetMouse()->GetPoint();
    // While pressed, letting go just ends the press. A held button becomes a drag only with a
    // candidate: a press at (100,100) with the pointer now at (103,100) gives 3 > 2 and starts the
    // drag, while (102,101) does not.
    if (m_pressed) {
        if (!down) {
            m_pressed = false;
        } else if (m_candidate && (std::abs(point.x - m_pressPoint.x) > kDragDistance ||
                                   std::abs(point.y - m_pressPoint.y) > kDragDistance)) {
            CSellGameField* field = m_owner;
            field->SetMouseState(
                THolder<TSellMouseState>(new CSellMouseDragState(m_candidate, m_pressPoint)));
            return false;
        }
    } else if (down) {
        m_pressed = true;
        m_pressPoint = point;
        // The shopper is picked once per press. A press on empty ground leaves the candidate
        // empty, so that press can never start a drag.
        m_candidate = m_owner->PickShopperAt(point);
        if (m_candidate && (m_candidate->GetStateKind() == PERS_STATE_EXIT || m_candidate->m_leaving)) {
            // A leaving shopper cannot be picked up; the first time the player tries, a page says so.
            if (CSellGameField::TutorialsOn() && IsTutorialUnseen("sell_shopper_exit")) {
                THolder<CShopperExitTutorialHelper> helper(
                    new CShopperExitTutorialHelper(m_owner, m_candidate));
                helper->Show();
            }
            m_candidate.Reset();
        }
    }
    return true;
}

// m_lastPoint starts at the press point, so the first drag frame moves the shopper by the whole
// distance travelled since the press.
CSellMouseDragState::CSellMouseDragState(const THolder<CPers>& shopper, const TPoint<int>& pressPoint)
    : TSellMouseState(SELL_MOUSE_DRAG), m_lastPoint(TPoint<float>(pressPoint)), m_shopper(shopper) {}

bool CSellMouseDragState::Enter(CSellGameField* owner) {
    m_owner = owner;
    if (m_shopper) m_shopper->SetState(THolder<TPersState>(new CPersDragState));
    return true;
}

bool CSellMouseDragState::Update(const float*) {
    if (ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_LEFT)) {
        const TPoint<float> point = ZQ::GetMouse()->GetPointF();
        if (m_shopper) m_shopper->MoveAnimationBy(point - m_lastPoint);
        m_lastPoint = point;
        return true;
    }
    CSellGameField* field = m_owner;
    const THolder<CPers> shopper = m_shopper;
    if (shopper) {
        if (shopper->m_kind == SHOPPER_KIND_CUSTOMER)
            field->ServeShopper(shopper);
        else
            field->DropCompanion(shopper);
    }
    field->SetMouseState(THolder<TSellMouseState>(new CSellMouseIdleState));
    return false;
}
