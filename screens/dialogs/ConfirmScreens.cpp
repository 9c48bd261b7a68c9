#include "screens/dialogs/ConfirmScreens.h"

#include "framework/input/Keyset.h"
#include "framework/sound/GameSound.h"
#include "screens/dialogs/DialogText.h"

namespace {

constexpr int kAnswerFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;
constexpr int kAnswerWhileShowingFlags = kAnswerFlags | ZQ::CMD_WHILE_SHOWING;

}  // namespace

void CConfirmScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("yes", "yes", false, kAnswerFlags);
    AddTrigger(ZQ::KEY_RETURN, "yes", false, kAnswerFlags);
    AddButton("no", "no", false, kAnswerFlags);
    AddTrigger(ZQ::KEY_ESCAPE, "no", false, kAnswerFlags);
    TakeDialogText("ConfirmText", m_animation, "_item_text");
    ZQ::HGENS::CGameSound::Instance()->PauseAll();
}

void CConfirmScreen::OnDestroy() {
    ZQ::HGENS::CGameSound::Instance()->ResumeAll();
    CMenuScreenAbstract::OnDestroy();
}

bool CConfirmScreen::ActiveState(float dt) {
    // A question nobody saw is not agreed to: removing a player or quitting needs a real "yes".
    if (EndWithoutAnimation(m_animation, "no", m_result, m_command)) return false;
    return CMenuScreenAbstract::ActiveState(dt);
}

void CConfirmExitSortScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("yes", "back", false, kAnswerFlags);
    AddButton("replay", "replay", false, kAnswerFlags);
    // Return answers as the button "yes" does: the house plan knows "back", "replay" and "next"
    // only, and an answer it does not take would leave the dialog on top. Like Escape it acts
    // while the question is still showing.
    AddTrigger(ZQ::KEY_RETURN, "back", false, kAnswerWhileShowingFlags);
    AddButton("no", "next", false, kAnswerFlags);
    AddTrigger(ZQ::KEY_ESCAPE, "back", false, kAnswerWhileShowingFlags);
}

void CConfirmExitSortScreen::OnCommand(const std::string&) {
    // The click that answered is not one for the screen below.
    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
}

bool CConfirmExitSortScreen::ActiveState(float dt) {
    if (EndWithoutAnimation(m_animation, "back", m_result, m_command)) return false;
    return CMenuScreenAbstract::ActiveState(dt);
}

ZQ::THolder<ZQ::IScreen> CreateConfirmScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CConfirmScreen);
}

ZQ::THolder<ZQ::IScreen> CreateConfirmExitSortScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CConfirmExitSortScreen);
}
