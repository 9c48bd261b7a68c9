/*
 * Runs the decoration house plan screen. Creation sets up the optional arrow at the "next" button,
 * the return animation and the room states. Each active frame then counts down to the stage room's
 * unlock and plays its lock animation, and only after that updates the tutorials, the room markers
 * and the basement re-entry. Room buttons map to room commands, and the basement check opens the
 * three-room choice as an overlay before the plan hands the flow "room_basement". The profile's
 * shown room unlocks, visited rooms and decor ratings drive the locks and stars.
 */
#include "screens/plan/DecorBluePrintScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/properties/GameProperties.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/ButtonControl.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/base/TutorialHelpers.h"
#include "screens/ScreenHelpers.h"
#include "screens/plan/SortBluePrintScreen.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// A quarter turn in radians, used to turn the arrow that marks the "next" button.
constexpr float kQuarterTurn = 1.5707964f;

// Indexed by button number minus one: "room_1" issues "room_masterbed", "room_10" issues
// "room_basement_check".
const char* const kRoomCommands[CDecorBluePrintScreen::kRoomCount] = {
    "room_masterbed", "room_masterbath", "room_kitchen", "room_pation", "room_office",
    "room_guestbed",  "room_guestbath",  "room_dining",  "room_living", "room_basement_check",
};

// Yields an empty string when the key is absent, without inserting it into the profile.
std::string StringVar(int32_t key) {
    const CPlayerProfile& profile = GetCurrentProfile();
    auto it = profile.stringVars.find(key);
    return it == profile.stringVars.end() ? std::string() : it->second;
}

bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

void OpenTutorialScreen(const THolder<ZQ::HGENS::CScene>& scene) {
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_none", scene, nullptr);
}

// Wraps one named page in a CFirstDecorBluePrintTutorialHelper bound to this screen and calls its
// Show; callers open the tutorial viewer afterwards.
void ShowPlanPage(CDecorBluePrintScreen* screen, const char* page) {
    THolder<CFirstDecorBluePrintTutorialHelper> helper(new CFirstDecorBluePrintTutorialHelper(screen, page));
    helper->Show();
}

}  // namespace

CDecorBluePrintScreen::~CDecorBluePrintScreen() = default;

// The incoming param is not passed on: the base is always initialised with null.
void CDecorBluePrintScreen::Init(const std::string& resourceName, THolder<ZQ::HGENS::CScene> scene,
                                 const char* /*param*/) {
    // From the last stage on, the house is done: the plan shows its end form.
    const std::string name =
        CurrentNumberVar(NUMVAR_STAGE) >= kLastStage ? "progress_map.main_decor_end" : resourceName;
    CScreenWithPause::Init(name, std::move(scene), nullptr);
}

void CDecorBluePrintScreen::OnCreate() {
    CScreenWithPause::OnCreate();
    PlaySoundOnce("14 floorplan open");
    // OnDestroy sets this property to "0", so later plans skip the arrow until the property is set
    // non-zero again.
    if (m_scene && ZQ::GetGameProperties()->GetInt("ShowArrowInDecor") != 0) {
        THolder<ZQ::HGENS::CButtonControl> next(
            dynamic_cast<ZQ::HGENS::CButtonControl*>(FindControl("next").Get()));
        TAnimationPtr button = next ? next->GetAnimation() : TAnimationPtr();
        m_arrow = m_scene->CreateAnimation("Tutorial.arrow");
        if (m_arrow) {
            // Without the button's animation or its position, the arrow stays at its default
            // place.
            if (button && button->GetPosition()) m_arrow->SetPosition(*button->GetPosition());
            m_arrow->SetAngle(kQuarterTurn);
            m_arrow->SetTrack("all", 0, false);
            // Shown once the plan has come back into view.
            m_arrow->SetEnabled(false);
        }
    }
    // Kept in m_returnAnimation so that ActiveState can destroy it once it has stopped, and only
    // then enable the arrow.
    if (m_scene)
        m_returnAnimation =
            m_scene->CreateAnimationAtPoint("progress_map.back_move", ScreenCentre(), "_show", 1, 0.0f);
    UpdateRooms();
    ShowMoney();
}

