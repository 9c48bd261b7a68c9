#pragma once

#include <deque>
#include <string>
#include <vector>

#include "gui/controls/ButtonControl.h"
#include "gui/controls/SliderControl.h"

namespace ZQ::HGENS {

// A list of texts shown in the part's fixed rows "_text_1", "_text_2", ... (each hosting a row
// with the text "_text" and the tracks "_selected" and "_unselected"), numbered from 1, with one
// selected item, paging, and an optional vertical scroll slider: the screen's slider N + "_slider".
class CListBoxControl : public CButtonControl {
public:
    CListBoxControl() = default;
    ~CListBoxControl() override;

    void Create(const std::string& name, TScreenPtr screen) override;
    void OnMouseEnter(TControlPtr self) override;
    void OnMouseLeave(TControlPtr self) override;
    void OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnVisibleChanged(TControlPtr self) override;
    void OnEnabledChanged(TControlPtr self) override;
    void UpdateRect() override;
    void RefreshLook() override;

    virtual void OnSelectionChanged(TControlPtr self);
    // Value notifications of the scroll slider.
    virtual void OnScroll(TControlPtr slider);
    virtual void OnItemsChanged(TControlPtr self);

    void AddItem(const std::wstring& text);
    void RemoveItem(int index);
    void Clear();
    // Selects an item and scrolls it into view; out-of-range indexes and the selected one change
    // nothing.
    void SetSelected(int index);
    int GetSelected() const { return m_selected; }
    // Null when the selected index is no item (an empty list).
    const wchar_t* GetSelectedText() const;
    int FindItem(const std::wstring& text) const;
    int GetFirstRowFromSlider() const;
    void SetScrollSlider(bool on, TScreenPtr screen);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    TAnimationPtr GetRow(int row) const;
    int GetFirstRow() const { return m_firstRow; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetHighlightedRow() const { return m_highlightedRow; }
    THolder<CSliderControl> GetSlider() const { return m_slider; }

    TControlEvent SelectionChangedEvent;
    TControlEvent ScrolledEvent;
    TControlEvent ItemsChangedEvent;

private:
    void CollectRows();
    void RefreshRow(int row, int item);
    void RefreshRows(int first);
    void ShowSelection(int item);
    // The first row of the last page; 0 while the list fits.
    int LastFirstRow() const;
    // The slider value that stands for a first row.
    int SliderValueOfRow(int first) const;
    void SetSliderFromTop();
    void SyncSlider();
    void CreateScrollSlider(TScreenPtr screen);
    void DropSlider();
    bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }

    THolder<CSliderControl> m_slider;
    int m_firstRow = 0;
    std::deque<std::wstring> m_items;
    std::vector<TAnimationPtr> m_rows;
    int m_rowHeight = 0;
    int m_selected = 0;
    bool m_scrollSuppressed = false;
    // The row last given "_selected"; kept even when it lies outside the rows.
    int m_highlightedRow = 0;
};

}  // namespace ZQ::HGENS
