#pragma once

#include <string>
#include <vector>

#include "framework/scene/Scene.h"
#include "gui/screen/Screen.h"

namespace ZQ::HGENS {

// The base of every screen: a root animation in a scene (its own, or the one of the screen it
// was opened over), the phases show, active and hide played by the root's tracks "_show",
// "_idle" and "_hide", key triggers that issue commands, and the controls it made.
class CScreenAbstract : public IScreen {
public:
    struct TriggerEntry {
        bool confirm = false;
        int commandFlags = 0;
        int keyIndex = 0;  // a key-set code such as KEY_RETURN
        std::string command;
    };

    CScreenAbstract();
    ~CScreenAbstract() override;

    THolder<CListBoxControl> CreateListBox(const std::string& name, bool withSlider) override;
    // maxLength -1: unlimited.
    THolder<CEditControl> CreateEdit(const std::string& name, int maxLength) override;
    THolder<CSliderControl> CreateSlider(const std::string& name, int position, int minimum, int maximum,
                                         bool horizontal) override;
    THolder<CRadioGroupControl> CreateRadioGroup(const std::string& name, int selected) override;
    THolder<CCheckBoxControl> CreateCheckBox(const std::string& name, bool checked) override;
    THolder<CButtonControl> CreateButton(const std::string& name) override;
    THolder<CBaseControl> FindControl(const std::string& name) override;
    int GetControlCount() override { return static_cast<int>(m_controls.size()); }
    THolder<CScene> GetScene() override { return m_scene; }
    void IssueCommand(const std::string&, int) override {}
    void AddButton(const std::string&, const std::string&, bool, int) override {}
    void AddTrigger(int keyIndex, const std::string& command, bool confirm, int commandFlags) override;
    void Init(const std::string& resourceName, THolder<CScene> scene, const char* param) override;
    void Render() override;
    TAnimationPtr GetAnimation() override { return m_animation; }
    const std::string& GetCommand() override { return m_command; }
    const std::string& GetName() override { return m_name; }
    void SetName(const std::string& name) override { m_name = name; }
    TScreenEvent& GetActivatedEvent() override { return ActivatedEvent; }
    TScreenEvent& GetDeactivatedEvent() override { return DeactivatedEvent; }
    TScreenEvent& GetCreatedEvent() override { return CreatedEvent; }
    TScreenEvent& GetDestroyedEvent() override { return DestroyedEvent; }
    TScreenEvent& GetSuspendedEvent() override { return SuspendedEvent; }
    TScreenEvent& GetResumedEvent() override { return ResumedEvent; }
    bool Update(const float& dt) override;
    void Activate() override;
    void Deactivate() override;
    void Destroy() override;
    void Suspend() override;
    void Resume() override;
    bool IsOverlay() override { return m_overlay; }
    void SetOverlay(bool overlay) override { m_overlay = overlay; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnSuspend() override;
    void OnResume() override;
    void RemoveTrigger(int keyIndex) override;
    void Show() override;
    bool ShowingState(float dt) override;
    void GoIdle() override;
    bool ActiveState(float dt) override;
    void Hide() override;
    bool ClosingState(float dt) override;
    void OnCommand(const std::string&) override {}

    // phaseMask: CMD_WHILE_SHOWING, CMD_WHILE_ACTIVE or CMD_WHILE_HIDING. True when a trigger
    // issued its command.
    bool DispatchTriggers(int phaseMask);
    void OnTriggerConfirmed(THolder<IScreen> confirmScreen);
    void UpdateControls(const float& dt);
    void DestroyControls();
    void ResetControlRects();

    const std::vector<TriggerEntry>& GetTriggers() const { return m_triggers; }
    const std::vector<THolder<CBaseControl>>& GetControls() const { return m_controls; }
    const std::string& GetResult() const { return m_result; }

    TScreenEvent ActivatedEvent;
    TScreenEvent DeactivatedEvent;
    TScreenEvent CreatedEvent;
    TScreenEvent DestroyedEvent;
    TScreenEvent SuspendedEvent;
    TScreenEvent ResumedEvent;

protected:
    using TState = bool (CScreenAbstract::*)(float);

    // A new control, named and attached to this screen; the factory sets it up and keeps it.
    template <class TControl>
    THolder<TControl> MakeControl(const std::string& name);

    std::string m_name;
    std::string m_result;  // becomes the command when the screen ends through "_hide"
    TAnimationPtr m_animation;
    THolder<CScene> m_scene;
    std::vector<TriggerEntry> m_triggers;
    TState m_state = &CScreenAbstract::ShowingState;  // virtual: overrides of the states count
    bool ShowOnActivate = true;
    std::vector<THolder<CBaseControl>> m_controls;
    std::string m_command;
    int PendingKey = -1;  // a key deferred during "_show", raised again when idle
    bool HideBeforeClose = true;
    bool m_overlay = false;
    int PendingConfirm = -1;  // the trigger whose confirmation screen is open
    bool CloseRequested = false;

private:
    TriggerEntry m_pendingEntry;  // that trigger as it was when asked about
};

}  // namespace ZQ::HGENS
