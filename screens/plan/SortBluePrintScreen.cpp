/*
 * Runs the sorting house plan of the current stage. Init picks the stage's plan resource and
 * builds the stage statistic. It shows the yard only once all of the stage's items are found,
 * stops the ambient sound and lays out the room stars. A room button sets its entering flag and
 * disables the room buttons; each frame, UpdateTransitions then plays that room's transition and
 * issues its room command once the transition ends. Each frame also serves the cheat digits, the
 * tutorials and the hover sound, and after a delay timer it shows the per-level result badges,
 * which can lock finished rooms.
 */
#include "screens/plan/SortBluePrintScreen.h"

#include <cmath>
#include <sstream>

#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/BaseControl.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/sort/SortGameField.h"
#include "screens/ScreenHelpers.h"
#include "screens/sort/SortScreen.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Room commands act only while the plan is active, hide the plan before it closes and show it
// again on return.
constexpr int kRoomFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;
constexpr const char* kYard = "room_15";
constexpr int kRoomCount = 10;

// Row s-1 lists the rooms of stage s in level order, and kLevelsOfStage gives how many of those
// entries are used. Example: stage 4 has 2 levels, played in room_13 and room_9.
const char* const kRoomsOfStage[kLastStage][3] = {
    {"room_11"},
    {"room_13"},
    {"room_9"},
    {"room_13", "room_9"},
    {"room_11", "room_13"},
    {"room_9", "room_12"},
    {"room_9", "room_11"},
    {"room_13", "room_12"},
    {"room_9", "room_12"},
    {"room_9", "room_13", "room_11"},
};
const int kLevelsOfStage[kLastStage] = {1, 1, 1, 2, 2, 2, 2, 2, 2, 3};

// The four rooms a level can be played in, with their buttons, photos and commands.
const char* const kRoomButtons[] = {"room_13", "room_11", "room_9", "room_12"};

void PlaceAtCentre(const TAnimationPtr& animation) {
    const TPoint<float> centre = ScreenCentre();
    animation->SetXY(centre.x, centre.y);
}

}  // namespace

// Has external linkage; the decoration plan's file calls it as well.
void PlaySoundOnce(const std::string& cue) {
    ZQ::HGENS::CGameSound::Instance()->Play(cue, 1, 0.0f, 0.0f, 0.0f, -1);
}

CSortBluePrintScreen::CSortBluePrintScreen() = default;

// The sort stars are made in Init and destroyed here, not in OnDestroy.
CSortBluePrintScreen::~CSortBluePrintScreen() {
    if (m_sortStars) m_sortStars->Destroy();
}

// Out-of-range stages give a count of 0 and null, so callers loop zero times.
const char* const* CSortBluePrintScreen::StageRooms(int stage, int& count) {
    if (stage < 1 || stage > kLastStage) {
        count = 0;
        return nullptr;
    }
    count = kLevelsOfStage[stage - 1];
    return kRoomsOfStage[stage - 1];
}

void CSortBluePrintScreen::Init(const std::string& /*resourceName*/, THolder<ZQ::HGENS::CScene> scene,
                                const char* /*param*/) {
    // The reset runs before anything reads the stage's statistic.
    if (CurrentNumberVar(NUMVAR_STAGE_RESET) == 1.0f) CSortScreen::ResetStageProgress();
    std::ostringstream stage;
    // The stage number, as streamed, names the resource: stage 3 gives "progress_map.main_3". The
    // resource name and param passed in are ignored.
    stage << CurrentNumberVar(NUMVAR_STAGE);
    m_stageText = stage.str();
    CScreenWithPause::Init("progress_map.main_" + m_stageText, std::move(scene), nullptr);
    m_statistic = CSortStageStatistic::Create(Whole(CurrentNumberVar(NUMVAR_STAGE)),
                                              Whole(CurrentNumberVar(NUMVAR_STAGE_LEVEL_COUNT)));

    if (THolder<ZQ::HGENS::CBaseControl> yard = FindControl(kYard)) {
        // The yard, which issues "next", stays hidden until the stage's found items reach the
        // required total.
        if (m_statistic->GetTotalItemsFound() < m_statistic->GetTotalItemsRequired()) {
            yard->SetVisible(false);
        } else {
            yard->SetVisible(true);
            if (m_scene) {
                if (TAnimationPtr animation = m_scene->CreateAnimation("progress_map.yard")) {
                    PlaceAtCentre(animation);
                    animation->SetTrack("all", 1, false);
                }
                if (TAnimationPtr marker = m_scene->CreateAnimation("progress_map.play_marker")) {
                    PlaceAtCentre(marker);
                    marker->SetTrack("all", 0, false);
                }
            }
        }
    } else {
        ZQ::Platform::Log("House plan: no control \"%s\"", kYard);
    }

    PlaySoundOnce("14 floorplan open");
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    std::string ambient;
    // The ambient cue named by the property is stopped and the property emptied, so no ambient
    // sound plays under the plan.
    ToNarrowString(ambient, properties->GetString("AmbientSound"));
    ZQ::HGENS::CGameSound::Instance()->Stop(ambient);
    properties->GetValue("AmbientSound").clear();

    if (m_scene) m_sortStars = m_scene->CreateAnimation("progress_map.sort_stars");
    // ShowRoomRatings relies on m_sortStars being set; it is only called here, after the check.
    if (m_sortStars) {
        PlaceAtCentre(m_sortStars);
        ShowRoomRatings();
    }
}

