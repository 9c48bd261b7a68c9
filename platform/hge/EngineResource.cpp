/*
 * Connects the engine's resource, texture and sound calls to the resource-pack and audio-device
 * singletons. Texture_Load and Stream_Load share one convention: size 0 means filename names a
 * file read through the pack, and a nonzero size means filename points at that many bytes in
 * memory. Buffers loaded from the pack are freed with Resource_Free before returning, so only
 * decoded pixels or a copied byte vector outlive the call.
 */
#include <cstring>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/hge/EngineState.h"
#include "platform/hge/Hge.h"
#include "platform/hge/ResourcePack.h"
#include "platform/image/ImageDecoders.h"

using ZQ::Platform::CAudioDevice;
using ZQ::Platform::CResourcePack;

bool HGE::Resource_AttachPack(const char* filename, const char* password) {
    return CResourcePack::Get().Attach(filename, password);
}

void HGE::Resource_RemoveAllPacks() {
    CResourcePack::Get().RemoveAll();
}

void* HGE::Resource_Load(const char* filename, uint32_t* size) {
    return CResourcePack::Get().Load(filename, size);
}

void HGE::Resource_Free(void* res) {
    CResourcePack::Free(res);
}

// The mipmap flag is unnamed and has no effect.
HTEXTURE HGE::Texture_Load(const char* filename, uint32_t size, bool) {
    if (!filename) return 0;
    const void* data = filename;
    void* loaded = nullptr;
    if (size == 0) {
        // A missing file is for the caller to report; it often tries another extension next.
        loaded = Resource_Load(filename, &size);
        if (!loaded) return 0;
        data = loaded;
    }
    ZQ::Platform::CDecodedImage image;
    std::string error;
    const bool ok = ZQ::Platform::DecodeImage(data, size, image, &error);
    // A decoding failure is logged with the file name, or with a generic label for bytes in
    // memory.
    if (!ok)
        System_Log("Texture_Load: can't decode %s: %s", loaded ? filename : "picture in memory",
                   error.c_str());
    // The file bytes are freed on both paths, before the texture is created, because the decoded
    // image no longer needs them.
    if (loaded) Resource_Free(loaded);
    if (!ok) return 0;
    HTEXTURE tex = m_state->textures.Create(image.width, image.height, false);
    ZQ::Platform::CTextureRecord* rec = m_state->textures.Find(tex);
    // If the store cannot return the new record, the result is 0 and the decoded pixels are
    // discarded.
    if (!rec) return 0;
    // The pixels are moved in, not copied, and the whole surface is then marked dirty.
    rec->pixels = std::move(image.pixels);
    rec->MarkAllDirty();
    return tex;
}

HSTREAM HGE::Stream_Load(const char* filename, uint32_t size) {
    if (!filename) return 0;
    std::vector<uint8_t> bytes;
    if (size == 0) {
        uint32_t length = 0;
        void* data = Resource_Load(filename, &length);
        if (!data) return 0;
        // Copying into bytes lets the pack buffer be freed at once; in both branches the audio
        // device receives the vector by move.
        bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
        Resource_Free(data);
    } else {
        const auto* p = reinterpret_cast<const uint8_t*>(filename);
        bytes.assign(p, p + size);
    }
    return CAudioDevice::Get().StreamLoad(std::move(bytes));
}

void HGE::Stream_Free(HSTREAM stream) {
    CAudioDevice::Get().StreamFree(stream);
}

HCHANNEL HGE::Stream_Play(HSTREAM stream, bool loop, int volume) {
    return CAudioDevice::Get().StreamPlay(stream, loop, volume);
}

void HGE::Channel_SetVolume(HCHANNEL channel, int volume) {
    CAudioDevice::Get().ChannelSetVolume(channel, volume);
}

void HGE::Channel_SetPitch(HCHANNEL channel, float pitch) {
    CAudioDevice::Get().ChannelSetPitch(channel, pitch);
}

void HGE::Channel_Pause(HCHANNEL channel) {
    CAudioDevice::Get().ChannelPause(channel);
}

void HGE::Channel_Resume(HCHANNEL channel) {
    CAudioDevice::Get().ChannelResume(channel);
}

void HGE::Channel_Stop(HCHANNEL channel) {
    CAudioDevice::Get().ChannelStop(channel);
}

void HGE::Channel_StopAll() {
    CAudioDevice::Get().ChannelStopAll();
}

bool HGE::Channel_IsPlaying(HCHANNEL channel) {
    return CAudioDevice::Get().ChannelIsPlaying(channel);
}
