#pragma once

// Hands the factory of every screen of this layer to the game application's screen table, under
// the names the game registers; the executable calls it once before the application starts, so
// that the game layer below never names a screen class.
void ProvideGameScreens();