void CDecorBluePrintScreen::InitPauseOverlay() {
    // Index i belongs to the button "room_" + i; index 0 is made and never shown.
    m_roomMarkers.clear();
    const TPoint<float> centre = ScreenCentre();
    // Runs kRoomCount + 1 times (0 to 10), and a null marker is still pushed, so m_roomMarkers[i]
    // always lines up with "room_i".
    for (int i = 0; i <= kRoomCount; ++i) {
        TAnimationPtr marker;
        if (m_scene) marker = m_scene->CreateAnimation("progress_map.room_" + std::to_string(i) + "_play");
        if (marker) {
            marker->SetEnabled(false);
            marker->SetXY(centre.x, centre.y);
        }
        m_roomMarkers.push_back(marker);
    }
    CScreenWithPause::InitPauseOverlay();
}

void CDecorBluePrintScreen::BindButtons() {
    AddButton("next", "next", false, kCommandFlags);
    AddButton("menu", "menu", false, kCommandFlags);
    // Buttons 1 to kRoomCount; the base's own buttons are bound after these.
    for (int i = 1; i <= kRoomCount; ++i)
        AddButton("room_" + std::to_string(i), kRoomCommands[i - 1], false, kCommandFlags);
    CScreenWithPause::BindButtons();
}

void CDecorBluePrintScreen::ShowMoney() {
    if (!m_animation) return;
    TAnimationPtr pig = FirstSubstituted(m_animation->FindDrawable("_item_pig"));
    TAnimationPtr money = pig ? FirstSubstituted(pig->FindDrawable("_item_money")) : TAnimationPtr();
    if (!money) {
        ZQ::Platform::Log("Decoration plan: no piggy bank");
        return;
    }
    const std::wstring text = L"$" + FormatNumber(CurrentNumberVar(NUMVAR_MONEY));
    money->SetChildText("_text", text);
    money->SetChildText("_text2", text);
}

void CDecorBluePrintScreen::OnActivate() {
    CScreenWithPause::OnActivate();
    // Fires on activation, not on every frame, and only while the stage variable is exactly 11.
    if (IsTutorialUnseen("decor_end_22") && CurrentNumberVar(NUMVAR_STAGE) == 11.0f) {
        ShowPlanPage(this, "decor_end_22");
        OpenTutorialScreen(m_scene);
    }
}

void CDecorBluePrintScreen::OnDeactivate() {
    // No deactivated event; only the sounds hold still under the pause.
    HoldSoundsUnderPause();
}

void CDecorBluePrintScreen::OnDestroy() {
    if (m_arrow) m_arrow->Destroy();
    m_arrow.Reset();
    // Clears the arrow switch for every later plan, whichever path closes this one.
    ZQ::GetGameProperties()->GetValue("ShowArrowInDecor") = L"0";
    CScreenWithPause::OnDestroy();
}

void CDecorBluePrintScreen::OnCommand(const std::string& command) {
    // Choosing "next" sets the hint count to 5 before the flow acts on the command.
    if (command == "next") GetCurrentProfile().numberVars[NUMVAR_HINTS] = 5.0f;
    if (command == "room_basement_check") {
        if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
            manager->CreateOverlayScreen("ChooseLastDecorRoomScreen", "progress_map.basement_3way", m_scene,
                                         nullptr);
        // Marks the choice as opened, so that ActiveState reissues "room_basement" once the plan
        // is back on top.
        m_basementChoiceOpened = true;
        // The flow sees "room_basement" in place of the check; the plan leaves only after the
        // choice, when it issues the command again.
        IssueCommand("room_basement", kCommandFlags);
    }
}

bool CDecorBluePrintScreen::CanIssue() const {
    return !CommandIssued && m_state == &CScreenAbstract::ActiveState;
}

