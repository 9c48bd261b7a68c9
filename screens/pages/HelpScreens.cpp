/*
 * Sets up the help page and the credits screen: each binds its buttons to flow commands after the
 * menu base's own creation, and the two factories return new screens in a holder.
 */
#include "screens/pages/HelpScreens.h"

#include "screens/ScreenHelpers.h"

void CHelpScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("next", "next", false, kCommandFlags);
    AddButton("previous", "back", false, kCommandFlags);
    AddButton("close", "ok", false, kCommandFlags);
}

void CCreditsScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("ok", "ok", false, kCommandFlags);
}

ZQ::THolder<ZQ::IScreen> CreateHelpScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CHelpScreen);
}

ZQ::THolder<ZQ::IScreen> CreateCreditsScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CCreditsScreen);
}
