#pragma once

#include <string>

#include "rounds/mini/MiniGameField.h"
#include "screens/sort/ScreenWithPause.h"

// The host of a stage's drag-and-drop mini game: loads the level after the stage's other rounds,
// runs the field every frame, and turns a won field into "next" and a lost one into
// "fail_score", never while a tutorial page is up and only once. The in-game menu learns through
// "WasMiniGameScreen" that it was opened from here, and gives the game up through "SkipMiniGame".
class CMiniGameScreen : public CScreenWithPause {
public:
    CMiniGameScreen();
    ~CMiniGameScreen() override;

    // Neither the deactivated event nor the confirmation flag: the menu and the tutorial only
    // lie over the round. The sound effects still hold still under the pause screen.
    void OnDeactivate() override { HoldSoundsUnderPause(); }
    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    void InitPauseOverlay() override;
    void BindButtons() override;

    // "Stage" + stage + "_" + (the stage's level count + 2), both as a text stream writes a float.
    static std::string CurrentLevelName();

    const ZQ::THolder<CMiniGameField>& GetField() const { return m_field; }

private:
    ZQ::THolder<CMiniGameField> m_field;
    bool m_resultIssued = false;
};

ZQ::THolder<ZQ::IScreen> CreateMiniGameScreen();
