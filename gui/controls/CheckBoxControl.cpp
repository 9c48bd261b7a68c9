/*
 * A check box reuses the button's binding but replaces its tracks: each handler defers to
 * CBaseControl, skipping the button's tracks and EnterArmed, then shows RefreshLook's
 * prefix-and-state track.
 */
#include "gui/controls/CheckBoxControl.h"

namespace ZQ::HGENS {

void CCheckBoxControl::Attach(TControlPtr self, TScreenPtr screen) {
    CButtonControl::Attach(self, screen);
    RefreshLook();
}

void CCheckBoxControl::OnMouseEnter(TControlPtr self) {
    CBaseControl::OnMouseEnter(self);
    RefreshLook();
}

void CCheckBoxControl::OnMouseLeave(TControlPtr self) {
    CBaseControl::OnMouseLeave(self);
    RefreshLook();
}

void CCheckBoxControl::OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    CBaseControl::OnMouseDown(self, mouse, buttons);
}

void CCheckBoxControl::OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    Checked = !Checked;
    // The button's OnMouseUp, run just before, played "_up"; this refresh covers it.
    RefreshLook();
    OnCheckedChanged(Self());
    CBaseControl::OnClick(self, mouse, buttons);
}

void CCheckBoxControl::RefreshLook() {
    if (!m_part) return;
    // Disabled wins over hover: a disabled, hovered, checked box gives "_disabled_checked".
    const char* prefix = !m_enabled ? "_disabled_" : m_hover ? "_over_" : "_";
    const std::string track = std::string(prefix) + (Checked ? "checked" : "unchecked");
    m_part->SetTrack(track.c_str(), 0, false);
}

void CCheckBoxControl::OnCheckedChanged(TControlPtr self) {
    FireEvent(CheckedChangedEvent, self);
}

}  // namespace ZQ::HGENS
