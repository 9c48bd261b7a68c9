// Play of the hidden-object round: the frame step, finds, repairs, wrong clicks, hints, the
// clock, the tutorials the round queues, the tool tip and the end of the level.

#include <algorithm>
#include <cmath>

#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/ScreenAbstract.h"
#include "rounds/base/EngineCalls.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/sort/Hints.h"
#include "rounds/sort/SortGameField.h"
#include "rounds/sort/SortItemFlights.h"
#include "rounds/sort/SortStageStatistic.h"
#include "rounds/sort/SortTutorialHelpers.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Edges count as inside on all four sides.
bool Inside(const ZQ::CRect& rect, const TPoint<int>& point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// Any nonzero value of the profile's tutorials variable turns tutorials on.
bool TutorialsOn() {
    return GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] != 0.0f;
}

// Queues the page; true when it was not waiting in the queue already.
bool QueuePage(CSortTutorialHelper&& helper) {
    // Called here with false. UpdateTutorials opens the tutorial screen itself, once, when any
    // page was new.
    const size_t before = TutorialPageQueue.size();
    helper.Show(false);
    return TutorialPageQueue.size() > before;
}

}  // namespace

// Runs in this order: pending repairs, the hint reminder, cheat commands, the tool tip, mouse
// idle, flights, actions, found-item animations and the box. Only after those, while play is
// enabled and no box or end is on, come tutorials, clicks, the clock and the end test.
void CSortGameField::Update(const float* frameMs) {
    // Held for the call when held at all: a callback of any step may drop the host's holder.
    THolder<ZQ::CRefCount> keep(GetRefCount() > 0 ? this : nullptr);
    if (m_won || m_lost) {
        UpdateEffects(frameMs);
        return;
    }
    // A null frame time gives a dt of 0, so the steps run but no timer moves. m_timeScale scales
    // every timer below.
    const float dt = (frameMs ? *frameMs : 0.0f) * m_timeScale;
    QueuePendingRepairs();

    // A reminder at 0 or below stays off. A running one that crosses 0 is reset and fired: 300
    // left with a dt of 500 fires once and restarts at kHintReminderMs.
    if (m_hintReminder > 0.0f) {
        m_hintReminder -= dt;
        if (!(m_hintReminder > 0.0f)) {
            m_hintReminder = kHintReminderMs;
            HintReminderEvent.Fire();
        }
    }

    CCheatClass& cheat = CheatState();
    // The command is cleared before it runs, so it acts once. 1 collects every item, 2 adds a
    // hint, and any other value is dropped.
    if (cheat.command != -1) {
        const int command = cheat.command;
        cheat.command = -1;
        if (command == 1)
            CollectAllItems();
        else if (command == 2)
            GetCurrentProfile().numberVars[NUMVAR_HINTS] += 1.0f;
    }

    const TPoint<int> mouse = ZQ::GetMouse()->GetPoint();
    // After a move, the tool tip is hidden unless the pointer is over a found item.
    if (m_mouseMoved && !FindObjectAt(m_foundItems, mouse.x, mouse.y)) {
        HideToolTip();
        m_mouseMoved = false;
    }
    if (m_toolTip && m_toolTip->GetAnimation()) m_toolTip->GetAnimation()->Update(dt);

    UpdateMouseIdle(&dt);
    UpdateFlyObjects(dt);
    UpdateActions(&dt);

    // Iterates a copy, so a change to m_foundItems during an update does not disturb the loop.
    const TSortObjectList found = m_foundItems;
    for (const THolder<CSortClickObject>& item : found)
        if (item->GetAnimation()) item->GetAnimation()->Update(dt);

    UpdateBoxSequence();

    // An end reached in the steps above stops play at once: no click or clock after it.
    if (!m_playEnabled || m_boxAnimation || m_won || m_lost) return;
    UpdateTutorials();
    // The wrong-click window only grows while play runs, in the same units as dt.
    m_windowElapsed += dt;
    UpdateMouseIdle(&dt);
    const TPoint<int> point = ZQ::GetMouse()->GetPoint();
    // Clicks outside the play rectangle are neither finds nor wrong clicks.
    if (Inside(m_playRect, point)) {
        THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
        if (IsOverScreenControl(point)) {
            // The screen's button has the press: neither a find nor a wrong click.
            keys->Clear(ZQ::KEY_MOUSE_LEFT);
        } else {
            THolder<CSortClickObject> taken;
            // The first scene object whose ProcessClick accepts the press takes it. A copy is
            // walked because ItemFound removes objects from the scene list.
            const TSortObjectList objects = m_sceneObjects;
            for (const THolder<CSortClickObject>& object : objects) {
                if (object->ProcessClick()) {
                    taken = object;
                    break;
                }
            }
            if (taken) {
                ItemFound(taken, false);
            } else {
                // The button is cleared either way, so one press is judged once.
                const bool clicked = keys->IsSet(ZQ::KEY_MOUSE_LEFT);
                keys->Clear(ZQ::KEY_MOUSE_LEFT);
                if (clicked) WrongClick();
            }
        }
    }
    AdvanceTime(&dt);
    CheckEnd();
}

