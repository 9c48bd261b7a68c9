#pragma once

#include "framework/base/RefCount.h"
#include "framework/resource/EngineRef.h"
#include "gui/manager/GameManager.h"

namespace ZQ::HGENS {

// The engine side of the application, which the game's application derives from: the host
// makes it through the game's factory, runs Init once, Update every frame, CanExit on every
// close request and Shutdown once after the loop.
class CApplication {
public:
    explicit CApplication(HGE* hge);
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // Random seed, resources, the screen manager; false stops the start.
    virtual bool Init();
    // Manager shut down, settings saved, resources unloaded.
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
};

}  // namespace ZQ::HGENS
