#include "platform/audio/AudioDevice.h"

// Placeholder until the OpenAL device lands: every call is a harmless no-op.
namespace ZQ::Platform {

struct CAudioDevice::CImpl {};

CAudioDevice& CAudioDevice::Get() {
    static CAudioDevice device;
    return device;
}
CAudioDevice::CAudioDevice() : m_impl(new CImpl) {}
CAudioDevice::~CAudioDevice() {
    delete m_impl;
}
uint32_t CAudioDevice::StreamLoad(std::vector<uint8_t>) {
    return 0;
}
void CAudioDevice::StreamFree(uint32_t) {}
uint32_t CAudioDevice::StreamPlay(uint32_t, bool, int) {
    return 0;
}
void CAudioDevice::ChannelSetVolume(uint32_t, int) {}
void CAudioDevice::ChannelSetPitch(uint32_t, float) {}
void CAudioDevice::ChannelPause(uint32_t) {}
void CAudioDevice::ChannelResume(uint32_t) {}
void CAudioDevice::ChannelStop(uint32_t) {}
void CAudioDevice::ChannelStopAll() {}
bool CAudioDevice::ChannelIsPlaying(uint32_t) {
    return false;
}
void CAudioDevice::Update(float) {}
void CAudioDevice::Shutdown() {}

}  // namespace ZQ::Platform
