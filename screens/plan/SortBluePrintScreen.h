#pragma once

#include <string>

#include "rounds/sort/SortStageStatistic.h"
#include "screens/sort/ScreenWithPause.h"

// Plays the named sound once at the "SoundVolume" setting.
void PlaySoundOnce(const std::string& cue);

// The house plan of a stage's hidden-object part: the player's money, the decoration stars of the
// rooms, a badge on the room of each of the stage's levels, the rooms to enter (each with its
// entering transition, then the room's command) and, once the stage's items are all found, the
// yard ("next"), asked about first when the stage's money is below its goal.
class CSortBluePrintScreen : public CScreenWithPause {
public:
    static constexpr float kResultDelayMs = 50.0f;

    CSortBluePrintScreen();
    ~CSortBluePrintScreen() override;

    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override;
    void OnDeactivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    void InitPauseOverlay() override;
    void BindButtons() override;

    void ShowRoomRatings();
    void UpdateTransitions();
    void ShowLevelResult(const std::string& room, int level);
    void ShowStageResults();
    void UpdateTutorials();
    void UpdateRoomHover();

    // The room control of each level of the stage, level 1 first; empty for an unknown stage.
    static const char* const* StageRooms(int stage, int& count);

    const ZQ::THolder<CSortStageStatistic>& GetStageStatistic() const { return m_statistic; }
    const ZQ::TAnimationPtr& GetTransition() const { return m_transition; }
    const ZQ::TAnimationPtr& GetSortStars() const { return m_sortStars; }
    const std::string& GetHoveredRoom() const { return m_hoveredRoom; }

private:
    void EnterRoom(bool& entering, const char* photo);
    void LockRoom(const std::string& room);
    // The screen is still taking commands: none issued in this activation, not hiding.
    bool CanIssue() const;

    ZQ::THolder<CSortStageStatistic> m_statistic;
    float m_resultTimer = 0.0f;
    bool m_atticEntering = false;
    bool m_garageEntering = false;
    bool m_basementEntering = false;
    bool m_secretEntering = false;
    ZQ::TAnimationPtr m_transition;
    ZQ::TAnimationPtr m_sortStars;
    std::string m_hoveredRoom;
    std::string m_stageText;
};

ZQ::THolder<ZQ::IScreen> CreateSortBluePrintScreen();
