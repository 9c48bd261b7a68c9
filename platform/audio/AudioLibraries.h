#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include "platform/os/SharedLibrary.h"

namespace ZQ::Platform {

// OpenAL, opened with the first sound that loads, and vorbisfile, with the first Ogg Vorbis
// sound; see SharedLibrary.h for how their calls are reached.
#define QUILLORY_OPENAL_CALLS(X) \
    X(alBufferData)              \
    X(alDeleteBuffers)           \
    X(alDeleteSources)           \
    X(alDistanceModel)           \
    X(alGenBuffers)              \
    X(alGenSources)              \
    X(alGetError)                \
    X(alGetSourcei)              \
    X(alSource3f)                \
    X(alSourcePause)             \
    X(alSourcePlay)              \
    X(alSourceQueueBuffers)      \
    X(alSourceStop)              \
    X(alSourceUnqueueBuffers)    \
    X(alSourcef)                 \
    X(alSourcei)                 \
    X(alcCloseDevice)            \
    X(alcCreateContext)          \
    X(alcDestroyContext)         \
    X(alcGetProcAddress)         \
    X(alcMakeContextCurrent)     \
    X(alcOpenDevice)

#define QUILLORY_VORBISFILE_CALLS(X) \
    X(ov_clear)                      \
    X(ov_info)                       \
    X(ov_open_callbacks)             \
    X(ov_pcm_total)                  \
    X(ov_raw_seek)                   \
    X(ov_read)                       \
    X(ov_streams)

QUILLORY_OPENAL_CALLS(QUILLORY_DECLARE_CALL)
QUILLORY_VORBISFILE_CALLS(QUILLORY_DECLARE_CALL)

// True once the library is loaded (tried once per run).
bool LoadOpenAl();
bool LoadVorbisFile();

}  // namespace ZQ::Platform
