/*
 * Shows the items of a deque in the fixed rows that CollectRows finds in the part, starting at
 * m_firstRow, and keeps one item selected. Paging, selection and the rows change together:
 * m_firstRow decides which item each row shows, and ShowSelection moves the "_selected" track to
 * the row of m_selected. The optional slider maps 0 to 100 onto first rows 0 to LastFirstRow.
 * SetSliderFromTop writes the slider from m_firstRow and OnScroll reads m_firstRow back from it,
 * with m_scrollSuppressed keeping the two from echoing.
 */
#include "gui/controls/ListBoxControl.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace ZQ::HGENS {

CListBoxControl::~CListBoxControl() {
    if (m_slider) m_slider->ValueChangedEvent.Remove(this, &CListBoxControl::OnScroll);
}

void CListBoxControl::Create(const std::string& name, TScreenPtr screen) {
    CButtonControl::Create(name, screen);
    CollectRows();
    m_firstRow = 0;
    m_selected = 0;
    if (!m_rows.empty()) m_rows[0]->SetTrack("_selected", 0, false);
}

void CListBoxControl::CollectRows() {
    if (!m_part) return;
    // Probes "_text_1", "_text_2", ... until one is missing; the number of rows is fixed from here
    // on.
    for (int n = 1;; ++n) {
        char drawable[20];
        std::snprintf(drawable, sizeof(drawable), "_text_%d", n);
        TSubstitutedContainerPtr container =
            TSubstitutedContainerPtr::From(m_part->FindDrawable(drawable).Get());
        TAnimationPtr row = container ? container->GetSubstituted(0) : TAnimationPtr();
        if (!row) break;
        row->SetTrack("_unselected", 0, false);
        row->SetEnabled(false);
        m_rows.push_back(row);
    }
}

TAnimationPtr CListBoxControl::GetRow(int row) const {
    return IsRow(row) ? m_rows[static_cast<size_t>(row)] : TAnimationPtr();
}

void CListBoxControl::OnMouseEnter(TControlPtr self) {
    CBaseControl::OnMouseEnter(self);
}

void CListBoxControl::OnMouseLeave(TControlPtr self) {
    CBaseControl::OnMouseLeave(self);
}

void CListBoxControl::OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    CBaseControl::OnMouseDown(self, mouse, buttons);
}

void CListBoxControl::RefreshRow(int row, int item) {
    const TAnimationPtr& animation = m_rows[static_cast<size_t>(row)];
    if (item >= 0 && item < GetItemCount()) {
        wchar_t number[15];
        // Numbers from 1 in a width of two: item 4 shows as " 5. " before its text.
        std::swprintf(number, sizeof(number) / sizeof(number[0]), L"%2d. ", item + 1);
        animation->SetChildText("_text", number + m_items[static_cast<size_t>(item)]);
        animation->SetEnabled(true);
    } else {
        animation->SetEnabled(false);
    }
}

void CListBoxControl::RefreshRows(int first) {
    for (int row = 0; row < GetRowCount(); ++row)
        RefreshRow(row, first + row);
}

void CListBoxControl::ShowSelection(int item) {
    if (IsRow(m_highlightedRow))
        m_rows[static_cast<size_t>(m_highlightedRow)]->SetTrack("_unselected", 0, false);
    m_selected = item;
    const int row = item - m_firstRow;
    if (IsRow(row)) m_rows[static_cast<size_t>(row)]->SetTrack("_selected", 0, false);
    m_highlightedRow = row;
}

void CListBoxControl::OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    // Only a whole row selects: without rows, or in the pixels below the last row, nothing.
    if (m_rowHeight > 0) {
        // With top 100 and row height 30, a click at y 175 gives row 2 and the item m_firstRow +
        // 2; clicking the selected item fires nothing.
        const int row = (mouse.y - m_rect.top) / m_rowHeight;
        const int item = row + m_firstRow;
        if (IsRow(row) && item < GetItemCount() && item != m_selected) {
            ShowSelection(item);
            OnSelectionChanged(Self());
        }
    }
    CBaseControl::OnClick(self, mouse, buttons);
}

