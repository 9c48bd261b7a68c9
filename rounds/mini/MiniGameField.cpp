/*
 * Runs one round of the mini game. BuildLevel fills the item and target lists from the level
 * table. Each frame, Update moves the mouse state, flights and actions forward, checks for a cheat
 * command, drains the money and decides the outcome. The mouse states pass a picked item from idle
 * to drag and back. On release, OnItemDropped queues either a collect or a put-back action. Win
 * and Lose share one guard, so SaveResult runs at most once per round.
 */
#include "rounds/mini/MiniGameField.h"

#include <cmath>
#include <utility>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialHelpers.h"
#include "rounds/mini/MiniItemFlights.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

constexpr const char* kLightAnimation = "Minigame.lightnig";
constexpr const char* kWelcomePage = "mini_welcome_1";

// A profile without the variable counts as tutorials off; any non-zero value counts as on.
bool TutorialsOn() {
    const CPlayerProfile& profile = GetCurrentProfile();
    auto it = profile.numberVars.find(NUMVAR_TUTORIALS);
    return it != profile.numberVars.end() && it->second != 0.0f;
}

}  // namespace

CMiniGameField::CMiniGameField() {
    // The field starts with the mouse at rest and owns the state from the start.
    m_mouseState.Switch(THolder<TMiniMouseState>(new CMiniMouseIdleState), this);
}

CMiniGameField::~CMiniGameField() {
    // Flights hold items: they go before the lists.
    ClearEffects();
    m_light.Reset();
    m_items.clear();
    m_targets.clear();
    m_mouseState.Reset();
}

bool CMiniGameField::SetMouseState(THolder<TMiniMouseState> state) {
    return m_mouseState.Switch(std::move(state), this);
}

void CMiniGameField::Reset() {
    CBaseGameField::Reset();
    // Every reset restores the full money and an empty drain timer, and drops any drag in
    // progress.
    m_roundMoney = kStartMoney;
    m_drainTimer = 0.0f;
    SetMouseState(THolder<TMiniMouseState>(new CMiniMouseIdleState));
    // Without a scene no light is made; a later reset that has a scene makes it.
    if (m_light || !m_scene) return;
    // Made once: a later reset keeps the light as it is.
    TAnimationPtr animation = m_scene->CreateAnimation(kLightAnimation);
    // If the animation cannot be made, the light is still built with layer 0.
    const int layer = animation ? animation->GetLayer() : 0;
    m_light = THolder<CFlashlight>(new CFlashlight(animation, layer, kLightDelayMs));
}

bool CMiniGameField::LoadLevel(const std::string& levelName) {
    // The reset comes first so that the new round starts with the start money and an idle mouse;
    // the text then shows $500.
    Reset();
    m_levelName = levelName;
    BuildLevel();
    UpdateMoneyText();
    m_time = 0.0f;
    return true;
}

void CMiniGameField::BuildLevel() {
    m_items.clear();
    m_targets.clear();
    // A missing level is an empty one: the round has nothing to place and is won at once.
    auto level = LevelTable.find(m_levelName);
    if (level == LevelTable.end()) return;
    // The items keep pointers to their entries: the table outlives the field.
    for (const CLevelObjectData& entry : level->second.objects) {
        if (entry.kind == LEVEL_OBJECT_TARGET) {
            // Entries of kinds other than target and item are skipped.
            THolder<CMiniItem> target = CreateMiniItem(entry, m_scene);
            if (TAnimationPtr animation = target->GetAnimation())
                animation->SetTrack("_showcaption", 1, false);
            m_targets.push_back(target);
        } else if (entry.kind == LEVEL_OBJECT_ITEM) {
            m_items.push_back(CreateMiniItem(entry, m_scene));
        }
    }
    SortItemsByLayer();
}

void CMiniGameField::SortItemsByLayer() {
    // Stable: equal layers keep the level's order.
    m_items.sort([](const THolder<CMiniItem>& a, const THolder<CMiniItem>& b) {
        return a->GetEntryLayer() < b->GetEntryLayer();
    });
}

