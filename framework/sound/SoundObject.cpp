/*
 * Drives a scene sound object from two key channels evaluated at its parent animation's time. On
 * each Update a new IDResource key stops the current channel and chooses a sound by index, and a
 * new ActionSound key plays, pauses or stops that sound and records its code in m_mode. Play
 * starts a new non-looping stream at "SoundVolume" unless the last action was a pause, in which
 * case it resumes. Looping is done by Update starting the sound again once its channel has ended.
 */
#include "framework/sound/SoundObject.h"

#include "framework/properties/GameProperties.h"
#include "framework/sound/SoundChannels.h"

namespace ZQ::HGENS {

CSoundObject::CSoundObject() = default;
CSoundObject::~CSoundObject() = default;

// Each success adds a reference for the caller; an unknown id sets out to null and returns false.
bool CSoundObject::QueryInterface(const int& iid, void** out) {
    switch (iid) {
        case IID_BASE:
            *out = static_cast<IBase*>(static_cast<IObjectAnimation*>(this));
            break;
        case IID_OBJECT_ANIMATION:
            *out = static_cast<IObjectAnimation*>(this);
            break;
        case IID_SOUND:
            *out = static_cast<ISound*>(this);
            break;
        default:
            *out = nullptr;
            return false;
    }
    AddRef();
    return true;
}

void CSoundObject::SetData(THolder<IObjectData> data) {
    // Both channels are cleared first, so data that AsRecord turns into null leaves the object
    // with no keys.
    m_idResource.Reset();
    m_actionSound.Reset();
    m_data = AsRecord(data);
    if (!m_data) return;
    m_idResource.LoadKeys(m_data->GetIDResourceKeys());
    m_actionSound.LoadKeys(m_data->GetActionSoundKeys());
}

bool CSoundObject::Update(const float&) {
    // The keys follow the parent's timeline, so without a parent there is nothing to follow.
    if (!m_active || !m_animation) return true;
    const float t = *m_animation->GetTime();
    // The results, not the changed flags: a channel without keys leaves its flag as it was.
    const bool newSound = m_idResource.Evaluate(t);
    const bool newAction = m_actionSound.Evaluate(t);
    if (newSound) {
        Stop();
        // Only the low 16 bits count, read as signed: 5 gives index 5, while 0x0001FFFF gives
        // 0xFFFF, which is -1 and means no sound.
        const int index = static_cast<int16_t>(static_cast<uint32_t>(m_idResource.current.value) & 0xFFFFu);
        m_sound = index >= 0 ? GetResource()->GetSoundByIndex(index) : THolder<ISnd>();
        // Resetting the mode keeps a pause on the old sound from making the next Play resume, and
        // ends any loop until a new action key.
        m_mode = 0;
    }
    if (newAction) {
        const int32_t code = m_actionSound.current.value;
        switch (code) {
            case SOUND_ACTION_PLAY:
            case SOUND_ACTION_LOOP:
                Play();
                break;
            case SOUND_ACTION_PAUSE:
                Pause();
                break;
            case SOUND_ACTION_STOP:
                Stop();
                break;
            default:
                break;
        }
        // The mode is set after the action, so Play still sees the previous mode: a play key after
        // a pause resumes. Unknown codes are stored too, and they end a loop.
        m_mode = code;
    }
    // The stream was started without looping, so the loop is made here by starting it again each
    // time it has ended.
    if (m_mode == SOUND_ACTION_LOOP && !GetSoundChannels().IsPlaying(m_channel)) Play();
    return true;
}

void CSoundObject::Detach() {
    m_animation.Reset();
    m_idResource.Reset();
    m_actionSound.Reset();
}

void CSoundObject::Play() {
    // Without a sound or stream nothing happens, and the old channel number stays.
    if (!m_sound || m_sound->GetHandle() == 0) return;
    const int volume = GetGameProperties()->GetInt("SoundVolume");
    if (m_mode == SOUND_ACTION_PAUSE) {
        // A resume does not apply "SoundVolume" again.
        GetSoundChannels().Resume(m_channel);
    } else {
        m_channel = GetSoundChannels().StreamPlay(m_sound->GetHandle(), false, volume);
    }
}

void CSoundObject::Resume() {
    GetSoundChannels().Resume(m_channel);
}

void CSoundObject::Stop() {
    GetSoundChannels().Stop(m_channel);
}

void CSoundObject::Pause() {
    GetSoundChannels().Pause(m_channel);
}

}  // namespace ZQ::HGENS
