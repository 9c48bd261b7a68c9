#pragma once

// Registers the game's screen names with the screen manager, each with the factory of its
// screen; a name whose screen is not part of the game yet is left to the screens registered
// before, and a rule leading to an unregistered name is logged by the manager.
void RegisterScreens();
