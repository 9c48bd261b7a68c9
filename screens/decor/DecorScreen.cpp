/*
 * Runs one decoration room. OnCreate loads the field for the profile's current decor level,
 * records the visit, fills the catalogue strips from the level table and builds the category
 * buttons with their icons. ActiveState drives each frame: flights and queued actions first; on
 * the first frame it opens category 0 and sets the goal buttons; a first visit then shows the
 * welcome page or issues "goal"; later frames update the strips, buttons and field. A strip's
 * chosen item is bought or refused in OnItemChosen, and the field's goal event swaps "goal" and
 * "goal_ok". After "done", m_donePressed keeps the round buttons off, and "next" is issued once
 * the field has no queued action.
 */
#include "screens/decor/DecorScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/input/CustomCursor.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/ButtonControl.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/base/TutorialHelpers.h"
#include "rounds/base/TutorialPages.h"
#include "screens/ScreenHelpers.h"
#include "screens/decor/DecorGoalCoin.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Index of the drawable in the screen's animation that hosts the category bar; AddCategoryButtons
// checks the drawable count before using it.
constexpr int kCategoryBarDrawable = 6;
// Screen point where the coin's flight starts, passed to CreateDecorGoalCompleteAction.
const TPoint<int> kCoinStart(250, 50);

// Gives the animation in slot 0 of a substituted container, or an empty pointer when the drawable
// is not such a container.
TAnimationPtr Hosted(const ZQ::TDrawablePtr& drawable) {
    ZQ::TSubstitutedContainerPtr host = ZQ::TSubstitutedContainerPtr::From(drawable.Get());
    return host ? host->GetSubstituted(0) : TAnimationPtr();
}

// The cast truncates toward zero, so (12.7, -3.4) becomes (12, -3); an empty animation gives the
// origin.
TPoint<int> PixelPosition(const TAnimationPtr& animation) {
    if (!animation) return TPoint<int>(0, 0);
    const TPoint<float> at = *animation->GetPosition();
    return TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
}

}  // namespace

CDecorScreen::CDecorScreen() : CActionWorker(static_cast<ZQ::CRefCount*>(this)) {}

CDecorScreen::~CDecorScreen() {
    // The field is restarted while the screen's other holders still exist; they are released after
    // it.
    if (m_field) m_field->Restart();
    m_selecters.clear();
    m_piggyBank.Reset();
    m_categoryIcons.clear();
    m_categoryButtons.Reset();
    m_field.Reset();
    // The coin's flights refer to its action: the flights go first.
    m_flyObjects.clear();
    // Queued actions are cleared last, after everything that can refer to them.
    ClearActions();
}

THolder<ZQ::IScreen> CreateDecorScreen() {
    return THolder<ZQ::IScreen>(new CDecorScreen);
}

TAnimationPtr CDecorScreen::HostedAnimation(const char* drawable) const {
    return m_animation ? Hosted(m_animation->FindDrawable(drawable)) : TAnimationPtr();
}

// The result is empty when the control is missing or is not a button, because dynamic_cast then
// yields null.
THolder<ZQ::HGENS::CButtonControl> CDecorScreen::Button(const std::string& name) {
    return THolder<ZQ::HGENS::CButtonControl>(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(FindControl(name).Get()));
}

void CDecorScreen::SetControlEnabled(const std::string& name, bool enabled) {
    // A name with no control is ignored.
    if (THolder<ZQ::HGENS::CBaseControl> control = FindControl(name)) control->SetEnabled(enabled);
}

bool CDecorScreen::HasGoalButtons() const {
    return !IsLastRoom() && m_field && m_field->GetGoalCard();
}

void CDecorScreen::InitPauseOverlay() {
    CScreenWithPause::InitPauseOverlay();
}

// Each selecter's index in m_selecters is its category index, as used by BuildCatalogue and
// OnCategoryButton. Both "goal" and "goal_ok" issue the command "goal", so either one opens the
// card.
void CDecorScreen::BindButtons() {
    for (int i = 0; i < kCategoryCount; ++i) {
        THolder<CDecorSelecter> selecter =
            CreateDecorSelecter("decorate.bt_blue", "decorate.bt_arrow", m_animation);
        selecter->ItemChosenEvent.Subscribe(this, &CDecorScreen::OnItemChosen);
        m_selecters.push_back(selecter);
    }
    AddButton("menu", "menu", false, kCommandFlags);
    AddButton("done", "done", false, kCommandFlags);
    AddButton("goal", "goal", false, kCommandFlags);
    AddButton("goal_ok", "goal", false, kCommandFlags);
    CScreenWithPause::BindButtons();
}

