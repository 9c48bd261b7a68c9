/*
 * Init seeds randomness, loads resources and takes the game manager, which Update feeds frame
 * times and Shutdown stops before saving settings and unloading all resources.
 */
#include "game/EngineApplication.h"

#include <climits>
#include <cstdint>

#include "framework/base/Random.h"
#include "framework/resource/Resource.h"
#include "platform/Log.h"

namespace ZQ::HGENS {

CApplication::CApplication(HGE*) {}

CApplication::~CApplication() = default;

bool CApplication::Init() {
    // The engine's generator is seeded from the clock, or fixed for repeatable runs.
    SRand(static_cast<uint32_t>(m_hge->Random_Int(0, INT_MAX)));
    GetResource()->Load();
    m_gameManager = GetGameManager();
    // Without a manager Init fails and every Update returns false.
    return static_cast<bool>(m_gameManager);
}

void CApplication::Shutdown() {
    if (m_gameManager) {
        m_gameManager->Shutdown();
        m_gameManager->SaveSettings();
    }
    GetResource()->UnloadAll();
}

bool CApplication::Update(float ms) {
    if (ms > 50.0f) {
        Platform::Log("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == %f", static_cast<double>(ms));
        ms = 50.0f;
    }
    if (!m_gameManager) return false;
    // The clamp comes before scaling: a speed factor of 2 turns a 60 ms frame into 100.
    return m_gameManager->FrameUpdate(m_speedFactor * ms);
}

}  // namespace ZQ::HGENS
