#pragma once

#include <vector>

#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "gui/controls/BaseControl.h"
#include "gui/controls/CustomButton.h"
#include "rounds/decor/DecorItem.h"
#include "rounds/decor/DecorLayers.h"

using TDecorItemDelegate = ZQ::IDelegate1<void, TDecorItemHolder&>;
using TDecorItemEvent = ZQ::TEvent<TDecorItemDelegate>;

// The rotate and delete buttons over the room item the player selected, at its top-right
// corner. The field subscribes to both events and does the work; each event gets a copy of the
// menu's holder, so a subscriber that empties its argument leaves the menu's item alone.
class CDecorItemMenu : public ZQ::CRefCount {
public:
    static constexpr int32_t kButtonLayer = CDecorLayers::kItemMenu;

    CDecorItemMenu(ZQ::THolder<ZQ::IScene> scene, TDecorItemHolder item);
    ~CDecorItemMenu() override;

    // Attaches and shows; an empty holder only detaches.
    void SetItem(TDecorItemHolder item);
    void SetVisible(bool show);
    // True while the cursor is over one of the buttons.
    bool Update(const float* frameMs);
    void PlaceButtons();

    const TDecorItemHolder& GetItem() const { return m_item; }
    bool IsShown() const { return m_shown; }

    TDecorItemEvent RotateEvent;
    TDecorItemEvent DeleteEvent;
    TDecorItemHolder m_item;
    ZQ::CRect m_itemBox;
    ZQ::THolder<ZQ::IScene> m_scene;
    bool m_shown = false;
    ZQ::THolder<CCustomButton> m_rotateButton;
    ZQ::THolder<CCustomButton> m_deleteButton;
    bool m_rotationAllowed = true;
    bool m_active = true;

private:
    void OnRotateClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void OnDeleteClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void ComputeRotationAllowed();
    ZQ::THolder<CCustomButton> MakeButton(const char* animation,
                                          void (CDecorItemMenu::*handler)(ZQ::HGENS::TControlPtr,
                                                                          const ZQ::TPoint<int>&, int));
};

ZQ::THolder<CDecorItemMenu> CreateDecorItemMenu(ZQ::THolder<ZQ::IScene> scene, TDecorItemHolder item);

// The Decor screen's category buttons: a click reports the button's index.
class CDecorMenuButtons : public ZQ::CRefCount {
public:
    // The button reports index, by default its place in the row.
    void AddButton(ZQ::TAnimationPtr part, int index = -1);
    void Update(const float& frameMs);

    ZQ::TEvent<ZQ::IDelegate1<void, int>> ButtonPressedEvent;
    std::vector<ZQ::THolder<CCustomButton>> m_buttons;

private:
    void OnButtonClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
};

ZQ::THolder<CDecorMenuButtons> CreateDecorMenuButtons();