void CDecorScreen::OnCreate() {
    DropStageReset();
    CScreenWithPause::OnCreate();
    m_levelName = GetCurrentProfile().stringVars[STRVAR_DECOR_LEVEL];
    // The stage text decides IsLastRoom, so it has to be set before HideGoalProgress and
    // HasGoalButtons are consulted below.
    m_stageText = GetStageNumberText(m_levelName);
    m_field = new CDecorGameField;
    m_field->SetScene(THolder<ZQ::IScene>(m_scene.Get()));
    m_field->LoadDecorLevel(m_animation, m_levelName);
    m_field->ResetRoom();
    RecordRoomVisit(m_levelName);
    if (IsLastRoom()) HideGoalProgress();
    // Without drawable 0's rect the panel stays a default rect.
    ZQ::CRect panel;
    if (m_animation && m_animation->GetDrawableCount() > 0) {
        if (const ZQ::CRect* rect = m_animation->GetDrawable(0)->GetRect()) panel = *rect;
    }
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The pick area runs from the panel's right edge to the screen's right edge over the full
    // height. For example, a panel right of 200 on a 1024x768 screen gives {200, 0, 1024, 768}.
    m_field->m_pickArea = ZQ::CRect{panel.right, 0, properties->m_width, properties->m_height};
    m_piggyBank = HostedAnimation("_item_pig");
    if (m_piggyBank)
        m_piggyBank->SetTrack("_idle", 1, false);
    else
        ZQ::Platform::Log("Decor screen: no piggy bank \"_item_pig\"");
    m_categoryButtons = CreateDecorMenuButtons();
    m_categoryButtons->ButtonPressedEvent.Subscribe(this, &CDecorScreen::OnCategoryButton);
    m_field->GoalCompleteEvent.Subscribe(this, &CDecorScreen::ShowGoalState);
    BuildCatalogue(m_levelName);
    // A room without a goal card, or the last room, starts with both goal buttons disabled.
    if (!HasGoalButtons()) {
        SetControlEnabled("goal", false);
        SetControlEnabled("goal_ok", false);
    }
}

void CDecorScreen::OnDestroy() {
    ZQ::GetGameProperties()->SetInt("ShowArrowInDecor", 1);
    if (m_field) {
        m_field->GoalCompleteEvent.Remove(this, &CDecorScreen::ShowGoalState);
        m_field->SaveResult();
    }
    CScreenWithPause::OnDestroy();
}

void CDecorScreen::Show() {
    CScreenWithPause::Show();
    // The opening track plays only while the first active frame has not yet run.
    if (!m_started && m_animation) m_animation->SetTrack("_show1", 1, false);
}

void CDecorScreen::OnActivate() {
    CScreenWithPause::OnActivate();
    SetRoundButtonsEnabled(true);
}

void CDecorScreen::OnDeactivate() {
    CScreenWithPause::OnDeactivate();
    SetRoundButtonsEnabled(false);
}

void CDecorScreen::SetRoundButtonsEnabled(bool enabled) {
    // Once "done" is accepted the round is over: nothing comes back on.
    const bool on = enabled && !m_donePressed;
    SetControlEnabled("done", on);
    SetControlEnabled("menu", on);
    // In the last room the goal buttons are left as they are, so only "done" and "menu" follow
    // enabled.
    if (IsLastRoom()) return;
    // A room without a goal has nothing to show: its goal buttons stay off.
    const bool goal = on && HasGoalButtons();
    SetControlEnabled("goal", goal);
    SetControlEnabled("goal_ok", goal);
}