void CMiniGameField::Update(const float* frameMs) {
    // When the field is ref-counted, this reference keeps it alive until Update returns, whatever
    // the calls below release.
    THolder<ZQ::CRefCount> keep(GetRefCount() > 0 ? this : nullptr);
    UpdateMouseIdle(frameMs);
    UpdateFlyObjects(*frameMs);
    UpdateActions(frameMs);
    ShowWelcomeTutorial();

    CCheatClass& cheat = CheatState();
    if (cheat.command != -1) {
        // The command is cleared before it runs, so it acts only once: 1 wins and 2 toggles the
        // light; other values are dropped.
        const int command = cheat.command;
        cheat.command = -1;
        if (command == 1) {
            Win();
        } else if (command == 2 && m_light) {
            m_light->Toggle();
        }
    }

    // The mouse state is updated only while the cursor is inside the window. A drag outside it
    // freezes, and a release there is seen only when the cursor comes back.
    const TPoint<int> mouse = ZQ::GetMouse()->GetPoint();
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    if (mouse.x >= 0 && mouse.x <= properties->m_width - 1 && mouse.y >= 0 &&
        mouse.y <= properties->m_height - 1)
        m_mouseState.Update(*frameMs);

    // Once decided the round stands: no drain, and no second outcome over the first.
    if (IsPlaying()) {
        // The check comes before the drain. A drain that takes 5 to 0 loses on the next frame, not
        // on this one.
        if (m_roundMoney <= 0.0f) {
            m_roundMoney = 0.0f;
            Lose();
        } else {
            AdvanceTime(frameMs);
        }
    }
    // This also wins a level without items on its first update; a loss in the same frame has
    // already ended play.
    if (m_items.empty() && IsPlaying()) Win();
    if (m_light) m_light->Update(*frameMs);
}

void CMiniGameField::AdvanceTime(const float* frameMs) {
    // Example: at 1.5 s per drain of 5, the start money of 500 lasts 100 drains, which is 150 s.
    m_time += *frameMs / 1000.0f;
    m_drainTimer += *frameMs / 1000.0f;
    if (m_drainTimer >= kDrainSeconds) {
        m_roundMoney -= kDrainMoney;
        // The excess is dropped: a long frame drains once.
        m_drainTimer = 0.0f;
        PlaySoundCue("Money lost_2", 1);
        UpdateMoneyText();
    }
    UpdateTimeText();
}

void CMiniGameField::UpdateMoneyText() {
    if (m_mainAnimation) m_mainAnimation->SetChildText("_text_money", L"$" + FormatNumber(m_roundMoney));
}

void CMiniGameField::UpdateTimeText() {
    // Clamping before the cast keeps the value in int range. The cast truncates (59.9 s shows 59),
    // and zero or negative time shows 0.
    const int seconds = m_time > 0.0f ? static_cast<int>(std::fmin(m_time, 2.0e9f)) : 0;
    const std::wstring text = FormatTime(seconds);
    // The text is written only when it changes, which is about once a second.
    if (m_timeTextWritten && text == m_timeText) return;
    m_timeText = text;
    m_timeTextWritten = true;
    if (m_mainAnimation) m_mainAnimation->SetChildText("_text_time", text);
}

THolder<CMiniItem> CMiniGameField::FindItemAt(int x, int y) {
    for (const THolder<CMiniItem>& item : m_items)
        if (item->HitTest(TPoint<int>(x, y), true)) return item;
    return {};
}

bool CMiniGameField::FindTargetUnder(const THolder<CMiniItem>& item, THolder<CMiniItem>& target) {
    for (const THolder<CMiniItem>& candidate : m_targets) {
        // Only the first overlapping target, in level order, is returned. An item over two targets
        // is judged by the first one alone.
        if (CMiniItem::Overlaps(candidate, item)) {
            target = candidate;
            return true;
        }
    }
    return false;
}

void CMiniGameField::OnItemDropped(const THolder<CMiniItem>& item) {
    THolder<CMiniItem> target;
    if (FindTargetUnder(item, target) && item->GetGroup() == target->GetGroup()) {
        QueueAction(CreateCollectMiniItemAction(item, this));
        UpdateMoneyText();
        if (TAnimationPtr animation = target->GetAnimation()) animation->SetTrack("_shake", 1, false);
        PlaySoundCue("1 Drop 1", 1);
        return;
    }
    // With no target under it, or a target of another group, the item is sent back.
    QueueAction(CreatePutBackMiniItemAction(item, this));
    PlaySoundCue("8 Wrong drop", 1);
}

