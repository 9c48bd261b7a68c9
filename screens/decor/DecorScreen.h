#pragma once

#include <string>
#include <vector>

#include "framework/motion/FlyObject.h"
#include "rounds/base/Action.h"
#include "rounds/decor/DecorGameField.h"
#include "rounds/decor/DecorItemMenu.h"
#include "rounds/decor/DecorSelecter.h"
#include "screens/sort/ScreenWithPause.h"

// The host of one decoration room: the field with its room, the catalogue's five strips and
// category buttons, the goal buttons "goal" and "goal_ok" whose swap a coin's flight animates, and
// the goal card, warning and tutorial screens it opens over itself. A first visit of a room
// opens the goal card once; "done" leads on with "next" once the field is at rest.
class CDecorScreen : public CScreenWithPause, public CActionWorker, public CFlyObjectWorker {
public:
    static constexpr int kCategoryCount = 5;
    static constexpr float kIconSize = 50.0f;

    CDecorScreen();
    ~CDecorScreen() override;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    void Show() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    void InitPauseOverlay() override;
    void BindButtons() override;

    void SetRoundButtonsEnabled(bool enabled);
    void OnCategoryButton(int index);
    void CloseAllSelecters();
    void OnItemChosen(TDecorItemHolder item);
    void ShowGoalState(bool complete, bool animate);
    void SwapGoalButton(const std::string& fromName, const std::string& toName, bool animate);
    void HideGoalProgress();
    void RecordRoomVisit(const std::string& levelName);
    void BuildCatalogue(const std::string& levelName);

    // The room with stage text "10" (the last one) has no goal display.
    bool IsLastRoom() const { return m_stageText == "10"; }
    // Goal buttons work only in a room with a goal card (and never in the last room).
    bool HasGoalButtons() const;

    const ZQ::THolder<CDecorGameField>& GetField() const { return m_field; }
    const std::vector<ZQ::THolder<CDecorSelecter>>& GetSelecters() const { return m_selecters; }
    const std::vector<ZQ::TAnimationPtr>& GetCategoryIcons() const { return m_categoryIcons; }
    bool IsFirstVisit() const { return m_firstVisit; }
    bool IsDonePressed() const { return m_donePressed; }

private:
    ZQ::TAnimationPtr HostedAnimation(const char* drawable) const;
    ZQ::THolder<ZQ::HGENS::CButtonControl> Button(const std::string& name);
    void SetControlEnabled(const std::string& name, bool enabled);
    void AddCategoryButtons(const CLevelData& level);
    // "WarningScreen" over this one, with the animation and the text of the key.
    void OpenWarning(const char* textKey, const char* animationName);

    ZQ::THolder<CDecorGameField> m_field;
    ZQ::THolder<CDecorMenuButtons> m_categoryButtons;
    std::vector<ZQ::TAnimationPtr> m_categoryIcons;
    ZQ::TAnimationPtr m_piggyBank;
    std::vector<ZQ::THolder<CDecorSelecter>> m_selecters;
    bool m_donePressed = false;
    bool m_firstVisit = true;
    bool m_started = false;
    std::string m_levelName;
    std::string m_stageText;
};

ZQ::THolder<ZQ::IScreen> CreateDecorScreen();
