/*
 * Builds a button on an animation part the caller already holds, with no screen. Create names it
 * after the part, takes its caption from the text resource "item_" plus that name and reads its
 * hit rectangle once. Update then rereads the rectangle each frame while TrackRect is set, before
 * running the state machine of a visible button.
 */
#include "gui/controls/CustomButton.h"

#include "framework/resource/Resource.h"
#include "platform/Log.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;

CCustomButton::~CCustomButton() {
    m_ownRectPart.Reset();
}

void CCustomButton::Create(THolder<CCustomButton>& out, TAnimationPtr part, bool trackRect) {
    if (!part) {
        ZQ::Platform::Log("CCustomButton::Create without an animation");
        return;
    }
    THolder<CCustomButton> button = ZQ::MakeHolder<CCustomButton>();
    button->m_part = part;
    const char* name = part->GetName();
    button->CBaseControl::Create(name ? name : "", nullptr);
    button->SetText(ZQ::GetResource()->GetText("item_" + button->m_name));
    button->RefreshLook();
    part->Refresh();
    button->m_ownRectPart = part->FindDrawable("_button_rect");
    button->ReadRect();
    button->TrackRect = trackRect;
    out = button;
}

void CCustomButton::ReadRect() {
    // The part's own "_button_rect" wins; without it the hit rectangle is the part's bounding
    // rectangle.
    const ZQ::CRect* rect = m_ownRectPart ? m_ownRectPart->GetRect() : nullptr;
    if (rect)
        m_rect = *rect;
    else
        m_part->GetBoundingRect(m_rect);
}

bool CCustomButton::Update(const float& dt) {
    if (m_part && TrackRect) ReadRect();
    if (!m_visible) return true;
    return UpdateState(dt);
}
