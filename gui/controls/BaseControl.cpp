/*
 * Update hands each frame to the current state, which polls IsMouseInside and GetMouseButtons and
 * calls back the On* handlers; each handler fires its event. Attach and SetEnabled pick the
 * starting state. Handlers hold a reference to the control, so a handler that drops the last
 * outside holder cannot delete it mid-call.
 */
#include "gui/controls/BaseControl.h"

#include "framework/input/Mouse.h"
#include "gui/controls/ControlStates.h"
#include "platform/hge/Hge.h"

namespace ZQ::HGENS {

CBaseControl::~CBaseControl() = default;

TControlPtr CBaseControl::Self() {
    return GetRefCount() > 0 ? TControlPtr(this) : TControlPtr();
}

int CBaseControl::GetStateKind() const {
    return m_state.Get() ? m_state.Get()->GetKind() : 0;
}

bool CBaseControl::UpdateState(const float& dt) {
    // Kept for the whole update: a state handler that drops the screen's holder must not delete
    // the control under it.
    TControlPtr keep = Self();
    m_state.Update(dt);
    return true;
}

void CBaseControl::OnDestroy(TControlPtr self) {
    FireEvent(DestroyedEvent, self);
}

void CBaseControl::Create(const std::string& name, TScreenPtr) {
    m_name = name;
    m_hover = false;
}

void CBaseControl::Destroy() {
    TControlPtr self = Self();
    OnDestroy(self);
}

bool CBaseControl::Update(const float& dt) {
    // A hidden control runs no state, so it tracks no mouse until shown again.
    if (!m_visible) return true;
    return UpdateState(dt);
}

void CBaseControl::Attach(TControlPtr self, TScreenPtr screen) {
    // The Out state's entry calls OnMouseLeave, so attaching clears hover and fires
    // MouseLeaveEvent once.
    SetState(MakeHolder<CBaseControlOutState>());
    FireEvent2(AttachedEvent, self, screen);
}

void CBaseControl::OnMouseEnter(TControlPtr self) {
    m_hover = true;
    FireEvent(MouseEnterEvent, self);
}

void CBaseControl::OnMouseLeave(TControlPtr self) {
    m_hover = false;
    FireEvent(MouseLeaveEvent, self);
}

void CBaseControl::OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    TControlPtr keep = self;
    MouseDownEvent.Fire(keep, mouse, buttons);
}

void CBaseControl::OnMouseUp(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    TControlPtr keep = self;
    MouseUpEvent.Fire(keep, mouse, buttons);
}

void CBaseControl::OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    TControlPtr keep = self;
    ClickEvent.Fire(keep, mouse, buttons);
}

void CBaseControl::OnVisibleChanged(TControlPtr self) {
    FireEvent(VisibleChangedEvent, self);
}

void CBaseControl::OnEnabledChanged(TControlPtr self) {
    FireEvent(EnabledChangedEvent, self);
}

bool CBaseControl::SetState(THolder<TControlState> state) {
    return m_state.Switch(std::move(state), this);
}

void CBaseControl::SetVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    OnVisibleChanged(Self());
}

void CBaseControl::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    TControlPtr self = Self();
    OnEnabledChanged(self);
    // Enabling restarts from Init, which moves to Over on the next update if the mouse is already
    // inside.
    if (enabled)
        SetState(MakeHolder<CBaseControlInitState>());
    else
        SetState(MakeHolder<CBaseControlDisabledState>());
}

bool CBaseControl::IsMouseInside(TPoint<int>& mouse) {
    mouse = GetMouse()->GetPoint();
    // mouse is written even when no hit is possible. Both edges count: with left 10 and right 20,
    // x 20 hits and x 21 misses.
    if (m_rect.IsEmpty()) return false;
    return m_rect.left <= mouse.x && mouse.x <= m_rect.right && m_rect.top <= mouse.y &&
           mouse.y <= m_rect.bottom;
}

int CBaseControl::GetMouseButtons() {
    // Each call gets and releases its own engine interface; without one, no button reads as held.
    HGE* hge = hgeCreate(HGE_VERSION);
    if (!hge) return 0;
    int buttons = 0;
    if (hge->Input_GetKeyState(HGEK_LBUTTON)) buttons |= MOUSE_BUTTON_LEFT;
    if (hge->Input_GetKeyState(HGEK_RBUTTON)) buttons |= MOUSE_BUTTON_RIGHT;
    if (hge->Input_GetKeyState(HGEK_MBUTTON)) buttons |= MOUSE_BUTTON_MIDDLE;
    hge->Release();
    return buttons;
}

}  // namespace ZQ::HGENS
