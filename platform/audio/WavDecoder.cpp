/*
 * Decodes RIFF WAV files into interleaved signed 16-bit frames for the sound decoders.
 * ParseWavLayout walks the chunks once, checking bounds and the sample format. OpenWavDecoder
 * hands the resulting layout to a CWavDecoder, which reads frames straight out of the shared file
 * bytes. OpenSoundDecoder picks this path or the Ogg one from the first four bytes.
 */
#include <cstring>

#include "platform/audio/SoundDecoder.h"

namespace ZQ::Platform {

namespace {

uint32_t ReadLe32(const uint8_t* p) {
    // The top byte is widened to uint32_t before the shift, because shifting an int-promoted byte
    // of 0x80 or more by 24 would overflow into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadLe16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

class CWavDecoder : public ISoundDecoder {
public:
    CWavDecoder(const TSoundBytes& bytes, const CWavLayout& layout) : m_bytes(bytes), m_layout(layout) {
        m_format.rate = layout.rate;
        m_format.channels = layout.channels;
        // A trailing partial frame is dropped: 1001 data bytes at a block alignment of 4 give 250
        // frames.
        m_format.frames = layout.dataSize / size_t(layout.blockAlign);
    }

    long Read(int16_t* out, long maxFrames) override {
        uint64_t left = m_format.frames - m_frame;
        // Clamps to the frames still left and treats a negative request as zero. With 1000 frames,
        // 900 already read and maxFrames 256, this gives 100, and the next call gives 0.
        long frames = maxFrames < 0 ? 0 : long(left < uint64_t(maxFrames) ? left : uint64_t(maxFrames));
        // The parser already checked that the data chunk lies inside the file, so every frame
        // below m_format.frames starts within the bytes.
        const uint8_t* src = m_bytes->data() + m_layout.dataOffset + m_frame * uint64_t(m_layout.blockAlign);
        long samples = frames * m_layout.channels;
        for (long i = 0; i < samples; ++i)
            out[i] = Sample(src, i);
        m_frame += uint64_t(frames);
        return frames;
    }

    bool Rewind() override {
        // Decoding is only indexing into bytes held in memory, so rewinding is just resetting the
        // frame counter.
        m_frame = 0;
        return true;
    }

private:
    int16_t Sample(const uint8_t* src, long i) const {
        // IEEE float data maps to 0, which reaches the default case. Integer PCM keeps the 16 most
        // significant bits of each sample.
        switch (m_layout.formatTag == 3 ? 0 : m_layout.bitsPerSample) {
            case 8:
                // 8-bit WAV is unsigned around 128, so byte 200 becomes (200 - 128) << 8 = 18432.
                return int16_t((int(src[i]) - 128) << 8);
            case 16:
                return int16_t(ReadLe16(src + i * 2));
            case 24:
                // Skipping the low byte of each little-endian 3-byte sample leaves its top 16
                // bits.
                return int16_t(ReadLe16(src + i * 3 + 1));
            case 32:
                return int16_t(ReadLe16(src + i * 4 + 2));
            default: {
                uint32_t bits = ReadLe32(src + i * 4);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                if (!(f == f)) return 0;  // NaN
                // Clamps to the nominal -1..1 range so the product fits int16_t; 0.5 gives 16383
                // and 2.0 gives 32767.
                f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
                return int16_t(f * 32767.0f);
            }
        }
    }

    TSoundBytes m_bytes;
    CWavLayout m_layout;
    uint64_t m_frame = 0;
};

}  // namespace

bool ParseWavLayout(const uint8_t* data, size_t size, CWavLayout& layout, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t pos = 12;
    // Each pass needs a full 8-byte chunk header: a 4-byte id, then a 32-bit little-endian body
    // size.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint64_t chunkSize = ReadLe32(chunk + 4);
        // The end is computed in 64 bits so a size near 4 GiB cannot wrap past the bounds checks.
        uint64_t bodyEnd = uint64_t(pos) + 8 + chunkSize;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || bodyEnd > size) {
                error = "truncated format chunk";
                return false;
            }
            const uint8_t* f = chunk + 8;
            layout.formatTag = ReadLe16(f);
            layout.channels = ReadLe16(f + 2);
            // Masking the top bit keeps the rate non-negative as an int; the range check below
            // then refuses values that are too large.
            layout.rate = int(ReadLe32(f + 4) & 0x7fffffff);
            layout.blockAlign = ReadLe16(f + 12);
            layout.bitsPerSample = ReadLe16(f + 14);
            if (layout.formatTag ==
                0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID
                if (chunkSize < 40) {
                    error = "truncated extensible format chunk";
                    return false;
                }
                // Offset 24 is the first field of the sub-format GUID, which holds the real format
                // tag.
                layout.formatTag = ReadLe16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The sample checks below need the format fields, so a format chunk must come before
            // the data chunk.
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            if (bodyEnd > size) {
                error = "truncated data chunk";
                return false;
            }
            layout.dataOffset = pos + 8;
            layout.dataSize = size_t(chunkSize);
            bool pcm = layout.formatTag == 1 && (layout.bitsPerSample == 8 || layout.bitsPerSample == 16 ||
                                                 layout.bitsPerSample == 24 || layout.bitsPerSample == 32);
            bool flt = layout.formatTag == 3 && layout.bitsPerSample == 32;
            if (!pcm && !flt) {
                error = "unsupported sample format " + std::to_string(layout.formatTag) + "/" +
                        std::to_string(layout.bitsPerSample);
                return false;
            }
            if (layout.channels < 1 || layout.channels > 2) {
                error = "unsupported channel count " + std::to_string(layout.channels);
                return false;
            }
            if (layout.rate < kMinRate || layout.rate > kMaxRate) {
                error = "unsupported sample rate " + std::to_string(layout.rate);
                return false;
            }
            // Sample() steps by bitsPerSample / 8 bytes per sample, so a block alignment that
            // disagrees would read the wrong bytes.
            if (layout.blockAlign != layout.channels * layout.bitsPerSample / 8) {
                error = "inconsistent block alignment";
                return false;
            }
            return true;
        }
        bodyEnd += chunkSize & 1;  // chunks are padded to even sizes
        // A chunk that runs past the end ends the scan, which then reports whichever chunk is
        // still missing.
        if (bodyEnd > size) break;
        pos = size_t(bodyEnd);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

std::unique_ptr<ISoundDecoder> OpenWavDecoder(const TSoundBytes& bytes, std::string& error) {
    CWavLayout layout;
    if (!ParseWavLayout(bytes->data(), bytes->size(), layout, error)) return nullptr;
    return std::make_unique<CWavDecoder>(bytes, layout);
}

std::unique_ptr<ISoundDecoder> OpenSoundDecoder(const TSoundBytes& bytes, std::string& error) {
    // The check needs at least the four magic bytes; a null pointer is treated the same as a short
    // file.
    if (!bytes || bytes->size() < 4) {
        error = "file too short";
        return nullptr;
    }
    if (std::memcmp(bytes->data(), "OggS", 4) == 0) return OpenOggDecoder(bytes, error);
    if (std::memcmp(bytes->data(), "RIFF", 4) == 0) return OpenWavDecoder(bytes, error);
    error = "unknown sound format";
    return nullptr;
}

}  // namespace ZQ::Platform
