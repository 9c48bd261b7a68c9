/*
 * Decodes Ogg Vorbis held in memory into interleaved signed 16-bit frames through vorbisfile.
 * OpenOggDecoder first walks and checksums every page, then loads the library, then opens the
 * decoder, which rejects any format it cannot play. The decoder reads the shared bytes through
 * in-memory read, seek and tell callbacks that vorbisfile drives.
 */
#include <cstdio>
#include <cstring>

#include "platform/audio/AudioLibraries.h"
#include "platform/audio/SoundDecoder.h"

namespace ZQ::Platform {

namespace {

// A table-driven checksum over the page, shifting the high bit first from a zero start with no
// final xor. The four bytes at crcOffset count as zero, so the page can be checked against the
// value stored there.
uint32_t OggCrc(const uint8_t* data, size_t size, size_t crcOffset) {
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = (i >= crcOffset && i < crcOffset + 4) ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// Walks every page: vorbisfile silently skips damaged pages and stops early at a cut, which
// would pass a corrupt file off as a shorter sound. The last page must close its stream.
bool CheckOggPages(const uint8_t* data, size_t size, std::string& error) {
    size_t pos = 0;
    bool lastWasEnd = false;
    while (pos < size) {
        // Some tools append a tag block after the last page; that is not damage.
        if (lastWasEnd && (size - pos < 4 || std::memcmp(data + pos, "OggS", 4) != 0)) break;
        // A page header is 27 bytes: the "OggS" capture, version byte 0, and at offset 26 the
        // segment count, with the segment table after it.
        if (size - pos < 27 || std::memcmp(data + pos, "OggS", 4) != 0 || data[pos + 4] != 0) {
            error = size - pos < 27 ? "truncated Ogg page" : "damaged Ogg page";
            return false;
        }
        size_t segments = data[pos + 26];
        if (size - pos < 27 + segments) {
            error = "truncated Ogg page";
            return false;
        }
        // The body is the sum of the segment lengths. For example, two segments of 255 and 10 give
        // 265 bytes, and a page of 27 + 2 + 265 = 294 bytes.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += data[pos + 27 + i];
        size_t pageSize = 27 + segments + body;
        if (size - pos < pageSize) {
            error = "truncated Ogg page";
            return false;
        }
        // The stored checksum is little-endian at offsets 22..25.
        uint32_t stored = data[pos + 22] | (data[pos + 23] << 8) | (data[pos + 24] << 16) |
                          (uint32_t(data[pos + 25]) << 24);
        if (OggCrc(data + pos, pageSize, 22) != stored) {
            error = "Ogg page checksum mismatch";
            return false;
        }
        // Another page may follow an end page, as in a chained file. It is checked the same way.
        lastWasEnd = (data[pos + 5] & 0x04) != 0;
        pos += pageSize;
    }
    if (!lastWasEnd) {
        error = "Ogg stream ends without its last page";
        return false;
    }
    return true;
}

struct CMemorySource {
    TSoundBytes bytes;
    size_t pos = 0;
};

// Behaves like fread: it copies whole items only. For example, with 10 bytes left, size 4 and
// count 5, it copies 2 items, 8 bytes. An item size of 0 reads nothing.
size_t MemRead(void* out, size_t size, size_t count, void* source) {
    auto* src = static_cast<CMemorySource*>(source);
    if (size == 0) return 0;
    size_t left = src->bytes->size() - src->pos;
    size_t items = left / size < count ? left / size : count;
    std::memcpy(out, src->bytes->data() + src->pos, items * size);
    src->pos += items * size;
    return items;
}

// Any whence other than SEEK_SET or SEEK_CUR counts from the end. A target before the start or
// past the end fails and leaves pos unchanged.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* src = static_cast<CMemorySource*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(src->pos)
                                            : ogg_int64_t(src->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(src->bytes->size())) return -1;
    src->pos = size_t(target);
    return 0;
}

long MemTell(void* source) {
    return long(static_cast<CMemorySource*>(source)->pos);
}

class COggDecoder : public ISoundDecoder {
public:
    ~COggDecoder() override {
        if (m_open) ov_clear(&m_file);
    }

    bool Open(const TSoundBytes& bytes, std::string& error) {
        m_source.bytes = bytes;
        // No close callback: the bytes live in the shared vector that m_source holds.
        ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
        if (ov_open_callbacks(&m_source, &m_file, nullptr, 0, callbacks) != 0) {
            error = "not a Vorbis stream";
            return false;
        }
        // Set as soon as the file is open, so the destructor calls ov_clear even when a later
        // check fails.
        m_open = true;
        vorbis_info* info = ov_info(&m_file, 0);
        if (!info) {
            error = "missing Vorbis header";
            return false;
        }
        // Every chained link must match the first link's channels and rate, since Read reports one
        // format for the whole file.
        for (long link = 1; link < ov_streams(&m_file); ++link) {
            vorbis_info* other = ov_info(&m_file, int(link));
            if (!other || other->channels != info->channels || other->rate != info->rate) {
                error = "chained Vorbis streams change format";
                return false;
            }
        }
        if (info->channels < 1 || info->channels > 2) {
            error = "unsupported channel count " + std::to_string(info->channels);
            return false;
        }
        if (info->rate < kMinRate || info->rate > kMaxRate) {
            error = "unsupported sample rate " + std::to_string(info->rate);
            return false;
        }
        // Link -1 asks for the total length of all links.
        ogg_int64_t total = ov_pcm_total(&m_file, -1);
        if (total < 0) {
            error = "unknown Vorbis length";
            return false;
        }
        m_format.rate = int(info->rate);
        m_format.channels = info->channels;
        m_format.frames = uint64_t(total);
        return true;
    }

    long Read(int16_t* out, long maxFrames) override {
        long want = maxFrames * m_format.channels * 2;
        long done = 0;
        while (done < want) {
            int link = 0;
            // The arguments request little-endian, 2-byte, signed samples. ov_read may return less
            // than asked, hence the loop.
            long n = ov_read(&m_file, reinterpret_cast<char*>(out) + done, int(want - done), 0, 2, 1, &link);
            if (n == 0) break;
            // An error after some data returns the frames read so far. An error before any data
            // returns -1.
            if (n < 0) return done > 0 ? done / (m_format.channels * 2) : -1;
            done += n;
        }
        // Bytes become frames. For example, 4096 bytes of stereo are 1024 frames.
        return done / (m_format.channels * 2);
    }

    // Seeks back to byte 0 of the data, the start of the first link.
    bool Rewind() override { return ov_raw_seek(&m_file, 0) == 0; }

private:
    CMemorySource m_source;
    OggVorbis_File m_file{};
    bool m_open = false;
};

}  // namespace

std::unique_ptr<ISoundDecoder> OpenOggDecoder(const TSoundBytes& bytes, std::string& error) {
    // The page check runs before the library load, so damaged files report their damage even
    // without vorbisfile.
    if (!CheckOggPages(bytes->data(), bytes->size(), error)) return nullptr;
    if (!LoadVorbisFile()) {
        error = "the Ogg Vorbis decoder library is not there";
        return nullptr;
    }
    auto decoder = std::make_unique<COggDecoder>();
    if (!decoder->Open(bytes, error)) return nullptr;
    return decoder;
}

}  // namespace ZQ::Platform
