/*
 * Decodes a Theora video from an Ogg file through the libraries that LoadTheora opens at run time.
 * Open picks the first beginning-of-stream page whose first packet is a Theora header, reads the
 * other two headers, checks the picture size and starts the decoder. Each failure calls Close,
 * which tears down only the stages flagged in CState. After Open, each DecodeNext feeds one packet
 * and Picture exposes the decoded planes. The planes are the decoder's own pointers, not copies.
 */
#include "platform/video/TheoraStream.h"

#include <cstdio>
#include <cstring>

#include "platform/image/ImageDecoders.h"
#include "platform/os/RegularFile.h"
#include "platform/video/TheoraLibraries.h"

namespace ZQ::Platform {

namespace {
// The number of bytes asked of the sync layer per file read.
constexpr long kChunk = 0x80000;
}

struct CTheoraStream::CState {
    FILE* file = nullptr;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    ogg_page page{};
    ogg_packet packet{};
    theora_comment comment{};
    theora_info info{};
    theora_state decoder{};
    yuv_buffer yuv{};
    // These flags record which stages have been set up, so Close undoes only those.
    bool syncInit = false, streamInit = false, headersInit = false, decoderInit = false;
    int ppMax = 0;

    // Reads one chunk into the sync layer; false at the end of the file.
    bool ReadChunk() {
        // ogg_sync_wrote must report the real count, zero at the end of the file included.
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        if (!buffer) return false;
        const size_t got = std::fread(buffer, 1, kChunk, file);
        ogg_sync_wrote(&sync, static_cast<long>(got));
        return got > 0;
    }
};

CTheoraStream::CTheoraStream() : m_state(std::make_unique<CState>()) {}

CTheoraStream::~CTheoraStream() {
    Close();
}

bool CTheoraStream::IsOpen() const {
    return m_state->decoderInit;
}

// Teardown runs in reverse order of setup. The flags are reset, so a second Close does nothing.
void CTheoraStream::Close() {
    CState& s = *m_state;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (s.decoderInit) theora_clear(&s.decoder);
    if (s.headersInit) {
        theora_comment_clear(&s.comment);
        theora_info_clear(&s.info);
    }
    if (s.streamInit) ogg_stream_clear(&s.stream);
    if (s.syncInit) ogg_sync_clear(&s.sync);
    s.decoderInit = s.headersInit = s.streamInit = s.syncInit = false;
}

CTheoraStream::EOpen CTheoraStream::Open(const std::string& path) {
    Close();
    // A library that cannot be loaded is reported as a header error.
    if (!LoadTheora()) return EOpen::HeaderError;
    CState& s = *m_state;
    // Read as it plays, so any size; a named pipe in its place would block the open.
    CRegularFile file;
    // Opened without a size limit. After TakeStream, Close is what fcloses the stream.
    if (file.Open(path) == EFileOpen::Opened) s.file = file.TakeStream();
    if (!s.file) return EOpen::FileError;
    ogg_sync_init(&s.sync);
    s.syncInit = true;
    theora_comment_init(&s.comment);
    theora_info_init(&s.info);
    s.headersInit = true;

    // Beginning-of-stream pages: the first that carries a Theora header is the video.
    int headers = 0;
    // Chunks are read until the first page that does not begin a stream. That page goes to the
    // chosen stream, since it may carry header packets.
    bool searching = true;
    while (searching) {
        if (!s.ReadChunk()) {
            Close();
            return EOpen::HeaderError;
        }
        while (ogg_sync_pageout(&s.sync, &s.page) > 0) {
            if (!ogg_page_bos(&s.page)) {
                if (s.streamInit) ogg_stream_pagein(&s.stream, &s.page);
                searching = false;
                break;
            }
            // Once the video stream is found, any later beginning-of-stream pages are skipped.
            if (headers) continue;
            ogg_stream_state test;
            if (ogg_stream_init(&test, ogg_page_serialno(&s.page)) != 0) {
                Close();
                return EOpen::HeaderError;
            }
            if (ogg_stream_pagein(&test, &s.page) != 0 || ogg_stream_packetout(&test, &s.packet) != 1) {
                ogg_stream_clear(&test);
                Close();
                return EOpen::HeaderError;
            }
            if (theora_decode_header(&s.info, &s.comment, &s.packet) >= 0) {
                // The byte copy moves the trial stream's buffers into s.stream, so test must not
                // be cleared afterwards.
                std::memcpy(&s.stream, &test, sizeof(test));
                s.streamInit = true;
                headers = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
    if (!s.streamInit) {
        Close();
        return EOpen::HeaderError;
    }
    // The first of the three headers is already decoded. More pages and chunks are pulled until
    // the other two arrive, and a gap in the data (got < 0) fails the open.
    while (headers < 3) {
        const int got = ogg_stream_packetout(&s.stream, &s.packet);
        if (got < 0) {
            Close();
            return EOpen::HeaderError;
        }
        if (got > 0) {
            if (theora_decode_header(&s.info, &s.comment, &s.packet) < 0) {
                Close();
                return EOpen::HeaderError;
            }
            ++headers;
            continue;
        }
        if (ogg_sync_pageout(&s.sync, &s.page) > 0) {
            // ogg_stream_pagein rejects pages with another serial number, so pages of interleaved
            // streams are dropped here.
            ogg_stream_pagein(&s.stream, &s.page);
        } else if (!s.ReadChunk()) {
            Close();
            return EOpen::HeaderError;
        }
    }
    // The decoder allocates its frames from the header's size: a damaged one is refused first.
    if (s.info.width == 0 || s.info.height == 0 || s.info.width > static_cast<ogg_uint32_t>(kMaxImageSide) ||
        s.info.height > static_cast<ogg_uint32_t>(kMaxImageSide)) {
        Close();
        return EOpen::HeaderError;
    }
    // The displayed area is set to the whole coded frame, so Width and Height match the planes.
    s.info.frame_width = s.info.width;
    s.info.frame_height = s.info.height;
    s.info.offset_x = 0;
    s.info.offset_y = 0;
    if (theora_decode_init(&s.decoder, &s.info) != 0) {
        Close();
        return EOpen::HeaderError;
    }
    s.decoderInit = true;
    s.ppMax = 0;
    // If the query fails, ppMax stays 0. Otherwise decoding starts at the highest level.
    theora_control(&s.decoder, TH_DECCTL_GET_PPLEVEL_MAX, &s.ppMax, sizeof(s.ppMax));
    SetPostProcessing(s.ppMax);
    return EOpen::Ok;
}

int CTheoraStream::Width() const {
    return static_cast<int>(m_state->info.width);
}

int CTheoraStream::Height() const {
    return static_cast<int>(m_state->info.height);
}

// Seconds per frame. At 30000/1001 fps this gives 1001/30000 ≈ 0.0334, and 0 when the numerator is
// 0.
double CTheoraStream::FrameDuration() const {
    const CState& s = *m_state;
    return s.info.fps_numerator ? static_cast<double>(s.info.fps_denominator) / s.info.fps_numerator : 0.0;
}

int CTheoraStream::MaxPostProcessing() const {
    return m_state->ppMax;
}

void CTheoraStream::SetPostProcessing(int level) {
    // This has no effect until the decoder has been started.
    if (m_state->decoderInit) theora_control(&m_state->decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
}

double CTheoraStream::Time() const {
    CState& s = *m_state;
    return s.decoderInit ? theora_granule_time(&s.decoder, s.decoder.granulepos) : 0.0;
}

CTheoraStream::EPacket CTheoraStream::DecodeNext() {
    CState& s = *m_state;
    if (!s.decoderInit) return EPacket::EndOfFile;
    // When no packet is ready, pages are taken from the sync layer, then more file data is read.
    // The end of the file ends decoding.
    while (ogg_stream_packetout(&s.stream, &s.packet) <= 0) {
        if (ogg_sync_pageout(&s.sync, &s.page) > 0) {
            ogg_stream_pagein(&s.stream, &s.page);
            continue;
        }
        if (!s.ReadChunk()) return EPacket::EndOfFile;
    }
    // A packet with a granule position (not -1) updates the decoder's position, so Time() follows
    // the stream.
    if (s.packet.granulepos >= 0) {
        ogg_int64_t granule = s.packet.granulepos;
        theora_control(&s.decoder, TH_DECCTL_SET_GRANPOS, &granule, sizeof(granule));
    }
    // Only OC_BADPACKET is reported as BadPacket; any other result returns Decoded.
    if (theora_decode_packetin(&s.decoder, &s.packet) == OC_BADPACKET) return EPacket::BadPacket;
    return EPacket::Decoded;
}

bool CTheoraStream::Picture(CYuvPlanes& out) {
    CState& s = *m_state;
    if (!s.decoderInit) return false;
    // out is filled even when this fails; the return value tells which.
    const bool ok = theora_decode_YUVout(&s.decoder, &s.yuv) == 0;
    out.width = Width();
    out.height = Height();
    out.y = s.yuv.y;
    out.u = s.yuv.u;
    out.v = s.yuv.v;
    out.yStride = s.yuv.y_stride;
    out.uvStride = s.yuv.uv_stride;
    return ok;
}

}  // namespace ZQ::Platform
