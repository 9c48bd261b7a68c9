/*
 * Carries the state that every round's field shares and drives its frame. Update runs mouse-idle
 * detection, then the fly objects, then the actions, and holds a reference to the field for the
 * call when the field has one. Win, Lose and Reset move the won, lost and active flags and report
 * each change of the active flag once, through OnActiveChanged. ClearEffects empties the fly
 * objects before the actions.
 */
#include "rounds/base/BaseGameField.h"

#include <utility>

#include "framework/input/Mouse.h"
#include "framework/sound/GameSound.h"

void PlaySoundCue(const std::string& cueName, int count) {
    ZQ::HGENS::CGameSound::Instance()->Play(cueName, count, 0.0f, 0.0f, 0.0f, -1);
}

// The field is its own worker owner, so each action walk holds the field.
CBaseGameField::CBaseGameField() : CActionWorker(static_cast<ZQ::CRefCount*>(this)) {}

CBaseGameField::~CBaseGameField() {
    // Fly objects first: their landing callbacks point at actions.
    ClearEffects();
}

void CBaseGameField::ClearEffects() {
    m_flyObjects.clear();
    ClearActions();
}

void CBaseGameField::SetScene(ZQ::THolder<ZQ::IScene> scene) {
    m_scene = std::move(scene);
}

void CBaseGameField::AddMoney(float amount) {
    m_money += amount;
}

void CBaseGameField::Restart() {
    Reset();
}

bool CBaseGameField::LoadLevel(const std::string&) {
    return true;
}

void CBaseGameField::ProcessObject(ZQ::IBase* object) {
    OnObjectProcessed();
    if (object) object->Release();
}

void CBaseGameField::ReleaseObject(ZQ::IBase* object) {
    if (object) object->Release();
}

void CBaseGameField::Update(const float* frameMs) {
    // Held for the call when held at all: a callback of any step may drop the host's holder.
    ZQ::THolder<ZQ::CRefCount> keep(GetRefCount() > 0 ? this : nullptr);
    UpdateMouseIdle(frameMs);
    // frameMs must not be null here, although UpdateActions on its own would take null as 0 ms.
    UpdateFlyObjects(*frameMs);
    UpdateActions(frameMs);
}

void CBaseGameField::AdvanceTime(const float* frameMs) {
    // A 16 ms frame takes 0.16 off m_time.
    m_time -= *frameMs / 100.0f;
}

void CBaseGameField::UpdateMouseIdle(const float* frameMs) {
    // Whole pixels only: sub-pixel jitter is no move.
    const ZQ::TPoint<int> pixel = ZQ::GetMouse()->GetPoint();
    const ZQ::TPoint<float> current(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    if (current.x != m_lastMousePosition.x || current.y != m_lastMousePosition.y) {
        if (m_mouseIdle) {
            m_mouseIdle = false;
            OnMouseMoved(current);
        }
        m_lastMousePosition = current;
        m_idleTime = 0.0f;
        return;
    }
    m_idleTime += *frameMs;
    // The limit must be passed, not just reached, and the call comes once per rest. At 16 ms
    // frames the 88th still frame (1408 ms) fires OnMouseIdle, and only a move arms it again.
    if (m_idleTime > kMouseIdleMs && !m_mouseIdle) {
        m_mouseIdle = true;
        OnMouseIdle(current);
    }
}

void CBaseGameField::Win() {
    // A second Win after a win saves the result again but sends no OnActiveChanged. Reset clears
    // both flags.
    if (m_lost) return;
    m_won = true;
    SaveResult();
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
}

void CBaseGameField::Lose() {
    if (m_won) return;
    m_lost = true;
    SaveResult();
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
}

void CBaseGameField::Reset() {
    m_won = false;
    m_lost = false;
    m_time = 0.0f;
    m_money = 0.0f;
    // A flight of the previous attempt must not land money in this one.
    ClearEffects();
    ClearObjects();
    // A field that is already active gets no OnActiveChanged from a reset.
    if (!m_active) {
        m_active = true;
        OnActiveChanged(true);
    }
}
