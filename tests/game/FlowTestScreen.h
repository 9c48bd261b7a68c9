/*
 * A test double of ZQ::IScreen that writes each step the flow puts it through into a journal
 * shared by a test's screens, so the test can check the order in which screens were driven.
 * IssueCommand keeps the command, marks the screen as finishing and passes it straight to the game
 * manager's screen command. The next Update then returns false, and Activate clears that mark, so
 * a screen used again after a command keeps updating. Init keeps its arguments for the test to
 * read. Destroy empties the scene only for a screen that is not an overlay. The control factories
 * and FindControl abort, so any call to them ends the run.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/scene/Scene.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/Screen.h"

namespace FlowTest {

using TJournal = std::vector<std::string>;

// A screen that behaves towards the flow as a menu screen without an animation does: a command
// it issues reaches the manager's command event at once, and the screen finishes in its next
// update. What happens to it is written into a shared journal ("A.Activate", "A.Destroy").
class CFlowTestScreen : public ZQ::IScreen {
public:
    // The journal may be null, and then Note records nothing. The screen never frees it, so it
    // must outlive the screen.
    explicit CFlowTestScreen(TJournal* journal) : m_journal(journal) {}

    // std::abort rather than an empty holder: a flow path that builds or looks up controls on this
    // screen stops the test run at once instead of going on quietly.
    ZQ::THolder<ZQ::HGENS::CListBoxControl> CreateListBox(const std::string&, bool) override { std::abort(); }
    ZQ::THolder<ZQ::HGENS::CEditControl> CreateEdit(const std::string&, int) override { std::abort(); }
    ZQ::THolder<ZQ::HGENS::CSliderControl> CreateSlider(const std::string&, int, int, int, bool) override {
        std::abort();
    }
    ZQ::THolder<ZQ::HGENS::CRadioGroupControl> CreateRadioGroup(const std::string&, int) override {
        std::abort();
    }
    ZQ::THolder<ZQ::HGENS::CCheckBoxControl> CreateCheckBox(const std::string&, bool) override {
        std::abort();
    }
    ZQ::THolder<ZQ::HGENS::CButtonControl> CreateButton(const std::string&) override { std::abort(); }
    ZQ::THolder<ZQ::HGENS::CBaseControl> FindControl(const std::string&) override { std::abort(); }
    // Always zero, which matches the factories never producing a control.
    int GetControlCount() override { return 0; }
    // Empty before Init and again after Destroy resets the holder.
    ZQ::THolder<ZQ::HGENS::CScene> GetScene() override { return m_scene; }
    void IssueCommand(const std::string& command, int) override {
        Note("Issue " + command);
        m_command = command;
        // Set before the manager is called, so anything its command handlers do sees a screen that
        // will report finished in its next Update.
        m_finishing = true;
        // Without a game manager the command is only stored and journaled, and no event fires.
        ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
        if (manager) manager->FireScreenCommand(ZQ::THolder<ZQ::IScreen>(this));
    }
    void AddButton(const std::string&, const std::string&, bool, int) override {}
    void AddTrigger(int, const std::string&, bool, int) override {}
    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override {
        Note("Init");
        resource = resourceName;
        // A null param is recorded as "(none)" so that a test can tell it apart from an empty
        // parameter string.
        parameter = param ? param : "(none)";
        sharedScene = static_cast<bool>(scene);
        // sharedScene records whether the caller passed a scene. Without one the screen makes its
        // own, so GetScene is never empty between Init and Destroy.
        m_scene = scene ? scene : ZQ::THolder<ZQ::HGENS::CScene>(new ZQ::HGENS::CScene);
    }
    void Render() override {}
    ZQ::TAnimationPtr GetAnimation() override { return {}; }
    const std::string& GetCommand() override { return m_command; }
    const std::string& GetName() override { return m_name; }
    void SetName(const std::string& name) override { m_name = name; }
    ZQ::TScreenEvent& GetActivatedEvent() override { return m_activated; }
    ZQ::TScreenEvent& GetDeactivatedEvent() override { return m_deactivated; }
    ZQ::TScreenEvent& GetCreatedEvent() override { return m_created; }
    ZQ::TScreenEvent& GetDestroyedEvent() override { return m_destroyed; }
    ZQ::TScreenEvent& GetSuspendedEvent() override { return m_suspended; }
    ZQ::TScreenEvent& GetResumedEvent() override { return m_resumed; }
    // Every dt is kept in order. Returns true while running and false from the first update after
    // IssueCommand until the next Activate.
    bool Update(const float& dt) override {
        updates.push_back(dt);
        return !m_finishing;
    }
    void Activate() override {
        Note("Activate");
        // Cleared before the activated event fires, so its handlers, and any later Update, see a
        // running screen.
        m_finishing = false;
        ZQ::FireEvent(m_activated, ZQ::THolder<ZQ::IScreen>(this));
    }
    void Deactivate() override {
        Note("Deactivate");
        ZQ::FireEvent(m_deactivated, ZQ::THolder<ZQ::IScreen>(this));
    }
    void Destroy() override {
        Note("Destroy");
        ZQ::FireEvent(m_destroyed, ZQ::THolder<ZQ::IScreen>(this));
        // The destroyed event fires first, so its handlers still see the scene's content. An
        // overlay leaves the scene's content in place and only drops its holder.
        if (m_scene && !m_overlay) m_scene->Clear();
        // Done for overlays too, so GetScene is empty after any Destroy.
        m_scene.Reset();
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
    // All three state steps report done at once, so the flow never waits on this screen.
    bool ShowingState(float) override { return true; }
    void GoIdle() override {}
    bool ActiveState(float) override { return true; }
    void Hide() override {}
    bool ClosingState(float) override { return true; }
    void OnCommand(const std::string&) override {}

    // Public so that a test can read what Init and Update received: resource name, parameter,
    // whether a scene was shared, and each update's dt.
    std::string resource;
    std::string parameter;
    bool sharedScene = false;
    std::vector<float> updates;

private:
    // The name comes first, for example name "A" and step "Activate" give "A.Activate". Before
    // SetName the line starts with just ".".
    void Note(const std::string& what) {
        if (m_journal) m_journal->push_back(m_name + "." + what);
    }

    TJournal* m_journal;
    std::string m_name;
    std::string m_command;
    // Set by IssueCommand and cleared by Activate. It is the only thing that decides what Update
    // returns.
    bool m_finishing = false;
    bool m_overlay = false;
    ZQ::THolder<ZQ::HGENS::CScene> m_scene;
    ZQ::TScreenEvent m_activated, m_deactivated, m_created, m_destroyed, m_suspended, m_resumed;
};

}  // namespace FlowTest
