#include "game/Application.h"
#include "host/Host.h"
#include "screens/GameScreenFactories.h"

namespace ZQ {

namespace {

// The game's screens live in the layer above the game: their factories are handed to the game's
// screen table before the application is made, which registers them in its Init.
HGENS::CApplication* CreateGameApplication(HGE* hge) {
    ProvideGameScreens();
    return CreateApplication(hge);
}

}  // namespace

const CHostSettings HostSettings = {
    "Quillory", true, CreateGameApplication,
    1,   // 800×600
    -1,  // vertical sync
};

}  // namespace ZQ
