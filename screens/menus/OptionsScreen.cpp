#include "screens/menus/OptionsScreen.h"

namespace {

constexpr int kCommandFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;

}  // namespace

void COptionsScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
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
