#pragma once

#include <string>

#include "gui/screen/MenuScreenAbstract.h"
#include "screens/menus/SettingsControls.h"

// The menu opened over a round: the five settings controls, "exit" back to the round and "quit",
// which leaves the round; leaving the mini game or the yard sale is confirmed first, and the
// round acts on "SkipMiniGame" or "LeaveSell" when it is on top again.
class CInGameMenuScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    CInGameMenuScreen();

    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    virtual void BindControls();

    void ConfirmQuit(const std::string& textKey);
    void OnQuitConfirmed(ZQ::THolder<ZQ::IScreen> dialog);

    const std::string& GetScreenBelow() const { return m_screenBelow; }
    CSettingsControls& GetSettings() { return m_settings; }

private:
    CSettingsControls m_settings;
    std::string m_screenBelow;  // the top screen when the menu was made
    bool m_quitConfirmed = false;
};

ZQ::THolder<ZQ::IScreen> CreateInGameMenuScreen();
