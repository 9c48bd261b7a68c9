#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// The pause picture: any key pressed after it opened closes it with "back", once the left button
// and Escape are up again, so the screen below never sees that press as a fresh one.
class CPauseScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    ~CPauseScreen() override;

    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;

    void OnKeyDown(int key);

private:
    void Unsubscribe();

    bool m_keyPressed = false;
    bool m_subscribed = false;
};

ZQ::THolder<ZQ::IScreen> CreatePauseScreen();
