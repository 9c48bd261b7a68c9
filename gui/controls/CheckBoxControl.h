#pragma once

#include "gui/controls/ButtonControl.h"

namespace ZQ::HGENS {

// A two-state toggle bound like a button. Its part shows one of six tracks: a prefix ("_",
// "_over_" while hovered, "_disabled_" while disabled) followed by "checked" or "unchecked".
class CCheckBoxControl : public CButtonControl {
public:
    CCheckBoxControl() = default;

    // The binding set the checked look, which the button's "_up" would cover until the next
    // refresh: the look is shown again at once.
    void Attach(TControlPtr self, TScreenPtr screen) override;
    void OnMouseEnter(TControlPtr self) override;
    void OnMouseLeave(TControlPtr self) override;
    void OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void RefreshLook() override;

    virtual void OnCheckedChanged(TControlPtr self);

    // A writer that changes it calls RefreshLook and OnCheckedChanged itself.
    bool Checked = true;
    TControlEvent CheckedChangedEvent;
};

}  // namespace ZQ::HGENS
