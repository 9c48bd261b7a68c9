/*
 * Implements the common screen. Init builds or adopts a scene, creates the root animation centred
 * on the screen and fires the created event. Update calls the current phase through the member
 * pointer m_state; Show, GoIdle and Hide set that pointer and start the "_show", "_idle" and
 * "_hide" tracks. During each phase DispatchTriggers takes keys for the triggers of that phase: a
 * plain trigger sets the command at once, and a confirmed one opens a "confirm_screen" overlay and
 * waits for OnTriggerConfirmed to set CloseRequested, which ActiveState acts on in a later update.
 * ClosingState copies m_result into m_command as the final answer.
 */
#include "gui/screen/ScreenAbstract.h"

#include <algorithm>
#include <utility>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "gui/controls/ButtonControl.h"
#include "gui/controls/CheckBoxControl.h"
#include "gui/controls/EditControl.h"
#include "gui/controls/ListBoxControl.h"
#include "gui/controls/RadioGroupControl.h"
#include "gui/controls/SliderControl.h"
#include "gui/manager/GameManager.h"

namespace ZQ::HGENS {

CScreenAbstract::CScreenAbstract() = default;

CScreenAbstract::~CScreenAbstract() = default;

// Create names the control and Attach binds it to this screen; each caller then stores it in
// m_controls, where FindControl, UpdateControls and DestroyControls reach it.
template <class TControl>
THolder<TControl> CScreenAbstract::MakeControl(const std::string& name) {
    THolder<TControl> control = MakeHolder<TControl>();
    control->Create(name, THolder<IScreen>(this));
    control->Attach(control, THolder<IScreen>(this));
    return control;
}

THolder<CListBoxControl> CScreenAbstract::CreateListBox(const std::string& name, bool withSlider) {
    THolder<CListBoxControl> control = MakeControl<CListBoxControl>(name);
    control->SetScrollSlider(withSlider, THolder<IScreen>(this));
    m_controls.push_back(control);
    return control;
}

THolder<CEditControl> CScreenAbstract::CreateEdit(const std::string& name, int maxLength) {
    THolder<CEditControl> control = MakeControl<CEditControl>(name);
    control->MaxLength = maxLength;
    m_controls.push_back(control);
    return control;
}

THolder<CSliderControl> CScreenAbstract::CreateSlider(const std::string& name, int position, int minimum,
                                                      int maximum, bool horizontal) {
    THolder<CSliderControl> control = MakeControl<CSliderControl>(name);
    // Swapped when reversed, one wide when equal.
    control->SetRange(minimum, maximum);
    control->SetHorizontal(horizontal);
    // The range is set first, so the position is given once the minimum and maximum are in place.
    control->SetValue(position, false);
    m_controls.push_back(control);
    return control;
}

THolder<CRadioGroupControl> CScreenAbstract::CreateRadioGroup(const std::string& name, int selected) {
    THolder<CRadioGroupControl> control = MakeControl<CRadioGroupControl>(name);
    control->SetSelected(selected);
    m_controls.push_back(control);
    return control;
}

THolder<CCheckBoxControl> CScreenAbstract::CreateCheckBox(const std::string& name, bool checked) {
    THolder<CCheckBoxControl> control = MakeControl<CCheckBoxControl>(name);
    // Only a change from the control's default state refreshes its look and fires its
    // checked-changed handler; creating it in its default state fires nothing.
    if (control->Checked != checked) {
        control->Checked = checked;
        control->RefreshLook();
        control->OnCheckedChanged(control);
    }
    m_controls.push_back(control);
    return control;
}

THolder<CButtonControl> CScreenAbstract::CreateButton(const std::string& name) {
    THolder<CButtonControl> control = MakeControl<CButtonControl>(name);
    m_controls.push_back(control);
    return control;
}

// Linear search: when names are duplicated the control created first wins, and a miss returns an
// empty holder.
THolder<CBaseControl> CScreenAbstract::FindControl(const std::string& name) {
    for (const THolder<CBaseControl>& control : m_controls)
        if (control->GetName() == name) return control;
    return {};
}

void CScreenAbstract::AddTrigger(int keyIndex, const std::string& command, bool confirm, int commandFlags) {
    // Duplicates are kept: two triggers on one key both stay, and the earlier one is tried first.
    m_triggers.push_back({confirm, commandFlags, keyIndex, command});
}

void CScreenAbstract::RemoveTrigger(int keyIndex) {
    // Removes every trigger on that key, whatever its command.
    std::erase_if(m_triggers, [keyIndex](const TriggerEntry& entry) { return entry.keyIndex == keyIndex; });
}

void CScreenAbstract::Init(const std::string& resourceName, THolder<CScene> scene, const char* /*param*/) {
    // Without a given scene the screen owns a fresh one; a confirmation overlay is given the scene
    // of the screen that asks.
    m_scene = scene ? std::move(scene) : THolder<CScene>(new CScene);
    // An empty name is a screen without an animation of its own (the splash screen), not a miss.
    THolder<IAnimationData> data;
    if (!resourceName.empty()) data = GetResource()->FindAnimationData(resourceName);
    if (data) {
        m_animation = data->CreateAnimation();
        if (m_animation) {
            // The animation's owner and the scene that receives its objects are both this screen's
            // scene.
            THolder<IScene> owner(m_scene.Get());
            m_animation->SetOwner(owner);
            m_animation->SetObjectsScene(owner);
            // The root's origin is the screen centre.
            THolder<CGameProperties> properties = GetGameProperties();
            // Example: on an 800 by 600 logical screen the root sits at 400, 300.
            m_animation->SetX(static_cast<float>(properties->m_width) * 0.5f);
            m_animation->SetY(static_cast<float>(properties->m_height) * 0.5f);
            m_animation->Refresh();
            // The child "_demo" is shown only while the game properties' m_demo is true.
            m_animation->SetChildShown("_demo", properties->m_demo);
        }
    }
    // Fired after the animation exists, so subclasses that build controls in OnCreate can reach
    // its parts.
    OnCreate();
}

void CScreenAbstract::Render() {
    if (m_scene) m_scene->Render();
}

bool CScreenAbstract::Update(const float& dt) {
    // Keeps the screen alive through the state call, whose handlers may drop the last outside
    // reference to it.
    THolder<IScreen> keep(this);
    // A finished state returns false before the scene is updated, so the final frame does not
    // advance the scene.
    if (!(this->*m_state)(dt)) return false;
    if (m_scene) m_scene->Update(dt);
    return true;
}

void CScreenAbstract::Activate() {
    OnActivate();
    // ShowOnActivate comes from CMD_SHOW_ON_RETURN on the trigger that left this screen; when set,
    // "_show" plays again and any key deferred earlier is dropped.
    if (ShowOnActivate) {
        Show();
        PendingKey = -1;
    }
}

void CScreenAbstract::Deactivate() {
    OnDeactivate();
}

void CScreenAbstract::Destroy() {
    THolder<IScreen> keep(this);
    OnDestroy();
    DestroyControls();
    // A screen with its own scene clears both its animation and the whole scene.
    if (!m_overlay) {
        if (m_animation) m_animation->Clear();
        if (m_scene) m_scene->Clear();
    } else if (m_animation) {
        // Only this screen's own animation leaves the scene it shares with the screen below.
        m_animation->Destroy();
    }
    // Both holders are released after clearing; keep holds the screen itself until the method
    // returns.
    m_scene.Reset();
    m_animation.Reset();
}

void CScreenAbstract::Suspend() {
    OnSuspend();
}

void CScreenAbstract::Resume() {
    // The game manager's current effect is cleared before subscribers hear of the resume.
    if (THolder<IGameManager> manager = GetGameManager()) manager->ClearEffect();
    OnResume();
}

void CScreenAbstract::OnActivate() {
    FireEvent(ActivatedEvent, THolder<IScreen>(this));
}

void CScreenAbstract::OnDeactivate() {
    FireEvent(DeactivatedEvent, THolder<IScreen>(this));
}

void CScreenAbstract::OnCreate() {
    FireEvent(CreatedEvent, THolder<IScreen>(this));
}

void CScreenAbstract::OnDestroy() {
    FireEvent(DestroyedEvent, THolder<IScreen>(this));
}

void CScreenAbstract::OnSuspend() {
    FireEvent(SuspendedEvent, THolder<IScreen>(this));
}

void CScreenAbstract::OnResume() {
    FireEvent(ResumedEvent, THolder<IScreen>(this));
}

void CScreenAbstract::Show() {
    // A confirmed trigger closes the screen after it has shown itself again: its command stays.
    if (!CloseRequested) {
        m_command.clear();
        m_result.clear();
    }
    m_state = &CScreenAbstract::ShowingState;
    if (m_animation) m_animation->SetTrack("_show", 1, false);
}

bool CScreenAbstract::ShowingState(float /*dt*/) {
    // While "_show" plays only CMD_WHILE_SHOWING triggers are read, and one that issues a command
    // ends the screen; a screen without an animation goes idle on its first update.
    if (m_animation && !m_animation->IsStopped()) return !DispatchTriggers(CMD_WHILE_SHOWING);
    GoIdle();
    return true;
}

void CScreenAbstract::GoIdle() {
    m_state = &CScreenAbstract::ActiveState;
    if (m_animation) m_animation->SetTrack("_idle", 0, false);
    // Puts the deferred key back into the keyset, where the active phase's triggers can take it.
    if (PendingKey >= 0) GetKeyset()->Set(PendingKey);
    PendingKey = -1;
    ResetControlRects();
}

bool CScreenAbstract::ActiveState(float dt) {
    UpdateControls(dt);
    bool close = CloseRequested;
    // Acted upon once: a screen activated again later must not close by itself.
    CloseRequested = false;
    if (!close) close = DispatchTriggers(CMD_WHILE_ACTIVE);
    if (!close) return true;
    // Without CMD_HIDE_BEFORE_CLOSE the screen ends here, and m_command keeps what the trigger set
    // instead of being copied from m_result by ClosingState.
    if (!HideBeforeClose) return false;
    Hide();
    return true;
}

void CScreenAbstract::Hide() {
    m_state = &CScreenAbstract::ClosingState;
    if (m_animation) m_animation->SetTrack("_hide", 1, false);
}

bool CScreenAbstract::ClosingState(float /*dt*/) {
    // A trigger during "_hide" ends the screen at once with its own command and skips the copy
    // below.
    if (m_animation && !m_animation->IsStopped()) return !DispatchTriggers(CMD_WHILE_HIDING);
    // The active phase's result becomes the final command only after "_hide" has finished.
    m_command = m_result;
    return false;
}

bool CScreenAbstract::DispatchTriggers(int phaseMask) {
    THolder<IScreen> keep(this);
    THolder<CKeyset> keys = GetKeyset();
    for (size_t i = 0; i < m_triggers.size(); ++i) {
        const TriggerEntry entry = m_triggers[i];  // handlers may change the table
        if (!(entry.commandFlags & phaseMask)) continue;
        // Every branch after a successful Take returns, so at most one trigger is handled per
        // call: the first whose phase matches and whose key is taken.
        if (!keys->Take(entry.keyIndex)) continue;
        const int flags = entry.commandFlags;
        // Example: flags 8|1 while showing store the key and issue nothing; the same trigger fires
        // in the active phase only if it also has bit 2.
        if (phaseMask == CMD_WHILE_SHOWING && (flags & CMD_DEFER_UNTIL_IDLE) && (flags & CMD_WHILE_SHOWING)) {
            PendingKey = entry.keyIndex;
            return false;
        }
        THolder<IGameManager> manager = GetGameManager();
        if (!entry.confirm) {
            ShowOnActivate = (flags & CMD_SHOW_ON_RETURN) != 0;
            // Only the active phase records the result and the hide choice; in the show or hide
            // phase just the command is set, and the calling state ends the screen because this
            // returns true.
            if (phaseMask == CMD_WHILE_ACTIVE) {
                m_result = entry.command;
                m_command = m_result;
                HideBeforeClose = (flags & CMD_HIDE_BEFORE_CLOSE) != 0;
            } else {
                m_command = entry.command;
            }
            // A copy is passed, so OnCommand can change m_command without changing its own
            // argument.
            OnCommand(std::string(m_command));
            if (manager) manager->FireScreenCommand(THolder<IScreen>(this));
            return true;
        }
        // Without a manager no question can be asked, and the trigger does nothing.
        if (!manager) return false;
        // Example: the command "quit" asks with the text key "confirm_quit".
        const std::string textKey = "confirm_" + entry.command;
        THolder<IScreen> confirm = manager->CreateOverlayScreen("confirm_screen", "main_menu.confirm_screen",
                                                                m_scene, textKey.c_str());
        if (confirm) {
            confirm->GetDeactivatedEvent().Subscribe(this, &CScreenAbstract::OnTriggerConfirmed);
            // The index only marks that a question is open; the entry itself is copied, because
            // the table may change before the answer arrives.
            PendingConfirm = static_cast<int>(i);
            m_pendingEntry = entry;
        }
        // Returning false keeps this screen in its phase while the question is open.
        return false;
    }
    return false;
}

void CScreenAbstract::OnTriggerConfirmed(THolder<IScreen> confirmScreen) {
    // Unsubscribed first, so this handler runs once for each question.
    confirmScreen->GetDeactivatedEvent().Remove(this, &CScreenAbstract::OnTriggerConfirmed);
    // Only "yes" to an open question acts; any other answer, such as "no", just closes the
    // question.
    if (PendingConfirm >= 0 && confirmScreen->GetCommand() == "yes") {
        const int flags = m_pendingEntry.commandFlags;
        ShowOnActivate = (flags & CMD_SHOW_ON_RETURN) != 0;
        m_result = m_pendingEntry.command;
        m_command = m_result;
        HideBeforeClose = (flags & CMD_HIDE_BEFORE_CLOSE) != 0;
        // Acted on by the next ActiveState rather than here, so the close happens inside this
        // screen's own update.
        CloseRequested = true;
    }
    PendingConfirm = -1;
    // The confirmation is destroyed by the fixed name it was created under.
    if (THolder<IGameManager> manager = GetGameManager()) manager->DestroyScreen("confirm_screen");
}

void CScreenAbstract::UpdateControls(const float& dt) {
    const std::vector<THolder<CBaseControl>> controls = m_controls;  // handlers may add controls
    for (const THolder<CBaseControl>& control : controls)
        control->Update(dt);
}

void CScreenAbstract::DestroyControls() {
    // Iterates over a copy, as UpdateControls does, so the list may change during the calls.
    const std::vector<THolder<CBaseControl>> controls = m_controls;
    for (const THolder<CBaseControl>& control : controls)
        control->Destroy();
}

void CScreenAbstract::ResetControlRects() {
    const std::vector<THolder<CBaseControl>> controls = m_controls;
    for (const THolder<CBaseControl>& control : controls)
        control->UpdateRect();
}

}  // namespace ZQ::HGENS
