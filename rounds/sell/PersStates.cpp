/*
 * Runs the shopper states that CPers switches between. Each state's Enter stores the owner and
 * starts its first action. Each Update runs every frame with the frame time in ms and keeps going
 * until it calls SetState on the owner and returns false. Idle and yard alternate while the
 * shopper browses, and the m_leaving flag turns either one into exit. Drag and drop cover the
 * player's carrying: drop hands over to dog, exit or yard. Dog follows a companion until it
 * leaves, and road keeps looping between rests and walks.
 */
#include "rounds/sell/PersStates.h"

#include <cstdlib>

#include "framework/base/Random.h"
#include "framework/sound/GameSound.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/sell/SellCodes.h"

using ZQ::THolder;
using ZQ::TPoint;

namespace {

// A pause of 300 to 2000 ms: Rand() % 1701 gives 0..1700, and 300 is added.
float IdleTime() {
    return static_cast<float>(ZQ::Rand() % 1701 + 300);
}

// A rest of 3000 to 10000 ms, built the same way from 0..7000 plus 3000.
float RoadRest() {
    return static_cast<float>(ZQ::Rand() % 7001 + 3000);
}

// Leaving shoppers go home, the others wander on.
void HandOver(CPers* shopper) {
    if (shopper->m_leaving)
        shopper->SetState(THolder<TPersState>(new CPersExitState));
    else
        shopper->SetState(THolder<TPersState>(new CPersYardState));
}

}  // namespace

bool CPersIdleState::Enter(CPers* owner) {
    m_owner = owner;
    // Zero to three replays on top of the play started below, so one to four plays in all.
    m_repeats = ZQ::Rand() % 4;
    m_timer = IdleTime();
    owner->PlayAnimation("_idle_1", 1);
    return true;
}

bool CPersIdleState::Update(const float* dt) {
    // A non-positive timer means a replay has just started, so the countdown waits until the look
    // finishes and then draws a new pause.
    if (m_timer <= 0.0f) {
        // Each later timer starts once the previous play has ended.
        if (m_owner->IsLookDone()) m_timer = IdleTime();
        return true;
    }
    m_timer -= *dt;
    if (m_timer > 0.0f) return true;
    // When the pause is over, a replay leaves the timer at or below zero, so the branch above
    // waits for that play to end.
    if (m_repeats >= 1) {
        --m_repeats;
        m_owner->PlayAnimation("_idle_1", 1);
        return true;
    }
    CPers* owner = m_owner;
    if (owner->m_leaving)
        owner->SetState(THolder<TPersState>(new CPersExitState));
    else
        owner->SetState(THolder<TPersState>(new CPersYardState));
    return false;
}

bool CPersYardState::Enter(CPers* owner) {
    m_owner = owner;
    owner->WanderNearCode(SELL_CELL_ITEM);
    return true;
}

bool CPersYardState::Update(const float* dt) {
    // Walk returns true while the route lasts. At its end the shopper leaves if flagged, and
    // otherwise idles before wandering again.
    if (m_owner->Walk(dt)) return true;
    CPers* owner = m_owner;
    if (owner->m_leaving)
        owner->SetState(THolder<TPersState>(new CPersExitState));
    else
        owner->SetState(THolder<TPersState>(new CPersIdleState));
    return false;
}

bool CPersExitState::Enter(CPers* owner) {
    m_owner = owner;
    // A state built by default has m_anyRoad set and heads for any road cell. One built with a
    // target tries that cell first and falls back to the road when no path is found.
    if (m_anyRoad || !owner->PlanPathTo(m_target)) owner->WanderNearCode(SELL_CELL_ROAD);
    owner->m_animationSpeed = CPers::kExitSpeed;
    return true;
}

bool CPersExitState::Update(const float* dt) {
    CPers* owner = m_owner;
    if (owner->Walk(dt)) return true;
    // Once it stands on a road cell, the state returns true every frame and never switches.
    if (owner->m_grid && owner->m_grid->GetCell(owner->m_cell) == SELL_CELL_ROAD) return true;
    bool planned = !m_anyRoad && owner->PlanPathTo(m_target);
    if (!planned) planned = owner->WanderNearCode(SELL_CELL_ROAD);
    if (planned) return true;
    owner->SetState(THolder<TPersState>(new CPersIdleState));
    return false;
}

bool CPersDragState::Enter(CPers* owner) {
    m_owner = owner;
    // The drag layer makes the shopper draw above the yard while it is carried.
    if (owner->m_animation) owner->m_animation->SetLayer(CPers::kDragLayer);
    if (owner->m_shadow) {
        owner->m_shadow->SetEnabled(false);
        owner->m_shadow->SetVisible(false);
    }
    const TGridCell nowhere(-1, -1);
    // Passing (-1,-1) as both new cells releases the cell and the step cell the shopper held.
    owner->UpdateOccupancy(owner->m_cell, nowhere, owner->m_stepCell, nowhere);
    PlaySoundCue("26 npc_take", 1);
    return true;
}