void CDecorScreen::OnCommand(const std::string& command) {
    if (command == "menu") {
        SetRoundButtonsEnabled(false);
    } else if (command == "done") {
        THolder<ZQ::HGENS::CBaseControl> done = FindControl("done");
        // A "done" arriving while its button is disabled is dropped, so a second press cannot
        // repeat the step.
        if (!done || !done->IsEnabled()) return;
        SetRoundButtonsEnabled(false);
        // From now on ActiveState issues "next" as soon as the field has no queued action.
        m_donePressed = true;
        if (m_field && m_field->IsGoalRewarded()) OpenWarning("decor_room_done", "Tutorial.tutorial_box");
    } else if (command == "back") {
        ZQ::HGENS::CCustomCursor::Instance()->Clear();
        if (m_field) m_field->SaveResult();
    } else if (command == "goal") {
        // The card screens read the game properties written here: "DecorGoalText",
        // "IsGoalComplete" and "DecorRoomName".
        if (!m_field || !m_field->GetGoalCard()) return;
        const CDecorGoalCard& card = *m_field->GetGoalCard();
        THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        const wchar_t* goalText = ZQ::GetResource()->GetText(card.GetGoalText());
        properties->GetValue("DecorGoalText") = goalText ? goalText : L"";
        // This is an exact comparison, so 99.9 counts as incomplete and opens "DecorGoalScreen".
        const bool complete = card.GetPercent() == 100.0f;
        properties->SetInt("IsGoalComplete", complete ? 1 : 0);
        std::wstring room;
        ToWideString(m_field->GetRoomName(), room);
        properties->GetValue("DecorRoomName") = room;
        if (IsLastRoom()) {
            // The basement has no goal to show: its box says so in a text of its own.
            OpenWarning("decor_basement_goal", "game_menu.windows_decor_goal_basement");
        } else if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) {
            manager->CreateOverlayScreen(complete ? "DecorCompleteScreen" : "DecorGoalScreen",
                                         "game_menu.windows_decor_goal_card", m_scene, nullptr);
        }
        // The buttons stay off while the overlay is up; OnActivate turns them back on when this
        // screen is active again.
        SetRoundButtonsEnabled(false);
    }
}

void CDecorScreen::OpenWarning(const char* textKey, const char* animationName) {
    // The box's text travels as every dialog's does, written just before it opens.
    const wchar_t* text = ZQ::GetResource()->GetText(textKey);
    ZQ::GetGameProperties()->GetValue("WarningText") = text ? text : L"";
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("WarningScreen", animationName, m_scene, nullptr);
}

void CDecorScreen::OnCategoryButton(int index) {
    // A bad index is logged and changes nothing, so no strip is left half opened.
    if (index < 0 || index >= static_cast<int>(m_selecters.size())) {
        ZQ::Platform::Log("Decor screen: no catalogue strip %d; category ignored", index);
        return;
    }
    CloseAllSelecters();
    m_selecters[static_cast<size_t>(index)]->Open();
    if (TAnimationPtr selected = HostedAnimation("selected_categories"))
        selected->SetTrack(("_select_" + std::to_string(index + 1)).c_str(), 0, false);
}

void CDecorScreen::CloseAllSelecters() {
    for (const THolder<CDecorSelecter>& selecter : m_selecters) {
        // Each strip is switched to its close state and marked not open, whatever state it was in.
        selecter->SetState(THolder<TDecorSelecterState>(new CDecorSelecterCloseState));
        selecter->m_open = false;
    }
}

void CDecorScreen::OnItemChosen(TDecorItemHolder item) {
    if (!m_field || !item) return;
    // An affordable item is bought with a sound, and nothing else happens.
    if (m_field->CanAfford(item)) {
        m_field->PurchaseItem(item);
        PlaySoundCue("08 decor item buy", 1);
        return;
    }
    if (m_piggyBank) m_piggyBank->SetTrack("_blink", 1, false);
    PlaySoundCue("13 decore no money", 1);
    // The tutorial hint appears only while the tutorials variable is non-zero and the
    // "decor_welcome_6" page is still unseen.
    if (CurrentNumberVar(NUMVAR_TUTORIALS) != 0.0f && IsTutorialUnseen("decor_welcome_6")) {
        CDecorWithoutArrowTutorialHelper(m_field.Get(), "decor_welcome_6").Show(0);
        if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
            manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_decor", m_scene, nullptr);
    }
}

void CDecorScreen::ShowGoalState(bool complete, bool animate) {
    if (complete)
        SwapGoalButton("goal", "goal_ok", animate);
    else
        SwapGoalButton("goal_ok", "goal", animate);
}

