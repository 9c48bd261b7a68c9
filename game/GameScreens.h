#pragma once

#include <string>

#include "framework/base/RefCount.h"
#include "gui/screen/Screen.h"

using TGameScreenFactory = ZQ::THolder<ZQ::IScreen> (*)();

// The screens themselves live in the layer above the game: the executable hands their factories
// in by name before the application starts. False (and a log line) for a name the game does not
// register; a null factory withdraws one.
bool SetScreenFactory(const std::string& name, TGameScreenFactory factory);

// Registers the game's screen names with the screen manager, each with the factory handed in for
// it; a name without a factory is left to the screens registered before, and a rule leading to an
// unregistered name is logged by the manager.
void RegisterScreens();
