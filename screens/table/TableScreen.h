#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "screens/sort/ScreenWithPause.h"
#include "screens/table/TableButton.h"

// The kitchen table: five things (a ring, a box, an envelope, a tax paper and a photo) that
// sparkle until the player has looked at them. Each opens a short message about it; the box opens
// a tutorial page of its own, "kitchen_box", instead. "skip" leaves at any time; once all five
// were looked at it gives way to "continue", with an arrow pointing at it. Both issue "next".
class CTableScreen : public CScreenWithPause {
public:
    static constexpr const char* kItems[] = {"ring", "box", "envelope", "tax", "photo"};
    static constexpr float kArrowAngle = 1.5707964f;  // a quarter turn: the arrow points down

    CTableScreen();
    ~CTableScreen() override;

    void OnActivate() override;
    void OnCreate() override;

    ZQ::THolder<CTableButton> CreateTableButton(const std::string& name);
    void OnItemClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void OnContinueEnter(ZQ::HGENS::TControlPtr control);
    void OpenItemWarning(const std::string& itemName);

    const ZQ::TAnimationPtr& GetArrow() const { return m_arrow; }
    int GetArrowsMade() const { return m_arrowsMade; }

private:
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_continue;
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_skip;
    ZQ::TAnimationPtr m_arrow;
    int m_arrowsMade = 0;
};

ZQ::THolder<ZQ::IScreen> CreateTableScreen();
