/*
 * Runs the game on top of the engine's base application. Init loads the three data tables into the
 * game's state, makes sure the current player has a profile, subscribes to the screen manager's
 * events, loads the settings through those events and starts the flow; the cheat listener is added
 * only once all of that succeeded. Saved players are read into and written from PlayersRecord, and
 * a defaulted load resets the current profile's options. The subscription flag keeps the manager's
 * events from being subscribed twice and lets the destructor remove only what was added. Update
 * wraps the base update with the cheat speed keys.
 */
#include "game/Application.h"

#include <cmath>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "framework/sound/Music.h"
#include "game/CheatMode.h"
#include "game/FlowExpressions.h"
#include "game/FlowRules.h"
#include "game/GameData.h"
#include "game/GameScreens.h"
#include "game/GameUtils.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/MusicPlaylist.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "platform/Log.h"

namespace {

using TStreamInDelegate = ZQ::IDelegate1<void, ZQ::THolder<ZQ::IDataInputStream>>;
using TStreamOutDelegate = ZQ::IDelegate1<void, ZQ::THolder<ZQ::IDataOutputStream>>;
using TVoidDelegate = ZQ::IDelegate0<void>;

}  // namespace

CApplication::CApplication(HGE* hge) : ZQ::HGENS::CApplication(hge) {
    // The icon is resource 101 of the executable on Windows; here the state only keeps it.
    m_hge->System_SetStateString(HGE_ICON, "101");
}

CApplication::~CApplication() {
    UnsubscribeManagerEvents();
}

bool CApplication::Init() {
    // Drops any rule left pending, before anything here can dispatch a flow event.
    PendingRule.reset();
    if (!ZQ::HGENS::CApplication::Init()) return false;
    // One black frame while the tables load.
    if (m_hge->Gfx_BeginScene(0)) {
        m_hge->Gfx_Clear(0);
        m_hge->Gfx_EndScene();
    }
    // The tables come before the settings: PlayersRecord holds gamedata.bin's players, which the
    // saved players read later replace.
    if (!LoadDataFiles()) return false;
    // try_emplace adds a profile only when the current name has none, and names it; an existing
    // profile is left as it is.
    auto [current, added] = PlayersRecord.profiles.try_emplace(PlayersRecord.currentName);
    if (added) current->second.name = PlayersRecord.currentName;
    RegisterScreenHandlers();
    // Subscribed before LoadSettings, so the loaded or defaulted event of that load reaches
    // ReadSaveData or ResetSettings.
    SubscribeManagerEvents();
    m_gameManager->LoadSettings();
    RegisterScreens();
    if (!StartFlow()) return false;
    m_gameManager->GetCharInputEvent().Subscribe(CreateCheatDelegate(&CheatState()));
    return true;
}

bool CApplication::StartFlow() {
    if (StartAppliesProfileSettings(PlayersRecord)) {
        DispatchFlowEvent("def_settings", *this, nullptr);
        ApplyProfileSettings();
    }
    const char* start = TestLevelName.empty() ? "show_publisher" : "test_starting";
    DispatchFlowEvent(start, *this, nullptr);
    // With no screen, this performs whatever the start event left pending and creates the first
    // screen.
    OnScreenFinished(nullptr);
    ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen();
    // No top screen means the start events made none; Init then fails.
    if (!top) {
        ZQ::Platform::Log("No screen to start with: the flow event \"%s\" made none", start);
        return false;
    }
    top->Activate();
    return true;
}

bool CApplication::LoadDataFiles() {
    bool loaded = true;
    // All three tables are tried even after one fails, so each unreadable table logs its own line,
    // and the result is false if any failed.
    for (const auto& [name, load] :
         {std::pair{"gamedata.bin", &LoadGameDataFile}, std::pair{"libdata.bin", &LoadLibDataFile},
          std::pair{"levelsdata.bin", &LoadLevelsDataFile}}) {
        if (load(name)) continue;
        ZQ::Platform::Log("Can't load the game data \"%s\"", name);
        loaded = false;
    }
    return loaded;
}

