/*
 * Plays encoded sounds through OpenAL, or through silent channels that only keep time when no
 * device opens. StreamLoad turns bytes into a stream slot: short sounds are decoded once into a
 * shared OpenAL buffer, and those buffers are kept in a cache keyed by a hash of the bytes. Longer
 * sounds keep their bytes so each channel can decode them piece by piece. StreamPlay claims a
 * channel slot and a pooled source, and Update refills streamed sources and retires finished
 * channels. Stream and channel handles pack a slot and a generation, so any handle from before a
 * Free, Retire or Shutdown stops matching.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/alext.h>
#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/audio/AudioLibraries.h"
#include "platform/audio/SoundDecoder.h"

namespace ZQ::Platform {

namespace {

// Handles: low bits slot + 1, high bits the slot's generation; stream handles carry bit 31 so a
// stream passed as a channel (or the reverse) is simply unknown.
constexpr uint32_t kStreamTag = 0x80000000u;
// A stream handle packs 12 slot bits, then 19 generation bits, then the tag in bit 31. For
// example, slot index 0 with generation 1 gives 0x80000000 | (1 << 12) | 1 = 0x80001001.
constexpr uint32_t kStreamIndexBits = 12;
constexpr uint32_t kStreamGenMask = (1u << 19) - 1;
// A channel handle packs 11 slot bits and 20 generation bits, 31 bits in all, so bit 31 stays
// clear and FindChannel can reject stream handles. For example, index 0 with generation 1 gives (1
// << 11) | 1 = 0x801.
constexpr uint32_t kChannelIndexBits = 11;
constexpr uint32_t kChannelGenMask = (1u << 20) - 1;
// 4095 is the largest slot + 1 that fits in 12 bits. 1024 channels sit well below the 2047 that 11
// bits could address.
constexpr size_t kMaxStreams = (1u << kStreamIndexBits) - 1;
constexpr size_t kMaxChannels = 1024;

constexpr int kQueueBuffers = 4;  // of a quarter second each: a second of slack for slow frames

// Steps a generation within its mask and skips 0. With the stream mask 524287, the next generation
// wraps 524287 → 0 → 1, so a generation of 0 never matches a live slot.
uint32_t NextGen(uint32_t gen, uint32_t mask) {
    gen = (gen + 1) & mask;
    return gen == 0 ? 1 : gen;
}

// A short sound decoded once. Streams loaded from the same bytes share it: the sound effects
// load their file again for every play.
struct CDecoded {
    TSoundBytes bytes;  // to tell a hash collision from a match
    CSoundFormat format;
    ALuint buffer = 0;  // 0 without a device
    // A tick of useClock, set when the sound is decoded and on each cache hit. TrimCache evicts
    // the smallest value first.
    uint64_t lastUse = 0;

    CDecoded() = default;
    CDecoded(const CDecoded&) = delete;
    CDecoded& operator=(const CDecoded&) = delete;
    // Runs when the last owner lets go of the shared pointer, whether that is the cache or a
    // stream. Shutdown therefore drops every owner before CloseDevice.
    ~CDecoded() {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
};

// Decoded sounds kept after their last stream is freed, so a cue played again is not decoded again.
constexpr size_t kCacheEntries = 96;
// 48 << 20 is 50,331,648 bytes, as counted by CostOf.
constexpr size_t kCacheBytes = 48u << 20;

// Mixes each byte in by xor and then multiply, with the length folded into the seed. Equal hashes
// still need the byte compare in FindCached.
uint64_t HashBytes(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull ^ bytes.size();
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// Counts the encoded bytes plus the 16-bit PCM. For example, one second at 44100 Hz stereo costs
// the file size + 44100 * 2 * 2 = 176,400 bytes.
size_t CostOf(const CDecoded& d) {
    return d.bytes->size() + size_t(d.format.frames) * size_t(d.format.channels) * 2;
}

// A stream slot holds either bytes (streamed) or a shared decoded buffer, never both. Its gen is
// kept when the slot is reused.
struct CStream {
    uint32_t gen = 1;
    bool used = false;
    TSoundBytes bytes;  // streamed sounds: each channel decodes from these
    CSoundFormat format;
    bool streamed = false;
    std::shared_ptr<CDecoded> decoded;  // sounds decoded once
};

// A channel slot either plays on an OpenAL source or, with source 0, advances position itself in
// Update.
struct CChannel {
    uint32_t gen = 1;
    bool used = false;
    // The handle of the stream that started it. Free compares it to retire the channels of a freed
    // stream.
    uint32_t stream = 0;
    ALuint source = 0;  // 0: a silent channel that keeps time from Update
    bool loop = false;
    bool paused = false;
    bool streamed = false;
    // Set once the decoder has nothing more to give, or fails. Only then can a streamed channel
    // count as ended.
    bool decoderDone = false;
    float pitch = 1.0f;
    std::unique_ptr<ISoundDecoder> decoder;
    // Each streamed channel owns its own queue buffers. Retire deletes them.
    std::vector<ALuint> buffers;
    double position = 0.0;  // seconds, silent channels only
    // Seconds, computed from the stream's declared frames and rate. Only silent channels compare
    // position against it.
    double length = 0.0;
};

// Any channel count other than 2 is sent as mono 16-bit.
ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// A sound server or a playback device OpenAL could open: a PulseAudio or PipeWire socket, an
// ALSA playback device ("/dev/snd/pcmC0D0p") or OSS.
bool HaveAudioOutput() {
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (access((std::string(runtime) + socket).c_str(), F_OK) == 0) return true;
    }
    if (access("/dev/dsp", F_OK) == 0) return true;
    // Stops only on an ALSA playback node: a name that begins with "pcmC" and ends in 'p'.
    bool found = false;
    if (DIR* dir = opendir("/dev/snd")) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') found = true;
        }
        closedir(dir);
    }
    return found;
}

// OpenAL chooses its output once, at its first call: without a sound card or server it would
// take ALSA, print a screen of errors and open nothing. Its null output instead plays every
// sound silently in real time. A driver list of the user's own is left alone.
void ChooseNullOutputWithoutHardware() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if ((drivers && *drivers) || HaveAudioOutput()) return;
    setenv("ALSOFT_DRIVERS", "null", 1);
    Log("Audio: no sound card or sound server found; sounds play on OpenAL's null output");
}

}  // namespace

struct CAudioDevice::CImpl {
    // Set by Shutdown. Every lookup and every open refuses while it is set, until Reopen clears
    // it.
    bool shut = false;
    // Makes the open attempt happen once. A failed open still counts as tried, so the device stays
    // silent until Reopen.
    bool triedOpen = false;
    bool useName = false;
    double decodeOnceSeconds = 10.0;
    std::string deviceName;
    int loopbackRate = 0;  // > 0: the next open makes a loopback device
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<CStream> streams;
    std::vector<CChannel> channels;
    std::vector<ALuint> freeSources;
    // Reused by every QueueNext call, so streaming does not allocate once the vector has grown.
    std::vector<int16_t> scratch;
    // A multimap because different bytes can share a hash. FindCached tells them apart by content.
    std::unordered_multimap<uint64_t, std::shared_ptr<CDecoded>> cache;
    uint64_t useClock = 0;

    // Returns false only after Shutdown. A missing library, device or context still returns true
    // with device null, so callers go on with silent channels.
    bool EnsureOpen() {
        if (shut) return false;
        if (triedOpen) return true;
        triedOpen = true;
        // The null-output fallback is only chosen for the default device. A named device or a
        // loopback device bypasses the hardware probe.
        if (!useName && loopbackRate <= 0) ChooseNullOutputWithoutHardware();
        if (!LoadOpenAl()) {
            Log("Audio: OpenAL is not there; sounds play silently");
            return true;
        }
        device = loopbackRate > 0 ? OpenLoopback() : alcOpenDevice(useName ? deviceName.c_str() : nullptr);
        if (!device) {
            Log("Audio: no sound device could be opened; sounds play silently");
            return true;
        }
        // The loopback mix is mono float at the requested rate with the limiter off, matching the
        // float* out that RenderSamples fills.
        const ALCint loopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,           ALC_FREQUENCY, loopbackRate,
                                         ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,     0};
        context = alcCreateContext(device, loopbackRate > 0 ? loopbackFormat : nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            Log("Audio: the sound device gave no context; sounds play silently");
            CloseDevice();
            return true;
        }
        // With no distance attenuation, and with every source placed relative at the origin in
        // Play, gain alone sets the loudness.
        alDistanceModel(AL_NONE);
        return true;
    }

    // Both extension entry points are looked up through alcGetProcAddress. The device opens only
    // if both exist, so a loopback device always has renderSamples.
    ALCdevice* OpenLoopback() {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return open && renderSamples ? open(nullptr) : nullptr;
    }

    // Pooled sources are deleted while the context is still current. The context is made
    // non-current before it is destroyed, and the device is closed after that.
    void CloseDevice() {
        for (ALuint source : freeSources)
            alDeleteSources(1, &source);
        freeSources.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device) alcCloseDevice(device);
        device = nullptr;
    }

    // Checks the tag bit, the slot range and the generation in turn. For example, 0x80001001
    // yields slot 1 and generation 1, matching streams[0] only while it is used with gen 1.
    CStream* FindStream(uint32_t handle) {
        if (shut || !(handle & kStreamTag)) return nullptr;
        uint32_t slot = handle & ((1u << kStreamIndexBits) - 1);
        uint32_t gen = (handle >> kStreamIndexBits) & kStreamGenMask;
        if (slot == 0 || slot > streams.size()) return nullptr;
        CStream& s = streams[slot - 1];
        return s.used && s.gen == gen ? &s : nullptr;
    }

    // Channel handles have no tag bit, so everything above the 11 slot bits is the generation.
    CChannel* FindChannel(uint32_t handle) {
        if (shut || (handle & kStreamTag)) return nullptr;
        uint32_t slot = handle & ((1u << kChannelIndexBits) - 1);
        uint32_t gen = handle >> kChannelIndexBits;
        if (slot == 0 || slot > channels.size()) return nullptr;
        CChannel& c = channels[slot - 1];
        return c.used && c.gen == gen ? &c : nullptr;
    }

    uint32_t StreamHandle(size_t index) const {
        return kStreamTag | (streams[index].gen << kStreamIndexBits) | uint32_t(index + 1);
    }
    uint32_t ChannelHandle(size_t index) const {
        return (channels[index].gen << kChannelIndexBits) | uint32_t(index + 1);
    }

    // Reports AL_STOPPED if the query leaves state untouched.
    ALint SourceState(const CChannel& c) const {
        ALint state = AL_STOPPED;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // A silent channel ends when its position reaches its length, unless it loops. A sourced
    // channel ends when its source has stopped.
    bool Ended(const CChannel& c) const {
        if (!c.source) return !c.loop && c.position >= c.length;
        if (c.streamed && !c.decoderDone)
            return false;  // a stopped source is only starved; Update refills it
        return SourceState(c) == AL_STOPPED;
    }

    // Detaching with AL_BUFFER 0 empties the source before it goes back to the pool. It also frees
    // the channel's queue buffers for deletion, which OpenAL refuses while they are attached. The
    // generation bump makes every copy of the old handle stale.
    void Retire(CChannel& c) {
        if (c.source) {
            alSourceStop(c.source);
            alSourcei(c.source, AL_BUFFER, 0);
            freeSources.push_back(c.source);
        }
        if (!c.buffers.empty()) alDeleteBuffers(ALsizei(c.buffers.size()), c.buffers.data());
        c.buffers.clear();
        c.decoder.reset();
        c.source = 0;
        c.used = false;
        c.gen = NextGen(c.gen, kChannelGenMask);
    }

    // Decodes the next piece of a streamed channel into buf and queues it; false when nothing is left.
    bool QueueNext(CChannel& c, ALuint buf) {
        if (c.decoderDone) return false;
        const CSoundFormat& f = c.decoder->Format();
        // A quarter second, but never under 1024 frames. At 44100 Hz that is 11025 frames; at 2000
        // Hz, rate / 4 = 500 falls back to 1024.
        long frames = f.rate / 4 < 1024 ? 1024 : f.rate / 4;
        scratch.resize(size_t(frames) * size_t(f.channels));
        long got = c.decoder->Read(scratch.data(), frames);
        // A looping stream that hits its end rewinds and reads again in the same call, so the loop
        // leaves no empty buffer.
        if (got == 0 && c.loop && c.decoder->Rewind()) got = c.decoder->Read(scratch.data(), frames);
        if (got < 0) Log("Audio: a streamed sound failed to decode; its channel ends");
        if (got <= 0) {
            c.decoderDone = true;
            return false;
        }
        // Bytes = frames * channels * 2. For example, 11025 stereo frames give 44,100 bytes.
        alBufferData(buf, FormatOf(f.channels), scratch.data(), ALsizei(got * f.channels * 2), f.rate);
        alSourceQueueBuffers(c.source, 1, &buf);
        return true;
    }

    // Refills each buffer the source has finished with, then restarts a source that ran dry while
    // buffers remain queued.
    void ServiceStream(CChannel& c) {
        ALint processed = 0;
        alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buf = 0;
            alSourceUnqueueBuffers(c.source, 1, &buf);
            // When QueueNext has nothing left, the buffer stays unqueued. It is still listed in
            // c.buffers, so Retire deletes it.
            QueueNext(c, buf);
        }
        ALint queued = 0;
        alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
        // A paused channel is not restarted here. ChannelResume or a later Update does that.
        if (!c.paused && queued > 0 && SourceState(c) == AL_STOPPED) alSourcePlay(c.source);  // starved
    }

    // Reuses the first free channel slot before growing the vector. The channel plays silently
    // when there is no device or no spare source.
    uint32_t Play(uint32_t streamHandle, bool loop, int volume) {
        CStream* stream = FindStream(streamHandle);
        if (!stream) return 0;
        size_t index = 0;
        while (index < channels.size() && channels[index].used)
            ++index;
        if (index == channels.size()) {
            if (channels.size() >= kMaxChannels) {
                Log("Audio: too many channels playing; a sound was dropped");
                return 0;
            }
            channels.emplace_back();
        }
        CChannel& c = channels[index];
        c.used = true;
        c.stream = streamHandle;
        c.loop = loop;
        c.paused = false;
        c.streamed = stream->streamed;
        c.decoderDone = false;
        c.pitch = 1.0f;
        c.position = 0.0;
        // For example, 88200 frames at 44100 Hz give a length of 2.0 seconds.
        c.length = double(stream->format.frames) / double(stream->format.rate);
        c.source = device ? AcquireSource() : 0;
        if (c.source) {
            alSourcef(c.source, AL_GAIN, Gain(volume));
            alSourcef(c.source, AL_PITCH, 1.0f);
            alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(c.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            if (c.streamed) {
                std::string error;
                // Each streamed channel opens its own decoder over the stream's shared bytes, so
                // several plays of one track read independently.
                c.decoder = OpenSoundDecoder(stream->bytes, error);
                if (!c.decoder) {
                    Log("Audio: a streamed sound could not be reopened: %s", error.c_str());
                    Retire(c);
                    return 0;
                }
                // Looping comes from QueueNext rewinding the decoder. AL_LOOPING on a queued
                // source would replay only the queue.
                alSourcei(c.source, AL_LOOPING, AL_FALSE);
                c.buffers.resize(kQueueBuffers);
                alGenBuffers(kQueueBuffers, c.buffers.data());
                // Fills all four buffers before the first alSourcePlay.
                for (ALuint buf : c.buffers)
                    QueueNext(c, buf);
            } else {
                alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
                alSourcei(c.source, AL_BUFFER, ALint(stream->decoded->buffer));
            }
            alSourcePlay(c.source);
        }
        return ChannelHandle(index);
    }

    // Takes a pooled source first. A new one is generated only when the pool is empty.
    ALuint AcquireSource() {
        if (!freeSources.empty()) {
            ALuint source = freeSources.back();
            freeSources.pop_back();
            return source;
        }
        // Clears any earlier error, so the check below reports only alGenSources.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            Log("Audio: out of sound sources; a channel plays silently");
            return 0;
        }
        return source;
    }

    // Clamps the volume to 0..100 and scales it to 0..1. For example, 150 gives 1.0, -5 gives 0,
    // and 50 gives 0.5.
    static float Gain(int volume) { return float(volume < 0 ? 0 : volume > 100 ? 100 : volume) / 100.0f; }

    uint32_t Load(std::vector<uint8_t> bytes) {
        // Opening here means the device exists before any stream does, which Update relies on.
        if (!EnsureOpen()) return 0;
        size_t index = 0;
        while (index < streams.size() && streams[index].used)
            ++index;
        // A free slot in a full table still counts. Only the need to grow past 4095 refuses the
        // load.
        if (index == streams.size() && streams.size() >= kMaxStreams) {
            Log("Audio: too many sounds loaded; one was refused");
            return 0;
        }
        CStream entry;
        uint64_t key = HashBytes(bytes);
        entry.decoded = FindCached(key, bytes);
        if (entry.decoded) {
            entry.format = entry.decoded->format;
        } else {
            size_t size = bytes.size();
            auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
            std::string error;
            std::unique_ptr<ISoundDecoder> decoder = OpenSoundDecoder(shared, error);
            // A decoder that declares zero frames is refused like an undecodable file.
            if (decoder && decoder->Format().frames == 0) error = "no samples";
            if (!decoder || !error.empty()) {
                Log("Audio: cannot load a sound of %zu bytes: %s", size, error.c_str());
                return 0;
            }
            entry.format = decoder->Format();
            // For example, with the 10-second limit at 44100 Hz, 441000 frames are decoded once
            // and 441001 frames are streamed.
            entry.streamed = double(entry.format.frames) > decodeOnceSeconds * entry.format.rate;
            if (entry.streamed) {
                entry.bytes = shared;
            } else {
                entry.decoded = DecodeWhole(*decoder, shared);
                if (!entry.decoded) return 0;
                entry.format = entry.decoded->format;
                // Only sounds decoded once enter the cache. Streamed bytes are held by their
                // stream alone.
                cache.emplace(key, entry.decoded);
                TrimCache();
            }
        }
        if (index == streams.size()) streams.emplace_back();
        // The slot keeps the generation Free gave it, so handles to the slot's previous sound stay
        // stale.
        entry.gen = streams[index].gen;
        entry.used = true;
        streams[index] = std::move(entry);
        return StreamHandle(index);
    }

    // Compares size and every byte under the hash, and marks a hit as just used.
    std::shared_ptr<CDecoded> FindCached(uint64_t key, const std::vector<uint8_t>& bytes) {
        auto range = cache.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            const std::vector<uint8_t>& cached = *it->second->bytes;
            if (cached.size() == bytes.size() &&
                std::memcmp(cached.data(), bytes.data(), bytes.size()) == 0) {
                it->second->lastUse = ++useClock;
                return it->second;
            }
        }
        return nullptr;
    }

    // Drops the least recently loaded sounds that no stream uses any more.
    void TrimCache() {
        size_t total = 0;
        for (const auto& [key, decoded] : cache)
            total += CostOf(*decoded);
        // Stops early when every entry is still held by a stream, because only entries whose sole
        // owner is the cache can go. The cache may then stay over its limits.
        while (cache.size() > kCacheEntries || total > kCacheBytes) {
            auto oldest = cache.end();
            for (auto it = cache.begin(); it != cache.end(); ++it)
                if (it->second.use_count() == 1 &&
                    (oldest == cache.end() || it->second->lastUse < oldest->second->lastUse))
                    oldest = it;
            if (oldest == cache.end()) return;
            total -= CostOf(*oldest->second);
            cache.erase(oldest);
        }
    }

    std::shared_ptr<CDecoded> DecodeWhole(ISoundDecoder& decoder, const TSoundBytes& bytes) {
        auto decoded = std::make_shared<CDecoded>();
        decoded->bytes = bytes;
        decoded->format = decoder.Format();
        decoded->lastUse = ++useClock;
        const CSoundFormat& f = decoded->format;
        // The declared length bounds the allocation; a file holding more than it declares is cut.
        size_t capFrames = size_t(f.frames) + size_t(f.rate);
        // Room for one extra second. For example, 1000 declared frames at 22050 Hz allow 23050
        // frames.
        std::vector<int16_t> pcm(capFrames * size_t(f.channels));
        size_t frames = 0;
        while (frames < capFrames) {
            long got = decoder.Read(pcm.data() + frames * size_t(f.channels), long(capFrames - frames));
            if (got < 0) {
                Log("Audio: cannot load a sound: its samples fail to decode");
                return nullptr;
            }
            if (got == 0) break;
            frames += size_t(got);
        }
        if (frames == 0) {
            Log("Audio: cannot load a sound: no samples");
            return nullptr;
        }
        // The stored length becomes the frames actually read, which may differ from the declared
        // count.
        decoded->format.frames = frames;
        // Without a device the buffer stays 0. Play never reads it then, since channels have no
        // source.
        if (!device) return decoded;
        alGetError();
        alGenBuffers(1, &decoded->buffer);
        alBufferData(decoded->buffer, FormatOf(f.channels), pcm.data(),
                     ALsizei(frames * size_t(f.channels) * 2), f.rate);
        // On failure the returned null drops the CDecoded, whose destructor deletes the generated
        // buffer.
        if (alGetError() != AL_NO_ERROR) {
            Log("Audio: cannot load a sound: the device refused its samples");
            return nullptr;
        }
        return decoded;
    }

    // Retires the stream's channels first, then resets the slot and keeps only its next
    // generation. Dropping decoded may leave the cache as its sole owner, which makes it
    // evictable.
    void Free(CStream& s, uint32_t handle) {
        for (CChannel& c : channels)
            if (c.used && c.stream == handle) Retire(c);
        uint32_t gen = NextGen(s.gen, kStreamGenMask);
        s = CStream();
        s.gen = gen;
    }
};

CAudioDevice& CAudioDevice::Get() {
    // Never destroyed: the sound and music singletons free their streams during static
    // destruction, after any function-local static here would already be gone.
    static CAudioDevice* device = new CAudioDevice;
    return *device;
}

CAudioDevice::CAudioDevice() : m_impl(new CImpl) {}

// Shutdown runs first, so buffers and sources are released while the context still exists.
CAudioDevice::~CAudioDevice() {
    Shutdown();
    delete m_impl;
}

uint32_t CAudioDevice::StreamLoad(std::vector<uint8_t> bytes) {
    return m_impl->Load(std::move(bytes));
}

void CAudioDevice::StreamFree(uint32_t stream) {
    // A stale or foreign handle is ignored.
    if (CStream* s = m_impl->FindStream(stream)) m_impl->Free(*s, stream);
}

uint32_t CAudioDevice::StreamPlay(uint32_t stream, bool loop, int volume) {
    // A sound that never loaded plays nothing, and opens no device for it.
    if (!m_impl->FindStream(stream) || !m_impl->EnsureOpen()) return 0;
    return m_impl->Play(stream, loop, volume);
}

void CAudioDevice::ChannelSetVolume(uint32_t channel, int volume) {
    CChannel* c = m_impl->FindChannel(channel);
    // A silent channel has no gain to set, so its volume is dropped.
    if (c && c->source) alSourcef(c->source, AL_GAIN, CImpl::Gain(volume));
}

void CAudioDevice::ChannelSetPitch(uint32_t channel, float pitch) {
    CChannel* c = m_impl->FindChannel(channel);
    if (!c || !std::isfinite(pitch) || pitch <= 0.0f) return;
    // Pitch is clamped to 0.01..16; for example, 20 becomes 16 and 0.005 becomes 0.01. Silent
    // channels also use it to scale their clock in Update.
    c->pitch = pitch < 0.01f ? 0.01f : pitch > 16.0f ? 16.0f : pitch;
    if (c->source) alSourcef(c->source, AL_PITCH, c->pitch);
}

void CAudioDevice::ChannelPause(uint32_t channel) {
    CChannel* c = m_impl->FindChannel(channel);
    // Pausing twice is a no-op. The flag alone stops a silent channel's clock.
    if (!c || c->paused) return;
    c->paused = true;
    if (c->source) alSourcePause(c->source);
}

void CAudioDevice::ChannelResume(uint32_t channel) {
    CChannel* c = m_impl->FindChannel(channel);
    if (!c || !c->paused) return;
    c->paused = false;
    // A streamed source that starved before the pause is restarted by Update once refilled.
    if (c->source && m_impl->SourceState(*c) == AL_PAUSED) alSourcePlay(c->source);
}

void CAudioDevice::ChannelStop(uint32_t channel) {
    // Retires the channel immediately. Its handle is stale afterwards.
    if (CChannel* c = m_impl->FindChannel(channel)) m_impl->Retire(*c);
}

void CAudioDevice::ChannelStopAll() {
    if (m_impl->shut) return;
    for (CChannel& c : m_impl->channels)
        if (c.used) m_impl->Retire(c);
}

bool CAudioDevice::ChannelIsPlaying(uint32_t channel) {
    CChannel* c = m_impl->FindChannel(channel);
    if (!c) return false;
    // A channel found ended is retired here, so later queries with that handle fail at
    // FindChannel.
    if (!m_impl->Ended(*c)) return true;
    m_impl->Retire(*c);
    return false;
}

void CAudioDevice::Update(float deltaSeconds) {
    // Channels come only from loaded sounds, whose loading opened the device.
    if (m_impl->shut) return;
    // A NaN, infinite, zero or negative frame time advances nothing.
    double dt = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0;
    for (CChannel& c : m_impl->channels) {
        if (!c.used) continue;
        if (!c.source) {
            if (!c.paused) c.position += dt * c.pitch;
        } else if (c.streamed) {
            m_impl->ServiceStream(c);
        }
        // Retire does not resize channels, so the loop may retire slots as it goes.
        if (m_impl->Ended(c)) m_impl->Retire(c);
    }
}

void CAudioDevice::Shutdown() {
    CImpl& impl = *m_impl;
    if (impl.shut) return;
    // Streams are freed first, retiring their channels; then any remaining channels are retired.
    for (size_t i = 0; i < impl.streams.size(); ++i)
        if (impl.streams[i].used) impl.Free(impl.streams[i], impl.StreamHandle(i));
    for (CChannel& c : impl.channels)
        if (c.used) impl.Retire(c);
    impl.cache.clear();  // deletes the decoded buffers while the device is still open
    impl.CloseDevice();
    impl.shut = true;
}

void CAudioDevice::Reopen(const char* deviceName) {
    Shutdown();
    // Clears triedOpen, so the next Load or HasDevice tries to open again. Slots keep their bumped
    // generations, so handles from before stay stale.
    m_impl->shut = false;
    m_impl->triedOpen = false;
    m_impl->useName = deviceName != nullptr;
    m_impl->deviceName = deviceName ? deviceName : "";
    m_impl->loopbackRate = 0;
}

void CAudioDevice::ReopenLoopback(int rate) {
    Reopen();
    // Set after Reopen, which zeroes the rate.
    m_impl->loopbackRate = rate;
}

bool CAudioDevice::RenderSamples(float* out, int frames) {
    // HasDevice may open the loopback device here. out receives frames mono floats.
    if (m_impl->loopbackRate <= 0 || !HasDevice()) return false;
    m_impl->renderSamples(m_impl->device, out, frames);
    return true;
}

void CAudioDevice::SetDecodeOnceLimit(double seconds) {
    m_impl->decodeOnceSeconds = seconds;
}

bool CAudioDevice::HasDevice() {
    // Triggers the single open attempt if it has not happened yet.
    return m_impl->EnsureOpen() && m_impl->device != nullptr;
}

}  // namespace ZQ::Platform
