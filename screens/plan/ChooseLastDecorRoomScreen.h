#pragma once

#include <string>

#include "gui/screen/MenuScreenAbstract.h"

// The choice of the basement's room, opened over the decoration plan: each of the three rooms is
// a level of its own, which becomes the player's choice and the level the decoration round plays.
// Choosing another room than before pays back what the former one cost and empties it.
class CChooseLastDecorRoomScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnActivate() override;
    void OnCreate() override;
    // Shown once: uncovered again later, the choice goes straight to its idle track.
    void Show() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;

    void BindButtons();

    // The level of the button "room_1", "room_2" or "room_3"; null for any other name.
    static const char* LevelOfRoom(const std::string& button);

    const std::string& GetChosenRoom() const { return m_chosenRoom; }

private:
    bool m_shownOnce = false;
    std::string m_chosenRoom;
};

ZQ::THolder<ZQ::IScreen> CreateChooseLastDecorRoomScreen();