void CListBoxControl::SetSelected(int index) {
    const int count = GetItemCount(), rows = GetRowCount();
    if (index == m_selected || index < 0 || index >= count) return;
    // Pages by whole rows, clamped to the last page: with 5 rows and 12 items, index 11 gives page
    // 10, cut to 7, so the item shows in row 4.
    int page = rows > 0 ? index - index % rows : 0;
    if (count >= rows) page = std::min(page, count - rows);
    if (page != m_firstRow) {
        m_firstRow = page;
        RefreshRows(page);
        SetSliderFromTop();
    }
    ShowSelection(index);
    OnSelectionChanged(Self());
}

const wchar_t* CListBoxControl::GetSelectedText() const {
    if (m_selected < 0 || m_selected >= GetItemCount()) return nullptr;
    return m_items[static_cast<size_t>(m_selected)].c_str();
}

int CListBoxControl::FindItem(const std::wstring& text) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[static_cast<size_t>(i)] == text) return i;
    return -1;
}

void CListBoxControl::AddItem(const std::wstring& text) {
    m_items.push_back(text);
    // Refreshes only when the new item lands in the rows shown.
    if (GetItemCount() <= m_firstRow + GetRowCount()) RefreshRows(m_firstRow);
    SyncSlider();
    OnItemsChanged(Self());
}

void CListBoxControl::RemoveItem(int index) {
    if (index < 0 || index >= GetItemCount()) return;
    // The page the slider stood for before, as far as the shorter list reaches: its value,
    // read against the new length, would stand for another row.
    const bool scrolled = m_slider && m_slider->IsVisible();
    const bool selectedGoes = index == m_selected;
    m_items.erase(m_items.begin() + index);
    // Without a visible slider the rows go back to the top.
    m_firstRow = scrolled ? std::min(m_firstRow, LastFirstRow()) : 0;
    RefreshRows(m_firstRow);
    SyncSlider();
    // The selection stays on its item when one in front of it goes, and the highlight follows
    // the rows, which may have moved.
    ShowSelection(index < m_selected ? m_selected - 1 : m_selected);
    // Removing the selected item selects the one before it and fires the change; at index 0,
    // SetSelected(-1) is refused and the selection stays on the new first item without an event.
    if (selectedGoes) SetSelected(index - 1);
    OnItemsChanged(Self());
}

void CListBoxControl::Clear() {
    m_items.clear();
    m_firstRow = 0;
    RefreshRows(0);
    SyncSlider();
    // Back to the look of a new list: the first row highlighted.
    ShowSelection(0);
    OnItemsChanged(Self());
}

int CListBoxControl::GetFirstRowFromSlider() const {
    if (!m_slider || !m_slider->IsVisible() || m_items.empty()) return 0;
    // Rounded down: with 12 items, 5 rows and a value of 50, 3.5 gives first row 3.
    const double first = static_cast<double>(GetItemCount() - GetRowCount()) * m_slider->GetValue() / 100.0;
    return std::max(0, static_cast<int>(first));
}

int CListBoxControl::LastFirstRow() const {
    return std::max(0, GetItemCount() - GetRowCount());
}

int CListBoxControl::SliderValueOfRow(int first) const {
    // Rounded up, so that the row read back from the value (rounded down) is this one again.
    const int range = LastFirstRow();
    // With range 7 and row 3, (300 + 6) / 7 = 43, and 7 * 43 / 100 reads back 3; plain 300 / 7 =
    // 42 would read back 2.
    return range > 0 ? (first * 100 + range - 1) / range : 0;
}

void CListBoxControl::SetSliderFromTop() {
    if (!m_slider) return;
    // The flag makes OnScroll ignore any value notification that this write causes.
    m_scrollSuppressed = true;
    m_slider->SetValue(SliderValueOfRow(m_firstRow), false);
    m_scrollSuppressed = false;
}

void CListBoxControl::SyncSlider() {
    if (!m_slider) return;
    // The slider shows only while the list is visible and longer than its rows.
    if (m_visible && GetItemCount() > GetRowCount()) {
        m_slider->SetVisible(true);
        SetSliderFromTop();
    } else {
        m_slider->SetVisible(false);
    }
}

