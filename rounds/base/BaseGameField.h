#pragma once

#include <cstdint>
#include <string>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/motion/FlyObject.h"
#include "rounds/base/Action.h"

// Plays a sound cue count times at once, at the volume of "SoundVolume".
void PlaySoundCue(const std::string& cueName, int count);

// The base of every round's field: money, time, the won, lost and active flags, the level name,
// the host screen's scene, the round's main animation, a mouse-idle detector, and the workers
// that fly things and run timed effects. Actions and fly objects refer back to the field by
// plain pointer: the field owns them, and a holder would keep it alive for ever.
class CBaseGameField : public ZQ::CRefCount, public CFlyObjectWorker, public CActionWorker {
public:
    // Mouse rest, in ms, after which OnMouseIdle is called.
    static constexpr float kMouseIdleMs = 1400.0f;

    CBaseGameField();
    // Empties the fly objects, then the actions, while the rest of the field still stands.
    ~CBaseGameField() override;

    virtual void AddMoney(float amount);
    virtual void Restart();
    virtual bool LoadLevel(const std::string& levelName);
    // Takes the reference over: OnObjectProcessed, then the reference is released.
    virtual void ProcessObject(ZQ::IBase* object);
    virtual void SpareHookA(int32_t) {}
    virtual void ShowMoneyGoal(float /*goal*/) {}
    // Mouse-idle detection, fly objects, actions; a round replacing it keeps that order.
    virtual void Update(const float* frameMs);
    // Takes the reference over and releases it.
    virtual void ReleaseObject(ZQ::IBase* object);
    virtual void SpareHookB(int32_t) {}
    virtual void SpareHookC(int32_t) {}
    virtual void SpareHookD(int32_t) {}
    virtual void SpareHookE() {}
    virtual void SpareHookF() {}
    // time -= frameMs / 100.
    virtual void AdvanceTime(const float* frameMs);
    virtual void SpareHookG() {}
    virtual void ClearObjects() {}
    // Set won, save the result, then leave the active state. Ignored once lost.
    virtual void Win();
    // Set lost, save the result, then leave the active state. Ignored once won.
    virtual void Lose();
    virtual void OnObjectProcessed() {}
    virtual void SaveResult() {}
    // Back to the start of the round: flags, time and money cleared, flights and effects of the
    // previous attempt dropped (without OnFinished), objects cleared, active again.
    virtual void Reset();
    virtual void OnMouseIdle(const ZQ::TPoint<float>& /*mouse*/) {}
    virtual void OnMouseMoved(const ZQ::TPoint<float>& /*mouse*/) {}
    virtual void OnActiveChanged(bool /*active*/) {}

    void SetScene(ZQ::THolder<ZQ::IScene> scene);
    ZQ::THolder<ZQ::IScene> GetScene() const { return m_scene; }
    void UpdateMouseIdle(const float* frameMs);
    // Drops the fly objects, then the actions, without landing or completing them.
    void ClearEffects();

    bool IsWon() const { return m_won; }
    bool IsLost() const { return m_lost; }
    bool IsActive() const { return m_active; }

    ZQ::THolder<ZQ::IScene> m_scene;
    float m_time = 0.0f;
    float m_money = 0.0f;
    float m_moneyGoal = 0.0f;
    bool m_won = false;
    bool m_lost = false;
    // Released, not destroyed, with the field: the scene or the round owns it.
    ZQ::TAnimationPtr m_mainAnimation;
    bool m_mouseIdle = false;
    ZQ::TPoint<float> m_lastMousePosition;
    float m_idleTime = 0.0f;  // ms
    std::string m_levelName;
    bool m_active = true;
};