void CSortBluePrintScreen::ShowRoomRatings() {
    const std::vector<int32_t>& ratings = GetCurrentProfile().decorRatings;
    for (int i = 1; i <= kRoomCount; ++i) {
        TAnimationPtr stars =
            FirstSubstituted(m_sortStars->FindDrawable("_item_room_stars_" + std::to_string(i)));
        if (!stars) continue;
        // Ratings start with room 1 at index 0; rooms beyond the stored list show "rating_0".
        const int rating = static_cast<size_t>(i) <= ratings.size() ? ratings[static_cast<size_t>(i) - 1] : 0;
        stars->SetTrack(("rating_" + std::to_string(rating)).c_str(), 1, false);
    }
}

void CSortBluePrintScreen::OnDeactivate() {
    // No deactivated event; only the sounds hold still under the pause.
    HoldSoundsUnderPause();
}

void CSortBluePrintScreen::OnCreate() {
    CScreenWithPause::OnCreate();
    if (m_animation) {
        if (TAnimationPtr pig = FirstSubstituted(m_animation->FindDrawable("_item_pig"))) {
            if (TAnimationPtr money = FirstSubstituted(pig->FindDrawable("_item_money"))) {
                const std::wstring text = L"$" + FormatNumber(CurrentNumberVar(NUMVAR_MONEY));
                money->SetChildText("_text", text);
                money->SetChildText("_text2", text);
            }
        }
    }
    // The return animation is left to the scene; this screen keeps no handle to it.
    if (m_scene) m_scene->CreateAnimationAtPoint("progress_map.back_move", ScreenCentre(), "all", 1, 0.0f);
}

void CSortBluePrintScreen::OnDestroy() {
    CScreenWithPause::OnDestroy();
}

void CSortBluePrintScreen::InitPauseOverlay() {
    CScreenWithPause::InitPauseOverlay();
}

