#pragma once

#include <vector>

#include "gui/controls/BaseControl.h"
#include "gui/controls/CheckBoxControl.h"

namespace ZQ::HGENS {

// Numbered check boxes of which one, or none, is checked. A group called N makes an item for
// each screen part "_item_" + N + "_radio_" + n, n = 1, 2, ... without gaps. The items are
// ordinary controls of the screen that toggle themselves; the group corrects their flags after
// each click and reports the selected index.
class CRadioGroupControl : public CBaseControl {
public:
    CRadioGroupControl() = default;
    ~CRadioGroupControl() override;

    void Create(const std::string& name, TScreenPtr screen) override;
    void OnVisibleChanged(TControlPtr self) override;
    void OnEnabledChanged(TControlPtr self) override;
    void UpdateRect() override;

    virtual void OnSelectionChanged(TControlPtr self);

    // index -1 (none) or an item's index; others are ignored.
    void SetSelected(int index);
    int GetSelected() const { return m_selected; }
    void OnItemClick(TControlPtr item, const TPoint<int>& mouse, int buttons);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    THolder<CCheckBoxControl> GetItem(int index) const;

    TControlEvent SelectionChangedEvent;

private:
    void SetItemChecked(CCheckBoxControl& item, bool checked);

    std::vector<THolder<CCheckBoxControl>> m_items;
    int m_selected = -1;
};

}  // namespace ZQ::HGENS
