#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/base/RefCount.h"
#include "framework/motion/Strategies.h"
#include "framework/resource/Resource.h"

namespace ZQ {

// Background music: named tracks played looped, with linear fades, at "MusicVolume".
class IMusic : public CRefCount {
public:
    // Running tracks take the current "MusicVolume"; running fades set theirs at the next update.
    virtual void ApplyVolume() = 0;
    // Does nothing while the track plays; otherwise starts it from the beginning.
    virtual void Play(const std::string& name, bool fade, const float& time) = 0;
    // Pause and Resume act on all music, and only for the empty name.
    virtual void Resume(const std::string& name) = 0;
    // Without fade the track's entry stays, so a later Play restarts the same stream; a fade-out
    // ends by dropping the track.
    virtual void Stop(const std::string& name, bool fade, const float& time) = 0;
    virtual void Pause(const std::string& name) = 0;
    // Once per frame with the clamped, speed-scaled frame time in ms, before the sound effects.
    virtual void Update(const float& dt) = 0;
};

THolder<IMusic> GetMusic();

namespace HGENS {

// One fade of one track: the level is start + slope × elapsed, 0→1 in or 1→0 out.
class CChangeMusic : public DoLineCalcStrategy<float> {
public:
    CChangeMusic();

    // A fade of time ms; with no positive time the level is at its end at once, as a division by
    // zero would otherwise give an infinite slope and NaN levels.
    void Configure(float time, bool fadeIn, HCHANNEL channel, const std::string& name);
    void Calc(float* out, const float* elapsed) override;

    bool IsFadeOut() const { return m_velocity < 0.0f; }
    bool IsDone() const { return !(m_duration > 0.0f) || m_elapsed >= m_duration; }
    // The channel volume for the current level: clamped to 0..1 of the music volume, which is
    // itself clamped to 0..100, so steps past the end never overshoot and a NaN gives silence.
    int Volume() const;

    float m_value = 0.0f;
    float m_elapsed = 0.0f;
    HCHANNEL m_channel = 0;
    int m_musicVolume = 0;  // "MusicVolume" when the fade was made
    std::string m_name;
};

class CMusic : public IMusic {
public:
    struct CTrack {
        THolder<ISnd> sound;
        HCHANNEL channel = 0;
    };

    static THolder<CMusic> Instance();
    // Drops the singleton's own reference (the application's shutdown); Instance makes a new one.
    static void ReleaseInstance();

    CMusic() = default;
    // Stops every channel of the engine, sound effects included.
    ~CMusic() override;

    void ApplyVolume() override;
    void Play(const std::string& name, bool fade, const float& time) override;
    void Resume(const std::string& name) override;
    void Stop(const std::string& name, bool fade, const float& time) override;
    void Pause(const std::string& name) override;
    void Update(const float& dt) override;

    const CTrack* FindTrack(const std::string& name) const;
    const std::vector<THolder<CChangeMusic>>& GetFades() const { return m_fades; }

private:
    // The first fade of that name, or a new one appended.
    CChangeMusic& FadeFor(const std::string& name);

    std::unordered_map<std::string, CTrack> m_tracks;
    std::vector<THolder<CChangeMusic>> m_fades;
    CEngineRef m_hge;
};

}  // namespace HGENS
}  // namespace ZQ
