#pragma once

#include <string>

#include "rounds/sort/SortGameField.h"
#include "rounds/sort/SortPanel.h"
#include "screens/sort/ScreenWithPause.h"

// The timer of the round screens' hint button colour cycle: one for the whole program, never
// reset, so the cycle runs on across levels and screens.
float& HintButtonTimer();

// The host of one hidden-object level: builds the level of the player's stage and level, runs the
// field once the light has come on, turns a won field into "next" and a lost one into
// "fail_score", and drives the hint button. The control "show_box" is the screen's "next" button:
// it asks for the box, the early end of the level.
class CSortScreen : public CScreenWithPause {
public:
    static constexpr float kLightDelayMs = 150.0f;

    CSortScreen();
    ~CSortScreen() override;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    void Show() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    // "next" from the button while the field is not won yet is the early end, "show_box".
    void IssueCommand(const std::string& command, int commandFlags) override;
    void InitPauseOverlay() override;
    void BindButtons() override;

    void OnWrongClick();
    void OnItemCollected();
    void OnHintReminder();
    void DisableRoundButtons();
    void LightOn();

    // Clears the progress of every level of the player's stage, refills the hint pool and clears
    // the reset request; saves the settings file in any case.
    static void ResetStageProgress();
    // "Stage" + stage + "_" + level of the player, as a text stream writes the two numbers.
    static std::string CurrentLevelName();

    const ZQ::THolder<CSortGameField>& GetField() const { return m_field; }
    const ZQ::THolder<CSortPanel>& GetPanel() const { return m_panel; }
    bool IsLightOn() const { return m_lightOn; }
    bool IsBoxPending() const { return m_boxPending; }

private:
    // The hint button, or empty (quietly: it is looked up every frame).
    ZQ::THolder<ZQ::HGENS::CButtonControl> HintButton();
    void SetControlEnabled(const std::string& name, bool enabled);
    bool IsControlEnabled(const std::string& name);
    void PlayHintTrack(const char* track);
    void UpdateHint(float dt);
    void DressStagePicture();

    ZQ::THolder<CSortGameField> m_field;
    ZQ::THolder<CSortPanel> m_panel;
    bool m_lightOn = false;
    bool m_savedMenuEnabled = true;
    bool m_savedNextEnabled = true;
    bool m_boxPending = false;
    bool m_firstShowDone = false;
    float m_lightDelay = kLightDelayMs;
};

ZQ::THolder<ZQ::IScreen> CreateSortScreen();
