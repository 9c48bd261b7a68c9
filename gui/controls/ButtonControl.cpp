/*
 * Binds a button to its part of the screen animation and drives that part's tracks from the base
 * control's mouse handlers. BindPart takes text, look and hit rectangle from the part. Each
 * handler plays a track before passing on to CBaseControl, so the event fires with the look
 * already set. EnterArmed ties a release to the Over entry that follows it.
 */
#include "gui/controls/ButtonControl.h"

#include "framework/resource/Resource.h"
#include "gui/controls/ControlStates.h"

namespace ZQ::HGENS {

CButtonControl::~CButtonControl() {
    m_rectPart.Reset();
    m_part.Reset();
}

void CButtonControl::PlayTrack(const char* track) {
    if (m_part) m_part->SetTrack(track, 0, false);
}

void CButtonControl::Create(const std::string& name, TScreenPtr screen) {
    CBaseControl::Create(name, screen);
    TAnimationPtr animation = screen ? screen->GetAnimation() : TAnimationPtr();
    if (!animation || BindPart(animation)) return;
    // Screens whose root only hosts the real layout: look one level down.
    TSubstitutedContainerPtr first = TSubstitutedContainerPtr::From(animation->GetDrawable(0).Get());
    // A first drawable that is no substituted container leaves the button unbound: no part, so no
    // tracks and no text.
    if (!first) return;
    if (TAnimationPtr inner = first->GetSubstituted(0)) BindPart(inner);
}

bool CButtonControl::BindPart(TAnimationPtr animation) {
    if (!animation) return false;
    TSubstitutedContainerPtr container =
        TSubstitutedContainerPtr::From(animation->FindDrawable("_item_" + m_name).Get());
    TAnimationPtr part = container ? container->GetSubstituted(0) : TAnimationPtr();
    if (!part) return false;
    m_part = part;
    SetText(GetResource()->GetText("item_" + m_name));
    RefreshLook();
    m_part->Refresh();
    // The part is refreshed first so its bounding rectangle is current; "_button_rect", when it
    // has a rectangle, replaces it.
    m_part->GetBoundingRect(m_rect);
    m_rectPart = m_part->FindDrawable("_button_rect");
    if (m_rectPart) {
        if (const CRect* rect = m_rectPart->GetRect()) m_rect = *rect;
    }
    return true;
}

void CButtonControl::Attach(TControlPtr self, TScreenPtr screen) {
    // Init, not Out: attaching plays no "_leave" track and fires no leave event; Init moves to
    // Over once the mouse is inside.
    SetState(MakeHolder<CBaseControlInitState>());
    FireEvent2(AttachedEvent, self, screen);
    PlayTrack("_up");
}

void CButtonControl::OnMouseEnter(TControlPtr self) {
    PlayTrack("_over");
    // Trace: a press arms it, and a release clears it and plays "_up". The Over state then entered
    // plays "_over" but fires nothing and re-arms, so one stay of the mouse gives one enter event.
    if (EnterArmed) {
        CBaseControl::OnMouseEnter(self);
    } else {
        EnterArmed = 1;
    }
}

void CButtonControl::OnMouseLeave(TControlPtr self) {
    PlayTrack("_leave");
    CBaseControl::OnMouseLeave(self);
}

void CButtonControl::OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    EnterArmed = 1;
    PlayTrack("_down");
    CBaseControl::OnMouseDown(self, mouse, buttons);
}

void CButtonControl::OnMouseUp(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    EnterArmed = 0;
    PlayTrack("_up");
    CBaseControl::OnMouseUp(self, mouse, buttons);
}

void CButtonControl::OnVisibleChanged(TControlPtr self) {
    // Hidden or shown from a click handler, the release's re-entry never came: the next entry
    // is a real one.
    EnterArmed = 1;
    if (m_part) m_part->SetEnabled(m_visible);
    CBaseControl::OnVisibleChanged(self);
}

void CButtonControl::OnEnabledChanged(TControlPtr self) {
    EnterArmed = 1;
    // Hover is dropped here; SetEnabled then restarts the state from Init, which sets it again
    // when the mouse is inside.
    m_hover = false;
    RefreshLook();
    CBaseControl::OnEnabledChanged(self);
}

void CButtonControl::OnDestroy(TControlPtr self) {
    // The part goes before DestroyedEvent fires.
    if (m_part) m_part->Destroy();
    CBaseControl::OnDestroy(self);
}

void CButtonControl::UpdateRect() {
    // Same order as binding, but the part is not refreshed first.
    if (m_rectPart) {
        if (const CRect* rect = m_rectPart->GetRect()) m_rect = *rect;
    } else if (m_part) {
        m_part->GetBoundingRect(m_rect);
    }
}

void CButtonControl::RefreshLook() {
    PlayTrack(m_enabled ? "_up" : "_disabled");
}

void CButtonControl::SetText(const std::wstring& text) {
    if (m_part) m_part->SetChildText("_text", text);
}

const wchar_t* CButtonControl::GetText() {
    return m_part ? m_part->GetChildText("_text") : nullptr;
}

TAnimationPtr CButtonControl::GetAnimation() {
    return m_part;
}

}  // namespace ZQ::HGENS