void CDecorScreen::SwapGoalButton(const std::string& fromName, const std::string& toName, bool animate) {
    THolder<ZQ::HGENS::CButtonControl> from = Button(fromName);
    THolder<ZQ::HGENS::CButtonControl> to = Button(toName);
    if (!from || !to) return;
    // When animated, the swap is queued as one action carrying the coin's start, the from-button's
    // pixel position and the "done" button's position; the enabled states below are not touched
    // here.
    if (animate) {
        if (toName == "goal_ok")
            ZQ::HGENS::CGameSound::Instance()->Play("06 decor done perf", 1, 0.0f, 0.0f, 0.0f, -1);
        const TPoint<int> first = PixelPosition(from->GetAnimation());
        THolder<ZQ::HGENS::CButtonControl> done = Button("done");
        const TPoint<int> second = PixelPosition(done ? done->GetAnimation() : TAnimationPtr());
        QueueAction(CreateDecorGoalCompleteAction(this, fromName, toName, kCoinStart.x, kCoinStart.y, first.x,
                                                  first.y, second.x, second.y));
        return;
    }
    from->SetEnabled(false);
    if (TAnimationPtr animation = from->GetAnimation()) animation->SetEnabled(false);
    // The target button is enabled only if goal buttons apply to this room and "done" has not been
    // pressed.
    to->SetEnabled(HasGoalButtons() && !m_donePressed);
    if (TAnimationPtr animation = to->GetAnimation()) animation->SetEnabled(true);
}

void CDecorScreen::HideGoalProgress() {
    if (m_animation) {
        if (ZQ::TDrawablePtr mask = m_animation->FindDrawable("_mask")) mask->SetShown(false);
    }
    for (const char* name : {"_progress", "_star", "_stars"})
        if (TAnimationPtr part = HostedAnimation(name)) part->SetEnabled(false);
}

void CDecorScreen::RecordRoomVisit(const std::string& levelName) {
    const std::string stage = GetStageNumberText(levelName);
    std::vector<std::string>& visited = GetCurrentProfile().visitedDecorRooms;
    // Visits are keyed by stage text. A repeat visit clears m_firstVisit, which otherwise starts
    // true.
    if (std::find(visited.begin(), visited.end(), stage) == visited.end())
        visited.push_back(stage);
    else
        m_firstVisit = false;
}

void CDecorScreen::BuildCatalogue(const std::string& levelName) {
    // operator[] creates an empty progress entry for the level when it has none.
    GetCurrentProfile().levelProgress[levelName];
    auto found = LevelTable.find(levelName);
    if (found == LevelTable.end()) {
        ZQ::Platform::Log("Decor screen: no level \"%s\"; no catalogue", levelName.c_str());
        return;
    }
    const CLevelData& level = found->second;
    THolder<ZQ::IScene> scene(m_scene.Get());
    for (const CLevelObjectData& object : level.objects) {
        // Only what the catalogue sells: furniture, wall and floor coverings.
        if (object.kind != DECOR_PLACE_MOVABLE && object.kind != DECOR_PLACE_WALL &&
            object.kind != DECOR_PLACE_FLOOR)
            continue;
        TDecorItemHolder item = CreateDecorItem(object, scene);
        // An object that yields no item is skipped.
        if (!item) continue;
        // A variant with nothing in the room to change would charge for nothing.
        if (item->IsVariant() && !m_field->FindReplacedItem(item)) continue;
        // groupIndex picks the strip. With five strips, a group of 7 is logged and skipped.
        const int category = item->m_itemRecord->groupIndex;
        if (category < 0 || category >= static_cast<int>(m_selecters.size())) {
            ZQ::Platform::Log("Decor item \"%s\": catalogue category %d is not one of the %d; skipped",
                              object.itemName.c_str(), category, static_cast<int>(m_selecters.size()));
            continue;
        }
        m_selecters[static_cast<size_t>(category)]->AddEntry(item);
    }
    AddCategoryButtons(level);
    // The icons stay hidden until the first active frame enables them.
    for (const TAnimationPtr& icon : m_categoryIcons)
        icon->SetEnabled(false);
}

