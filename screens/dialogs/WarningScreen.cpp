/*
 * A message box over another screen. Its text is taken from the "WarningText" property, and the OK
 * button or Return closes it with "back".
 */
#include "screens/dialogs/WarningScreen.h"

#include "framework/input/Keyset.h"
#include "screens/ScreenHelpers.h"
#include "screens/dialogs/DialogText.h"

void CWarningScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("ok", "back", false, kCommandFlags);
    // Return closes the message as its button does.
    AddTrigger(ZQ::KEY_RETURN, "back", false, kCommandFlags);
    TakeDialogText("WarningText", m_animation, "_item_text");
}

bool CWarningScreen::ActiveState(float dt) {
    // Without an animation the box ends at once with "back", as if it had been dismissed.
    if (EndWithoutAnimation(m_animation, "back", m_result, m_command)) return false;
    return CMenuScreenAbstract::ActiveState(dt);
}

ZQ::THolder<ZQ::IScreen> CreateWarningScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CWarningScreen);
}