// After a win or a loss, only flights and actions advance, so end effects finish while the clock
// and clicks stay stopped.
void CSortGameField::UpdateEffects(const float* frameMs) {
    THolder<ZQ::CRefCount> keep(GetRefCount() > 0 ? this : nullptr);
    const float dt = (frameMs ? *frameMs : 0.0f) * m_timeScale;
    UpdateFlyObjects(dt);
    UpdateActions(&dt);
}

void CSortGameField::QueuePendingRepairs() {
    if (m_pendingRepairs.empty()) return;
    // The list is moved out and then cleared, since a moved-from vector is only valid, not surely
    // empty. Each pair disables play and queues a repair action.
    auto pending = std::move(m_pendingRepairs);
    m_pendingRepairs.clear();
    for (const auto& [item, helper] : pending) {
        m_playEnabled = false;
        QueueAction(CreateRepairItemAction(item, helper, this));
    }
}

bool CSortGameField::IsOverScreenControl(const TPoint<int>& point) const {
    THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    THolder<ZQ::IScreen> top = manager ? manager->GetTopScreen() : THolder<ZQ::IScreen>();
    // Only a top screen that is a CScreenAbstract is checked; any other screen, or none, counts as
    // no control.
    auto* screen = dynamic_cast<ZQ::HGENS::CScreenAbstract*>(top.Get());
    if (!screen) return false;
    // A hidden control, or one with an empty rectangle, does not take the press.
    for (const THolder<ZQ::HGENS::CBaseControl>& control : screen->GetControls())
        if (control && control->IsVisible() && !control->GetRect().IsEmpty() &&
            Inside(control->GetRect(), point))
            return true;
    return false;
}

void CSortGameField::HideToolTip() {
    if (m_toolTip && m_toolTip->m_shown) m_toolTip->SetShown(false);
}

THolder<CSortClickObject> CSortGameField::FindObjectAt(const TSortObjectList& list, int32_t x, int32_t y) {
    const TPoint<int> point(x, y);
    // The first object in list order that HitTest accepts wins.
    for (const THolder<CSortClickObject>& object : list)
        if (object->HitTest(point, true)) return object;
    return THolder<CSortClickObject>();
}

void CSortGameField::ItemFound(const THolder<CSortClickObject>& found, bool silent) {
    // An object already on its way is ignored, so a second click on it does nothing.
    if (!found || found->m_beingCollected) return;
    // The held copy keeps the object alive while the removals below change the lists that found
    // may belong to.
    const THolder<CSortClickObject> object = found;
    HideToolTip();
    bool counts = false;
    if (object->m_kind == LEVEL_OBJECT_ITEM) {
        // The find counter, raised here, counts the items on their way to the panel as well.
        if (m_findCounter < m_itemsRequired) {
            ++m_findCounter;
            object->m_orderNumber = m_findCounter;
            counts = true;
        }
        if (!silent) PlaySoundCue("19 Item Found", 1);
    } else if (object->m_kind == LEVEL_OBJECT_HELPER) {
        const std::string& name = object->GetItemName();
        // A helper counts only once an item naming it as its group has landed in m_foundItems.
        // Before that, it flags the sort_helper tutorial and costs a wrong click.
        counts =
            std::any_of(m_foundItems.begin(), m_foundItems.end(),
                        [&](const THolder<CSortClickObject>& item) { return item->GetGroupName() == name; });
        if (counts) {
            m_playEnabled = false;
            if (m_helperFoundAnimation) {
                m_helperFoundAnimation->SetEnabled(true);
                m_helperFoundAnimation->Play("_show", 1, false);
            }
            if (!silent) PlaySoundCue("17 Helper Found", 1);
        } else {
            m_helperTooEarly = true;
        }
    }
    if (!counts) {
        // An inert object never counts and never costs a wrong click.
        if (object->m_kind != LEVEL_OBJECT_INERT) WrongClick();
        return;
    }
    RemoveShPartner(object);
    TActionHolder collect = CreateCollectItemAction(object, this);
    // When nothing is queued and no box is up, the collect action is queued; otherwise it is
    // started at once.
    if (IsIdle())
        QueueAction(collect);
    else
        StartAction(collect);
    // A counted find resets the wrong-click window and restarts the hint reminder.
    m_wrongClicks = 0.0f;
    m_windowElapsed = 0.0f;
    m_hintReminder = kHintReminderMs;
}

