/*
 * The title menu: four buttons and Escape, each issuing a command for the flow rules. The greeting
 * is rebuilt from the "Welcome_player" text and the current profile's name on every activation.
 */
#include "screens/menus/MainMenuScreen.h"

#include "framework/input/Keyset.h"
#include "framework/resource/Resource.h"
#include "game/PlayerProfiles.h"
#include "screens/ScreenHelpers.h"

void CMainMenuScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    // Escape issues "back", the same as "continue_game".
    AddTrigger(ZQ::KEY_ESCAPE, "back", false, kCommandFlags);
    AddButton("continue_game", "back", false, kCommandFlags);
    AddButton("profile", "select_player", false, kCommandFlags);
    AddButton("options", "menu", false, kCommandFlags);
    AddButton("exit", "quit", false, kCommandFlags);
}

void CMainMenuScreen::OnActivate() {
    CMenuScreenAbstract::OnActivate();
    std::wstring greeting =
        FormatScreenText(ZQ::GetResource()->GetText("Welcome_player"), GetCurrentProfile().name);
    // A single space: an empty text would show the layout's own text instead.
    if (greeting.empty()) greeting = L" ";
    // Without an animation the greeting is built but shown nowhere.
    if (m_animation) m_animation->SetChildText("_item_text", greeting);
}

ZQ::THolder<ZQ::IScreen> CreateMainMenuScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CMainMenuScreen);
}
