#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "framework/base/EngineRef.h"
#include "framework/base/RefCount.h"
#include "framework/model/PropertyChannels.h"
#include "framework/resource/Resource.h"

namespace ZQ::HGENS {

// The sound-effect player: cues by name with repeats, delays, a minimum interval between two
// starts of the same cue, pitch and volume. Instances start from the per-frame update.
class CGameSound : public CRefCount {
public:
    // One scheduled or playing instance of a cue.
    struct SoundData {
        THolder<ISnd> sound;
        int count = 0;         // plays still to start; < 0 looped; 0 finished
        float time = 0.0f;     // ms; starts at -delay, may start once above 0
        HCHANNEL channel = 0;  // of the last start
        float param = 0.0f;    // pitch for every start when not 0
        int volume = -1;       // 0..100; < 0 follows "SoundVolume"
        bool paused = false;
    };
    using TSoundList = CContainerRef<std::list<SoundData>>;

    static THolder<CGameSound> Instance();
    // Drops the singleton's own reference (the application's shutdown); Instance makes a new one.
    static void ReleaseInstance();

    CGameSound() = default;
    ~CGameSound() override;

    void Play(const std::string& name, int count = 1, float delay = 0.0f, float minInterval = 0.0f,
              float param = 0.0f, int volume = -1);
    // Once per frame with the clamped, speed-scaled frame time in ms.
    void Update(float dt);
    void Stop(const std::string& name);
    void StopAll();
    void PauseAll();
    void ResumeAll();
    // On the playing channels only: later starts use the volume given to Play.
    void SetVolume(const std::string& name, int volume);
    THolder<ISnd> LoadSound(const std::string& name);

    // The instances of a cue, or null when the name has never been played.
    const std::list<SoundData>* FindInstances(const std::string& name) const;

private:
    std::unordered_map<std::string, THolder<TSoundList>> m_sounds;
    CEngineRef m_hge;
};

}  // namespace ZQ::HGENS
