#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// The two cards of the decoration round: the room's goal and the goal reached. The card is the
// animation hosted by the first drawable of the screen's animation; its texts come from the game
// properties "DecorGoalText" (consumed) and "DecorRoomName" (kept).
class CDecorGoalScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    // Shown once: uncovered again later, the card goes straight to its idle track.
    void Show() override;

private:
    bool m_shownOnce = false;
};

class CDecorCompleteScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
};

ZQ::THolder<ZQ::IScreen> CreateDecorGoalScreen();
ZQ::THolder<ZQ::IScreen> CreateDecorCompleteScreen();
