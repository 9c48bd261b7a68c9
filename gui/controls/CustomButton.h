#pragma once

#include "gui/controls/ButtonControl.h"

// A button made on an animation the game already holds, without a screen; the rounds build
// their item menus from it. With TrackRect its hit rectangle follows the part every frame.
class CCustomButton : public ZQ::HGENS::CButtonControl {
public:
    using ZQ::HGENS::CButtonControl::Create;

    CCustomButton() = default;
    ~CCustomButton() override;

    // out := a new button bound to part, not attached: it has no state (and reacts to nothing)
    // until its owner changes its enabled flag. Without a part nothing is made.
    static void Create(ZQ::THolder<CCustomButton>& out, ZQ::TAnimationPtr part, bool trackRect);

    bool Update(const float& dt) override;

    bool TrackRect = true;

private:
    void ReadRect();

    ZQ::TDrawablePtr m_ownRectPart;
};
