/*
 * Plays named background tracks as looped engine streams and fades their volume in straight lines.
 * Play loads a track once and keeps its sound and channel in m_tracks; it then either sets the
 * channel to "MusicVolume" at once or hands it to a CChangeMusic fade, and Stop likewise fades out
 * or stops the channel directly. Update moves every fade on by the frame time, pushes its level to
 * the channel and drops finished fades, erasing the track when a fade-out ends. Every channel call
 * goes through GetSoundChannels, so a routed object sees them all.
 */
#include "framework/sound/Music.h"

#include <cmath>

#include "framework/properties/GameProperties.h"
#include "framework/sound/SoundChannels.h"

namespace ZQ {

THolder<IMusic> GetMusic() {
    return HGENS::CMusic::Instance();
}

namespace HGENS {

namespace {

// For example 130 gives 100 and -5 gives 0.
int ClampVolume(int volume) {
    return volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

// The property as the channels take it.
int MusicVolume() {
    return ClampVolume(GetGameProperties()->GetInt("MusicVolume"));
}

THolder<CMusic>& MusicHolder() {
    static THolder<CMusic> instance;
    return instance;
}

}  // namespace

// A fade that FadeFor reuses keeps the volume read here, because Configure does not read it again.
CChangeMusic::CChangeMusic() : m_musicVolume(MusicVolume()) {}

void CChangeMusic::Configure(float time, bool fadeIn, HCHANNEL channel, const std::string& name) {
    m_duration = time;
    // A fade-in starts at level 0 and a fade-out at level 1.
    m_start = fadeIn ? 0.0f : 1.0f;
    const float direction = fadeIn ? 1.0f : -1.0f;
    // With time 500 the slope is ±0.002 per ms, so a fade-in is at 0.5 after 250 ms; with no
    // positive time it is ±1, so start + velocity is already the end level (0 + 1 or 1 - 1).
    m_velocity = time > 0.0f ? direction / time : direction;
    m_channel = channel;
    m_name = name;
}

void CChangeMusic::Calc(float* out, const float* elapsed) {
    if (m_duration > 0.0f) {
        // The base strategy's line gives start + velocity × elapsed.
        DoLineCalcStrategy<float>::Calc(out, elapsed);
    } else {
        *out = m_start + m_velocity;  // the end level
    }
}

int CChangeMusic::Volume() const {
    const int music = ClampVolume(m_musicVolume);
    // NaN fails both comparisons and becomes 0; e.g. music 80 at level 0.25 gives 20, and level
    // 1.3 is held at 1, giving 80.
    const float level = m_value > 0.0f ? (m_value < 1.0f ? m_value : 1.0f) : 0.0f;
    return static_cast<int>(static_cast<float>(music) * level);
}

THolder<CMusic> CMusic::Instance() {
    THolder<CMusic>& instance = MusicHolder();
    // Made on first use; every later call returns the same object until ReleaseInstance.
    if (!instance) instance = new CMusic;
    return instance;
}

void CMusic::ReleaseInstance() {
    // Only the holder's own reference goes; holders taken earlier keep the old object alive.
    MusicHolder().Reset();
}

CMusic::~CMusic() {
    GetSoundChannels().StopAll();
    m_fades.clear();
    m_tracks.clear();
}

// Linear search, so two Play or Stop calls on one name share one fade and the later Configure
// wins.
CChangeMusic& CMusic::FadeFor(const std::string& name) {
    for (const THolder<CChangeMusic>& fade : m_fades)
        if (fade->m_name == name) return *fade;
    m_fades.push_back(THolder<CChangeMusic>(new CChangeMusic));
    return *m_fades.back();
}

void CMusic::Play(const std::string& name, bool fade, const float& time) {
    ISoundChannels& channels = GetSoundChannels();
    const int volume = MusicVolume();
    auto found = m_tracks.find(name);
    if (found == m_tracks.end()) {
        THolder<ISnd> sound = GetResource()->GetSound(name);
        // A missing file comes back as a sound without a stream: no entry for it.
        if (!sound || sound->GetHandle() == 0) return;
        CTrack track;
        track.sound = sound;
        // The stream starts silent at volume 0; the volume or fade below raises it.
        track.channel = channels.StreamPlay(sound->GetHandle(), true, 0);
        found = m_tracks.emplace(name, std::move(track)).first;
    } else {
        CTrack& track = found->second;
        // A playing track keeps its channel, volume and any running fade.
        if (channels.IsPlaying(track.channel)) return;
        // A track that was stopped without a fade restarts here on the stream it already holds.
        track.channel = channels.StreamPlay(track.sound->GetHandle(), true, 0);
    }
    const HCHANNEL channel = found->second.channel;
    if (fade) {
        FadeFor(name).Configure(time, true, channel, name);
    } else {
        // Without a fade the track goes straight to the current clamped "MusicVolume".
        channels.SetVolume(channel, volume);
    }
}

void CMusic::Stop(const std::string& name, bool fade, const float& time) {
    auto found = m_tracks.find(name);
    if (found == m_tracks.end()) return;
    if (fade) {
        // The fade keeps the channel and the name, so Update can erase the track once the level
        // reaches 0.
        FadeFor(name).Configure(time, false, found->second.channel, name);
    } else {
        // The entry stays, which lets a later Play restart it on the same stream.
        GetSoundChannels().Stop(found->second.channel);
    }
}

void CMusic::Update(const float& dt) {
    ISoundChannels& channels = GetSoundChannels();
    size_t i = 0;
    // An index loop, because erasing shifts the later fades down; i moves on only past a kept
    // fade.
    while (i < m_fades.size()) {
        // A copy of the holder keeps the fade alive while it is erased from m_fades.
        THolder<CChangeMusic> fade = m_fades[i];
        fade->m_elapsed += dt;
        fade->Calc(&fade->m_value, &fade->m_elapsed);
        // For example a 1000 ms fade-out at music volume 80 gives level 0.6 after 400 ms and a
        // channel volume of 48.
        channels.SetVolume(fade->m_channel, fade->Volume());
        if (!fade->IsDone()) {
            ++i;
            continue;
        }
        // Dropping the track frees its stream, which silences it.
        if (fade->IsFadeOut()) m_tracks.erase(fade->m_name);
        // A finished fade-in leaves its track playing at its last volume.
        m_fades.erase(m_fades.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CMusic::ApplyVolume() {
    ISoundChannels& channels = GetSoundChannels();
    const int volume = MusicVolume();
    // Channels that are not playing keep their old volume; Play sets the volume again when it
    // restarts them.
    for (auto& [name, track] : m_tracks)
        if (channels.IsPlaying(track.channel)) channels.SetVolume(track.channel, volume);
}

void CMusic::Pause(const std::string& name) {
    // Any named call does nothing; the empty name pauses the channel of every track, stopped ones
    // included.
    if (!name.empty()) return;
    ISoundChannels& channels = GetSoundChannels();
    for (auto& [trackName, track] : m_tracks)
        channels.Pause(track.channel);
}

void CMusic::Resume(const std::string& name) {
    if (!name.empty()) return;
    ISoundChannels& channels = GetSoundChannels();
    for (auto& [trackName, track] : m_tracks)
        channels.Resume(track.channel);
}

const CMusic::CTrack* CMusic::FindTrack(const std::string& name) const {
    auto found = m_tracks.find(name);
    // The pointer stays valid only until that track is erased, for example when a fade-out ends.
    return found == m_tracks.end() ? nullptr : &found->second;
}

}  // namespace HGENS
}  // namespace ZQ
