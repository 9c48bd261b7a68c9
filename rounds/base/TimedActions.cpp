/*
 * Builds the timed actions that rounds queue: each factory wraps a new action in a TActionHolder,
 * and each action starts its work in Start, then in Update, which gets the frame length in
 * milliseconds through a pointer, calls Finish once its condition holds. Waits count down,
 * temporary animations finish at their first update and leave their animation to the scene,
 * particle and animation waits poll the object they follow, and fades set opacity from elapsed
 * time. Negative durations become zero, and loop count -1 is refused with a log line.
 */
#include "rounds/base/TimedActions.h"

#include <utility>

#include "framework/base/EngineRef.h"
#include "rounds/base/BaseGameField.h"

using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Clamps only negatives, so a wait of -5 ms becomes 0 and finishes at its first update.
float NotNegative(float ms) {
    return ms < 0.0f ? 0.0f : ms;
}

// Endless loops would keep the action from ever finishing.
bool RefuseEndless(int loops, const char* action, const std::string& name, const std::string& track) {
    // Any loop count other than -1, including 0, passes without a log line.
    if (loops != -1) return false;
    ZQ::HGENS::CEngineRef hge;
    hge->System_Log("%s \"%s\" track \"%s\": endless loops refused", action, name.c_str(), track.c_str());
    return true;
}

}  // namespace

TActionHolder CreateWaitAction(float delayMs) {
    return TActionHolder(new CWaitAction(NotNegative(delayMs)));
}

TActionHolder CreateTempAnimationAction(const std::string& name, const TPoint<float>& position, int layer,
                                        THolder<ZQ::IScene> scene, int loops, const std::string& track) {
    return TActionHolder(new CTempAnimationAction(name, position, layer, std::move(scene), loops, track));
}

TActionHolder CreateTempParticleAction(const char* file, const TPoint<float>* position, int layer,
                                       THolder<ZQ::IScene> scene, float lifetimeSeconds) {
    // A null position puts the particle at a default-constructed point.
    return TActionHolder(new CTempParticleAction(file, position ? *position : TPoint<float>(), layer,
                                                 std::move(scene), lifetimeSeconds));
}

TActionHolder CreateAnimationWaitAction(ZQ::IBase* animation, const std::string& track, int loops,
                                        bool removeWhenFinished) {
    return TActionHolder(new CAnimationWaitAction(animation, track, loops, removeWhenFinished));
}

TActionHolder CreateFadeAnimationAction(ZQ::IBase* animation, float durationMs, bool reverse,
                                        bool destroyAtEnd) {
    return TActionHolder(new CFadeAnimationAction(animation, durationMs, reverse, destroyAtEnd));
}

TActionHolder CreatePlaySoundAction(const std::string& cueName) {
    return TActionHolder(new CPlaySoundAction(cueName));
}

void CWaitAction::Update(const float* frameMs) {
    // Example: 100 ms left and 16 ms frames reach -12 on the seventh update, which finishes; the
    // overshoot is dropped.
    m_remaining -= *frameMs;
    if (m_remaining <= 0.0f) Finish();
}

CTempAnimationAction::CTempAnimationAction(const std::string& name, const TPoint<float>& position, int layer,
                                           THolder<ZQ::IScene> scene, int loops, const std::string& track)
    : m_name(name),
      m_position(position),
      m_layer(layer),
      m_scene(std::move(scene)),
      m_loops(loops),
      m_track(track) {
    // Without a scene the action plays nothing.
    if (RefuseEndless(loops, "Temporary animation", name, track)) m_scene.Reset();
}

void CTempAnimationAction::Start() {
    if (!m_scene) return;
    // The scene owns the animation and drops it when its track ends; the action keeps nothing.
    ZQ::TAnimationPtr animation =
        m_scene->CreateAnimationAtPoint(m_name, m_position, m_track.c_str(), m_loops, 0.0f);
    // When the scene returns no animation, nothing is placed and the action still finishes at its
    // first update.
    if (animation) animation->SetLayer(m_layer);
}

void CTempAnimationAction::Update(const float*) {
    // Finishes without waiting for the animation's track to end.
    Finish();
}

// A lifetime of -1 is kept as it is while other negatives become 0; a null file becomes an empty
// string.
CTempParticleAction::CTempParticleAction(const char* file, const TPoint<float>& position, int layer,
                                         THolder<ZQ::IScene> scene, float lifetimeSeconds)
    : m_file(file ? file : ""),
      m_position(position),
      m_layer(layer),
      m_scene(std::move(scene)),
      m_lifetime(lifetimeSeconds == -1.0f ? -1.0f : NotNegative(lifetimeSeconds)) {}

void CTempParticleAction::Start() {
    ZQ::HGENS::CreateParticle(m_particle, m_file.c_str(), m_lifetime, true);
    // With no particle created, Start stops here and the first Update finishes the action.
    if (!m_particle) return;
    m_particle->SetScene(m_scene);
    m_particle->m_layer = m_layer;
    m_particle->MoveTo(m_position.x, m_position.y);
}

void CTempParticleAction::Update(const float*) {
    if (!m_particle || !m_particle->IsActive()) Finish();
}

CAnimationWaitAction::CAnimationWaitAction(ZQ::IBase* animation, const std::string& track, int loops,
                                           bool removeWhenFinished)
    : m_track(track), m_loops(loops), m_removeWhenFinished(removeWhenFinished) {
    m_animation.Assign(animation);
    // Without the animation the action finishes at its first update.
    if (!track.empty() &&
        RefuseEndless(loops, "Animation wait", m_animation ? m_animation->GetName() : "", track))
        m_animation.Reset();
}

void CAnimationWaitAction::Start() {
    // With an empty track the animation keeps its current track, and the action waits for that to
    // stop.
    if (m_animation && !m_track.empty())
        m_animation->SetTrack(m_track.c_str(), m_loops, m_removeWhenFinished);
}

void CAnimationWaitAction::Update(const float*) {
    if (!m_animation || m_animation->IsStopped()) Finish();
}

CFadeAnimationAction::CFadeAnimationAction(ZQ::IBase* animation, float durationMs, bool reverse,
                                           bool destroyAtEnd)
    : m_duration(NotNegative(durationMs)), m_reverse(reverse), m_destroyAtEnd(destroyAtEnd) {
    m_animation.Assign(animation);
}

void CFadeAnimationAction::Start() {
    m_elapsed = 0.0f;
}

void CFadeAnimationAction::Update(const float* frameMs) {
    m_elapsed += *frameMs;
    float t = 1.0f;
    // A zero duration finishes at the first update and jumps straight to full opacity, or to zero
    // when reversed.
    if (m_duration == 0.0f) {
        Finish();
    } else {
        // Example: 100 of 400 ms gives t 0.25, so opacity 0.25, or 0.75 when reversed; the
        // finishing frame clamps t to exactly 1.
        t = m_elapsed / m_duration;
        if (t >= 1.0f) {
            t = 1.0f;
            Finish();
        }
    }
    if (m_reverse) t = 1.0f - t;
    if (m_animation) m_animation->SetOpacity(t);
}

void CFadeAnimationAction::OnFinished() {
    // Without destroyAtEnd the animation stays at its last opacity.
    if (m_destroyAtEnd && m_animation) m_animation->Destroy();
}

void CPlaySoundAction::Update(const float*) {
    // Once m_finished is set, later updates play the cue no more.
    if (m_finished) return;
    PlaySoundCue(m_cueName, 1);
    Finish();
}
