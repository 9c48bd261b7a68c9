#pragma once

#include <list>
#include <string>

#include "framework/base/Geometry.h"
#include "gui/controls/BaseState.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/mini/MiniItem.h"

class CMiniGameField;

using TMiniItemList = std::list<ZQ::THolder<CMiniItem>>;
using TMiniMouseState = ZQ::CBaseState<CMiniGameField, float>;

// The field of the drag-and-drop mini game. The level places targets and loose items; the player
// drags each item onto the target of its group before the money, which drains while the round
// runs, is gone. The Mini screen hands it its scene and its animation (with the texts
// "_text_time" and "_text_money"), loads the level and updates it every frame. The first outcome
// is final: once won or lost, the money stops, no new drag starts and the other outcome is
// ignored, so the result is saved and the money paid once.
class CMiniGameField : public CBaseGameField {
public:
    static constexpr float kStartMoney = 500.0f;
    static constexpr float kDrainMoney = 5.0f;
    static constexpr float kDrainSeconds = 1.5f;
    static constexpr float kLightDelayMs = 3000.0f;
    // Added to a dragged item's layer, so that it is drawn over the room's things.
    static constexpr int kDragLayer = 1000;

    CMiniGameField();
    ~CMiniGameField() override;

    // Always true; a level missing from the table gives a round without items.
    bool LoadLevel(const std::string& levelName) override;
    void Update(const float* frameMs) override;
    // Elapsed seconds, the drain of the money, the clock text.
    void AdvanceTime(const float* frameMs) override;
    void Win() override;
    void Lose() override;
    void SaveResult() override;
    void Reset() override;
    virtual void Prepare() {}

    bool SetMouseState(ZQ::THolder<TMiniMouseState> state);
    TMiniMouseState* GetMouseState() const { return m_mouseState.Get(); }
    ZQ::THolder<CMiniItem> FindItemAt(int x, int y);
    bool FindTargetUnder(const ZQ::THolder<CMiniItem>& item, ZQ::THolder<CMiniItem>& target);
    void OnItemDropped(const ZQ::THolder<CMiniItem>& item);
    // The item's animation destroyed and every entry of it taken from the item list.
    void RemoveItem(const ZQ::THolder<CMiniItem>& item);
    // Neither won nor lost.
    bool IsPlaying() const { return !m_won && !m_lost; }

    void BuildLevel();
    void SortItemsByLayer();
    void UpdateMoneyText();
    void UpdateTimeText();
    void ShowWelcomeTutorial();

    float GetRoundMoney() const { return m_roundMoney; }
    const TMiniItemList& GetItems() const { return m_items; }
    const TMiniItemList& GetTargets() const { return m_targets; }
    const ZQ::THolder<CFlashlight>& GetLight() const { return m_light; }

    ZQ::TStateHolder<CMiniGameField, float> m_mouseState;
    // The round's own money; the base's stays 0.
    float m_roundMoney = kStartMoney;
    TMiniItemList m_items;
    TMiniItemList m_targets;
    float m_drainTimer = 0.0f;  // s
    ZQ::THolder<CFlashlight> m_light;
    // The last clock text written, per field: a new round writes its first one in any case.
    std::wstring m_timeText;
    bool m_timeTextWritten = false;
    // The welcome page is asked for once per field: a tutorial screen that cannot open is not
    // asked for again every frame.
    bool m_welcomeRequested = false;
};

// The mouse at rest: a press on an item picks it, and the drag starts on the next update with
// the button still held.
class CMiniMouseIdleState : public TMiniMouseState {
public:
    CMiniMouseIdleState() : TMiniMouseState(1) {}

    bool Update(float frameMs) override;

    bool m_pressed = false;
    ZQ::TPoint<int> m_press;
    ZQ::THolder<CMiniItem> m_picked;
};

// An item follows the cursor until the button is let go, and is then dropped.
class CMiniMouseDragState : public TMiniMouseState {
public:
    CMiniMouseDragState(const ZQ::THolder<CMiniItem>& item, const ZQ::TPoint<int>& press);

    bool Enter(CMiniGameField* owner) override;
    bool Update(float frameMs) override;

    ZQ::TPoint<float> m_last;
    ZQ::THolder<CMiniItem> m_item;
};