bool CDecorBluePrintScreen::ActiveState(float dt) {
    if (!CScreenWithPause::ActiveState(dt)) return false;
    // Counts down by frame time in ms; 1500 ms of active frames after creation, the stage room is
    // unlocked once.
    if (m_unlockDelay > 0.0f) m_unlockDelay -= dt;
    if (!m_unlockDone && m_unlockDelay <= 0.0f) {
        UnlockStageRoom();
        m_unlockDone = true;
    }
    CCheatClass& cheat = CheatState();
    // A cheat digit is consumed here whatever its value; only digit 1 does anything, unlocking
    // every room.
    if (cheat.command >= 0) {
        const int digit = cheat.command;
        cheat.command = -1;
        if (digit == 1) UnlockAllRooms();
    }
    if (m_returnAnimation && m_returnAnimation->IsStopped()) {
        m_returnAnimation->Destroy();
        m_returnAnimation.Reset();
    }
    // The arrow appears only after the return animation has ended and been dropped, and it is not
    // re-enabled after being destroyed on hover.
    if (!m_returnAnimation && m_arrow && !m_arrow->IsEnabled()) m_arrow->SetEnabled(true);
    THolder<ZQ::HGENS::CBaseControl> next = FindControl("next");
    if (next && next->IsHover() && m_arrow) {
        // Gone for good once the player has found the button.
        m_arrow->Destroy();
        m_arrow.Reset();
    }
    // When the unlock animation ends, every room is refreshed, so the new room's button and lock
    // track show.
    if (m_lockAnimation && m_lockAnimation->IsStopped()) {
        m_lockAnimation.Reset();
        UpdateRooms();
    }
    if (!m_lockAnimation && m_unlockDone) {
        // Back from the basement choice: into the chosen room, with one command. Issuing it in
        // every frame until the plan has hidden would hand the flow the room again and again.
        THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
        THolder<ZQ::IScreen> top = manager ? manager->GetTopScreen() : THolder<ZQ::IScreen>();
        // Requires the plan to be the top screen, so nothing is issued while the choice overlay
        // still covers it.
        if (m_basementChoiceOpened && top && top->GetName() == "DecorBluePrintScreen" && CanIssue())
            IssueCommand("room_basement", kCommandFlags);
        UpdateTutorials();
        UpdateRoomMarkers();
    }
    return true;
}

