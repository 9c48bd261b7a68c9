#pragma once

#include <cstdint>

#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "gui/controls/BaseState.h"
#include "rounds/base/ClickObject.h"

// A thing of the drag-and-drop mini game: a loose item the player drags, or a place it is
// dropped on. Hit by its pixel mask; an item without a mask by its rectangle.
class CMiniItem : public CBaseClickObject {
public:
    CMiniItem(const CLevelObjectData& object, ZQ::THolder<ZQ::IScene> scene);
    ~CMiniItem() override;

    // The mask alone, so a dragged item is hit where it is now. An item whose record asks for no
    // mask is hit inside its current rectangle only, never everywhere (it would match any place).
    bool HitTest(const ZQ::TPoint<int>& point, bool refreshBounds) override;
    virtual void SpareHook(int32_t) {}

    void MoveBy(const ZQ::TPoint<float>& offset);
    // Where the put-back flight brings the item, in whole pixels (truncated).
    void RememberHome();
    const ZQ::TPoint<int>& GetHome() const { return m_home; }
    // Some point of a 5-pixel grid over the target's bounding box lies on both of them.
    static bool Overlaps(const ZQ::THolder<CMiniItem>& target, const ZQ::THolder<CMiniItem>& item);
    // The level entry's layer and group number (the entry's first number); 0 without an entry.
    int32_t GetEntryLayer() const { return m_levelObject ? m_levelObject->layer : 0; }
    int32_t GetGroup() const { return m_levelObject ? m_levelObject->value0 : 0; }

    // Never filled: the item's own states take no part in play.
    ZQ::THolder<ZQ::CBaseState<CMiniItem>> m_itemState;
    ZQ::TPoint<int> m_home;
};

// The item states; no item ever holds one.
class CMiniItemDragState : public ZQ::CBaseState<CMiniItem> {
public:
    CMiniItemDragState() : CBaseState(1) {}
};

class CMiniItemDropState : public ZQ::CBaseState<CMiniItem> {
public:
    CMiniItemDropState() : CBaseState(2) {}

    float m_value = 0.0f;
};

ZQ::THolder<CMiniItem> CreateMiniItem(const CLevelObjectData& entry, ZQ::THolder<ZQ::IScene> scene);

// The light of the mini game: hidden while its switch-on delay runs, then on with a click of the
// switch, following the cursor inside the screen.
class CFlashlight : public ZQ::CRefCount {
public:
    CFlashlight(ZQ::TAnimationPtr animation, int layer, float delayMs);
    // Released, not destroyed: the scene owns the animation.
    ~CFlashlight() override;

    void Update(float frameMs);
    // The developer's switch: shown when hidden, hidden when shown; the delay is over.
    void Toggle();
    bool IsOn();
    const ZQ::TAnimationPtr& GetAnimation() const { return m_animation; }
    float GetDelay() const { return m_delay; }

    ZQ::TAnimationPtr m_animation;
    float m_delay = 0.0f;  // ms; 0 = on
};
