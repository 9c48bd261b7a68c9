#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/base/StringUtil.h"
#include "framework/model/TextTable.h"
#include "framework/resource/Resource.h"
#include "game/Application.h"
#include "game/CheatMode.h"
#include "game/FlowRuleData.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/MusicPlaylist.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "tests/game/FlowTestScreen.h"
#include "tests/support/WindowedEngine.h"

namespace FlowTest {

// Writes down what the playlists ask of the music player.
class CRecordingMusic : public ZQ::IMusic {
public:
    void ApplyVolume() override {}
    void Play(const std::string& name, bool, const float&) override { calls.push_back("play " + name); }
    void Resume(const std::string&) override {}
    void Stop(const std::string& name, bool, const float& time) override {
        calls.push_back(ZQ::FormatString("stop %s %g", name.c_str(), time));
    }
    void Pause(const std::string&) override {}
    void Update(const float&) override {}

    std::vector<std::string> calls;
};

// A flow rule: event, screen and target with the wildcards "none" and "None" as defaults.
inline CFlowRuleData Rule(const std::string& event, const std::string& screen = "None",
                          const std::string& target = "None") {
    CFlowRuleData rule;
    rule.eventName = event;
    rule.screenName = screen;
    rule.lastMainScreen = "None";
    rule.enabled = true;
    rule.targetScreen = target;
    rule.transition.resourceName = "module." + target;
    return rule;
}

inline CFlowClauseData NumberAction(int32_t key, float value, int32_t op = FLOWOP_EQUAL) {
    CFlowClauseData clause;
    clause.valueType = VALUE_TYPE_NUMBER;
    clause.key = key;
    clause.number = value;
    clause.op = op;
    return clause;
}

inline CFlowClauseData TextAction(int32_t key, const std::string& value) {
    CFlowClauseData clause;
    clause.valueType = VALUE_TYPE_TEXT;
    clause.key = key;
    clause.text = value;
    return clause;
}

// The game application against the real screen manager, the sample pack's data tables and a
// save folder of its own, with flow test screens registered under the names the tests use.
// Frames are driven by the test with fixed times; the engine runs under the test display.
class CApplicationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        std::string pattern = (std::filesystem::temp_directory_path() / "quillory-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ZQ::TestSupport::SetWindowedStates(hge, 800, 600);
        hge->System_SetStateString(HGE_TITLE, "Quillory");
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        m_initiated = true;
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        manager = ZQ::GetGameManager();
        ASSERT_TRUE(manager);
        RegisterTestScreens();
        InitMusicPlaylists();
        MusicPlaylistTable().music = music;
        CheatState() = CCheatClass();
    }

    void TearDown() override {
        if (!m_initiated) return;
        manager->DestroyAllScreens();
        manager->SetEffect(nullptr);
        app.reset();
        for (const std::string& name : ScreenNames())
            manager->RegisterScreen(name, nullptr);
        m_testFactories.clear();
        manager.Reset();
        made.clear();
        InitMusicPlaylists();
        MusicPlaylistTable().music.Reset();
        CheatState() = CCheatClass();
        FlowRules.clear();
        PlayersRecord = {};
        LevelTable.clear();
        LevelKindTable.clear();
        TestLevelName.clear();
        ItemLibrary.clear();
        ZQ::GetResource()->UnloadAll();
        ZQ::HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        hge->System_Shutdown();
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder);
    }

    virtual std::vector<std::string> ScreenNames() const {
        return {"PublisherScreen",
                "SplashScreen",
                "LoadingScreen",
                "NewPlayerScreen",
                "A",
                "B",
                "C",
                "MainMenuScreen",
                "TableScreen",
                "SortScreen",
                "confirm_exit_screen",
                "confirm_screen",
                "message_screen",
                "new_player_screen"};
    }

    ZQ::THolder<ZQ::IScreen> Make(const std::string&) {
        made.push_back(new CFlowTestScreen(&journal));
        return made.back();
    }

    void RegisterTestScreens() {
        for (const std::string& name : ScreenNames())
            RegisterTestScreen(name, [this, name] { return Make(name); });
    }
    // Registers a screen of the test and keeps its factory, so that the screen survives the
    // engine application's registration of the framework's screens.
    void RegisterTestScreen(const std::string& name, ZQ::TScreenFactory factory) {
        m_testFactories[name] = factory;
        manager->RegisterScreen(name, std::move(factory));
    }
    void ReclaimFrameworkNames() {
        for (const char* framework : {"confirm_screen", "new_player_screen", "PublisherScreen"}) {
            auto found = m_testFactories.find(framework);
            if (found != m_testFactories.end()) manager->RegisterScreen(framework, found->second);
        }
    }
    void OnSettingsLoaded(ZQ::THolder<ZQ::IDataInputStream>) { ReclaimFrameworkNames(); }

    bool Start() {
        app = std::make_unique<CApplication>(hge.Get());
        // The engine application registers the framework's screens over some of these names;
        // the settings are read after that and before the first screen is made, so the test
        // screens take their names back then.
        manager->GetSettingsLoadedEvent().Subscribe(this, &CApplicationFixture::OnSettingsLoaded);
        manager->GetSettingsDefaultedEvent().Subscribe(this, &CApplicationFixture::ReclaimFrameworkNames);
        const bool started = app->Init();
        manager->GetSettingsLoadedEvent().Remove(this, &CApplicationFixture::OnSettingsLoaded);
        manager->GetSettingsDefaultedEvent().Remove(this, &CApplicationFixture::ReclaimFrameworkNames);
        return started;
    }
    bool Frame(float ms = 20.0f) { return app->Update(ms); }

    // The screens on the stack, bottom first.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        ZQ::THolder<ZQ::HGENS::CGameManager> live(dynamic_cast<ZQ::HGENS::CGameManager*>(manager.Get()));
        for (const ZQ::THolder<ZQ::IScreen>& screen : live->GetScreens())
            names.push_back(screen->GetName());
        return names;
    }
    CFlowTestScreen* Top() const { return static_cast<CFlowTestScreen*>(manager->GetTopScreen().Get()); }
    std::string SettingFile() const { return folder + "/Quillory/Setting"; }

    ZQ::HGENS::CEngineRef hge;
    ZQ::THolder<ZQ::IGameManager> manager;
    std::unique_ptr<CApplication> app;
    ZQ::THolder<CRecordingMusic> music{new CRecordingMusic};
    TJournal journal;
    std::vector<ZQ::THolder<CFlowTestScreen>> made;
    std::string folder;

private:
    bool m_initiated = false;
    std::map<std::string, ZQ::TScreenFactory> m_testFactories;
};

}  // namespace FlowTest
