/*
 * Implements a yard-sale shopper: where it stands on the grid, how it walks the planned paths, and
 * the pictures that go with it. UpdateOccupancy marks the footprints of m_cell (where the shopper
 * stands) and m_stepCell (where its current step leads) as SELL_CELL_SHOPPER, and gives the
 * level's codes back to the cells it leaves. Walk moves m_pathIndex through m_path: NextPathStep
 * claims the next cell, or waits and then detours when that cell is taken, and StepTowardTarget
 * moves the foot point toward the cell each frame. Update passes the frame to the current state.
 * The free functions place new shoppers and switch them between yard and road.
 */
#include "rounds/sell/Pers.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/base/Random.h"
#include "game/GameUtils.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellCodes.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// The C library's random_shuffle over the game's generator.
void Shuffle(TGridCellList& cells) {
    for (size_t i = 1; i < cells.size(); ++i) {
        // Rand is taken 15 bits at a time, and more bits are added while the range is smaller than
        // i + 1, so r spans all i + 1 choices before the modulo.
        uint64_t r = static_cast<uint64_t>(ZQ::Rand() & 0x7FFF);
        for (uint64_t range = 0x7FFF; range < i + 1; range = (range << 15) | 0x7FFF)
            r = (r << 15) | static_cast<uint64_t>(ZQ::Rand() & 0x7FFF);
        // Cell i is swapped with one at index 0..i; for example, i = 3 swaps cells[3] with cells[r
        // % 4].
        std::swap(cells[i], cells[static_cast<size_t>(r % (i + 1))]);
    }
}

}  // namespace

CPers::CPers(const std::string& name, int kind, THolder<ZQ::IScene> scene, THolder<CGrid> grid)
    : CSellStuff(name.c_str(), kind, scene), m_grid(std::move(grid)) {
    LookUpItemRecord("_idle_1a");
    SetAnimationSuffix("_idle_1b");
    if (m_scene) m_shadow = m_scene->CreateAnimation("yard_sale.man_shadow");
    if (m_itemRecord) {
        // The record's speed counts in units of kSpeedUnit: a value of 2 gives 70 px/s at
        // animation speed 1.
        m_walkSpeed = m_itemRecord->extraFloat * kSpeedUnit;
        m_columns = m_itemRecord->footprintHeight;
        m_rows = m_itemRecord->footprintWidth;
    }
}

CPers::~CPers() {
    if (m_shadow) m_shadow->Destroy();
    if (m_smile) m_smile->Destroy();
    // Both footprints are restored, the one where the shopper stands and the one where its step
    // leads; they may cover the same cells.
    if (m_grid && m_placed) {
        // Clipped to the grid: a footprint at an edge restores only its cells inside.
        m_grid->CopyFromLevel(CGrid::FootprintTopLeft(m_cell, m_columns, m_rows), m_columns, m_rows);
        m_grid->CopyFromLevel(CGrid::FootprintTopLeft(m_stepCell, m_columns, m_rows), m_columns, m_rows);
    }
    m_state.Reset();
    m_companion.Reset();
}

bool CPers::HitTest(const TPoint<int>& point, bool refreshBounds) {
    if (m_itemRecord && m_itemRecord->maskHit) return MaskHitTest(point);
    return IsInRect(point, refreshBounds);
}

void CPers::SetVisible(bool visible) {
    CSellStuff::SetVisible(visible && m_enabled);
}

TPoint<float> CPers::FootPoint(const TGridCell& cell) const {
    TPoint<float> point;
    if (m_grid) {
        m_grid->CellToScreen(cell, point);
        // The point is moved down by half a cell height from CellToScreen's point. Without a grid,
        // the default-constructed point is returned.
        point.y += m_grid->GetHalfHeight();
    }
    return point;
}

