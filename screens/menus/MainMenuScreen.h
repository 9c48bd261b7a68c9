#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// The title menu: greets the current player by name and asks to continue the game, to change
// the player, for the options or to quit; the flow rules decide what follows.
class CMainMenuScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    // Every activation renews the greeting: a player chosen meanwhile is greeted on return.
    void OnActivate() override;
};

ZQ::THolder<ZQ::IScreen> CreateMainMenuScreen();
