#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/sort/ScrollList.h"
#include "rounds/sort/SortClickObject.h"
#include "rounds/sort/SortPanel.h"
#include "rounds/sort/ToolTip.h"

struct CLevelData;
struct CLevelProgressRecord;

using TFieldEvent = ZQ::TEvent<ZQ::IDelegate0<void>>;

// The field of the hidden-object round. The Sort screen makes one per level, hands it its scene
// (SetScene), its screen animation and panel (CreateWidgets) and loads the level
// (LoadSortLevel): the level's list of items is drawn once per player and kept, the room's
// objects are built and ordered, a half-done level is brought back, and the result goes into
// the player's progress record of the level.
class CSortGameField : public CBaseGameField {
public:
    static constexpr float kHintReminderMs = 20000.0f;

    CSortGameField();
    ~CSortGameField() override;

    // money += amount, shown in the panel; on the first room it pulses until an item was found.
    void AddMoney(float amount) override;
    void ShowMoneyGoal(float goal) override;
    void ClearObjects() override;
    void SaveResult() override;
    // Time, money, the won flag and the level name cleared, flights and effects dropped (they
    // point at the objects), then the objects. The lost and active flags stay.
    void Reset() override;

    bool LoadSortLevel(const std::string& levelName, bool restoreSaved);
    void CreateWidgets(const ZQ::TAnimationPtr& screenAnimation, const ZQ::THolder<CSortPanel>& panel);
    void BuildObjects(bool restoreSaved);
    // The clock text, and the tick of the last 30 seconds when tick is set.
    void UpdateTimeDisplay(bool tick);

    // Play. The Sort screen calls Update every frame; once the level is won or lost, Update only
    // runs the flights and effects still under way (no clicks, no clock), so that IsIdle comes
    // true and the screen can issue its result command. UpdateEffects is that step on its own.
    void Update(const float* frameMs) override;
    void UpdateEffects(const float* frameMs);
    // A click hit this object; silent plays no find sound.
    virtual void ItemFound(const ZQ::THolder<CSortClickObject>& object, bool silent);
    // time -= frameMs / 1000, then the clock display with its tick.
    void AdvanceTime(const float* frameMs) override;
    // The won or lost flag, the result saved, the tool tip gone, the tick stopped, the cue. The
    // active flag stays.
    void Win() override;
    void Lose() override;
    void OnMouseIdle(const ZQ::TPoint<float>& mouse) override;
    void OnMouseMoved(const ZQ::TPoint<float>& mouse) override;
    // The hint button: a coin flies to an item (or, with none left, a helper) of the room.
    void UseHint();
    // No queued action busy and no end-of-level box on screen.
    bool IsIdle();
    // All required items found (the box and its flights follow), or the screen's early finish.
    void CompleteLevel();
    void CheckEnd();
    // A found object has reached the panel: it joins its list and its repair is queued when its
    // partner is there.
    void OnItemCollected(const ZQ::THolder<CSortClickObject>& object);
    void RefreshPanelLists();
    void WrongClick();
    void TimePenalty();
    void StopTimeTick();
    void UpdateTutorials();
    void UpdateBoxSequence();
    // The cheat: every item of the room found at once, without sounds or flights.
    void CollectAllItems();
    bool FindRepairPartner(const ZQ::THolder<CSortClickObject>& object,
                           ZQ::THolder<CSortClickObject>& partner);
    ZQ::THolder<CSortClickObject> FindObjectAt(const TSortObjectList& list, int32_t x, int32_t y);
    // The level was found and has something to find; a field without one never wins.
    bool HasPlayableLevel() const { return m_levelPlayable; }
    // The panel slot a found item flies to: its order number - 1, within the slots; -1 for none.
    int32_t GetItemSlot(const CSortClickObject& object) const;
    // Opens the tutorial screen over the round and stops the host while a page is up.
    void OpenTutorialScreen();

    void GenerateItems();
    void ApplyGeneratedItems();
    void RestoreSavedState();
    void RemoveShPartner(const ZQ::THolder<CSortClickObject>& object);
    void SortObjectsByLayer();
    // The stage clock lives on the progress record of the stage's first level.
    void LoadStageTime();
    void SaveStageTime();
    std::string GetStageFirstLevelName() const;
    bool IsFinished() const { return m_finished; }
    void SetFinished() { m_finished = true; }

    // An object the player can find in the room: an item with its record and a mask to click.
    static bool IsFindable(const CSortClickObject& object);
    // Money is compared in whole cents, so float sums taken in any order reach the same goal.
    static bool MoneyReached(float money, float goal);

    TFieldEvent WrongClickEvent;
    TFieldEvent ItemCollectedEvent;
    TFieldEvent HintReminderEvent;
    TSortObjectList m_foundItems;
    TSortObjectList m_foundHelpers;
    // Every object still in the room, lowest layer first.
    TSortObjectList m_sceneObjects;
    ZQ::THolder<CSortToolTip> m_toolTip;
    ZQ::CRect m_playRect;
    ZQ::TAnimationPtr m_boxAnimation;
    ZQ::TAnimationPtr m_helperFoundAnimation;
    ZQ::TAnimationPtr m_roomAnimation;  // the level's room, when its record names one
    ZQ::THolder<CSortPanel> m_panel;
    int32_t m_itemsRequired = 0;
    float m_wrongClickWindow = 0.0f;  // ms
    float m_wrongClickLimit = 0.0f;
    float m_timePenalty = 0.0f;    // s
    float m_windowElapsed = 0.0f;  // ms
    float m_wrongClicks = 0.0f;
    ZQ::TPoint<int> m_complexTutorialPoint;
    float m_timeScale = 1.0f;
    bool m_playEnabled = true;
    bool m_complexTutorialRequest = false;
    bool m_helperTooEarly = false;
    bool m_boxRequested = false;
    bool m_boxFilled = false;
    bool m_boxClosing = false;
    bool m_mouseMoved = false;
    bool m_timeTickPlaying = false;
    bool m_finished = false;
    std::wstring m_timeText;
    int32_t m_findCounter = 0;
    int32_t m_hintsUsed = 0;
    float m_hintReminder = 0.0f;  // ms
    // Items brought back whose helper was found but whose repair had not run yet: (item,
    // helper), for play to queue the repair again.
    std::vector<std::pair<ZQ::THolder<CSortClickObject>, ZQ::THolder<CSortClickObject>>> m_pendingRepairs;
    bool m_levelPlayable = false;

private:
    bool IsOverScreenControl(const ZQ::TPoint<int>& point) const;
    void QueuePendingRepairs();
    void HideToolTip();
    void DiscardObject(const ZQ::THolder<CSortClickObject>& object);
    void RemoveFromScene(const ZQ::THolder<CSortClickObject>& object);
    ZQ::THolder<CSortClickObject> FindInScene(const std::string& itemName) const;
    const CLevelData* FindLevel() const;
    CLevelProgressRecord& Progress() const;
};
