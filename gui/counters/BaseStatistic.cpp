/*
 * Runs the result screen's counters. AddCounter sets each one hidden at its start value and
 * restarts its strategy, and ActiveState turns a left click into a speed-up before advancing them.
 * A counter that reaches its target lands with a track, a particle burst and a sound.
 */
#include "gui/counters/BaseStatistic.h"

#include <cstdint>

#include "framework/input/Keyset.h"
#include "framework/particles/StandaloneParticle.h"
#include "framework/sound/GameSound.h"

using namespace ZQ;
using namespace ZQ::HGENS;

namespace {

constexpr float kCountSeconds = 1.5f;
constexpr float kSpeedUp = 100.0f;

}  // namespace

CBaseStatistic::CBaseStatistic() = default;

CBaseStatistic::~CBaseStatistic() {
    // Each counter drops its text object and tick animation before the map lets go of it.
    for (auto& entry : m_counters)
        entry.second->ReleaseObjects();
    m_counters.clear();
}

void CBaseStatistic::AddCounter(THolder<CValueStatistic> counter, const std::string& name, int from, int to,
                                const std::wstring& format) {
    if (!counter) return;
    // Hidden until UpdateCounters reaches it.
    counter->SetActive(false);
    counter->m_start = from;
    counter->m_current = from;
    counter->m_target = to;
    counter->m_duration = kCountSeconds;
    counter->m_strategy->Init(counter->m_start, counter->m_target, counter->m_duration);
    counter->m_format = format;
    if (TAnimationPtr animation = GetCounterAnimation())
        counter->SetTextObject(animation->FindDrawable(name));
    else
        counter->SetTextObject(TTextSpritePtr());
    // Without the tick the counter counts silently.
    if (m_scene) counter->SetAnimation(m_scene->CreateAnimation("game_menu.stat_sound"));
    m_counters[name] = counter;
}

bool CBaseStatistic::ActiveState(float dt) {
    if (!CMenuScreenAbstract::ActiveState(dt)) return false;
    if (GetKeyset()->Take(KEY_MOUSE_LEFT)) SpeedUpCounters();
    UpdateCounters(dt);
    return true;
}

void CBaseStatistic::UpdateCounters(float dt) {
    for (const auto& [name, held] : m_counters) {
        const THolder<CValueStatistic> counter = held;
        const bool wasOff = !counter->IsActive();
        if (wasOff) counter->SetActive(true);
        // A counter switched on this frame is advanced at once, so one whose from equals its to
        // lands in the frame it turns on. An active counter at its target has already landed and
        // is skipped. The return lets at most one counter move per frame.
        if (!wasOff && counter->m_current == counter->m_target) continue;
        counter->Update(dt);
        if (counter->m_current == counter->m_target) Land(name, *counter);
        return;
    }
}

void CBaseStatistic::Land(const std::string& name, const CValueStatistic& counter) {
    if (TAnimationPtr animation = GetCounterAnimation()) {
        animation->SetTrack(name.c_str(), 0, false);
        animation->Refresh();
    }
    // The burst sits on the counter's text; a counter without one lands without a burst.
    if (TDrawablePtr text = TDrawablePtr(counter.GetTextObject())) {
        THolder<CQVParticle> burst;
        CreateParticle(burst, "Particle\\statistics.qvp", 0.3f, true);
        const CRect* rect = text->GetRect();
        // 64-bit sums keep two large coordinates from overflowing; a rect running from 100 to 140
        // gives 120.
        const int64_t x = (int64_t{rect->left} + rect->right) / 2;
        const int64_t y = (int64_t{rect->top} + rect->bottom) / 2;
        burst->MoveTo(static_cast<float>(x), static_cast<float>(y));
        // The burst draws one layer below the text.
        burst->m_layer = text->GetLayer() - 1;
        burst->SetScene(THolder<IScene>(m_scene.Get()));
    }
    CGameSound::Instance()->Play("statfix", 1, 0.0f, 0.0f, 0.0f, -1);
}

void CBaseStatistic::SpeedUpCounters() {
    for (const auto& entry : m_counters) {
        CValueStatistic& counter = *entry.second;
        // A duration of 1.5 s becomes 0.015 s, and a second click gives 0.00015 s. Init restarts
        // from m_start, so the step spans the whole distance, not just what is left; landed
        // counters are skipped anyway.
        counter.m_duration /= kSpeedUp;
        counter.m_strategy->Init(counter.m_start, counter.m_target, counter.m_duration);
    }
}