void CSortGameField::OnItemCollected(const THolder<CSortClickObject>& object) {
    if (!object) return;
    if (object->m_kind == LEVEL_OBJECT_HELPER) {
        // Helpers are appended in landing order.
        m_foundHelpers.push_back(object);
    } else if (object->m_kind == LEVEL_OBJECT_ITEM) {
        // In order of finding, which is the order of the slots they flew to, whichever lands first.
        auto at =
            std::upper_bound(m_foundItems.begin(), m_foundItems.end(), object,
                             [](const THolder<CSortClickObject>& a, const THolder<CSortClickObject>& b) {
                                 return a->m_orderNumber < b->m_orderNumber;
                             });
        m_foundItems.insert(at, object);
    }
    THolder<CSortClickObject> partner;
    // A landed object with a found, unrepaired partner starts a repair. The item always goes first
    // in the action, whichever of the two landed last.
    if (!FindRepairPartner(object, partner)) return;
    if (object->m_kind == LEVEL_OBJECT_ITEM)
        QueueAction(CreateRepairItemAction(object, partner, this));
    else
        QueueAction(CreateRepairItemAction(partner, object, this));
}

bool CSortGameField::FindRepairPartner(const THolder<CSortClickObject>& object,
                                       THolder<CSortClickObject>& partner) {
    // Cleared first, so a false result leaves partner empty.
    partner.Reset();
    if (!object) return false;
    if (object->m_kind == LEVEL_OBJECT_ITEM) {
        const std::string& group = object->GetGroupName();
        // A repaired or ungrouped item needs no helper. Otherwise the partner is the first found
        // helper named as its group.
        if (object->m_repaired || group.empty()) return false;
        for (const THolder<CSortClickObject>& helper : m_foundHelpers) {
            if (helper->GetItemName() == group) {
                partner = helper;
                return true;
            }
        }
    } else if (object->m_kind == LEVEL_OBJECT_HELPER) {
        const std::string& name = object->GetItemName();
        for (const THolder<CSortClickObject>& item : m_foundItems) {
            // For a helper, the partner is the first found, unrepaired item naming it as its
            // group.
            if (!item->m_repaired && item->GetGroupName() == name) {
                partner = item;
                return true;
            }
        }
    }
    return false;
}

int32_t CSortGameField::GetItemSlot(const CSortClickObject& object) const {
    // Order numbers start at 1 and slots at 0, so order 3 gives slot 2. A number outside the
    // list's slot count, or a missing panel, gives -1.
    const int32_t slot = object.m_orderNumber - 1;
    const int32_t slots = m_panel && m_panel->m_itemList ? m_panel->m_itemList->m_slotCount : 0;
    return slot >= 0 && slot < slots ? slot : -1;
}

void CSortGameField::RefreshPanelLists() {
    if (!m_panel || !m_panel->m_itemList || !m_panel->m_helperList) return;
    const TAnimationPtr panelAnimation = m_panel->GetAnimation();
    // Both lists are sized for the required count before they are filled from the found items.
    m_panel->m_helperList->Setup(m_itemsRequired, false, m_panel->m_scene);
    m_panel->m_itemList->Setup(m_itemsRequired, true, m_panel->m_scene);
    m_panel->m_helperList->Fill(m_foundItems, m_sceneObjects, panelAnimation);
    m_panel->m_itemList->Fill(0.0f, m_foundItems, panelAnimation);
}

void CSortGameField::WrongClick() {
    PlaySoundCue("31 Wrong click", 1);
    WrongClickEvent.Fire();
    m_wrongClicks += 1.0f;
    // With a limit of 3, the third click inside the window costs time. A click after the window
    // ran out resets both counters, so that click is not counted itself.
    if (m_wrongClicks >= m_wrongClickLimit && m_windowElapsed <= m_wrongClickWindow) {
        TimePenalty();
    } else if (m_windowElapsed > m_wrongClickWindow || m_wrongClicks > m_wrongClickLimit) {
        // The window had run out: this click only starts a new one.
        m_wrongClicks = 0.0f;
        m_windowElapsed = 0.0f;
    }
}

