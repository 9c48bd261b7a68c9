#include "gui/app/EngineApplication.h"

#include <climits>
#include <cstdint>

#include "framework/base/Random.h"
#include "framework/resource/Resource.h"
#include "gui/screens/ConfirmScreen.h"
#include "gui/screens/NewPlayerScreen.h"
#include "gui/screens/PublisherScreen.h"
#include "platform/Log.h"
#include "platform/os/SingleInstanceLock.h"

namespace ZQ::HGENS {

namespace {

Platform::CSingleInstanceLock& InstanceLock() {
    static Platform::CSingleInstanceLock lock;
    return lock;
}

}  // namespace

bool AcquireInstanceLock(const std::string& title) {
    return InstanceLock().Acquire(title);
}

void ReleaseInstanceLock() {
    if (!InstanceLock().IsHeld()) return;
    InstanceLock().Release();
}

bool HoldsInstanceLock() {
    return InstanceLock().IsHeld();
}

void WindowCharFunc(wchar_t unit) {
    // The manager may be gone already at the end of the run; nothing is made anew for a key.
    if (THolder<IGameManager> manager = FindGameManager()) manager->OnChar(unit);
}

void WindowSizeMoveFunc(bool entering) {
    THolder<IGameManager> manager = FindGameManager();
    if (entering) {
        if (manager) manager->Suspend();
        Platform::Log("Enter size mode");
    } else {
        if (manager) manager->Resume();
        Platform::Log("Exit size mode");
    }
}

CApplication::CApplication(HGE*) {}

CApplication::~CApplication() {
    LeaveManagerEvents();
    ReleaseInstanceLock();
    m_hge->System_SetCharFunc(nullptr);
    m_hge->System_SetSizeMoveFunc(nullptr);
}

bool CApplication::Init() {
    // The engine's generator is seeded from the clock, or fixed for repeatable runs.
    SRand(static_cast<uint32_t>(m_hge->Random_Int(0, INT_MAX)));
    THolder<IResource> resource = GetResource();
    resource->Load();
    // A pack without a resource script has nothing to show; better to stop here with a message
    // than to start a game of empty screens.
    if (resource->GetModuleCount() == 0) {
        Platform::Log("The resource script made no animations");
        return false;
    }
    m_gameManager = GetGameManager();
    if (!m_gameManager) return false;
    m_gameManager->GetSettingsLoadedEvent().Subscribe(this, &CApplication::OnSettingsLoaded);
    m_gameManager->GetSettingsDefaultedEvent().Subscribe(this, &CApplication::OnSettingsDefaulted);
    // The game registers its own screens afterwards; a name it registers again replaces these.
    m_gameManager->RegisterScreen("confirm_screen", CreateConfirmMenuScreen);
    m_gameManager->RegisterScreen("new_player_screen", CreateNewPlayerMenuScreen);
    m_gameManager->RegisterScreen("PublisherScreen", CreatePublisherScreen);
    m_hge->System_SetCharFunc(WindowCharFunc);
    m_hge->System_SetSizeMoveFunc(WindowSizeMoveFunc);
    return true;
}

void CApplication::Shutdown() {
    if (m_gameManager) {
        m_gameManager->Shutdown();
        if (m_settingsRead)
            m_gameManager->SaveSettings();
        else
            Platform::Log("The settings were never read in this run; the saved ones stay as they are");
    }
    GetResource()->UnloadAll();
}

void CApplication::OnSettingsLoaded(THolder<IDataInputStream>) {
    m_settingsRead = true;
}

void CApplication::OnSettingsDefaulted() {
    m_settingsRead = true;
}

void CApplication::LeaveManagerEvents() {
    // The manager may outlive the application; it must not call into a deleted one.
    THolder<IGameManager> manager = FindGameManager();
    if (!manager) return;
    manager->GetSettingsLoadedEvent().Remove(this, &CApplication::OnSettingsLoaded);
    manager->GetSettingsDefaultedEvent().Remove(this, &CApplication::OnSettingsDefaulted);
}

bool CApplication::Update(float ms) {
    if (ms > 50.0f) {
        if (Platform::FrameStatsWanted())
            Platform::Log("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == %f", static_cast<double>(ms));
        ms = 50.0f;
    }
    if (!m_gameManager) return false;
    return m_gameManager->FrameUpdate(m_speedFactor * ms);
}

}  // namespace ZQ::HGENS
