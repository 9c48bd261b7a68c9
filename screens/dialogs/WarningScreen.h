#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// A message with one button: its text comes from the game property "WarningText" (or stays the
// animation's own when that is empty); it always ends with "back".
class CWarningScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    bool ActiveState(float dt) override;
};

ZQ::THolder<ZQ::IScreen> CreateWarningScreen();