void CSortGameField::TimePenalty() {
    // The clock stops at 0: the end test takes it from there.
    m_time = std::max(0.0f, m_time - m_timePenalty);
    m_wrongClicks = 0.0f;
    m_windowElapsed = 0.0f;
    PlaySoundCue("28 Time Lost", 1);
    // The sort_time page is shown only while it is unseen.
    if (IsTutorialUnseen("sort_time")) CSortWithoutArrowTutorialHelper(this, "sort_time").Show(true);
}

void CSortGameField::AdvanceTime(const float* frameMs) {
    // The frame time is divided by 1000, so a 16 ms frame takes 0.016 off m_time. The clock may
    // drop below 0 here until CheckEnd clamps it.
    m_time -= (frameMs ? *frameMs : 0.0f) / 1000.0f;
    UpdateTimeDisplay(true);
}

void CSortGameField::StopTimeTick() {
    ZQ::HGENS::CGameSound::Instance()->Stop("29 Time Tick");
    m_timeTickPlaying = false;
}

void CSortGameField::UseHint() {
    // Nothing is spent without a hint left or a candidate.
    if (!HasHintLeft()) return;
    // Objects already on their way, or already pointed at, are no candidates.
    auto candidates = [this](int32_t kind) {
        TSortObjectList list;
        for (const THolder<CSortClickObject>& object : m_sceneObjects)
            if (object->m_kind == kind && !object->m_beingCollected && object->GetAnimation())
                list.push_back(object);
        return list;
    };
    TSortObjectList list = candidates(LEVEL_OBJECT_ITEM);
    // Helpers are hinted only when no item is left to point at.
    if (list.empty()) list = candidates(LEVEL_OBJECT_HELPER);
    if (list.empty()) return;
    // The clamp holds the index in range whatever RandomInt returns.
    const int index = RandomInt(0, static_cast<int>(list.size()) - 1);
    const THolder<CSortClickObject> target =
        list[static_cast<size_t>(std::clamp(index, 0, int(list.size()) - 1))];
    QueueAction(CreateSortPlayHintAction(target, this, static_cast<float>(m_playRect.left), 80, 115));
    PlaySoundCue("18 Hint", 1);
    // m_hintsUsed reaching exactly 3 lets the sort_welcome_6 page queue.
    ConsumeHint();
    ++m_hintsUsed;
}

bool CSortGameField::IsIdle() {
    // Idle means no queued action and no box animation.
    return !GetQueuedAction() && !m_boxAnimation;
}

void CSortGameField::CheckEnd() {
    if (m_won || m_lost) return;
    // A playable level with every required item found and the money goal met goes to
    // CompleteLevel, which may only request the box.
    if (m_levelPlayable && static_cast<int32_t>(m_foundItems.size()) >= m_itemsRequired &&
        MoneyReached(m_money, m_moneyGoal))
        CompleteLevel();
    // While a box is requested or running, the box sequence decides the end.
    if (m_won || m_boxRequested || m_boxAnimation) return;
    // A level that cannot be played ends at once, lost.
    if (m_time > 0.0f && m_levelPlayable) return;
    // Below here, the clock has run out or the level is unplayable. The clock is shown at 0, the
    // result is saved, and the stage statistic decides between completion and a loss.
    if (m_time < 0.0f) m_time = 0.0f;
    UpdateTimeDisplay(true);
    CPlayerProfile& profile = GetCurrentProfile();
    const CSortStageStatistic stage(static_cast<int32_t>(profile.numberVars[NUMVAR_STAGE]),
                                    static_cast<int32_t>(profile.numberVars[NUMVAR_STAGE_LEVEL_COUNT]));
    SaveResult();
    if (m_levelPlayable && stage.IsStageComplete())
        CompleteLevel();
    else
        Lose();
}

void CSortGameField::CompleteLevel() {
    if (m_won || m_lost || !m_levelPlayable) return;
    // With exactly the required count found, the box is requested once and the win waits for the
    // box. Any other count skips the box and wins at once.
    if (static_cast<int32_t>(m_foundItems.size()) == m_itemsRequired) {
        if (m_boxRequested || m_boxAnimation || m_boxFilled) return;
        m_boxRequested = true;
        PlaySoundCue("18 Hint", 1);
        return;
    }
    if (TutorialsOn() && IsTutorialUnseen("sort_exit"))
        CSortWithoutArrowTutorialHelper(this, "sort_exit").Show(TutorialPageQueue.empty());
    m_finished = true;
    Win();
}