void CApplication::SubscribeManagerEvents() {
    // A second call is a no-op, so the handlers never run twice for one event.
    if (m_subscribed) return;
    m_subscribed = true;
    m_gameManager->GetScreenCommandEvent().Subscribe(this, &CApplication::OnScreenCommand);
    m_gameManager->GetScreenCreatedEvent().Subscribe(this, &CApplication::OnScreenCreated);
    m_gameManager->GetScreenFinishedEvent().Subscribe(this, &CApplication::OnScreenFinished);
    m_gameManager->GetSettingsLoadedEvent().Subscribe(this, &CApplication::ReadSaveData);
    m_gameManager->GetSettingsSavingEvent().Subscribe(this, &CApplication::WriteSaveData);
    m_gameManager->GetSettingsDefaultedEvent().Subscribe(this, &CApplication::ResetSettings);
}

void CApplication::UnsubscribeManagerEvents() {
    // Looked up rather than taken from m_gameManager, since this also runs from the destructor;
    // with no manager there is nothing to leave.
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::FindGameManager();
    if (!manager) return;
    // The cheat listener is removed before the flag test, because Init subscribes it apart from
    // the other events.
    manager->GetCharInputEvent().Remove(CreateCheatDelegate(&CheatState()));
    if (!m_subscribed) return;
    m_subscribed = false;
    manager->GetScreenCommandEvent().Remove(this, &CApplication::OnScreenCommand);
    manager->GetScreenCreatedEvent().Remove(this, &CApplication::OnScreenCreated);
    manager->GetScreenFinishedEvent().Remove(this, &CApplication::OnScreenFinished);
    manager->GetSettingsLoadedEvent().Remove(this, &CApplication::ReadSaveData);
    manager->GetSettingsSavingEvent().Remove(this, &CApplication::WriteSaveData);
    manager->GetSettingsDefaultedEvent().Remove(this, &CApplication::ResetSettings);
}

void CApplication::RegisterScreenHandlers() {
    AddScreenHandler("confirm_exit_screen",
                     ZQ::MakeDelegate<ZQ::TScreenDelegate>(this, &CApplication::OnConfirmExitResult));
    AddScreenHandler("confirm_screen",
                     ZQ::MakeDelegate<ZQ::TScreenDelegate>(this, &CApplication::OnDialogResult));
    AddScreenHandler("message_screen",
                     ZQ::MakeDelegate<ZQ::TScreenDelegate>(this, &CApplication::OnDialogResult));
}

void CApplication::AddScreenHandler(const std::string& screenName, ZQ::THolder<ZQ::TScreenDelegate> handler) {
    // A second handler for the same screen name replaces the first.
    ScreenResultHandlers[screenName] = std::move(handler);
}

void CApplication::OnScreenCreated(ZQ::THolder<ZQ::IScreen> screen) {
    if (!screen) return;
    auto found = ScreenResultHandlers.find(screen->GetName());
    // Only screens with a registered name get a handler, and it runs when the screen is
    // deactivated.
    if (found != ScreenResultHandlers.end()) screen->GetDeactivatedEvent().Subscribe(found->second);
}

void CApplication::OnConfirmExitResult(ZQ::THolder<ZQ::IScreen> screen) {
    if (!screen || !m_gameManager) return;
    // "yes" destroys every screen; any other answer closes only the exit question.
    if (screen->GetCommand() == "yes")
        m_gameManager->DestroyAllScreens();
    else
        m_gameManager->DestroyScreen("confirm_exit_screen");
}

void CApplication::OnDialogResult(ZQ::THolder<ZQ::IScreen> screen) {
    if (!screen || !m_gameManager) return;
    const std::string name = screen->GetName();
    // The lookup keeps a dialog that is already gone from being destroyed again.
    if (m_gameManager->LookupScreen(name)) m_gameManager->DestroyScreen(name);
}

void CApplication::ReadSaveData(ZQ::THolder<ZQ::IDataInputStream> stream) {
    if (!stream) return;
    switch (ReadSavedPlayers(*stream, PlayersRecord)) {
        case SAVE_DATA_LOADED:
            GetCurrentProfile().stringVars[STRVAR_TRANSIENT].clear();
            break;
        case SAVE_DATA_OTHER_VERSION:
        case SAVE_DATA_DAMAGED:
            // The players of gamedata.bin stay. Saved players not taken, of another version as a
            // flipped bit or a crash leaves the file, may still be all a player has: a failed
            // stream makes the manager keep the file aside before the next save replaces it, and
            // start with the default settings (ResetSettings through its defaulted event).
            stream->SetFailed();
            break;
    }
}

