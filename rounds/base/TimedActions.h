#pragma once

#include <cstdint>
#include <string>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/particles/StandaloneParticle.h"
#include "rounds/base/Action.h"

// Small effects the rounds and screens chain: each factory makes an unstarted action for a
// worker (StartAction, QueueAction) or for AddFollowUp. Negative durations count as 0. Endless
// loops (-1) for a temporary animation or an animation wait are refused with a log line: the one
// would never leave the scene, the other never finish and so block everything queued behind it.
// The refused action plays nothing and finishes at its first update, so a chain behind it runs.

// Finishes once delayMs have passed, at its first update at the earliest.
TActionHolder CreateWaitAction(float delayMs);
// Plays the track once started and finishes at its first update; the scene drops the animation
// when the track ends.
TActionHolder CreateTempAnimationAction(const std::string& name, const ZQ::TPoint<float>& position, int layer,
                                        ZQ::THolder<ZQ::IScene> scene, int loops, const std::string& track);
// A particle effect from the file at the point (copied now), until the effect has ended.
// lifetimeSeconds -1 is endless.
TActionHolder CreateTempParticleAction(const char* file, const ZQ::TPoint<float>* position, int layer,
                                       ZQ::THolder<ZQ::IScene> scene, float lifetimeSeconds);
// Plays the track (or, with an empty track, whatever plays) and finishes when the animation stops.
TActionHolder CreateAnimationWaitAction(ZQ::IBase* animation, const std::string& track, int loops,
                                        bool removeWhenFinished);
// Opacity from 0 to 1 over the duration (1 to 0 reversed); optionally destroys the animation on
// completion.
TActionHolder CreateFadeAnimationAction(ZQ::IBase* animation, float durationMs, bool reverse,
                                        bool destroyAtEnd);
// Plays a sound cue once, in its first update.
TActionHolder CreatePlaySoundAction(const std::string& cueName);

class CWaitAction : public CActionBase {
public:
    explicit CWaitAction(float delayMs) : m_remaining(delayMs) {}
    void Update(const float* frameMs) override;

    float m_remaining;  // ms
};

class CTempAnimationAction : public CActionBase {
public:
    CTempAnimationAction(const std::string& name, const ZQ::TPoint<float>& position, int layer,
                         ZQ::THolder<ZQ::IScene> scene, int loops, const std::string& track);
    void Start() override;
    void Update(const float* frameMs) override;

    std::string m_name;
    ZQ::TPoint<float> m_position;
    int32_t m_layer;
    ZQ::THolder<ZQ::IScene> m_scene;
    int32_t m_loops;
    std::string m_track;
};

class CTempParticleAction : public CActionBase {
public:
    CTempParticleAction(const char* file, const ZQ::TPoint<float>& position, int layer,
                        ZQ::THolder<ZQ::IScene> scene, float lifetimeSeconds);
    void Start() override;
    void Update(const float* frameMs) override;

    std::string m_file;
    // A copy: the callers hand the position of an animation that may be gone by the start.
    ZQ::TPoint<float> m_position;
    int32_t m_layer;
    ZQ::THolder<ZQ::IScene> m_scene;
    float m_lifetime;  // seconds, -1 endless
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_particle;
};

class CAnimationWaitAction : public CActionBase {
public:
    CAnimationWaitAction(ZQ::IBase* animation, const std::string& track, int loops, bool removeWhenFinished);
    void Start() override;
    void Update(const float* frameMs) override;

    ZQ::TAnimationPtr m_animation;
    std::string m_track;
    int32_t m_loops;
    bool m_removeWhenFinished;
};

class CFadeAnimationAction : public CActionBase {
public:
    CFadeAnimationAction(ZQ::IBase* animation, float durationMs, bool reverse, bool destroyAtEnd);
    void Start() override;
    void OnFinished() override;
    void Update(const float* frameMs) override;

    ZQ::TAnimationPtr m_animation;
    float m_elapsed = 0.0f;  // ms
    float m_duration;        // ms
    bool m_reverse;
    bool m_destroyAtEnd;
};

class CPlaySoundAction : public CActionBase {
public:
    explicit CPlaySoundAction(const std::string& cueName) : m_cueName(cueName) {}
    void Update(const float* frameMs) override;

    std::string m_cueName;
};
