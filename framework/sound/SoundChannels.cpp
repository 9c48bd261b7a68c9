/*
 * Supplies the sound players' channel calls: a default object that forwards each call one to one
 * to the engine, plus a single routing pointer. GetSoundChannels returns the routed object when
 * one is set and the engine's otherwise, so a test can swap the routing and put it back without
 * the players knowing.
 */
#include "framework/sound/SoundChannels.h"

#include "framework/base/EngineRef.h"

namespace ZQ::HGENS {

namespace {

// Each call takes its own engine reference; the players hold one for their whole life, so this
// never creates or destroys the engine.
class CEngineSoundChannels : public ISoundChannels {
public:
    HCHANNEL StreamPlay(HSTREAM stream, bool loop, int volume) override {
        CEngineRef hge;
        return hge->Stream_Play(stream, loop, volume);
    }
    void SetVolume(HCHANNEL channel, int volume) override {
        CEngineRef hge;
        hge->Channel_SetVolume(channel, volume);
    }
    void SetPitch(HCHANNEL channel, float pitch) override {
        CEngineRef hge;
        hge->Channel_SetPitch(channel, pitch);
    }
    void Pause(HCHANNEL channel) override {
        CEngineRef hge;
        hge->Channel_Pause(channel);
    }
    void Resume(HCHANNEL channel) override {
        CEngineRef hge;
        hge->Channel_Resume(channel);
    }
    void Stop(HCHANNEL channel) override {
        CEngineRef hge;
        hge->Channel_Stop(channel);
    }
    void StopAll() override {
        CEngineRef hge;
        hge->Channel_StopAll();
    }
    bool IsPlaying(HCHANNEL channel) override {
        CEngineRef hge;
        return hge->Channel_IsPlaying(channel);
    }
};

// Null means no routing, and the engine's channels are used.
ISoundChannels* g_routed = nullptr;

}  // namespace

ISoundChannels& GetEngineSoundChannels() {
    // Built on first call, then the same object for every later call.
    static CEngineSoundChannels* engine = new CEngineSoundChannels;  // never destroyed: used at exit
    return *engine;
}

ISoundChannels& GetSoundChannels() {
    // Read on every call, so a change of routing applies from the next channel call on.
    return g_routed ? *g_routed : GetEngineSoundChannels();
}

ISoundChannels* SetSoundChannels(ISoundChannels* channels) {
    ISoundChannels* previous = g_routed;
    g_routed = channels;
    // A test can restore the earlier routing by passing this value back.
    return previous;
}

}  // namespace ZQ::HGENS
