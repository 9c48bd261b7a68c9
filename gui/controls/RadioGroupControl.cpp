/*
 * Groups the check boxes that the screen's animation offers as "_item_" + name + "_radio_N" into
 * one choice. Create makes each item through the screen, tags it with its index and listens to its
 * clicks. OnItemClick and SetSelected then keep at most one item checked and m_selected on it,
 * with -1 meaning none. Enabled and visible flags are passed down to the items, and the rectangle
 * is gathered from them.
 */
#include "gui/controls/RadioGroupControl.h"

#include "framework/scene/AnimationObject.h"

namespace ZQ::HGENS {

CRadioGroupControl::~CRadioGroupControl() {
    // The items may outlive the group in their screen's list: they must not call back into it.
    for (const THolder<CCheckBoxControl>& item : m_items)
        item->ClickEvent.Remove(this, &CRadioGroupControl::OnItemClick);
}

void CRadioGroupControl::Create(const std::string& name, TScreenPtr screen) {
    CBaseControl::Create(name, screen);
    TAnimationPtr animation = screen ? screen->GetAnimation() : TAnimationPtr();
    if (animation) {
        // Starts from an empty rectangle, so the group's bounds are the union of its items.
        m_rect = CRect{};
        for (int n = 1;; ++n) {
            const std::string itemName = name + "_radio_" + std::to_string(n);
            if (!TSubstitutedContainerPtr::From(animation->FindDrawable("_item_" + itemName).Get())) break;
            THolder<CCheckBoxControl> item = screen->CreateCheckBox(itemName, false);
            if (!item) break;
            // The tag is the item's index, which OnItemClick reads back.
            item->SetTag(n - 1);
            item->ClickEvent.Subscribe(this, &CRadioGroupControl::OnItemClick);
            UnionRect(m_rect, item->GetRect(), m_rect);
            m_items.push_back(item);
        }
    }
    m_selected = -1;
}

THolder<CCheckBoxControl> CRadioGroupControl::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return {};
    return m_items[static_cast<size_t>(index)];
}

void CRadioGroupControl::SetItemChecked(CCheckBoxControl& item, bool checked) {
    // Sets the flag directly rather than through a click.
    item.Checked = checked;
    item.RefreshLook();
    item.OnCheckedChanged(TControlPtr(&item));
}

void CRadioGroupControl::OnItemClick(TControlPtr item, const TPoint<int>&, int) {
    const int index = item ? item->GetTag() : -1;
    if (index < 0 || index >= GetItemCount()) return;
    if (index == m_selected) {
        // The click toggled the selected item off: a radio item stays on.
        CCheckBoxControl& selected = *m_items[static_cast<size_t>(index)];
        if (!selected.Checked) SetItemChecked(selected, true);
        return;
    }
    // Only the former item is unchecked here; the clicked one keeps the state its own click gave
    // it.
    if (m_selected != -1 && m_items[static_cast<size_t>(m_selected)]->Checked)
        SetItemChecked(*m_items[static_cast<size_t>(m_selected)], false);
    m_selected = index;
    OnSelectionChanged(Self());
}

void CRadioGroupControl::SetSelected(int index) {
    // -1 clears the selection; indexes beyond the items and the current one change nothing.
    if (index < -1 || index >= GetItemCount() || index == m_selected) return;
    if (m_selected != -1 && m_items[static_cast<size_t>(m_selected)]->Checked)
        SetItemChecked(*m_items[static_cast<size_t>(m_selected)], false);
    if (index != -1 && !m_items[static_cast<size_t>(index)]->Checked)
        SetItemChecked(*m_items[static_cast<size_t>(index)], true);
    m_selected = index;
    OnSelectionChanged(Self());
}

void CRadioGroupControl::OnSelectionChanged(TControlPtr self) {
    FireEvent(SelectionChangedEvent, self);
}

void CRadioGroupControl::OnEnabledChanged(TControlPtr self) {
    for (const THolder<CCheckBoxControl>& item : m_items)
        item->SetEnabled(m_enabled);
    CBaseControl::OnEnabledChanged(self);
}

void CRadioGroupControl::OnVisibleChanged(TControlPtr self) {
    for (const THolder<CCheckBoxControl>& item : m_items)
        item->SetVisible(m_visible);
    CBaseControl::OnVisibleChanged(self);
}

void CRadioGroupControl::UpdateRect() {
    m_rect = CRect{};
    for (const THolder<CCheckBoxControl>& item : m_items) {
        // Each item updates its own rectangle first, so the union is taken from current bounds.
        item->UpdateRect();
        UnionRect(m_rect, item->GetRect(), m_rect);
    }
}

}  // namespace ZQ::HGENS