// The stage number, as written by the stream, names the room: stage 3.0 gives "3" and so
// "_item_room_3_locked_unlocked". Stages above kLastStage unlock nothing and skip the save.
void CDecorBluePrintScreen::UnlockStageRoom() {
    const float stage = CurrentNumberVar(NUMVAR_STAGE);
    if (stage > kLastStage) return;
    std::ostringstream text;
    text << stage;
    const std::string room = text.str();
    CPlayerProfile& profile = GetCurrentProfile();
    // Each room joins shownRoomUnlocks at most once, so the open animation and the sound play only
    // for a new unlock; the settings are saved either way.
    if (!Contains(profile.shownRoomUnlocks, room)) {
        profile.shownRoomUnlocks.push_back(room);
        ZQ::TSubstitutedContainerPtr lock;
        if (m_animation)
            lock = ZQ::TSubstitutedContainerPtr::From(
                m_animation->FindDrawable("_item_room_" + room + "_locked_unlocked").Get());
        if (lock) {
            m_lockAnimation = lock->FindSubstituted("lock_unlock");
            if (m_lockAnimation) m_lockAnimation->SetTrack("open", 1, false);
        }
        PlaySoundOnce("15 floorplan unlock");
    }
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

// Walks the stage variable through 1 to kRoomCount so that UnlockStageRoom unlocks each room, then
// restores the stage from Whole of its former value. Each step saves, and m_lockAnimation is left
// holding the last room's lock.
void CDecorBluePrintScreen::UnlockAllRooms() {
    float& stage = GetCurrentProfile().numberVars[NUMVAR_STAGE];
    const int saved = Whole(stage);
    for (int i = 1; i <= kRoomCount; ++i) {
        stage = static_cast<float>(i);
        UnlockStageRoom();
    }
    stage = static_cast<float>(saved);
    UpdateRooms();
}

ZQ::TSubstitutedContainerPtr CDecorBluePrintScreen::LockContainer(int room) {
    if (!m_animation) return {};
    return ZQ::TSubstitutedContainerPtr::From(
        m_animation->FindDrawable("_item_room_" + std::to_string(room) + "_locked_unlocked").Get());
}

// Locked rooms have their button hidden and disabled and play "lock"; unlocked rooms show "unlock"
// once visited and "open_new" before that.
void CDecorBluePrintScreen::UpdateRooms() {
    const CPlayerProfile& profile = GetCurrentProfile();
    for (int i = 1; i <= kRoomCount; ++i) {
        ShowRoomRating(i);
        const std::string room = std::to_string(i);
        const bool unlocked = Contains(profile.shownRoomUnlocks, room);
        THolder<ZQ::HGENS::CBaseControl> control = FindControl("room_" + room);
        if (!control) continue;
        control->SetVisible(unlocked);
        control->SetEnabled(unlocked);
        if (unlocked)
            SetRoomLockState(i, false, Contains(profile.visitedDecorRooms, room));
        else
            SetRoomLockState(i, true, true);
    }
}

void CDecorBluePrintScreen::SetRoomLockState(int room, bool locked, bool visited) {
    ZQ::TSubstitutedContainerPtr container = LockContainer(room);
    TAnimationPtr lock = container ? container->FindSubstituted("lock_unlock") : TAnimationPtr();
    if (!lock) return;
    lock->SetTrack(locked ? "lock" : visited ? "unlock" : "open_new", 1, false);
}

void CDecorBluePrintScreen::ShowRoomRating(int room) {
    ZQ::TSubstitutedContainerPtr container = LockContainer(room);
    TAnimationPtr stars = container ? container->GetSubstituted(1) : TAnimationPtr();
    if (!stars) return;
    const std::vector<int32_t>& ratings = GetCurrentProfile().decorRatings;
    // Ratings are stored from room 1 at index 0, and rooms past the stored list show "rating_0".
    // Example: ratings {3, 2} give room 2 "rating_2" and room 3 "rating_0".
    const int rating =
        static_cast<size_t>(room) <= ratings.size() ? ratings[static_cast<size_t>(room) - 1] : 0;
    stars->SetTrack(("rating_" + std::to_string(rating)).c_str(), 1, false);
}

// Hidden room buttons are skipped, so a locked room never gets a marker.
void CDecorBluePrintScreen::UpdateRoomMarkers() {
    for (int i = 1; i <= kRoomCount; ++i) {
        THolder<ZQ::HGENS::CBaseControl> control = FindControl("room_" + std::to_string(i));
        if (!control || !control->IsVisible()) continue;
        const size_t index = static_cast<size_t>(i);
        const TAnimationPtr marker = index < m_roomMarkers.size() ? m_roomMarkers[index] : TAnimationPtr();
        if (!marker) continue;
        // On hover, a disabled marker is enabled and plays "_show", and once that stops it
        // switches to "_idle"; leaving the button disables it and plays "_hide".
        if (control->IsHover()) {
            if (!marker->IsEnabled()) {
                marker->SetEnabled(true);
                marker->SetTrack("_show", 0, false);
            } else if (marker->IsStopped()) {
                marker->SetTrack("_idle", 0, false);
            }
        } else if (marker->IsEnabled()) {
            marker->SetEnabled(false);
            marker->SetTrack("_hide", 0, false);
        }
    }
}

void CDecorBluePrintScreen::UpdateTutorials() {
    // A zero tutorials variable skips both plan pages; the page in OnActivate does not check it.
    if (CurrentNumberVar(NUMVAR_TUTORIALS) == 0.0f) return;
    bool shown = false;
    if (IsTutorialUnseen("decor_plan")) {
        ShowPlanPage(this, "decor_plan");
        shown = true;
    }
    const std::string level = StringVar(STRVAR_LEVEL);
    if (IsTutorialUnseen("decor_end_2") &&
        (level == "Stage10_5" || level == "Stage10_6" || level == "Stage10_7")) {
        ShowPlanPage(this, "decor_end_2");
        shown = true;
    }
    // Both pages, when unseen, go into one viewer that is opened once.
    if (shown) OpenTutorialScreen(m_scene);
}

THolder<ZQ::IScreen> CreateDecorBluePrintScreen() {
    return THolder<ZQ::IScreen>(new CDecorBluePrintScreen);
}
