#pragma once

#include "platform/hge/Hge.h"

namespace ZQ::TestSupport {

// The states every windowed test or benchmark engine starts from: no log file, a width × height
// window, frames as fast as they come. Engine is HGE* or an owning engine handle.
template <class Engine>
void SetWindowedStates(const Engine& hge, int width, int height) {
    hge->System_SetStateString(HGE_LOGFILE, "");
    hge->System_SetStateInt(HGE_SCREENWIDTH, width);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, height);
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
}

}  // namespace ZQ::TestSupport
