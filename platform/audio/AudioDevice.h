#pragma once

#include <cstdint>
#include <vector>

namespace ZQ::Platform {

// The sound device behind the engine's Stream_* and Channel_* calls. Handles carry a generation,
// so a stale handle (freed stream, finished or stopped channel) is a harmless no-op.
class CAudioDevice {
public:
    static CAudioDevice& Get();

    // Takes the encoded file (Ogg Vorbis or RIFF WAV, told apart by content). 0 when undecodable.
    uint32_t StreamLoad(std::vector<uint8_t> bytes);
    void StreamFree(uint32_t stream);
    // volume 0..100; returns a channel handle, 0 on failure.
    uint32_t StreamPlay(uint32_t stream, bool loop, int volume);

    void ChannelSetVolume(uint32_t channel, int volume);
    void ChannelSetPitch(uint32_t channel, float pitch);
    void ChannelPause(uint32_t channel);
    void ChannelResume(uint32_t channel);
    void ChannelStop(uint32_t channel);
    void ChannelStopAll();
    // True until the channel's sound has ended or was stopped; a paused channel has not ended.
    bool ChannelIsPlaying(uint32_t channel);

    // Called once per frame by the engine loop with the frame time: refills streamed tracks,
    // retires finished channels, and advances silent channels when there is no device.
    void Update(float deltaSeconds);
    // Stops everything and closes the device; every later call is a harmless no-op.
    void Shutdown();

    // After Shutdown, makes the device usable again (a new engine after System_Shutdown, tests);
    // the next call opens the OpenAL device of that name (nullptr: the default one). A name that
    // fails to open gives silent channels.
    void Reopen(const char* deviceName = nullptr);
    // For tests: like Reopen, but the next open makes OpenAL's loopback device, which mixes mono
    // samples at this rate only when RenderSamples asks, so what is heard does not depend on how
    // fast the machine runs.
    void ReopenLoopback(int rate);
    // The loopback device's next frames of mixed sound into out; false without one.
    bool RenderSamples(float* out, int frames);
    // Sounds up to this length (seconds, 10 by default) are decoded once when loaded and shared
    // by their channels; longer ones are decoded per channel while they play. For later loads.
    void SetDecodeOnceLimit(double seconds);
    // True while sound goes to an OpenAL device rather than to silent, time-keeping channels.
    bool HasDevice();

private:
    CAudioDevice();
    ~CAudioDevice();
    CAudioDevice(const CAudioDevice&) = delete;
    CAudioDevice& operator=(const CAudioDevice&) = delete;
    struct CImpl;
    CImpl* m_impl;
};

}  // namespace ZQ::Platform