void CSortBluePrintScreen::BindButtons() {
    // The yard's "next" waits until the plan is idle, unlike the room buttons.
    AddButton(kYard, "next", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    AddButton("menu", "menu", false, kRoomFlags);
    AddButton("room_13", "attic_transition", false, kRoomFlags);
    // Photo buttons issue an empty command; they take the room flags but enter nothing through
    // OnCommand.
    AddButton("room_13_foto", "", false, kRoomFlags);
    AddButton("room_11", "garage_transition", false, kRoomFlags);
    AddButton("room_11_foto", "", false, kRoomFlags);
    AddButton("room_9", "basement_transition", false, kRoomFlags);
    AddButton("room_9_foto", "", false, kRoomFlags);
    AddButton("room_12", "secret_transition", false, kRoomFlags);
    AddButton("room_12_foto", "", false, kRoomFlags);
    CScreenWithPause::BindButtons();
}

// Only sets the flag; the transition and the room command come later, from UpdateTransitions.
void CSortBluePrintScreen::EnterRoom(bool& entering, const char* photo) {
    entering = true;
    if (THolder<ZQ::HGENS::CBaseControl> control = FindControl(photo)) control->SetVisible(false);
    // One room at a time: a second click while the first transition plays enters nothing.
    for (const char* room : kRoomButtons)
        if (THolder<ZQ::HGENS::CBaseControl> control = FindControl(room)) control->SetEnabled(false);
}

void CSortBluePrintScreen::OnCommand(const std::string& command) {
    if (command == "attic_transition") EnterRoom(m_atticEntering, "room_13_foto");
    if (command == "garage_transition") EnterRoom(m_garageEntering, "room_11_foto");
    if (command == "basement_transition") EnterRoom(m_basementEntering, "room_9_foto");
    if (command == "secret_transition") EnterRoom(m_secretEntering, "room_12_foto");
    // Leaving the plan with the stage's money goal unmet asks for confirmation; with the goal met,
    // this handler does nothing.
    if (command == "next" && m_statistic &&
        !CSortGameField::MoneyReached(m_statistic->GetTotalMoney(), m_statistic->GetTotalMoneyGoal())) {
        THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
        if (!manager) return;
        // The same time-over test as in ShowLevelResult picks the replay question.
        const bool timeOver = Whole(m_statistic->GetStageTimeUsed() - m_statistic->GetStageTimeLimit()) == 0;
        manager->CreateOverlayScreen("ConfirmExitSortScreen",
                                     timeOver ? "game_menu._confirm_replay_sort" : "game_menu._confirm_sort",
                                     m_scene, nullptr);
    }
}

bool CSortBluePrintScreen::CanIssue() const {
    return !CommandIssued && m_state == &CScreenAbstract::ActiveState;
}

bool CSortBluePrintScreen::ActiveState(float dt) {
    if (!CScreenWithPause::ActiveState(dt)) return false;
    CCheatClass& cheat = CheatState();
    // Each cheat digit is consumed even when it cannot apply; 0 means kLastStage, and 1 to
    // kLastStage name the stage directly. Example: digit 4 sets stage 4 with 2 levels and issues
    // "back".
    if (cheat.command >= 0) {
        const int digit = cheat.command;
        cheat.command = -1;
        const int stage = digit == 0 ? kLastStage : digit;
        if (stage >= 1 && stage <= kLastStage && CanIssue()) {
            CPlayerProfile& profile = GetCurrentProfile();
            profile.numberVars[NUMVAR_STAGE] = static_cast<float>(stage);
            // The plan of the new stage counts the levels that stage has.
            profile.numberVars[NUMVAR_STAGE_LEVEL_COUNT] = static_cast<float>(kLevelsOfStage[stage - 1]);
            // Guarded by CanIssue, so a second digit in the same activation changes nothing.
            IssueCommand("back", kRoomFlags);
        }
    }
    UpdateTransitions();
    UpdateTutorials();
    UpdateRoomHover();
    // A value of -1 marks the result timer as off; otherwise it counts up in ms and fires
    // ShowStageResults once, after kResultDelayMs.
    if (m_resultTimer != -1.0f) {
        m_resultTimer += dt;
        if (m_resultTimer >= kResultDelayMs) {
            ShowStageResults();
            m_resultTimer = -1.0f;
        }
    }
    return true;
}

// CRoom copies the entering flags at the start of each call.
void CSortBluePrintScreen::UpdateTransitions() {
    struct CRoom {
        bool entering;
        const char* prefix;
        const char* command;
    };
    const CRoom rooms[] = {
        {m_atticEntering, "progress_map.attic_transition_", "room_attic"},
        {m_basementEntering, "progress_map.basement_transition_", "room_basement"},
        {m_secretEntering, "progress_map.secret_transition_", "room_secret"},
        {m_garageEntering, "progress_map.garage_transition_", "room_garage"},
    };
    for (const CRoom& room : rooms) {
        if (!room.entering) continue;
        // m_transition is shared by all four rooms and is created only on the first frame an
        // entering flag is seen, named from the stage, e.g. "progress_map.attic_transition_3".
        if (!m_transition && m_scene) {
            m_transition = m_scene->CreateAnimation(room.prefix + m_stageText);
            if (m_transition) {
                PlaceAtCentre(m_transition);
                m_transition->SetTrack("all", 1, false);
                PlaySoundOnce("3 Entering");
            }
        }
        // Once: after the command the screen hides, and the flow rule must not apply twice. A
        // room without its transition is entered at once.
        const bool entered = !m_transition || m_transition->IsStopped();
        if (entered && CanIssue()) IssueCommand(room.command, kRoomFlags);
    }
}

void CSortBluePrintScreen::ShowStageResults() {
    int count = 0;
    // Level i of the stage is shown on the i-th room of its row; for example, stage 5 puts level 1
    // on room_11 and level 2 on room_13.
    const char* const* rooms = StageRooms(Whole(CurrentNumberVar(NUMVAR_STAGE)), count);
    for (int level = 1; level <= count; ++level)
        ShowLevelResult(rooms[level - 1], level);
}

void CSortBluePrintScreen::ShowLevelResult(const std::string& room, int level) {
    THolder<ZQ::HGENS::CBaseControl> control = FindControl(room);
    if (!control || !m_scene || !m_statistic) return;
    const ZQ::CRect& rect = control->GetRect();
    // The sums are taken in long long, so two large int edges cannot overflow before halving.
    const int x = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
    const int y = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
    // The badge sits 30 units right of and below the button's centre.
    const TPoint<float> badgeAt{static_cast<float>(x + 30), static_cast<float>(y + 30)};
    const bool timeOver = Whole(m_statistic->GetStageTimeUsed() - m_statistic->GetStageTimeLimit()) == 0;

    // A level with a zero money goal never gets the ok badge and falls through to the item counts.
    const float goal = m_statistic->GetLevelMoneyGoal(level);
    // Money counted as the field counts it, in whole cents.
    if (goal != 0.0f && CSortGameField::MoneyReached(m_statistic->GetLevelMoney(level), goal)) {
        if (TAnimationPtr badge = m_scene->CreateAnimation("_bt_ok")) {
            badge->SetPosition(badgeAt);
            badge->SetTrack("_over", 1, false);
        }
        // A level that met its money goal is locked at once, with its button and photo hidden.
        LockRoom(room);
        return;
    }
    const int found = m_statistic->GetLevelItemsFound(level);
    const int required = m_statistic->GetLevelItemsRequired(level);
    // Until all items are found, the badge counts items, e.g. 3 of 5 shows "3/5" on "_bt_counter";
    // after that, it counts the helpers found on "_bt_helpers".
    const bool itemsDone = found == required;
    TAnimationPtr badge;
    std::wstring text;
    if (!itemsDone) {
        badge = m_scene->CreateAnimation("_bt_counter");
        text = std::to_wstring(found) + L"/" + std::to_wstring(required);
    } else {
        badge = m_scene->CreateAnimation("_bt_helpers");
        text = std::to_wstring(m_statistic->GetLevelHelpersFound(level)) + L"/" +
               std::to_wstring(m_statistic->GetLevelHelperCount(level));
    }
    if (badge) {
        badge->SetChildText("_item_text", text);
        badge->SetPosition(badgeAt);
        badge->SetTrack("_over", 1, false);
    }
    // Only a room with all items found and the stage time over is locked; one with items missing
    // stays open.
    if (itemsDone && timeOver) LockRoom(room);
}

// Hides the room's button and photo and disables the play marker inside the plan's
// "_item_<room>_play" container; a missing container leaves the marker as it is.
void CSortBluePrintScreen::LockRoom(const std::string& room) {
    if (THolder<ZQ::HGENS::CBaseControl> control = FindControl(room)) control->SetVisible(false);
    if (THolder<ZQ::HGENS::CBaseControl> photo = FindControl(room + "_foto")) photo->SetVisible(false);
    if (!m_animation) return;
    ZQ::TSubstitutedContainerPtr play =
        ZQ::TSubstitutedContainerPtr::From(m_animation->FindDrawable("_item_" + room + "_play").Get());
    if (!play) return;
    if (TAnimationPtr marker = play->FindSubstituted("play_marker")) marker->SetEnabled(false);
}

void CSortBluePrintScreen::UpdateTutorials() {
    // A zero tutorials variable skips both pages.
    if (CurrentNumberVar(NUMVAR_TUTORIALS) == 0.0f) return;
    bool queued = false;
    if (IsTutorialUnseen("sort_plan")) {
        QueueTextTutorialPage("sort_plan", TPoint<int>{0, 0});
        queued = true;
    }
    THolder<ZQ::HGENS::CBaseControl> yard = FindControl(kYard);
    // The selling page waits until the yard button is visible, that is, until the stage's items
    // are all found.
    if (IsTutorialUnseen("sell_intro") && yard && yard->IsVisible()) {
        QueueTextTutorialPage("sell_intro", TPoint<int>{0, 0});
        queued = true;
    }
    // Both pages, when queued, share one viewer.
    if (!queued) return;
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_none", m_scene, nullptr);
}

void CSortBluePrintScreen::UpdateRoomHover() {
    // Checks room_9 to room_14; names without a control are skipped.
    for (int i = 9; i <= 14; ++i) {
        const std::string name = "room_" + std::to_string(i);
        THolder<ZQ::HGENS::CBaseControl> control = FindControl(name);
        if (!control) continue;
        // The sound plays once when the pointer reaches a room other than the remembered one;
        // leaving that room forgets it, so coming back plays the sound again.
        if (control->IsHover() && name != m_hoveredRoom) {
            m_hoveredRoom = name;
            PlaySoundOnce("16 floorplan_photo");
        } else if (!control->IsHover() && name == m_hoveredRoom) {
            m_hoveredRoom.clear();
        }
    }
}

THolder<ZQ::IScreen> CreateSortBluePrintScreen() {
    return THolder<ZQ::IScreen>(new CSortBluePrintScreen);
}
