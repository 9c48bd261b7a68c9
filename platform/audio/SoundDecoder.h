#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZQ::Platform {

using TSoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The sample rates a sound may have; others are refused as damaged.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

struct CSoundFormat {
    int rate = 0;         // frames per second
    int channels = 0;     // 1 or 2
    uint64_t frames = 0;  // total length
};

// Turns an encoded sound (Ogg Vorbis or RIFF WAV) into interleaved signed 16-bit samples, a
// piece at a time, so long tracks can be decoded while they play. Decoders share the file bytes.
class ISoundDecoder {
public:
    virtual ~ISoundDecoder() = default;
    const CSoundFormat& Format() const { return m_format; }
    // Fills up to maxFrames frames; returns the frames written, 0 at the end, -1 on a decode error.
    virtual long Read(int16_t* out, long maxFrames) = 0;
    // Back to the first frame (for looping); false when the source cannot seek.
    virtual bool Rewind() = 0;

protected:
    CSoundFormat m_format;
};

// Tells the format from the content (file names carry no reliable extension). Checks the whole
// container up front (chunk bounds for WAV; page structure and checksums for Ogg), so a corrupt or
// truncated file fails here with a reason in error instead of part-way through playback.
std::unique_ptr<ISoundDecoder> OpenSoundDecoder(const TSoundBytes& bytes, std::string& error);

// Format-specific openers behind OpenSoundDecoder.
std::unique_ptr<ISoundDecoder> OpenWavDecoder(const TSoundBytes& bytes, std::string& error);
std::unique_ptr<ISoundDecoder> OpenOggDecoder(const TSoundBytes& bytes, std::string& error);

// Parses a RIFF WAV header without decoding; used by the decoder and by tests reading written files.
struct CWavLayout {
    int formatTag = 0;  // 1 PCM, 3 IEEE float
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    size_t dataOffset = 0;
    size_t dataSize = 0;
};
bool ParseWavLayout(const uint8_t* data, size_t size, CWavLayout& layout, std::string& error);

}  // namespace ZQ::Platform