void CApplication::WriteSaveData(ZQ::THolder<ZQ::IDataOutputStream> stream) {
    if (stream) WriteSavedPlayers(*stream, PlayersRecord);
}

void CApplication::ResetSettings() {
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The music volume is set before ApplyVolume so the playing music takes it; the profile then
    // copies both volumes back from the properties, 20 and 80.
    properties->SetInt("MusicVolume", 20);
    CPlayerProfile& profile = GetCurrentProfile();
    profile.numberVars[NUMVAR_TUTORIALS] = 1;
    profile.numberVars[NUMVAR_FULL_SCREEN] = 1;
    ZQ::GetMusic()->ApplyVolume();
    properties->SetInt("SoundVolume", 80);
    profile.numberVars[NUMVAR_MUSIC_VOLUME] = static_cast<float>(properties->GetInt("MusicVolume"));
    profile.numberVars[NUMVAR_SOUND_VOLUME] = static_cast<float>(properties->GetInt("SoundVolume"));
    profile.numberVars[NUMVAR_AMBIENT_VOLUME] = 100;
    profile.numberVars[NUMVAR_HINTS] = 5;
    std::string ambient;
    ToNarrowString(ambient, properties->GetString("AmbientSound"));
    // An empty AmbientSound property ends the reset before the sound is touched.
    if (ambient.empty()) return;
    ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
    // Stopped first, so the restart at the profile's ambient volume does not leave a second copy
    // playing.
    sound->Stop(ambient);
    sound->Play(ambient, 999, 0.0f, 0.0f, 0.0f, TruncateToInt(profile.numberVars[NUMVAR_AMBIENT_VOLUME]));
}

void CApplication::ReloadGameData() {
    if (!m_gameManager) return;
    // Saving first keeps the current players; if the reload fails it is only logged, and the
    // settings are loaded again and the flow restarted anyway.
    m_gameManager->SaveSettings();
    if (!LoadGameDataFile("gamedata.bin")) ZQ::Platform::Log("Can't load the game data \"gamedata.bin\"");
    m_gameManager->LoadSettings();
    StartFlow();
}

bool CApplication::Update(float ms) {
    // The playlist advances by the real frame time, before any speed change below.
    UpdateMusicPlaylist(ms);
    if (CheatState().active) {
        ZQ::THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
        // Take consumes the press, so one press steps once: from 1, up gives 10, 100, 1000, and
        // stops there since 1000 is not below 1000.
        if (keys->Take(ZQ::KEY_UP) && m_speedFactor < 1000.0f) m_speedFactor *= 10.0f;
        if (keys->Take(ZQ::KEY_DOWN) && m_speedFactor > 0.001f) m_speedFactor /= 10.0f;
        if (keys->Take(ZQ::KEY_LEFT)) m_speedFactor = 1.0f;
        // Held, not taken: while the key is down every frame advances the screens by 5000 ms.
        // A frame of no time would make the factor infinite.
        if (keys->IsSet(ZQ::KEY_RIGHT) && ms > 0.0f && std::isfinite(ms)) {
            const float saved = m_speedFactor;
            // For a 16 ms frame the factor is 5000 / 16 = 312.5; the saved factor is restored
            // afterwards, so the held key leaves the chosen speed as it was.
            m_speedFactor = 5000.0f / ms;
            const bool result = ZQ::HGENS::CApplication::Update(ms);
            m_speedFactor = saved;
            return result;
        }
    }
    return ZQ::HGENS::CApplication::Update(ms);
}

bool CApplication::CanExit() {
    // The window's close button always ends the game: the shutdown that follows destroys the
    // screens (a round writes its result into the profile) and saves before the window goes.
    // Sending "quit" to the screens left the window open whenever a question stood in the way,
    // and one without its picture answers "no"; the main menu's own "exit" still asks.
    return true;
}

void CApplication::Shutdown() {
    // Removed while the manager still exists, before the base shutdown tears it down.
    if (m_gameManager) m_gameManager->GetCharInputEvent().Remove(CreateCheatDelegate(&CheatState()));
    ZQ::HGENS::CApplication::Shutdown();
}

// The caller takes ownership of the new application.
ZQ::HGENS::CApplication* CreateApplication(HGE* hge) {
    return new CApplication(hge);
}
