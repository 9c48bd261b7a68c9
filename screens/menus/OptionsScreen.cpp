/*
 * The options page adds its three buttons and the shared settings controls, then subscribes them.
 * Each active frame it keeps the full-screen box in step, and on destroy it saves the settings
 * once if any changed.
 */
#include "screens/menus/OptionsScreen.h"

#include "screens/ScreenHelpers.h"

void COptionsScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    // The controls must exist before BindControls, since Bind skips any that are null.
    BindButtonsAndControls();
    BindControls();
}

void COptionsScreen::BindButtonsAndControls() {
    AddButton("exit", "back", false, kCommandFlags);
    AddButton("help", "help", false, kCommandFlags);
    AddButton("credits", "credits", false, kCommandFlags);
    m_settings.Create(*this);
}

void COptionsScreen::BindControls() {
    m_settings.Bind();
}

void COptionsScreen::OnDestroy() {
    m_settings.SaveIfChanged();
    CMenuScreenAbstract::OnDestroy();
}

bool COptionsScreen::ActiveState(float dt) {
    m_settings.SyncFullScreenCheckBox();
    return CMenuScreenAbstract::ActiveState(dt);
}

ZQ::THolder<ZQ::IScreen> CreateOptionsScreen() {
    return ZQ::THolder<ZQ::IScreen>(new COptionsScreen);
}
