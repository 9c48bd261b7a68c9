#pragma once

#include <cstdint>

#include "framework/base/Base.h"
#include "rounds/base/Grid.h"
#include "rounds/sell/Pers.h"

// The seven states of a shopper. Enter stores the shopper and accepts; Update returns false once
// it has switched the shopper to another state. Times are ms.

// Plays "_idle_1" one to four times, then wanders (or leaves).
class CPersIdleState : public TPersState {
public:
    CPersIdleState() : TPersState(PERS_STATE_IDLE) {}
    bool Enter(CPers* owner) override;
    bool Update(const float* dt) override;

    float m_timer = 0.0f;
    int32_t m_repeats = 0;
};

// Walks up to a random thing for sale.
class CPersYardState : public TPersState {
public:
    CPersYardState() : TPersState(PERS_STATE_YARD) {}
    bool Enter(CPers* owner) override;
    bool Update(const float* dt) override;
};

// Walks off to the road (any road cell, or a target cell), 1.4 times as fast.
class CPersExitState : public TPersState {
public:
    CPersExitState() : TPersState(PERS_STATE_EXIT) {}
    explicit CPersExitState(const TGridCell& target)
        : TPersState(PERS_STATE_EXIT), m_anyRoad(false), m_target(target) {}
    bool Enter(CPers* owner) override;
    bool Update(const float* dt) override;

    bool m_anyRoad = true;
    TGridCell m_target;
};

// Carried by the player: lifted over everything of the yard, its cells freed.
class CPersDragState : public TPersState {
public:
    CPersDragState() : TPersState(PERS_STATE_DRAG) {}
    bool Enter(CPers* owner) override;
};

// Let go: back onto the grid near its foot point, and pleased or not.
class CPersDropState : public TPersState {
public:
    CPersDropState(bool matched, const ZQ::THolder<CPers>& companion)
        : TPersState(PERS_STATE_DROP), m_matched(matched), m_companion(companion) {}
    bool Enter(CPers* owner) override;
    bool Update(const float* dt) override;

    bool m_matched;
    ZQ::THolder<CPers> m_companion;
};

// Strolls along the road, resting 3 to 10 s between walks.
class CPersRoadState : public TPersState {
public:
    CPersRoadState() : TPersState(PERS_STATE_ROAD) {}
    bool Enter(CPers* owner) override;
    bool Update(const float* dt) override;
    // To the other half of the road.
    void PickRoadTarget();

    float m_timer = 0.0f;
};

// Follows another shopper, and walks off after it.
class CPersDogState : public TPersState {
public:
    explicit CPersDogState(const ZQ::THolder<CPers>& companion)
        : TPersState(PERS_STATE_DOG), m_companion(companion) {}
    bool Enter(CPers* owner) override;
    bool Update(const float* dt) override;

    ZQ::THolder<CPers> m_companion;
    float m_pause = 0.0f;
    float m_waited = 0.0f;
};
