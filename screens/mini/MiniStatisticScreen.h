#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// Closes the mini game: the bonus the round paid (already added to the player's money when the
// round was won), the win cue, and "continue", which issues "next".
class CMiniStatisticScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
};

ZQ::THolder<ZQ::IScreen> CreateMiniStatisticScreen();