void CDecorScreen::AddCategoryButtons(const CLevelData& level) {
    TAnimationPtr bar;
    if (m_animation && m_animation->GetDrawableCount() > static_cast<unsigned>(kCategoryBarDrawable))
        bar = Hosted(m_animation->GetDrawable(kCategoryBarDrawable));
    if (!bar) {
        ZQ::Platform::Log("Decor screen: no category bar; no category buttons");
        return;
    }
    for (size_t i = 0; i < level.shopperCards.size(); ++i) {
        const CShopperCardData& record = level.shopperCards[i];
        // Shopper card i needs button i in the bar and strip i. Cards beyond either count are
        // logged and skipped.
        if (i >= bar->GetDrawableCount() || i >= m_selecters.size()) {
            ZQ::Platform::Log("Decor screen: category %d has no button; skipped", static_cast<int>(i));
            continue;
        }
        if (record.entries.empty()) {
            ZQ::Platform::Log("Decor screen: category %d has no caption; skipped", static_cast<int>(i));
            continue;
        }
        TAnimationPtr button = Hosted(bar->GetDrawable(static_cast<unsigned>(i)));
        if (!button) continue;
        m_categoryButtons->AddButton(button, static_cast<int>(i));
        button->SetChildText("_text", record.entries.front().text);
        TAnimationPtr icon = m_scene ? m_scene->CreateAnimation(record.shopperName) : TAnimationPtr();
        if (!icon) continue;
        FitAnimationToSize(kIconSize, icon);
        icon->Update(0.0f);
        TPoint<int> own(0, 0);
        if (icon->GetDrawableCount() > 0) {
            ZQ::TSubstitutedContainerPtr first =
                ZQ::TSubstitutedContainerPtr::From(icon->GetDrawable(0).Get());
            if (first)
                own = TPoint<int>(static_cast<int>(first->GetTransform().x),
                                  static_cast<int>(first->GetTransform().y));
        }
        ZQ::CRect box;
        button->GetBoundingRect(box);
        // The icon is centred on the button, less its own first offset and a fixed nudge. For a
        // box (100,200)-(160,240) and an offset (10,4): centre (130,220), icon at (115,209).
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        icon->SetXY(static_cast<float>(cx - own.x - 5), static_cast<float>(cy - own.y - 7));
        // The layer is set 15 above the button so the icon draws over it.
        icon->SetLayer(button->GetLayer() + 15);
        m_categoryIcons.push_back(icon);
    }
}

bool CDecorScreen::ActiveState(float dt) {
    const float frame = dt;
    UpdateFlyObjects(frame);
    UpdateActions(&frame);
    if (!m_started) {
        for (const TAnimationPtr& icon : m_categoryIcons)
            icon->SetEnabled(true);
        OnCategoryButton(0);
        const CDecorGoalCard* card = m_field ? m_field->GetGoalCard().Get() : nullptr;
        // floor(p/100*5) reaches 5 only from p = 100. At 99 it gives floor(4.95) = 4, which is not
        // complete.
        const bool complete = card && std::floor(card->GetPercent() / 100.0f * 5.0f) == 5.0f;
        ShowGoalState(complete, false);
        m_started = true;
    }
    // Nothing below runs once a command has been issued this round.
    if (!CommandIssued && m_field) {
        if (m_firstVisit) {
            // The room's welcome comes before its goal card whether tutorials are on or off. The
            // basement's box is its welcome: the page would send the player to a goal card.
            if (!IsLastRoom() && IsTutorialUnseen("decor_welcome_1")) {
                // The tutorial overlay opens only when the page was actually queued; m_firstVisit
                // stays set meanwhile.
                if (QueueArrowTutorialPage("decor_welcome_1", false, TPoint<int>(0, 0))) {
                    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
                        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_decor", m_scene,
                                                     nullptr);
                }
            } else {
                m_firstVisit = false;
                // The goal card opens once, after which normal frames begin.
                if (m_field->GetGoalCard()) IssueCommand("goal", kCommandFlags);
            }
        } else {
            const float step = frame;
            for (const THolder<CDecorSelecter>& selecter : m_selecters)
                selecter->Update(m_field.Get(), step);
            if (m_categoryButtons) m_categoryButtons->Update(step);
            const TPoint<int> cursor = ZQ::GetMouse()->GetPoint();
            // The field is told whether the cursor is over any open strip.
            m_field->m_cursorOnCatalogue = std::any_of(
                m_selecters.begin(), m_selecters.end(),
                [&](const THolder<CDecorSelecter>& selecter) { return selecter->HasCursor(cursor); });
            m_field->UpdateRound(&step, false);
            // The round ends only when the field is at rest, so a running purchase finishes first.
            if (m_donePressed && !m_field->GetQueuedAction()) {
                ZQ::HGENS::CCustomCursor::Instance()->Clear();
                IssueCommand("next", kCommandFlags);
            }
        }
    }
    return CScreenWithPause::ActiveState(dt);
}
