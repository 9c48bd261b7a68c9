/*
 * Keeps a fixed table of the game's screen names, each with a factory slot that starts null. The
 * executable fills slots through SetScreenFactory before RegisterScreens runs. RegisterScreens
 * then gives the manager only the names whose slot holds a factory, in table order.
 */
#include "game/GameScreens.h"

#include "gui/manager/GameManager.h"
#include "platform/Log.h"

namespace {

// One slot: the name is fixed, and the factory is whatever SetScreenFactory stored last.
struct CScreenEntry {
    const char* name;
    TGameScreenFactory factory;
};

// In registration order; a later registration of a name replaces an earlier one, so
// "PublisherScreen" replaces the framework's publisher screen once the game has its own.
CScreenEntry ScreenTable[] = {
    {"ChooseLastDecorRoomScreen", nullptr},
    {"ComicsScreen", nullptr},
    {"confirm_exit_screen", nullptr},
    {"DecorBluePrintScreen", nullptr},
    {"FlyPlanScreen", nullptr},
    {"DecorScreen", nullptr},
    {"InGameMenuScreen", nullptr},
    {"LoadingScreen", nullptr},
    {"MainMenuScreen", nullptr},
    {"MiniScreen", nullptr},
    {"MiniStatisticScreen", nullptr},
    {"NewPlayerScreen", nullptr},
    {"NewspaperScreen", nullptr},
    {"OptionsScreen", nullptr},
    {"PauseScreen", nullptr},
    {"ProfileScreen", nullptr},
    {"PublisherScreen", nullptr},
    {"SplashScreen", nullptr},
    {"SellScreen", nullptr},
    {"SellStatisticScreen", nullptr},
    {"SortBluePrintScreen", nullptr},
    {"SortCongratulationScreen", nullptr},
    {"SortFailScreen", nullptr},
    {"SortScreen", nullptr},
    {"TutorialScreen", nullptr},
    {"HelpScreen", nullptr},
    {"ConfirmExitSortScreen", nullptr},
    {"ConfirmScreen", nullptr},
    {"WarningScreen", nullptr},
    {"CreditsScreen", nullptr},
    {"DecorGoalScreen", nullptr},
    {"DecorCompleteScreen", nullptr},
    {"TableScreen", nullptr},
};

}  // namespace

// A linear search by exact, case-sensitive name. The first match takes the factory, null included,
// and an unknown name is only logged.
bool SetScreenFactory(const std::string& name, TGameScreenFactory factory) {
    for (CScreenEntry& entry : ScreenTable) {
        if (name != entry.name) continue;
        entry.factory = factory;
        return true;
    }
    ZQ::Platform::Log("Screen \"%s\" is not one of the game's screens", name.c_str());
    return false;
}

// This must run after the factories are set, because a slot still null is skipped. Without a
// manager, nothing is registered.
void RegisterScreens() {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    for (const CScreenEntry& entry : ScreenTable)
        if (entry.factory) manager->RegisterScreen(entry.name, entry.factory);
}