void CMiniGameField::RemoveItem(const THolder<CMiniItem>& item) {
    if (!item) return;
    // The holder is kept for the call: the list may hold the last reference.
    THolder<CMiniItem> keep = item;
    // The animation goes before the list entry, while the kept holder still reaches the item.
    keep->ReleaseAnimation();
    m_items.remove(keep);
}

void CMiniGameField::ShowWelcomeTutorial() {
    // The page waits until the light is on. The flag is set before showing, so a failed show is
    // not retried.
    if (m_welcomeRequested || !TutorialsOn() || !IsTutorialUnseen(kWelcomePage)) return;
    if (!m_light || !m_light->IsOn()) return;
    m_welcomeRequested = true;
    CTextMiniGameTutorialHelper(this).Show();
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_mini", m_scene, nullptr);
}

void CMiniGameField::Win() {
    // The first outcome is final.
    if (m_won || m_lost) return;
    m_won = true;
    SaveResult();
    // OnActiveChanged fires only if the field was still active.
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
}

void CMiniGameField::Lose() {
    if (m_won || m_lost) return;
    // A loss zeroes the money, so SaveResult records 0 and adds nothing to the profile's money.
    m_roundMoney = 0.0f;
    m_lost = true;
    SaveResult();
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
}

void CMiniGameField::SaveResult() {
    CPlayerProfile& profile = GetCurrentProfile();
    // The record is created if the level has none yet.
    CLevelProgressRecord& record = profile.levelProgress[m_levelName];
    record.timeUsed = m_time;
    record.miniMoney = static_cast<int32_t>(std::fmin(m_roundMoney, 2.0e9f));
    // A win adds whatever round money is left to the profile's money.
    profile.numberVars[NUMVAR_MONEY] += m_roundMoney;
    profile.stringVars[STRVAR_LEVEL] = m_levelName;
    // Saved with the bonus: "continue" must not hold the paid game again.
    AdvanceStageStep(STAGE_STEP_MINI_DONE);
    record.objectStates.clear();
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

// ---- mouse states

bool CMiniMouseIdleState::Update(float) {
    CMiniGameField* field = GetOwner();
    if (!field) return true;
    const bool held = ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_LEFT);
    // A press is recorded only while the round is playing. If it landed on no item, nothing
    // happens until the button is released.
    if (m_pressed) {
        if (!held) {
            m_pressed = false;
        } else if (m_picked) {
            THolder<TMiniMouseState> drag(new CMiniMouseDragState(m_picked, m_press));
            field->SetMouseState(drag);
            PlaySoundCue("4 Item select", 1);
            // The state returns false once it has replaced itself, as the drag state does on
            // release.
            return false;
        }
    } else if (held && field->IsPlaying()) {
        // A decided round starts no drag.
        m_pressed = true;
        m_press = ZQ::GetMouse()->GetPoint();
        m_picked = field->FindItemAt(m_press.x, m_press.y);
    }
    return true;
}

CMiniMouseDragState::CMiniMouseDragState(const THolder<CMiniItem>& item, const TPoint<int>& press)
    : TMiniMouseState(2), m_last(static_cast<float>(press.x), static_cast<float>(press.y)), m_item(item) {}

bool CMiniMouseDragState::Enter(CMiniGameField* owner) {
    m_owner = owner;
    if (m_item) {
        if (TAnimationPtr animation = m_item->GetAnimation())
            animation->SetLayer(m_item->GetEntryLayer() + CMiniGameField::kDragLayer);
        m_item->RememberHome();
    }
    return true;
}

bool CMiniMouseDragState::Update(float) {
    CMiniGameField* field = GetOwner();
    if (!field) return true;
    if (ZQ::GetKeyset()->IsSet(ZQ::KEY_MOUSE_LEFT)) {
        const TPoint<float> mouse = ZQ::GetMouse()->GetPointF();
        if (m_item) m_item->MoveBy(TPoint<float>(mouse.x - m_last.x, mouse.y - m_last.y));
        m_last = mouse;
        return true;
    }
    // Only items of the item kind are dropped; the mouse returns to idle in every case.
    if (m_item && m_item->m_kind == LEVEL_OBJECT_ITEM) {
        field->OnItemDropped(m_item);
        if (TAnimationPtr animation = m_item->GetAnimation()) animation->SetLayer(m_item->GetEntryLayer());
    }
    field->SetMouseState(THolder<TMiniMouseState>(new CMiniMouseIdleState));
    return false;
}
