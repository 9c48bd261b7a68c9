#include "gui/controls/ControlStates.h"

namespace ZQ::HGENS {

namespace {

// A holder that keeps the control alive while its handlers run.
TControlPtr Hold(CBaseControl* control) {
    return control->GetRefCount() > 0 ? TControlPtr(control) : TControlPtr();
}

}  // namespace

bool CBaseControlOutState::Enter(CBaseControl* control) {
    m_owner = control;
    TControlPtr self = Hold(control);
    control->OnMouseLeave(self);
    return true;
}

bool CBaseControlOutState::Update(const float&) {
    TPoint<int> mouse;
    if (!m_owner->IsMouseInside(mouse)) return true;
    m_owner->SetState(MakeHolder<CBaseControlOverState>());
    return false;
}

bool CBaseControlOverState::Enter(CBaseControl* control) {
    m_owner = control;
    TControlPtr self = Hold(control);
    control->OnMouseEnter(self);
    m_heldOnEntry = (control->GetMouseButtons() & MOUSE_BUTTON_LEFT) != 0;
    return true;
}

bool CBaseControlOverState::Update(const float&) {
    CBaseControl* control = m_owner;
    const int buttons = control->GetMouseButtons();
    m_heldOnEntry = m_heldOnEntry && (buttons & MOUSE_BUTTON_LEFT) != 0;
    TPoint<int> mouse;
    if (!control->IsMouseInside(mouse)) {
        control->SetState(MakeHolder<CBaseControlOutState>());
        return false;
    }
    if (m_heldOnEntry || !(buttons & MOUSE_BUTTON_LEFT)) return true;
    m_heldOnEntry = true;
    TControlPtr self = Hold(control);
    control->OnMouseDown(self, mouse, buttons);
    // A press handler that switched the control (disabled it, say) decides its state.
    if (control->GetState() == this) control->SetState(MakeHolder<CBaseControlDownState>());
    return false;
}

bool CBaseControlDownState::Update(const float&) {
    CBaseControl* control = m_owner;
    TPoint<int> mouse;
    if (!control->IsMouseInside(mouse)) {
        control->SetState(MakeHolder<CBaseControlOutState>());
        return false;
    }
    const int buttons = control->GetMouseButtons();
    if (buttons & MOUSE_BUTTON_LEFT) return true;
    // A click handler may disable the control, which replaces this state while it runs: from
    // here on only the control is read, never this state's own fields.
    TControlPtr self = Hold(control);
    control->OnMouseUp(self, mouse, buttons);
    control->OnClick(self, mouse, buttons);
    if (control->IsEnabled() && control->GetState() == this) {
        // Hidden by a handler: it looks for the mouse afresh once shown again.
        if (control->IsVisible())
            control->SetState(MakeHolder<CBaseControlOverState>());
        else
            control->SetState(MakeHolder<CBaseControlInitState>());
    }
    return false;
}

bool CBaseControlInitState::Update(const float&) {
    TPoint<int> mouse;
    if (!m_owner->IsMouseInside(mouse)) return true;
    m_owner->SetState(MakeHolder<CBaseControlOverState>());
    return false;
}

}  // namespace ZQ::HGENS
