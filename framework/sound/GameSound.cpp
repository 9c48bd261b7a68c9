/*
 * Keeps one lazily created sound player that queues named sound instances and starts them on
 * channels as time passes. Play queues an instance with a start delay, a play count, a pitch and a
 * volume. Update advances each unpaused instance, starts it once its delay has run out and its
 * channel is idle, and drops it after its last play ends. Stop, StopAll, PauseAll, ResumeAll and
 * SetVolume act on the instances' channels. The destructor stops every channel.
 */
#include "framework/sound/GameSound.h"

#include "framework/properties/GameProperties.h"
#include "framework/sound/SoundChannels.h"

namespace ZQ::HGENS {

namespace {

THolder<CGameSound>& InstanceHolder() {
    static THolder<CGameSound> instance;
    return instance;
}

}  // namespace

THolder<CGameSound> CGameSound::Instance() {
    THolder<CGameSound>& instance = InstanceHolder();
    // Created on first use; after ReleaseInstance the next call makes a fresh player.
    if (!instance) instance = new CGameSound;
    return instance;
}

void CGameSound::ReleaseInstance() {
    InstanceHolder().Reset();
}

CGameSound::~CGameSound() {
    StopAll();
}

void CGameSound::Play(const std::string& name, int count, float delay, float minInterval, float param,
                      int volume) {
    // A count of 0 queues nothing; a positive count plays that many times, and a negative one
    // starts a looping play.
    if (count == 0) return;
    if (minInterval < 0.0f) minInterval = 0.0f;
    if (delay < 0.0f) delay = 0.0f;
    // Creates an empty map entry for a new name; its list is allocated below.
    THolder<TSoundList>& list = m_sounds[name];
    if (list) {
        // Refused when another instance starts, or started, no more than minInterval before this one would.
        for (const SoundData& other : list->Get())
            if (other.time <= minInterval - delay) return;
    } else {
        list = new TSoundList;
    }
    THolder<ISnd> sound = LoadSound(name);
    // A failed load still leaves the name's list in the map.
    if (!sound) return;
    SoundData data;
    data.sound = sound;
    data.count = count;
    // Counts up from -delay, so the instance starts once delay seconds have passed.
    data.time = -delay;
    data.param = param;
    data.volume = volume;
    list->Get().push_back(std::move(data));
}

void CGameSound::Update(float dt) {
    ISoundChannels& channels = GetSoundChannels();
    const int soundVolume = GetGameProperties()->GetInt("SoundVolume");
    for (auto& [name, list] : m_sounds) {
        std::list<SoundData>& instances = list->Get();
        for (auto it = instances.begin(); it != instances.end();) {
            SoundData& s = *it;
            if (s.paused) {
                ++it;
                continue;
            }
            s.time += dt;
            // Waits while the delay runs (NaN also waits) or while the instance's channel still
            // plays; a counted instance replays on the same entry after each play ends.
            if (!(s.time > 0.0f) || channels.IsPlaying(s.channel)) {
                ++it;
                continue;
            }
            // Reached only once the last counted play has finished, since the channel is idle
            // here.
            if (s.count == 0) {
                it = instances.erase(it);
                continue;
            }
            // A negative volume follows the SoundVolume property, read once per Update.
            const int volume = s.volume >= 0 ? s.volume : soundVolume;
            const HSTREAM stream = s.sound ? s.sound->GetHandle() : 0;
            if (s.count > 0) {
                --s.count;
                s.channel = channels.StreamPlay(stream, false, volume);
            } else {
                s.channel = channels.StreamPlay(stream, true, volume);
                // Looping plays get pitch 2.0 unless param is set below.
                channels.SetPitch(s.channel, 2.0f);
            }
            if (s.param != 0.0f) channels.SetPitch(s.channel, s.param);
            ++it;
        }
    }
}

void CGameSound::Stop(const std::string& name) {
    auto found = m_sounds.find(name);
    if (found == m_sounds.end()) return;
    ISoundChannels& channels = GetSoundChannels();
    for (const SoundData& s : found->second->Get())
        channels.Stop(s.channel);
    // The name's list is emptied but its map entry stays.
    found->second->Get().clear();
}

void CGameSound::StopAll() {
    ISoundChannels& channels = GetSoundChannels();
    for (auto& [name, list] : m_sounds) {
        for (const SoundData& s : list->Get())
            channels.Stop(s.channel);
        list->Get().clear();
    }
}

void CGameSound::PauseAll() {
    ISoundChannels& channels = GetSoundChannels();
    for (auto& [name, list] : m_sounds) {
        for (SoundData& s : list->Get()) {
            // Update skips paused instances, so their delays do not run until ResumeAll.
            if (s.paused) continue;
            channels.Pause(s.channel);
            s.paused = true;
        }
    }
}

void CGameSound::ResumeAll() {
    ISoundChannels& channels = GetSoundChannels();
    for (auto& [name, list] : m_sounds) {
        for (SoundData& s : list->Get()) {
            if (!s.paused) continue;
            channels.Resume(s.channel);
            s.paused = false;
        }
    }
}

void CGameSound::SetVolume(const std::string& name, int volume) {
    auto found = m_sounds.find(name);
    if (found == m_sounds.end()) return;
    ISoundChannels& channels = GetSoundChannels();
    // Only changes channels already started; later plays still use each instance's stored volume.
    for (const SoundData& s : found->second->Get())
        channels.SetVolume(s.channel, volume);
}

THolder<ISnd> CGameSound::LoadSound(const std::string& name) {
    return GetResource()->GetSound(name);
}

const std::list<CGameSound::SoundData>* CGameSound::FindInstances(const std::string& name) const {
    auto found = m_sounds.find(name);
    // Null when no Play with a non-zero count has used the name.
    return found == m_sounds.end() ? nullptr : &found->second->Get();
}

}  // namespace ZQ::HGENS