bool CPers::FootprintInside(const TGridCell& centre) const {
    const TGridCell topLeft = CGrid::FootprintTopLeft(centre, m_columns, m_rows);
    // A footprint touching the last column or row counts as outside, as the sale always had it.
    return CGrid::IsInside(topLeft) && topLeft.x + m_columns <= CGrid::kSize - 1 &&
           topLeft.y + m_rows <= CGrid::kSize - 1;
}

void CPers::UpdateOccupancy(const TGridCell& oldCell, const TGridCell& newCell, const TGridCell& oldStep,
                            const TGridCell& newStep) {
    if (!m_grid) return;
    auto topLeft = [this](const TGridCell& centre) {
        return CGrid::FootprintTopLeft(centre, m_columns, m_rows);
    };
    // A left cell gets its level codes back only when it changed and its whole footprint is
    // inside. The new cells are filled afterwards, so cells that the old and new footprints share
    // end up filled.
    if (!(oldCell == newCell) && FootprintInside(oldCell))
        m_grid->CopyFromLevel(topLeft(oldCell), m_columns, m_rows);
    if (!(oldStep == newStep) && FootprintInside(oldStep))
        m_grid->CopyFromLevel(topLeft(oldStep), m_columns, m_rows);
    if (FootprintInside(newCell)) m_grid->FillRect(topLeft(newCell), m_columns, m_rows, SELL_CELL_SHOPPER);
    if (FootprintInside(newStep)) m_grid->FillRect(topLeft(newStep), m_columns, m_rows, SELL_CELL_SHOPPER);
}

void CPers::SetCell(const TGridCell& cell) {
    // The shopper is visible unless it stands on road; with no grid it is always visible. The
    // animation is touched only when visibility changes.
    const bool visible = !m_grid || m_grid->GetCell(cell) != SELL_CELL_ROAD;
    if (visible != m_enabled) {
        m_enabled = visible;
        if (m_animation) {
            m_animation->SetEnabled(visible);
            m_animation->SetVisible(visible);
        }
    }
    // Only the standing footprint moves here; passing m_stepCell twice leaves the step footprint
    // untouched.
    UpdateOccupancy(m_cell, cell, m_stepCell, m_stepCell);
    m_cell = cell;
    m_placed = true;
}

void CPers::SetPosition(const TPoint<float>& p) {
    // Draw order follows the foot's y: a foot at y 412.7 puts the picture on layer 412, the shadow
    // on 411 and the smile on 413.
    const int layer = static_cast<int>(p.y);
    if (m_animation) {
        m_animation->SetXY(p.x, p.y - kFootDrop);
        m_animation->SetLayer(layer);
    }
    if (m_shadow) {
        m_shadow->SetPosition(p);
        m_shadow->SetLayer(layer - 1);
    }
    if (m_smile) {
        m_smile->SetPosition(p);
        m_smile->SetLayer(layer + 1);
    }
}

void CPers::Update(const float* dt) {
    if (m_smile && m_smile->IsStopped()) {
        m_smile->Destroy();
        m_smile.Reset();
    }
    if (m_state) {
        // The local holder keeps the running state alive even if its Update replaces m_state
        // through SetState.
        THolder<TPersState> running = m_state;
        running->Update(dt);
    } else {
        // A shopper without a state is made idle; if the idle state refuses to enter, the next
        // Update tries again.
        SetState(THolder<TPersState>(new CPersIdleState));
    }
}

bool CPers::SetState(THolder<TPersState> state) {
    if (!state || !state->Enter(this)) return false;
    m_state = std::move(state);
    return true;
}

int32_t CPers::GetStateKind() const {
    return m_state ? m_state->GetKind() : PERS_STATE_NONE;
}

bool CPers::HasLeft() const {
    return GetStateKind() == PERS_STATE_EXIT && m_pathIndex >= static_cast<int32_t>(m_path.size()) &&
           m_grid && m_grid->GetCell(m_cell) == SELL_CELL_ROAD;
}

