#pragma once

#include <vector>

#include "rounds/base/Action.h"
#include "screens/sort/ScreenWithPause.h"

// The house plan of the decoration part: the ten rooms with their locks and stars, the player's
// money, a marker under the pointer. The room of the current stage is unlocked for good 1500 ms
// after the plan opens (once per player); unlocked rooms lead to their decoration round, the
// basement (room 10) first through the choice of its three rooms.
class CDecorBluePrintScreen : public CScreenWithPause, public CActionWorker {
public:
    static constexpr float kUnlockDelayMs = 1500.0f;
    static constexpr int kRoomCount = 10;

    CDecorBluePrintScreen() : CActionWorker(this) {}
    ~CDecorBluePrintScreen() override;

    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    void InitPauseOverlay() override;
    void BindButtons() override;

    void ShowMoney();
    void UnlockStageRoom();
    void UnlockAllRooms();
    void UpdateRooms();
    void ShowRoomRating(int room);
    void SetRoomLockState(int room, bool locked, bool visited);
    void UpdateRoomMarkers();
    void UpdateTutorials();

    const std::vector<ZQ::TAnimationPtr>& GetRoomMarkers() const { return m_roomMarkers; }
    const ZQ::TAnimationPtr& GetLockAnimation() const { return m_lockAnimation; }
    const ZQ::TAnimationPtr& GetArrow() const { return m_arrow; }
    bool IsUnlockDone() const { return m_unlockDone; }
    bool IsBasementChoiceOpened() const { return m_basementChoiceOpened; }

private:
    // The lock container of a room: its first animation the lock, its second the stars.
    ZQ::TSubstitutedContainerPtr LockContainer(int room);
    // The screen is still taking commands: none issued in this activation, not hiding.
    bool CanIssue() const;

    float m_unlockDelay = kUnlockDelayMs;
    bool m_unlockDone = false;
    std::vector<ZQ::TAnimationPtr> m_roomMarkers;
    bool m_basementChoiceOpened = false;
    ZQ::TAnimationPtr m_lockAnimation;
    ZQ::TAnimationPtr m_arrow;
    ZQ::TAnimationPtr m_returnAnimation;
};

ZQ::THolder<ZQ::IScreen> CreateDecorBluePrintScreen();