bool CPersDropState::Enter(CPers* owner) {
    m_owner = owner;
    if (owner->m_shadow) {
        owner->m_shadow->SetEnabled(true);
        owner->m_shadow->SetVisible(true);
    }
    // The drop point is the animation's current position when there is one, and otherwise the
    // stored screen position; it is then pushed down by kFootDrop.
    const TPoint<float> picture =
        owner->m_animation ? *owner->m_animation->GetPosition() : owner->m_screenPosition;
    owner->SnapNear(picture + TPoint<float>(0.0f, CPers::kFootDrop));
    if (!m_matched) {
        owner->PlayAnimation("_negation_1", 1);
        PlaySoundCue("04 buyer_unsatisf 1", 1);
    } else if (!m_companion) {
        owner->ShowSatisfaction();
        PlaySoundCue("03 buyer_satisf", 1);
    }
    PlaySoundCue("25 npc_drop", 1);
    return true;
}

bool CPersDropState::Update(const float*) {
    CPers* owner = m_owner;
    // A matched companion takes priority over one the shopper already follows, and either case
    // skips waiting for the look to end.
    if (m_matched && m_companion) {
        owner->SetState(THolder<TPersState>(new CPersDogState(m_companion)));
        return false;
    }
    if (THolder<CPers> followed = owner->GetCompanion()) {
        owner->SetState(THolder<TPersState>(new CPersDogState(followed)));
        return false;
    }
    if (!owner->IsLookDone()) return true;
    HandOver(owner);
    return false;
}

bool CPersRoadState::Enter(CPers* owner) {
    m_owner = owner;
    m_timer = RoadRest();
    return true;
}

bool CPersRoadState::Update(const float* dt) {
    if (m_timer > 0.0f) {
        m_timer -= *dt;
        if (!(m_timer > 0.0f)) PickRoadTarget();
        return true;
    }
    CPers* owner = m_owner;
    if (owner->Walk(dt)) return true;
    const bool onRoad = owner->m_grid && owner->m_grid->GetCell(owner->m_cell) == SELL_CELL_ROAD;
    // After a walk that ends off the road, a 1 ms timer makes the next frame pick a road target
    // again.
    m_timer = onRoad ? RoadRest() : 1.0f;
    return true;
}

void CPersRoadState::PickRoadTarget() {
    CPers* owner = m_owner;
    if (!owner->m_grid) return;
    TGridCellList cells;
    owner->m_grid->CollectCellsWithCode(cells, SELL_CELL_ROAD);
    // A road of one cell has no other half, and no road has no middle: the shopper stays put.
    if (cells.empty()) return;
    const size_t count = cells.size();
    if (count == 1) {
        owner->PlanPathTo(cells.front());
        return;
    }
    // Splits the list at m. For 5 cells m is 2, giving indices 0..2 and 3..4. When cells[m].y is
    // below the shopper's y, the pick comes from the first part, and otherwise from the rest,
    // which is never empty because count is at least 2.
    const size_t m = (count - 1) / 2;
    size_t k;
    if (cells[m].y < owner->m_cell.y)
        k = static_cast<size_t>(ZQ::Rand()) % (m + 1);
    else
        k = m + 1 + static_cast<size_t>(ZQ::Rand()) % (count - m - 1);
    owner->PlanPathTo(cells[k]);
}

bool CPersDogState::Enter(CPers* owner) {
    m_owner = owner;
    owner->SetCompanion(m_companion);
    if (m_companion) owner->PlanPathTo(m_companion->m_cell);
    return true;
}

bool CPersDogState::Update(const float* dt) {
    CPers* owner = m_owner;
    if (!m_companion) {
        HandOver(owner);
        return false;
    }
    owner->m_animationSpeed = m_companion->m_animationSpeed;
    // Pausing time counts towards m_waited. When the pause ends, a fresh path to the companion's
    // current cell is planned.
    if (m_pause > 0.0f) {
        m_waited += *dt;
        m_pause -= *dt;
        if (!(m_pause > 0.0f)) owner->PlanPathTo(m_companion->m_cell);
        return true;
    }
    const TGridCell& mine = owner->m_cell;
    const TGridCell& theirs = m_companion->m_cell;
    // Within one cell on both axes the follower pauses for 200 ms. After 2000 ms of such pauses,
    // which is ten of them, it walks on until a walk finishes.
    if (std::abs(mine.x - theirs.x) <= 1 && std::abs(mine.y - theirs.y) <= 1 && m_waited < 2000.0f) {
        m_pause = 200.0f;
        if (owner->m_animation) owner->m_animation->StopLooping();
        return true;
    }
    if (owner->Walk(dt)) return true;
    m_waited = 0.0f;
    // If the companion is still here, the follower chases it again or takes a detour; once it has
    // left, the follower exits towards the companion's last cell.
    if (!m_companion->HasLeft()) {
        if (!owner->PlanPathTo(m_companion->m_cell)) owner->TakeDetour(GRID_DIR_NONE, GRID_DIR_NONE);
        return true;
    }
    owner->SetState(THolder<TPersState>(new CPersExitState(m_companion->m_cell)));
    return false;
}