void CSortGameField::UpdateBoxSequence() {
    // The request is taken once: the box is made from the scene and its "_show" part is checked
    // before use.
    if (m_boxRequested) {
        m_boxRequested = false;
        m_boxAnimation = m_scene ? m_scene->CreateAnimation("transition.sort_box") : TAnimationPtr();
        THolder<ZQ::IAnimationData> data =
            m_boxAnimation ? m_boxAnimation->GetData() : THolder<ZQ::IAnimationData>();
        THolder<ZQ::INamedPart> show = data ? data->GetNamedPart("_show") : THolder<ZQ::INamedPart>();
        // A box that would never open all the way would hold the level for ever.
        if (!show || show->GetLoops() <= 0) {
            ZQ::HGENS::CEngineRef hge;
            hge->System_Log("transition.sort_box: no box with a finite \"_show\"; the level ends without it");
            if (m_boxAnimation) m_boxAnimation->Destroy();
            m_boxAnimation.Reset();
            m_finished = true;
            Win();
            return;
        }
        THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        // The box is centred on the game's width and height.
        m_boxAnimation->SetXY(static_cast<float>(properties->m_width) * 0.5f,
                              static_cast<float>(properties->m_height) * 0.5f);
        m_boxAnimation->SetTrack("_show", 0, false);
    }
    if (!m_boxAnimation) return;
    // When "_show" stops, every found item flies to the box, once.
    if (m_boxAnimation->IsStopped() && !m_boxFilled) {
        const TSortObjectList found = m_foundItems;
        for (const THolder<CSortClickObject>& item : found)
            StartAction(CreateFlyToBoxItemAction(item, this));
        m_boxFilled = true;
    }
    // Waits for every running action, not only the flights, before playing "_hide".
    if (m_boxFilled && GetRunningActions().empty() && !m_boxClosing) {
        // One pass, whatever the track's own count: the box must close.
        m_boxAnimation->Play("_hide", 1, false);
        m_boxClosing = true;
    }
    // The box is destroyed and reset before Win, so later calls find no box.
    if (m_boxClosing && m_boxAnimation->IsStopped()) {
        m_finished = true;
        m_boxAnimation->Destroy();
        m_boxAnimation.Reset();
        Win();
    }
}

void CSortGameField::Win() {
    // Guarded by both flags, so the end runs once; the result is saved before m_won is set.
    if (m_won || m_lost) return;
    SaveResult();
    m_won = true;
    if (m_toolTip && m_toolTip->GetAnimation()) m_toolTip->GetAnimation()->SetEnabled(false);
    StopTimeTick();
    PlaySoundCue("30 Win", 1);
}

void CSortGameField::Lose() {
    if (m_lost || m_won) return;
    m_lost = true;
    SaveResult();
    if (m_toolTip && m_toolTip->GetAnimation()) m_toolTip->GetAnimation()->SetEnabled(false);
    StopTimeTick();
    PlaySoundCue("21 Lost", 1);
}

void CSortGameField::CollectAllItems() {
    const TSortObjectList objects = m_sceneObjects;
    for (const THolder<CSortClickObject>& object : objects) {
        // An object in flight is booked when it lands.
        if (object->m_kind != LEVEL_OBJECT_ITEM || object->m_beingCollected) continue;
        // Repaired items pay their repaired price.
        AddMoney(object->m_repaired ? object->GetRepairedPrice() : object->GetPrice());
        // Numbers continue the find counter with no cap at m_itemsRequired, so the count can pass
        // it.
        object->m_orderNumber = ++m_findCounter;
        m_foundItems.push_back(object);
    }
    // Every found item, restored ones included, is then erased from the scene list before the
    // panel lists are rebuilt.
    for (const THolder<CSortClickObject>& item : m_foundItems)
        m_sceneObjects.erase(std::remove(m_sceneObjects.begin(), m_sceneObjects.end(), item),
                             m_sceneObjects.end());
    RefreshPanelLists();
}

