#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "gui/controls/BaseState.h"
#include "rounds/base/Grid.h"
#include "rounds/sell/SellStuff.h"

class CPers;
using TPersState = ZQ::CBaseState<CPers, const float*>;

enum : int32_t {
    PERS_STATE_NONE = 0,
    PERS_STATE_IDLE = 1,
    PERS_STATE_YARD = 2,
    PERS_STATE_EXIT = 3,
    PERS_STATE_DRAG = 4,
    PERS_STATE_DROP = 5,
    PERS_STATE_ROAD = 6,
    PERS_STATE_DOG = 7,
};

// A shopper of the yard sale: a customer with a card or a companion without one. It stands on the
// grid with a footprint of SELL_CELL_SHOPPER cells, walks the paths the grid plans, turns its
// picture to the way it walks, casts a shadow, smiles when pleased and is hidden on the road. Its
// behaviour is a state machine (rounds/sell/PersStates.h).
class CPers : public CSellStuff {
public:
    static constexpr float kSpeedUnit = 35.0f;  // px/s per unit of the item record's speed
    static constexpr float kFootDrop = 30.0f;   // the picture stands this far above the foot point
    static constexpr float kExitSpeed = 1.4f;
    static constexpr int32_t kDragLayer = 1999;

    CPers(const std::string& name, int kind, ZQ::THolder<ZQ::IScene> scene, ZQ::THolder<CGrid> grid);
    // The shadow and the smile go, and the cells under both footprints get the level's codes back.
    ~CPers() override;

    // The mask alone when the item record has one, else the picture's box.
    bool HitTest(const ZQ::TPoint<int>& point, bool refreshBounds) override;
    // A shopper on the road stays hidden when the others are shown again.
    void SetVisible(bool visible) override;
    // Hidden and disabled on a road cell; the footprints follow.
    void SetCell(const TGridCell& cell) override;
    // p is the foot point: the picture 30 px above it, shadow and smile on it, layers by its y.
    void SetPosition(const ZQ::TPoint<float>& position) override;

    void Update(const float* dt);
    // Refused when the new state does not enter; the old one then stays.
    bool SetState(ZQ::THolder<TPersState> state);
    int32_t GetStateKind() const;
    TPersState* GetState() const { return m_state.Get(); }
    // Walked off: leaving, at the end of its path, on a road cell.
    bool HasLeft() const;
    int32_t GetDirection() const;

    void UpdateOccupancy(const TGridCell& oldCell, const TGridCell& newCell, const TGridCell& oldStep,
                         const TGridCell& newStep);
    void MoveToCell(const TGridCell& cell);
    bool PlaceAtRandomCell(int32_t code);
    bool SnapNear(const ZQ::TPoint<float>& point);
    bool PlanPathTo(const TGridCell& cell);
    bool WanderNearCode(int32_t code);
    bool TakeDetour(int32_t avoidHalf, int32_t forbiddenFirstStep);
    // false when there is nothing (left) to walk.
    bool Walk(const float* dt);
    void PlayAnimation(const char* suffix, int loops);
    void FaceDirection(int32_t direction);
    void ShowSatisfaction();
    // Only the picture moves: shadow, smile and the foot point stay.
    void MoveAnimationBy(const ZQ::TPoint<float>& delta);
    void SetCompanion(const ZQ::THolder<CPers>& companion) { m_companion = companion; }
    ZQ::THolder<CPers> GetCompanion() const { return m_companion; }
    // The foot point of a cell: the centre of its diamond.
    ZQ::TPoint<float> FootPoint(const TGridCell& cell) const;
    int32_t Columns() const { return m_columns; }
    int32_t Rows() const { return m_rows; }
    bool IsAtTarget() const;
    // Its look has played to its end. A shopper hidden on the road counts as done at once: a hidden
    // picture does not play, and a state that waited for it would keep the shopper there for ever.
    bool IsLookDone() const;
    // The picture was built: its item record was found.
    bool HasRecord() const { return m_itemRecord != nullptr; }

    float m_walkSpeed = 0.0f;  // px/s at animation speed 1
    TGridDirections m_path;
    TGridCell m_destination;
    ZQ::TPoint<float> m_stepTarget;
    TGridCell m_stepCell;
    int32_t m_pathIndex = -1;
    ZQ::THolder<TPersState> m_state;
    ZQ::THolder<CGrid> m_grid;
    bool m_leaving = false;
    int32_t m_lastDirection = GRID_DIR_NONE;
    ZQ::TAnimationPtr m_shadow;
    ZQ::TAnimationPtr m_smile;
    float m_blockedWait = 0.0f;  // ms
    ZQ::THolder<CPers> m_companion;
    float m_animationSpeed = 1.0f;
    // Placed on the grid at least once: before that its cells are nobody's.
    bool m_placed = false;

private:
    void NextPathStep(const float* dt);
    void WaitWhenBlocked(const float* dt);
    void StepTowardTarget(const float* dt);
    bool FootprintInside(const TGridCell& centre) const;

    int32_t m_columns = 0;
    int32_t m_rows = 0;
};

// A new shopper goes to the entry cell (else the road, else open ground) and into the yard; an
// idle or road walker goes into the yard; any other state stays.
void SendShopperToYard(const ZQ::THolder<CPers>& shopper);
// A new shopper goes to the road (else the entry, else open ground) and strolls there; an idle
// or wandering one goes to the road; any other state stays.
void SendShopperToRoad(const ZQ::THolder<CPers>& shopper);
