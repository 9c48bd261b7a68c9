#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// The yes/no question over another screen: its text comes from the game property "ConfirmText",
// which the opener writes just before opening it; the answer is the command "yes" or "no", read
// by the opener (or the game application) when the dialog is deactivated. Sound effects pause
// while it is open.
class CConfirmScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;
};

// The three-way question of the hidden-object house plan: "back" (yes), "replay" or "next" (no).
class CConfirmExitSortScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    void OnCommand(const std::string& command) override;
    bool ActiveState(float dt) override;
};

// Registered under "ConfirmScreen" and "confirm_exit_screen".
ZQ::THolder<ZQ::IScreen> CreateConfirmScreen();
ZQ::THolder<ZQ::IScreen> CreateConfirmExitSortScreen();
