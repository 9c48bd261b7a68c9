#pragma once

#include "gui/screen/MenuScreenAbstract.h"
#include "screens/menus/SettingsControls.h"

// The settings page: full screen, the three volumes and the tutorials, and buttons to leave it
// and to open the help and the credits. The settings file is written when it goes, if a setting
// changed.
class COptionsScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;

    void BindButtonsAndControls();
    virtual void BindControls();

    CSettingsControls& GetSettings() { return m_settings; }

private:
    CSettingsControls m_settings;
};

ZQ::THolder<ZQ::IScreen> CreateOptionsScreen();
