#pragma once

#include "gui/controls/BaseControl.h"

namespace ZQ::HGENS {

enum EControlStateKind {
    CONTROL_STATE_OUT = 1,
    CONTROL_STATE_OVER = 2,
    CONTROL_STATE_DOWN = 3,
    CONTROL_STATE_DISABLED = 4,
    CONTROL_STATE_INIT = 5,
};

// The mouse is off the control; entering it fires the leave notification.
class CBaseControlOutState : public TControlState {
public:
    CBaseControlOutState() : TControlState(CONTROL_STATE_OUT) {}
    bool Enter(CBaseControl* control) override;
    bool Update(const float& dt) override;
};

// The mouse is on the control; a fresh press of the left button goes down.
class CBaseControlOverState : public TControlState {
public:
    CBaseControlOverState() : TControlState(CONTROL_STATE_OVER) {}
    bool Enter(CBaseControl* control) override;
    bool Update(const float& dt) override;

private:
    // The left button was already held on entry (dragged in): no press until it is released.
    bool m_heldOnEntry = false;
};

// Pressed on the control; released on it, the control is clicked.
class CBaseControlDownState : public TControlState {
public:
    CBaseControlDownState() : TControlState(CONTROL_STATE_DOWN) {}
    bool Update(const float& dt) override;
};

class CBaseControlDisabledState : public TControlState {
public:
    CBaseControlDisabledState() : TControlState(CONTROL_STATE_DISABLED) {}
};

// Attached or enabled again: silent until the mouse is found on the control.
class CBaseControlInitState : public TControlState {
public:
    CBaseControlInitState() : TControlState(CONTROL_STATE_INIT) {}
    bool Update(const float& dt) override;
};

}  // namespace ZQ::HGENS