int32_t CPers::GetDirection() const {
    // During the path this is the current step's direction; before the first step (index -1) or
    // after the last step, it is the last direction taken.
    if (m_pathIndex >= 0 && m_pathIndex < static_cast<int32_t>(m_path.size()))
        return m_path[static_cast<size_t>(m_pathIndex)];
    return m_lastDirection;
}

void CPers::MoveToCell(const TGridCell& cell) {
    // The step footprint moves to the cell first, and SetCell then moves the standing footprint
    // there too. The step target equals the position, so the shopper is at rest.
    UpdateOccupancy(m_cell, m_cell, m_stepCell, cell);
    m_stepCell = cell;
    SetCell(cell);
    m_screenPosition = FootPoint(cell);
    SetPosition(m_screenPosition);
    m_stepTarget = m_screenPosition;
}

bool CPers::PlaceAtRandomCell(int32_t code) {
    if (!m_grid) return false;
    TGridCellList cells;
    m_grid->CollectCellsWithCode(cells, code);
    // Shuffling makes the first cell that fits a random one among all cells with the code; false
    // when none fits.
    Shuffle(cells);
    for (const TGridCell& cell : cells) {
        if (m_grid->Fits(CGrid::FootprintTopLeft(cell, m_columns, m_rows), m_columns, m_rows,
                         SELL_CELL_SHOPPER)) {
            MoveToCell(cell);
            return true;
        }
    }
    return false;
}

bool CPers::SnapNear(const TPoint<float>& point) {
    if (!m_grid) return false;
    TGridCell cell;
    m_grid->ScreenToCell(point, cell);
    TGridCellList ring;
    m_grid->FindFreeRing(cell, SELL_CELL_SHOPPER, m_columns, m_rows, ring);
    if (ring.empty()) return false;
    // A random cell of the free ring is taken; an empty ring leaves the shopper where it was.
    MoveToCell(ring[static_cast<size_t>(ZQ::Rand()) % ring.size()]);
    return true;
}

bool CPers::PlanPathTo(const TGridCell& cell) {
    // The index is reset to -1 so that Walk starts at step 0. Both footprints collapse onto the
    // standing cell, and the foot point snaps to it before the search.
    m_pathIndex = -1;
    UpdateOccupancy(m_cell, m_cell, m_stepCell, m_cell);
    m_stepCell = m_cell;
    m_stepTarget = FootPoint(m_stepCell);
    m_screenPosition = m_stepTarget;
    SetPosition(m_screenPosition);
    if (!m_grid) return false;
    // The path keeps what the search left in it, also after a failure, and is walked.
    const bool found = m_grid->FindPath(m_path, m_cell, cell, m_columns, m_rows);
    if (found) m_destination = cell;
    return found;
}

bool CPers::WanderNearCode(int32_t code) {
    if (!m_grid) return false;
    TGridCell centre;
    if (!m_grid->RandomCellWithCode(code, centre)) return false;
    TGridCellList ring;
    m_grid->FindFreeRing(centre, SELL_CELL_BLOCKED, m_columns, m_rows, ring);
    Shuffle(ring);
    for (const TGridCell& cell : ring)
        if (PlanPathTo(cell)) return true;
    return false;
}

bool CPers::TakeDetour(int32_t avoidHalf, int32_t forbiddenFirstStep) {
    if (!m_grid) return false;
    // With no free neighbour there is no first step, so the search is skipped.
    if (m_grid->CountFreeNeighbours(m_cell, m_columns, m_rows) == 0) return false;
    ZQ::CRect rect;
    DirectionalRect(rect, m_cell, avoidHalf);
    TGridCellList cells;
    m_grid->CollectAcceptedCells(cells, rect);
    Shuffle(cells);
    TGridDirections path;
    for (const TGridCell& cell : cells) {
        if (cell == m_cell) continue;
        if (m_grid->FindPath(path, m_cell, cell, m_columns, m_rows) && !path.empty() &&
            path.front() != forbiddenFirstStep) {
            // Only a path that passes the checks replaces m_path; when none does, the old path and
            // index stay.
            m_path = path;
            m_pathIndex = -1;
            return true;
        }
    }
    return false;
}

