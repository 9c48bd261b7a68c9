#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/EngineRef.h"
#include "framework/resource/Resource.h"
#include "framework/resource/TextTable.h"
#include "framework/scene/LiveObjectCounter.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/MenuScreenAbstract.h"
#include "platform/Log.h"

namespace ZQ::ScreenTest {

// A menu screen whose content the test scripts; it reports its commands and its phase.
class CTestScreen : public HGENS::CMenuScreenAbstract {
public:
    CTestScreen() { ++s_alive; }
    ~CTestScreen() override { --s_alive; }

    void OnCreate() override {
        CMenuScreenAbstract::OnCreate();
        if (onCreate) onCreate(*this);
    }
    void OnCommand(const std::string& command) override { commands.push_back(command); }

    // "show", "active" or "closing".
    std::string Phase() const {
        if (m_state == &CScreenAbstract::ShowingState) return "show";
        if (m_state == &CScreenAbstract::ActiveState) return "active";
        return "closing";
    }
    bool ShowsOnActivate() const { return ShowOnActivate; }
    bool HidesBeforeClose() const { return HideBeforeClose; }

    std::function<void(CTestScreen&)> onCreate;
    std::vector<std::string> commands;  // as OnCommand heard them

    static inline int s_alive = 0;
};

// The confirmation screen of the tests: it gives its answer as soon as it is active, and
// writes down the text key it was opened with.
class CAnswerScreen : public HGENS::CMenuScreenAbstract {
public:
    CAnswerScreen(std::string answer, std::string* textKey)
        : m_answer(std::move(answer)), m_textKey(textKey) {}
    void Init(const std::string& resourceName, THolder<HGENS::CScene> scene, const char* param) override {
        *m_textKey = param ? param : "";
        CMenuScreenAbstract::Init(resourceName, scene, param);
    }
    bool ActiveState(float dt) override {
        if (!CommandIssued) IssueCommand(m_answer, CMD_WHILE_ACTIVE);
        return CMenuScreenAbstract::ActiveState(dt);
    }

private:
    std::string m_answer;
    std::string* m_textKey;
};

// The sample pack, a screen manager of its own with the screen "test" (a CTestScreen built by
// setUp) and the confirmation "confirm_screen" (answering answer), and the scripted keys. No
// window: frames are updated, and their drawing goes nowhere.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveBefore = CLiveObjectCounter::Count();
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        ASSERT_TRUE(HGENS::CResource::Instance()->Load());
        m_width = properties->m_width;
        m_height = properties->m_height;
        properties->m_width = 800;
        properties->m_height = 600;
        keys->ClearAll();
        manager->RegisterScreen("test", [this] {
            THolder<CTestScreen> screen(new CTestScreen);
            screen->onCreate = setUp;
            return THolder<IScreen>(screen);
        });
        manager->RegisterScreen("confirm_screen",
                                [this] { return THolder<IScreen>(new CAnswerScreen(answer, &confirmText)); });
        manager->GetScreenCommandEvent().Subscribe(this, &ScreenTest::OnCommand);
        manager->GetScreenFinishedEvent().Subscribe(this, &ScreenTest::OnFinished);
    }
    void TearDown() override {
        manager->DestroyAllScreens();
        manager.Reset();
        keys->ClearAll();
        properties->m_width = m_width;
        properties->m_height = m_height;
        HGENS::CResource::Instance()->UnloadAll();
        HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        EXPECT_EQ(CTestScreen::s_alive, 0) << "screens left alive";
        EXPECT_EQ(CLiveObjectCounter::Count(), m_liveBefore) << "scene objects left alive";
    }

    // A new "test" screen of that animation, activated as the top one.
    THolder<CTestScreen> Open(const std::string& resource) {
        THolder<IScreen> screen = manager->CreateScreen("test", resource, nullptr, nullptr);
        EXPECT_TRUE(screen);
        if (screen) screen->Activate();
        return THolder<CTestScreen>(static_cast<CTestScreen*>(screen.Get()));
    }
    // Frames of dt ms until the predicate holds; the number of frames, or -1 after maxFrames.
    int UpdateUntil(int maxFrames, const std::function<bool()>& predicate, float dt = 50.0f) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            manager->FrameUpdate(dt);
            if (predicate()) return frame;
        }
        return -1;
    }
    void Press(int key) { keys->OnKeyDown(key, false); }

    void OnCommand(THolder<IScreen> screen) {
        journal.push_back("command " + screen->GetName() + " " + screen->GetCommand());
    }
    void OnFinished(THolder<IScreen> screen) {
        journal.push_back("finished " + screen->GetName() + " " + screen->GetCommand());
    }

    HGENS::CEngineRef hge;
    THolder<CGameProperties> properties = GetGameProperties();
    THolder<CKeyset> keys = GetKeyset();
    THolder<HGENS::CGameManager> manager{new HGENS::CGameManager};
    Platform::CLogCapture log;                // the frames' drawing complains that there is no window
    std::function<void(CTestScreen&)> setUp;  // the content of the next "test" screen
    std::string answer = "yes";
    std::string confirmText;           // the text key the last confirmation was opened with
    std::vector<std::string> journal;  // the manager's command and finished events

private:
    int m_liveBefore = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace ZQ::ScreenTest
