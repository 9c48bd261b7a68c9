/*
 * A test double for IScreen that records each call the manager makes as "<name>.<call>" in a
 * journal vector the test owns, so a test can check the order of calls across several screens
 * sharing it. Update hands out scripted results one at a time. Init stores the resource name,
 * parameter and scene, then runs the onInit hook. Activate, Deactivate and Destroy fire their
 * events with the screen itself. Call SetName before the calls whose entries should carry the
 * name, since Note reads m_name at the moment of each call.
 */
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/scene/Scene.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/Screen.h"

namespace ZQ::ManagerTest {

// A screen that only writes down what the manager asks of it ("A.Init", "A.Update", ...) into
// a shared journal; its updates return what the test scripts.
class CScriptedScreen : public IScreen {
public:
    // The journal is not owned and may be null, in which case nothing is recorded; a non-null
    // vector must outlive the screen.
    explicit CScriptedScreen(std::vector<std::string>* journal) : m_journal(journal) {}

    // The manager never asks a screen for controls.
    THolder<HGENS::CListBoxControl> CreateListBox(const std::string&, bool) override { std::abort(); }
    THolder<HGENS::CEditControl> CreateEdit(const std::string&, int) override { std::abort(); }
    THolder<HGENS::CSliderControl> CreateSlider(const std::string&, int, int, int, bool) override {
        std::abort();
    }
    THolder<HGENS::CRadioGroupControl> CreateRadioGroup(const std::string&, int) override { std::abort(); }
    THolder<HGENS::CCheckBoxControl> CreateCheckBox(const std::string&, bool) override { std::abort(); }
    THolder<HGENS::CButtonControl> CreateButton(const std::string&) override { std::abort(); }
    THolder<HGENS::CBaseControl> FindControl(const std::string&) override { std::abort(); }
    int GetControlCount() override { return 0; }
    // Returns the scene Init stored, which is empty before Init.
    THolder<HGENS::CScene> GetScene() override { return m_scene; }
    // Only the last command is kept; GetCommand returns it.
    void IssueCommand(const std::string& command, int) override { m_command = command; }
    void AddButton(const std::string&, const std::string&, bool, int) override {}
    void AddTrigger(int, const std::string&, bool, int) override {}
    // A null param becomes an empty parameter string, and onInit runs last so the hook sees
    // resource, parameter and scene already set.
    void Init(const std::string& resourceName, THolder<HGENS::CScene> scene, const char* param) override {
        Note("Init");
        resource = resourceName;
        parameter = param ? param : "";
        m_scene = scene;
        if (onInit) onInit(this);
    }
    void Render() override {
        Note("Render");
        if (m_scene) m_scene->Render();
    }
    TAnimationPtr GetAnimation() override { return {}; }
    const std::string& GetCommand() override { return m_command; }
    const std::string& GetName() override { return m_name; }
    void SetName(const std::string& name) override {
        m_name = name;
        Note("SetName");
    }
    TScreenEvent& GetActivatedEvent() override { return m_activated; }
    TScreenEvent& GetDeactivatedEvent() override { return m_deactivated; }
    TScreenEvent& GetCreatedEvent() override { return m_created; }
    TScreenEvent& GetDestroyedEvent() override { return m_destroyed; }
    TScreenEvent& GetSuspendedEvent() override { return m_suspended; }
    TScreenEvent& GetResumedEvent() override { return m_resumed; }
    // With results {false, true}, the first update returns false and removes it, the second
    // returns true, and every later one falls back to true.
    bool Update(const float&) override {
        Note("Update");
        bool result = true;
        if (!results.empty()) {
            result = results.front();
            results.erase(results.begin());
        }
        return result;
    }
    void Activate() override {
        Note("Activate");
        // The event carries this screen, so subscribers can tell which screen changed state.
        FireEvent(m_activated, THolder<IScreen>(this));
    }
    void Deactivate() override {
        Note("Deactivate");
        FireEvent(m_deactivated, THolder<IScreen>(this));
    }
    void Destroy() override {
        Note("Destroy");
        // Counting each Destroy call lets a test spot a screen destroyed twice.
        ++destroyed;
        FireEvent(m_destroyed, THolder<IScreen>(this));
    }
    void Suspend() override {}
    void Resume() override {}
    bool IsOverlay() override { return m_overlay; }
    void SetOverlay(bool overlay) override { m_overlay = overlay; }
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnCreate() override {}
    void OnDestroy() override {}
    void OnSuspend() override {}
    void OnResume() override {}
    void RemoveTrigger(int) override {}
    void Show() override {}
    bool ShowingState(float) override { return true; }
    void GoIdle() override {}
    bool ActiveState(float) override { return true; }
    void Hide() override {}
    bool ClosingState(float) override { return true; }
    void OnCommand(const std::string&) override {}

    // Results of the next updates; true once they run out.
    std::vector<bool> results;
    // Called with this screen at the end of Init; left empty, it is skipped.
    std::function<void(CScriptedScreen*)> onInit;
    int destroyed = 0;
    std::string resource;
    std::string parameter;

private:
    // Before SetName the name is empty, so an Init entry reads ".Init".
    void Note(const std::string& what) {
        if (m_journal) m_journal->push_back(m_name + "." + what);
    }

    std::vector<std::string>* m_journal;
    std::string m_name;
    std::string m_command;
    THolder<HGENS::CScene> m_scene;
    bool m_overlay = false;
    // The created, suspended and resumed events are handed out but never fired by this screen.
    TScreenEvent m_activated, m_deactivated, m_created, m_destroyed, m_suspended, m_resumed;
};

}  // namespace ZQ::ManagerTest
