#pragma once

#include <string>

#include "framework/scene/SceneInterfaces.h"
#include "gui/controls/BaseControl.h"

namespace ZQ::HGENS {

// A push button drawn by the screen's animation: the control called N binds to the first
// substituted animation of the drawable "_item_" + N, shows its state by that part's tracks
// ("_up", "_over", "_leave", "_down", "_disabled"), takes its caption from the text key
// "item_" + N and its hit rectangle from the part's "_button_rect", or from the whole part.
class CButtonControl : public CBaseControl {
public:
    CButtonControl() = default;
    ~CButtonControl() override;

    void OnDestroy(TControlPtr self) override;
    void Create(const std::string& name, TScreenPtr screen) override;
    void Attach(TControlPtr self, TScreenPtr screen) override;
    void OnMouseEnter(TControlPtr self) override;
    void OnMouseLeave(TControlPtr self) override;
    void OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnMouseUp(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnVisibleChanged(TControlPtr self) override;
    void OnEnabledChanged(TControlPtr self) override;
    void UpdateRect() override;

    virtual void RefreshLook();
    virtual void SetText(const std::wstring& text);
    // Null without a part.
    virtual const wchar_t* GetText();
    virtual TAnimationPtr GetAnimation();

    // Binds the part "_item_" + name of the animation; true when one was bound.
    bool BindPart(TAnimationPtr animation);

    // While clear, the next mouse entry fires no enter event: a release is followed by the
    // Over state's entry, which is no new arrival of the mouse.
    int EnterArmed = 1;

protected:
    // SetTrack (track, 0, false) of the part; nothing without a part.
    void PlayTrack(const char* track);

    TAnimationPtr m_part;
    TDrawablePtr m_rectPart;
};

}  // namespace ZQ::HGENS
