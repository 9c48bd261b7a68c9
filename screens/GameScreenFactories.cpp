/*
 * Connects screen names to the functions that build those screens through one static table, and
 * hands each pair to SetScreenFactory when ProvideGameScreens runs. A name and a screen class are
 * tied only by a row here, so one factory can serve several names, and adding a screen takes an
 * include and one row.
 */
#include "screens/GameScreenFactories.h"

#include "game/GameScreens.h"
#include "screens/decor/DecorScreen.h"
#include "screens/dialogs/ConfirmScreens.h"
#include "screens/dialogs/DecorCardScreens.h"
#include "screens/dialogs/PauseScreen.h"
#include "screens/dialogs/WarningScreen.h"
#include "screens/menus/InGameMenuScreen.h"
#include "screens/menus/MainMenuScreen.h"
#include "screens/menus/OptionsScreen.h"
#include "screens/menus/PlayerScreens.h"
#include "screens/mini/MiniGameScreen.h"
#include "screens/mini/MiniStatisticScreen.h"
#include "screens/pages/FlyPlanScreen.h"
#include "screens/pages/HelpScreens.h"
#include "screens/pages/LoadingScreen.h"
#include "screens/pages/TutorialScreen.h"
#include "screens/plan/ChooseLastDecorRoomScreen.h"
#include "screens/plan/DecorBluePrintScreen.h"
#include "screens/plan/SortBluePrintScreen.h"
#include "screens/sell/SellScreen.h"
#include "screens/sell/SellStatisticScreen.h"
#include "screens/sort/SortResultScreens.h"
#include "screens/sort/SortScreen.h"
#include "screens/story/ComicsScreen.h"
#include "screens/story/IntroScreen.h"
#include "screens/story/SplashScreen.h"
#include "screens/table/TableScreen.h"

namespace {

// A name paired with the factory that builds that screen; name points at a string literal, so the
// table owns no memory.
struct CFactoryEntry {
    const char* name;
    TGameScreenFactory factory;
};

// Rows are registered in table order. "confirm_exit_screen" and "ConfirmScreen" build the same
// screen, as do "PublisherScreen" and "NewspaperScreen", so these names differ only in the key
// used to open them.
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
    {"LoadingScreen", &CreateLoadingScreen},
    {"FlyPlanScreen", &CreateFlyPlanScreen},
    {"HelpScreen", &CreateHelpScreen},
    {"CreditsScreen", &CreateCreditsScreen},
    {"TutorialScreen", &CreateTutorialScreen},
    {"SortCongratulationScreen", &CreateSortCongratulationScreen},
    {"SortFailScreen", &CreateSortFailScreen},
    {"SortBluePrintScreen", &CreateSortBluePrintScreen},
    {"SortScreen", &CreateSortScreen},
    {"ComicsScreen", &CreateComicsScreen},
    {"SplashScreen", &CreateSplashScreen},
    {"PublisherScreen", &CreateIntroScreen},
    {"NewspaperScreen", &CreateIntroScreen},
    {"MiniScreen", &CreateMiniGameScreen},
    {"MiniStatisticScreen", &CreateMiniStatisticScreen},
    {"TableScreen", &CreateTableScreen},
    {"DecorScreen", &CreateDecorScreen},
    {"SellScreen", &CreateSellScreen},
    {"SellStatisticScreen", &CreateSellStatisticScreen},
    {"DecorBluePrintScreen", &CreateDecorBluePrintScreen},
    {"ChooseLastDecorRoomScreen", &CreateChooseLastDecorRoomScreen},
};

}  // namespace

// The range loop walks the array by its compile-time size, so a new row needs no count updated
// anywhere.
void ProvideGameScreens() {
    for (const CFactoryEntry& entry : kFactories)
        SetScreenFactory(entry.name, entry.factory);
}
