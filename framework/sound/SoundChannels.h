#pragma once

#include "platform/hge/Hge.h"

namespace ZQ::HGENS {

// The engine's stream and channel calls that the sound players make. By default they go straight
// to the engine; a test may route them through its own object (which usually forwards to the
// engine) to see volumes and pitches, which the engine does not report back.
class ISoundChannels {
public:
    virtual ~ISoundChannels() = default;
    virtual HCHANNEL StreamPlay(HSTREAM stream, bool loop, int volume) = 0;
    virtual void SetVolume(HCHANNEL channel, int volume) = 0;
    virtual void SetPitch(HCHANNEL channel, float pitch) = 0;
    virtual void Pause(HCHANNEL channel) = 0;
    virtual void Resume(HCHANNEL channel) = 0;
    virtual void Stop(HCHANNEL channel) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(HCHANNEL channel) = 0;
};

// The channels the players use now.
ISoundChannels& GetSoundChannels();
// The engine's own channels.
ISoundChannels& GetEngineSoundChannels();
// Routes the players' calls through channels (null: the engine's); returns the previous routing
// (null when it was the engine's).
ISoundChannels* SetSoundChannels(ISoundChannels* channels);

}  // namespace ZQ::HGENS
