#pragma once

#include "framework/base/Geometry.h"
#include "rounds/sell/Pers.h"
#include "rounds/sell/SellGameField.h"

enum : int32_t {
    SELL_MOUSE_IDLE = 1,
    SELL_MOUSE_DRAG = 2,
};

// Waits for a press on a shopper that is not leaving and a move of more than 2 px with the button
// held; then the shopper is carried. A press elsewhere picks up nothing until the button is up.
class CSellMouseIdleState : public TSellMouseState {
public:
    static constexpr int kDragDistance = 2;  // px that a press may move and still be no drag

    CSellMouseIdleState() : TSellMouseState(SELL_MOUSE_IDLE) {}
    bool Update(const float* dt) override;

    bool m_pressed = false;
    ZQ::TPoint<int> m_pressPoint;
    ZQ::THolder<CPers> m_candidate;
};

// Carries a shopper's picture with the pointer and hands it to the field when the button is up.
class CSellMouseDragState : public TSellMouseState {
public:
    CSellMouseDragState(const ZQ::THolder<CPers>& shopper, const ZQ::TPoint<int>& pressPoint);
    // The shopper is lifted: its drag state.
    bool Enter(CSellGameField* owner) override;
    bool Update(const float* dt) override;

    ZQ::TPoint<float> m_lastPoint;
    ZQ::THolder<CPers> m_shopper;
};