bool CPers::IsLookDone() const {
    return !m_animation || !m_enabled || m_animation->IsStopped();
}

bool CPers::IsAtTarget() const {
    return std::fabs(m_screenPosition.x - m_stepTarget.x) <= 0.005f &&
           std::fabs(m_screenPosition.y - m_stepTarget.y) <= 0.005f;
}

bool CPers::Walk(const float* dt) {
    if (m_pathIndex >= static_cast<int32_t>(m_path.size())) return false;
    // At the step's target the next step is chosen before moving, so a fresh path at index -1
    // takes its first step in the same call.
    if (IsAtTarget()) NextPathStep(dt);
    StepTowardTarget(dt);
    return true;
}

void CPers::NextPathStep(const float* dt) {
    const int32_t length = static_cast<int32_t>(m_path.size());
    if (m_pathIndex >= length) return;
    if (m_pathIndex >= 0) m_lastDirection = m_path[static_cast<size_t>(m_pathIndex)];
    SetCell(m_stepCell);
    const int32_t next = m_pathIndex + 1;
    // Past the last step, the index becomes the path length, which ends Walk.
    if (next >= length) {
        m_pathIndex = next;
        return;
    }
    const int32_t direction = m_path[static_cast<size_t>(next)];
    const TGridCell n = Moved(m_stepCell, direction);
    // When the next cell is occupied, the index stays the same, so the step is retried on each
    // later call until the wait runs out.
    if (m_grid && m_grid->EntersOccupiedCell(n, m_stepCell, m_columns, m_rows)) {
        WaitWhenBlocked(dt);
        return;
    }
    m_pathIndex = next;
    UpdateOccupancy(m_cell, m_cell, m_stepCell, n);
    m_stepCell = n;
    m_stepTarget = FootPoint(n);
    // The walking picture restarts on the first step, on a turn, or after a blocked wait;
    // otherwise the running loop continues.
    if (next == 0 || direction != m_lastDirection || m_blockedWait > 0.0f) PlayAnimation("_walking_", -1);
    m_blockedWait = 0.0f;
}

void CPers::WaitWhenBlocked(const float* dt) {
    if (m_blockedWait > 0.0f) {
        m_blockedWait -= *dt;
        if (m_blockedWait > 0.0f) return;
        const int32_t direction = GetDirection();
        // A way round behind the shopper whose first step does not go the blocked way.
        TakeDetour(ReverseDirection(direction), direction);
        // After a failed detour the wait is at or below zero, so the next blocked call starts a
        // new wait.
        return;
    }
    // Rand % 601 gives 0..600, so the wait lasts 200 to 800 ms.
    m_blockedWait = static_cast<float>(ZQ::Rand() % 601 + 200);
    if (m_animation) m_animation->StopLooping();
}

void CPers::StepTowardTarget(const float* dt) {
    if (m_pathIndex < 0 || m_pathIndex >= static_cast<int32_t>(m_path.size()) || !m_grid) return;
    TPoint<float> v;
    m_grid->StepVector(m_path[static_cast<size_t>(m_pathIndex)], v);
    // Pixels this frame: animation speed 1, 70 px/s and a 16 ms frame give 1.12, which scales the
    // step's vector.
    const float s = m_animationSpeed * m_walkSpeed * *dt / 1000.0f;
    const float nx = m_screenPosition.x + v.x * s;
    const float ny = m_screenPosition.y + v.y * s;
    bool moved = false;
    TPoint<float> next = m_screenPosition;
    // Each coordinate takes its step only when that brings it closer: no overshoot.
    if (std::fabs(nx - m_stepTarget.x) < std::fabs(m_screenPosition.x - m_stepTarget.x)) {
        next.x = nx;
        moved = true;
    }
    if (std::fabs(ny - m_stepTarget.y) < std::fabs(m_screenPosition.y - m_stepTarget.y)) {
        next.y = ny;
        moved = true;
    }
    // When neither axis gets closer, the shopper snaps onto the target, and IsAtTarget then ends
    // the step.
    m_screenPosition = moved ? next : m_stepTarget;
    SetPosition(m_screenPosition);
}

