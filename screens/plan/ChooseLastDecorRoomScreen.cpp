/*
 * Lets the player pick one of three basement rooms, each mapped to a level of its own. A room
 * button's command stores that level as both the decor choice and the decor level, refunds a
 * different former stage-10 choice, and then either opens the basement tutorial over the screen or
 * issues "back". The chosen room is kept so that, when the tutorial viewer closes and this screen
 * is activated again, OnActivate reissues the same command and the choice completes.
 */
#include "screens/plan/ChooseLastDecorRoomScreen.h"

#include "game/DecorRefund.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialPages.h"
#include "screens/ScreenHelpers.h"

namespace {

struct CBasementRoom {
    const char* button;
    const char* level;
};

// Button names are also the commands bound to them, so OnCommand can map a command straight
// through LevelOfRoom.
const CBasementRoom kBasementRooms[] = {
    {"room_1", "Stage10_6"},
    {"room_2", "Stage10_5"},
    {"room_3", "Stage10_7"},
};

std::string StringVar(const CPlayerProfile& profile, int32_t key) {
    auto it = profile.stringVars.find(key);
    return it == profile.stringVars.end() ? std::string() : it->second;
}

void OpenTutorialOver(const ZQ::THolder<ZQ::HGENS::CScene>& scene) {
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_none", scene, nullptr);
}

}  // namespace

const char* CChooseLastDecorRoomScreen::LevelOfRoom(const std::string& button) {
    for (const CBasementRoom& room : kBasementRooms)
        if (button == room.button) return room.level;
    return nullptr;
}

void CChooseLastDecorRoomScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    CPlayerProfile& profile = GetCurrentProfile();
    profile.levelProgress[StringVar(profile, STRVAR_LEVEL)];
    BindButtons();
}

void CChooseLastDecorRoomScreen::BindButtons() {
    for (const CBasementRoom& room : kBasementRooms)
        AddButton(room.button, room.button, false, kCommandFlags);
}

void CChooseLastDecorRoomScreen::Show() {
    if (m_shownOnce) {
        GoIdle();
        return;
    }
    m_shownOnce = true;
    CMenuScreenAbstract::Show();
}

// Checked on every active frame: while the tutorial counts as unseen, the page is queued and the
// viewer opened over this screen.
bool CChooseLastDecorRoomScreen::ActiveState(float dt) {
    // Offered whether or not the player has tutorials on.
    if (IsTutorialUnseen("decor_end_1")) {
        QueueTextTutorialPage("decor_end_1", ZQ::TPoint<int>(0, 0));
        OpenTutorialOver(m_scene);
    }
    return CMenuScreenAbstract::ActiveState(dt);
}

void CChooseLastDecorRoomScreen::OnActivate() {
    CMenuScreenAbstract::OnActivate();
    // A choice that the tutorial page interrupted is completed now.
    if (!m_chosenRoom.empty()) IssueCommand(std::string(m_chosenRoom), kCommandFlags);
}

void CChooseLastDecorRoomScreen::OnCommand(const std::string& command) {
    CPlayerProfile& profile = GetCurrentProfile();
    // Read before the overwrite below, so the refund test compares the former choice with the new
    // one.
    const std::string previous = StringVar(profile, STRVAR_DECOR_CHOICE);
    const char* level = LevelOfRoom(command);
    if (!level) return;
    profile.stringVars[STRVAR_DECOR_CHOICE] = level;
    profile.stringVars[STRVAR_DECOR_LEVEL] = level;
    m_chosenRoom = command;
    // Example: a former "Stage10_6" and a click on room_2 ("Stage10_5") refunds "Stage10_6";
    // reissuing the same room after the tutorial finds previous equal to level and refunds
    // nothing.
    if (previous != level && GetStageNumberText(previous) == "10") RefundDecorLevel(previous);
    if (IsTutorialUnseen("decor_basement")) {
        QueueTextTutorialPage("decor_basement", ZQ::TPoint<int>(0, 0));
        OpenTutorialOver(m_scene);
    } else {
        IssueCommand("back", kCommandFlags);
    }
}

ZQ::THolder<ZQ::IScreen> CreateChooseLastDecorRoomScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CChooseLastDecorRoomScreen);
}