void CSortGameField::OnMouseIdle(const TPoint<float>& mouse) {
    if (!m_toolTip) return;
    const TPoint<int> point(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    // Scene objects are checked only inside the play rectangle, and an inert one hides the tip.
    if (Inside(m_playRect, point)) {
        if (THolder<CSortClickObject> object = FindObjectAt(m_sceneObjects, point.x, point.y)) {
            m_toolTip->MoveTo(mouse);
            if (object->m_kind == LEVEL_OBJECT_INERT) {
                HideToolTip();
            } else {
                m_toolTip->ShowObject(*object);
                // The tip is filled but hidden again while an action or the box is running.
                if (!IsIdle()) HideToolTip();
            }
        }
    }
    // Found items are checked wherever the pointer is, after the scene, so a found item under the
    // pointer sets the tip last.
    if (THolder<CSortClickObject> item = FindObjectAt(m_foundItems, point.x, point.y)) {
        m_toolTip->MoveTo(mouse);
        m_toolTip->ShowObject(*item);
        if (!IsIdle()) HideToolTip();
    }
}

void CSortGameField::OnMouseMoved(const TPoint<float>&) {
    m_mouseMoved = true;
}

void CSortGameField::OpenTutorialScreen() {
    THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_sort", m_scene, nullptr);
    // Only a page really up stops the host; a host that is not there is left alone.
    THolder<ZQ::IScreen> top = manager->GetTopScreen();
    if (!top || top->GetName() != "TutorialScreen") return;
    if (THolder<ZQ::IScreen> host = manager->LookupScreen("SortScreen")) host->OnDeactivate();
}

void CSortGameField::UpdateTutorials() {
    if (!TutorialsOn()) return;
    const float elapsed = [this] {
        // elapsed is the stage's first level's time limit minus the clock: a limit of 60 with 48
        // left gives 12. An unknown first level gives minus the clock, which holds the timed pages
        // back.
        auto first = LevelTable.find(GetStageFirstLevelName());
        return (first == LevelTable.end() ? 0.0f : first->second.timeLimit) - m_time;
    }();
    bool open = false;
    // The first two welcome pages do not set open, so they reach the screen only when a later page
    // in the same call opens it.
    if (IsTutorialUnseen("sort_welcome_1"))
        QueuePage(CSortWithoutArrowTutorialHelper(this, "sort_welcome_1"));
    if (IsTutorialUnseen("sort_welcome_2"))
        QueuePage(CSortWithoutArrowTutorialHelper(this, "sort_welcome_2"));
    if (IsTutorialUnseen("sort_welcome_3")) {
        TPoint<float> arrow(0.0f, 0.0f);
        ZQ::TDrawablePtr theme = m_panel && m_panel->GetAnimation()
                                     ? m_panel->GetAnimation()->FindDrawable("_arrow_theme")
                                     : ZQ::TDrawablePtr();
        // The arrow points at the centre of the "_arrow_theme" rectangle, summed in 64 bits.
        // Without that rectangle, the arrow stays at 0, 0.
        if (const ZQ::CRect* rect = theme ? theme->GetRect() : nullptr)
            arrow = TPoint<float>(static_cast<float>((int64_t{rect->left} + rect->right) / 2),
                                  static_cast<float>((int64_t{rect->top} + rect->bottom) / 2));
        open |= QueuePage(CSortWithArrowTutorialHelper(this, "sort_welcome_3", arrow));
    }
    if (IsTutorialUnseen("sort_welcome_5") && elapsed >= 9.0f)
        open |= QueuePage(CSortWithoutArrowTutorialHelper(this, "sort_welcome_5"));
    if (m_helperTooEarly) {
        m_helperTooEarly = false;
        open |= QueuePage(CSortWithoutArrowTutorialHelper(this, "sort_helper"));
    }
    // Queued only if nothing has been found after 14 have elapsed.
    if (IsTutorialUnseen("sort_welcome_4") && elapsed >= 14.0f && m_findCounter == 0)
        open |= QueuePage(CSortWithoutArrowTutorialHelper(this, "sort_welcome_4"));
    if (m_complexTutorialRequest) {
        m_complexTutorialRequest = false;
        if (QueuePage(
                CSortWithArrowTutorialHelper(this, "sort_complex", TPoint<float>(m_complexTutorialPoint)))) {
            TutorialPageQueue.back().arrowPoints.push_back(TPoint<float>(120.0f, 420.0f));
            open = true;
        }
    }
    if (IsTutorialUnseen("sort_welcome_6") && m_hintsUsed == 3)
        open |= QueuePage(CSortWithoutArrowTutorialHelper(this, "sort_welcome_6"));
    // One opening serves every page queued in this call.
    if (open) OpenTutorialScreen();
}