void CPers::PlayAnimation(const char* suffix, int loops) {
    const int32_t direction = GetDirection();
    // Column-plus and row-plus walks use the "a" pictures and the others use "b"; for example,
    // "_walking_" toward row-plus plays "_walking_a".
    const bool towardViewer = direction == GRID_DIR_COL_PLUS || direction == GRID_DIR_ROW_PLUS;
    SetAnimationSuffix((std::string(suffix ? suffix : "") + (towardViewer ? "a" : "b")).c_str());
    FaceDirection(direction);
    if (!m_animation) return;
    m_animation->SetSpeed(m_animationSpeed);
    m_animation->SetTrack("all", loops, false);
    // A shopper on the road stays hidden whatever it plays.
    if (!m_enabled) {
        m_animation->SetEnabled(false);
        m_animation->SetVisible(false);
    }
}

void CPers::FaceDirection(int32_t direction) {
    if (!m_animation) return;
    // Column-plus and row-minus mirror the picture horizontally.
    m_animation->SetScaleX(direction == GRID_DIR_COL_PLUS || direction == GRID_DIR_ROW_MINUS ? -1.0f : 1.0f);
}

void CPers::ShowSatisfaction() {
    PlayAnimation("_pat_1", 1);
    std::string name = "interface.smile_7";
    // A leaving shopper gets a random smile, and any other shopper gets smile_7; an empty name
    // shows no smile.
    if (m_leaving) GetRandomSmileName(name);
    if (m_smile) m_smile->Destroy();
    m_smile.Reset();
    THolder<ZQ::IScene> scene = m_animation ? m_animation->GetOwner() : m_scene;
    if (!scene || name.empty()) return;
    m_smile = scene->CreateAnimation(name);
    if (!m_smile) return;
    m_smile->SetPosition(m_screenPosition);
    m_smile->SetLayer(static_cast<int>(m_screenPosition.y) + 1);
    // The smile plays once, and Update destroys it after it stops.
    m_smile->SetTrack("all", 1, true);
}

void CPers::MoveAnimationBy(const TPoint<float>& delta) {
    if (!m_animation) return;
    m_animation->SetPosition(*m_animation->GetPosition() + delta);
}

void SendShopperToYard(const THolder<CPers>& shopper) {
    if (!shopper) return;
    switch (shopper->GetStateKind()) {
        case PERS_STATE_NONE:
            if (!shopper->PlaceAtRandomCell(SELL_CELL_ENTRY) && !shopper->PlaceAtRandomCell(SELL_CELL_ROAD))
                shopper->PlaceAtRandomCell(SELL_CELL_FREE);
            // The yard state is set even when no cell was found for the shopper.
            shopper->SetState(THolder<TPersState>(new CPersYardState));
            break;
        case PERS_STATE_IDLE:
        case PERS_STATE_ROAD:
            shopper->SetState(THolder<TPersState>(new CPersYardState));
            break;
        default:
            break;
    }
}

void SendShopperToRoad(const THolder<CPers>& shopper) {
    if (!shopper) return;
    switch (shopper->GetStateKind()) {
        case PERS_STATE_NONE:
            if (!shopper->PlaceAtRandomCell(SELL_CELL_ROAD) && !shopper->PlaceAtRandomCell(SELL_CELL_ENTRY))
                shopper->PlaceAtRandomCell(SELL_CELL_FREE);
            shopper->SetState(THolder<TPersState>(new CPersRoadState));
            break;
        case PERS_STATE_IDLE:
        case PERS_STATE_YARD:
            shopper->SetState(THolder<TPersState>(new CPersRoadState));
            break;
        default:
            break;
    }
}
