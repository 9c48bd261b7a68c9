#include "screens/GameScreenFactories.h"

#include "game/GameScreens.h"
#include "screens/dialogs/ConfirmScreens.h"
#include "screens/dialogs/DecorCardScreens.h"
#include "screens/dialogs/PauseScreen.h"
#include "screens/dialogs/WarningScreen.h"
#include "screens/menus/InGameMenuScreen.h"
#include "screens/menus/MainMenuScreen.h"
#include "screens/menus/OptionsScreen.h"
#include "screens/menus/PlayerScreens.h"

namespace {

struct CFactoryEntry {
    const char* name;
    TGameScreenFactory factory;
};

const CFactoryEntry kFactories[] = {
    {"confirm_exit_screen", &CreateConfirmScreen},
    {"ConfirmScreen", &CreateConfirmScreen},
    {"ConfirmExitSortScreen", &CreateConfirmExitSortScreen},
    {"PauseScreen", &CreatePauseScreen},
    {"WarningScreen", &CreateWarningScreen},
    {"DecorGoalScreen", &CreateDecorGoalScreen},
    {"DecorCompleteScreen", &CreateDecorCompleteScreen},
    {"MainMenuScreen", &CreateMainMenuScreen},
    {"InGameMenuScreen", &CreateInGameMenuScreen},
    {"OptionsScreen", &CreateOptionsScreen},
    {"ProfileScreen", &CreateChangePlayerScreen},
    {"NewPlayerScreen", &CreateNewPlayerScreen},
};

}  // namespace

void ProvideGameScreens() {
    for (const CFactoryEntry& entry : kFactories)
        SetScreenFactory(entry.name, entry.factory);
}
