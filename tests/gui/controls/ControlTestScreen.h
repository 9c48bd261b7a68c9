#pragma once

#include <string>
#include <vector>

#include "framework/scene/Scene.h"
#include "gui/controls/BaseControl.h"
#include "gui/screen/Screen.h"

namespace ZQ::HGENS::Test {

// The least screen the controls need: a root animation of the pack placed at the screen centre
// in a scene, the six control factories as a screen has them, and its controls updated every
// frame. No phases, triggers or commands.
class CControlTestScreen : public IScreen {
public:
    CControlTestScreen();
    ~CControlTestScreen() override;

    THolder<CListBoxControl> CreateListBox(const std::string& name, bool withSlider) override;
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
    void AddTrigger(int, const std::string&, bool, int) override {}
    void Init(const std::string& resourceName, THolder<CScene> scene, const char* param) override;
    void Render() override;
    TAnimationPtr GetAnimation() override { return m_animation; }
    const std::string& GetCommand() override { return m_command; }
    const std::string& GetName() override { return m_name; }
    void SetName(const std::string& name) override { m_name = name; }
    TScreenEvent& GetActivatedEvent() override { return m_events[0]; }
    TScreenEvent& GetDeactivatedEvent() override { return m_events[1]; }
    TScreenEvent& GetCreatedEvent() override { return m_events[2]; }
    TScreenEvent& GetDestroyedEvent() override { return m_events[3]; }
    TScreenEvent& GetSuspendedEvent() override { return m_events[4]; }
    TScreenEvent& GetResumedEvent() override { return m_events[5]; }
    // The controls, then the scene.
    bool Update(const float& dt) override;
    void Activate() override {}
    void Deactivate() override {}
    // Destroys every control and empties the scene.
    void Destroy() override;
    void Suspend() override {}
    void Resume() override {}
    bool IsOverlay() override { return false; }
    void SetOverlay(bool) override {}
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnCreate() override {}
    void OnDestroy() override {}
    void OnSuspend() override {}
    void OnResume() override {}
    void RemoveTrigger(int) override {}
    void Show() override {}
    bool ShowingState(float) override { return true; }
    // What a screen does when it goes idle: every control reads its rectangle again.
    void GoIdle() override;
    bool ActiveState(float) override { return true; }
    void Hide() override {}
    bool ClosingState(float) override { return true; }
    void OnCommand(const std::string&) override {}

    const std::vector<THolder<CBaseControl>>& GetControls() const { return m_controls; }
    // A control made by the test itself joins the screen's list.
    void Adopt(THolder<CBaseControl> control) { Keep(control); }

private:
    template <class T>
    THolder<T> Make(const std::string& name);
    void Keep(THolder<CBaseControl> control) { m_controls.push_back(control); }

    std::string m_name;
    std::string m_command;
    TAnimationPtr m_animation;
    THolder<CScene> m_scene;
    TScreenEvent m_events[6];
    std::vector<THolder<CBaseControl>> m_controls;
};

}  // namespace ZQ::HGENS::Test
