#pragma once

#include <cstdint>

#include "framework/base/EngineRef.h"
#include "framework/model/ObjectData.h"
#include "framework/model/PropertyChannels.h"
#include "framework/resource/Resource.h"
#include "framework/scene/LiveObjectCounter.h"
#include "framework/scene/ObjectAnimationAbstract.h"

namespace ZQ::HGENS {

// ActionSound key values.
enum : int32_t {
    SOUND_ACTION_PLAY = 1,
    SOUND_ACTION_LOOP = 2,   // replayed by every update once its channel has ended
    SOUND_ACTION_PAUSE = 3,  // the next play resumes instead of starting anew
    SOUND_ACTION_STOP = 4,
};

// A scene object without a picture that plays one sound of the pack on its animation's
// timeline: IDResource keys choose the sound by its declared index, ActionSound keys play, loop,
// pause and stop it. ParamSound keys have no effect.
class CSoundObject : public CObjectAnimationAbstract<ISoundObjectData>, public ISound, public CRefCount {
public:
    CSoundObject();
    ~CSoundObject() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    // IObjectAnimation
    void SetData(THolder<IObjectData> data) override;
    bool Update(const float& dt) override;
    // Leaves the animation; a playing sound goes on.
    void Detach() override;
    // Clears the parent animation and nothing else.
    void ReleaseAnimation() { m_animation.Reset(); }

    // ISound. Resume, Stop and Pause act on the channel of the last play, even a finished one.
    void Play() override;
    void Resume() override;
    void Stop() override;
    void Pause() override;

    THolder<ISnd> GetSound() const { return m_sound; }
    int32_t GetMode() const { return m_mode; }
    HCHANNEL GetChannel() const { return m_channel; }

private:
    TIDResourceState m_idResource;
    TActionSoundState m_actionSound;
    THolder<ISnd> m_sound;
    int32_t m_mode = 0;  // the last action code applied; 0 after a new sound was chosen
    HCHANNEL m_channel = 0;
    CEngineRef m_hge;
    CLiveObjectCounter m_live;
};

}  // namespace ZQ::HGENS
