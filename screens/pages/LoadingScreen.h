#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// A short wait between the story screens: notes the current level's kind for the flow rules,
// then, after a second of idle time, asks for the main menu, or for the name entry while no
// player exists.
class CLoadingScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    bool ActiveState(float dt) override;

    // The player's STRVAR_LEVEL_KIND := the one character of the low 8 bits of the kind code.
    void StoreLevelKind();

private:
    float m_wait = 0.0f;  // ms
};

ZQ::THolder<ZQ::IScreen> CreateLoadingScreen();