void CListBoxControl::OnScroll(TControlPtr slider) {
    if (m_scrollSuppressed || !m_slider) return;
    int first = GetFirstRowFromSlider();
    // An arrow press moves one row, though its step of 100 / (items - rows) need not reach the
    // next row's value or may pass it. The slider then stands on the row's own value, so that
    // the next press starts from there.
    const int value = m_slider->GetValue(), step = m_slider->GetStep(), at = SliderValueOfRow(m_firstRow);
    if (!m_slider->IsDragging() && step > 0 && value != at) {
        // With 12 items and 5 rows the step is 14; at row 3 the value is 43, and a step forward
        // makes it 57, which reads back as row 3, so this picks row 4 and the slider is moved to
        // its value 58.
        if (value == std::min(at + step, 100))
            first = std::min(m_firstRow + 1, LastFirstRow());
        else if (value == std::max(at - step, 0))
            first = std::max(m_firstRow - 1, 0);
    }
    if (value != SliderValueOfRow(first)) {
        // SetSliderFromTop reads m_firstRow, so it holds the new row only for the write and is
        // restored, keeping the old row for the comparison below.
        const int keep = m_firstRow;
        m_firstRow = first;
        SetSliderFromTop();
        m_firstRow = keep;
    }
    if (first == m_firstRow) return;
    m_firstRow = first;
    RefreshRows(first);
    ShowSelection(m_selected);
    FireEvent(ScrolledEvent, slider);
}

void CListBoxControl::SetScrollSlider(bool on, TScreenPtr screen) {
    if (on == static_cast<bool>(m_slider)) return;
    if (on) {
        CreateScrollSlider(screen);
    } else {
        m_slider->Destroy();
        DropSlider();
    }
}

void CListBoxControl::DropSlider() {
    // The slider stays in its screen's list: it must not call back into this list box.
    if (m_slider) m_slider->ValueChangedEvent.Remove(this, &CListBoxControl::OnScroll);
    m_slider.Reset();
}

void CListBoxControl::CreateScrollSlider(TScreenPtr screen) {
    if (m_slider) {
        m_slider->Destroy();
        DropSlider();
    }
    if (!screen) return;
    // The slider starts at the value of the current first row, on a range of 0 to 100.
    m_slider = screen->CreateSlider(m_name + "_slider", SliderValueOfRow(m_firstRow), 0, 100, false);
    if (!m_slider) return;
    m_slider->ValueChangedEvent.Subscribe(this, &CListBoxControl::OnScroll);
    SyncSlider();
}

void CListBoxControl::OnSelectionChanged(TControlPtr self) {
    FireEvent(SelectionChangedEvent, self);
}

void CListBoxControl::OnItemsChanged(TControlPtr self) {
    FireEvent(ItemsChangedEvent, self);
    // The arrow step is one row's share of 0 to 100: 12 items on 5 rows give 100 / 7 = 14, and a
    // list that fits gives 100.
    if (m_slider) m_slider->SetStep(100 / std::max(1, GetItemCount() - GetRowCount()));
}

void CListBoxControl::OnVisibleChanged(TControlPtr self) {
    SyncSlider();
    CButtonControl::OnVisibleChanged(self);
}

void CListBoxControl::OnEnabledChanged(TControlPtr self) {
    if (m_slider) m_slider->SetEnabled(m_enabled);
    CButtonControl::OnEnabledChanged(self);
}

void CListBoxControl::UpdateRect() {
    CButtonControl::UpdateRect();
    // Rows split the rectangle evenly: 150 pixels over 5 rows gives 30, and no rows give 0, which
    // turns clicks off.
    m_rowHeight = m_rows.empty() ? 0 : (m_rect.bottom - m_rect.top) / GetRowCount();
}

void CListBoxControl::RefreshLook() {
    PlayTrack(m_enabled ? "_enabled" : "_disabled");
}

}  // namespace ZQ::HGENS
