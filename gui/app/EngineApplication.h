#pragma once

#include <string>

#include "framework/base/RefCount.h"
#include "framework/resource/EngineRef.h"
#include "gui/manager/GameManager.h"

namespace ZQ::HGENS {

// The engine side of the application, which the game's application derives from: the host
// makes it through the game's factory, runs Init once, Update every frame, CanExit on every
// close request and Shutdown once after the loop (also when Init failed), and deletes it at exit.
class CApplication {
public:
    explicit CApplication(HGE* hge);
    // Gives up the single-instance lock (once) and the window callbacks.
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // Random seed, the resource script and text table, the screen manager with the framework's
    // screens, the window callbacks. False when the pack gave no resources or no manager exists.
    virtual bool Init();
    // Manager shut down, then the settings saved, then the resources unloaded. Settings never
    // read in this run are not saved: a start that failed before reading them would otherwise
    // replace the players' saved progress with an empty record.
    virtual void Shutdown();
    // The frame time in ms, clamped to 50 and scaled by the speed factor, to the screen manager;
    // false when no screen is left.
    virtual bool Update(float ms);
    // A close request of the window; true lets it end the loop.
    virtual bool CanExit() { return true; }
    virtual void OnWindowModeChanged() {}

    float GetSpeedFactor() const { return m_speedFactor; }

protected:
    THolder<IGameManager> m_gameManager;
    CEngineRef m_hge;
    float m_speedFactor = 1.0f;

private:
    void OnSettingsLoaded(THolder<IDataInputStream> stream);
    void OnSettingsDefaulted();
    void LeaveManagerEvents();

    bool m_settingsRead = false;
};

// The process's single-instance lock, named after the window title. False when another
// instance holds it; true also when no lock could be made at all (the game runs without one).
bool AcquireInstanceLock(const std::string& title);
// Gives the lock up when this process holds it, logging "mutext rel"; later calls do nothing,
// so the restart path and the application's destructor give it up once between them.
void ReleaseInstanceLock();
bool HoldsInstanceLock();

// In place of the window procedure: the engine's character callback hands each UTF-16 unit to
// the manager's character input, and its size/move callback suspends the manager while the user
// sizes the window and resumes it afterwards.
void WindowCharFunc(wchar_t unit);
void WindowSizeMoveFunc(bool entering);

}  // namespace ZQ::HGENS
