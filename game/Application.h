#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/streams/Stream.h"
#include "game/FlowRuleData.h"
#include "gui/app/EngineApplication.h"
#include "gui/screen/Screen.h"

// The game's application: loads the data tables, keeps the players' save data in the settings
// file, starts the game by its first flow events, moves between screens by the flow rules,
// drives the music playlists and the developer speed keys, and ends the game when the window is
// closed.
class CApplication : public ZQ::HGENS::CApplication {
public:
    explicit CApplication(HGE* hge);
    // Leaves the manager's events: the manager may outlive the application.
    ~CApplication() override;

    bool Init() override;
    void Shutdown() override;
    bool Update(float ms) override;
    bool CanExit() override;

    // Screen manager events.
    void OnScreenCommand(ZQ::THolder<ZQ::IScreen> screen);
    void OnScreenCreated(ZQ::THolder<ZQ::IScreen> screen);
    // Performs the pending rule or the built-in commands, then selects the music; also called
    // without a screen at start-up.
    void OnScreenFinished(ZQ::THolder<ZQ::IScreen> screen);
    void ReadSaveData(ZQ::THolder<ZQ::IDataInputStream> stream);
    void WriteSaveData(ZQ::THolder<ZQ::IDataOutputStream> stream);
    void ResetSettings();

    // Result handlers of dialog screens, attached to their deactivation.
    void OnConfirmExitResult(ZQ::THolder<ZQ::IScreen> screen);
    void OnDialogResult(ZQ::THolder<ZQ::IScreen> screen);
    void AddScreenHandler(const std::string& screenName, ZQ::THolder<ZQ::TScreenDelegate> handler);

    // The three data tables; false when one of them cannot be read.
    bool LoadDataFiles();
    void ReloadGameData();
    void RegisterScreenHandlers();
    void SubscribeManagerEvents();
    // Replaces all screens by the target, optionally fading the old picture out.
    void ChangeScreen(ZQ::THolder<ZQ::IScreen> screen, const std::string& target,
                      const std::string& resourceName, bool smooth);

    std::map<std::string, ZQ::THolder<ZQ::TScreenDelegate>> ScreenResultHandlers;
    // Compared by the last-main-screen filter of the flow rules.
    std::string LastMainScreen;
    // The screen whose command made the rule pending.
    std::string PendingRuleScreen;
    // A copy: reloading the game data replaces the rule table.
    std::optional<CFlowRuleData> PendingRule;
    // Depth of nested flow dispatches, held to a limit so that a rule re-issuing its own
    // command cannot recurse without end.
    int FlowNesting = 0;

private:
    // The start of the game: the first flow events, the first screen created and activated;
    // false when no screen came of them.
    bool StartFlow();
    void UnsubscribeManagerEvents();

    bool m_subscribed = false;
};

ZQ::HGENS::CApplication* CreateApplication(HGE* hge);
