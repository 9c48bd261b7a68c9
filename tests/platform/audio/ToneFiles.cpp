/*
 * Builds sound files in memory for the audio tests. ToneSamples makes an interleaved sine, MakeWav
 * packs samples into a RIFF WAV with a 16-byte fmt chunk and one data chunk, and MakeOggTone feeds
 * the same samples through libvorbis and libogg. The Put helpers write every header and sample
 * little-endian. Each libvorbis or libogg object that MakeOggTone initialises is cleared before it
 * returns.
 */
#include "tests/platform/audio/ToneFiles.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZQ::Platform::Test {

namespace {

// Low byte first; only the low 16 bits of v are written.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Writes the low half first, so the four bytes come out little-endian.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// Writes exactly four characters with no terminator, as RIFF chunk ids need.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

// An Ogg page in a file is its header bytes followed directly by its body.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<float> ToneSamples(const CTone& tone) {
    // Truncates, e.g. 0.3 seconds at 8000 Hz gives 2400 frames.
    size_t frames = size_t(tone.seconds * tone.rate);
    std::vector<float> samples(frames * size_t(tone.channels));
    for (size_t i = 0; i < frames; ++i) {
        // One value per frame, copied to each channel.
        float v = float(tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * double(i) / tone.rate));
        for (int c = 0; c < tone.channels; ++c)
            samples[i * size_t(tone.channels) + size_t(c)] = v;
    }
    return samples;
}

std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int rate, int channels, int formatTag,
                             int bits) {
    std::vector<uint8_t> data;
    for (float s : samples) {
        // Float format stores the float's raw bits; the bits argument does not change these bytes.
        if (formatTag == 3) {
            uint32_t raw;
            std::memcpy(&raw, &s, 4);
            Put32(data, raw);
            continue;
        }
        // Scales to the full 32-bit range; narrower widths keep only its top bits.
        int32_t v = int32_t(std::lround(double(s) * 2147483647.0));
        // 8-bit WAV is unsigned: the top byte is shifted by 128, so silence (v = 0) becomes 128.
        if (bits == 8) data.push_back(uint8_t((v >> 24) + 128));
        if (bits == 16) Put16(data, uint32_t(v) >> 16);
        if (bits == 24) {
            // 24 bits are bits 8 to 31 of v: one byte here, then the top 16 bits, low byte first.
            data.push_back(uint8_t(uint32_t(v) >> 8));
            Put16(data, uint32_t(v) >> 16);
        }
        if (bits == 32) Put32(data, uint32_t(v));
    }
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts the 4-byte WAVE id, the fmt chunk (8 + 16 = 24), the data chunk header
    // (8) and the samples.
    Put32(out, uint32_t(4 + 24 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, uint32_t(formatTag));
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(rate));
    // Bytes per second, e.g. 11025 Hz, 2 channels, 16 bits gives 44100.
    Put32(out, uint32_t(rate * channels * bits / 8));
    // Bytes per frame, e.g. 2 channels of 24 bits gives 6.
    Put16(out, uint32_t(channels * bits / 8));
    Put16(out, uint32_t(bits));
    PutTag(out, "data");
    Put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> MakeWavTone(const CTone& tone) {
    // Uses the defaults, 16-bit integer PCM.
    return MakeWav(ToneSamples(tone), tone.rate, tone.channels);
}

std::vector<uint8_t> MakeOggTone(const CTone& tone, std::string* error) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable-bitrate encoding at quality 0.6; on failure the info is cleared and the result is
    // empty, with the reason if asked for.
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.rate, 0.6f) != 0) {
        if (error) *error = "vorbis_encode_init_vbr failed";
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    ogg_packet header, headerComment, headerCode;
    // The three Vorbis header packets are queued and flushed to pages before any audio packet goes
    // in.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    std::vector<float> samples = ToneSamples(tone);
    size_t frames = samples.size() / size_t(tone.channels);
    const size_t chunk = 4096;
    for (size_t pos = 0;; pos += chunk) {
        // Feeds at most 4096 frames per pass, then one pass with n = 0, which tells the encoder
        // the input has ended; e.g. 6615 frames go in as 4096, 2519, then 0.
        size_t n = pos < frames ? std::min(chunk, frames - pos) : 0;
        if (n > 0) {
            // The encoder's buffer is one array per channel, so the interleaved samples are split
            // up here.
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < tone.channels; ++c)
                    buffer[c][i] = samples[(pos + i) * size_t(tone.channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&dsp, int(n));
        bool ended = false;
        // Drains every finished block, then every packet from it; pageout gives only complete
        // pages, so pages still being filled wait for the next pass or the final flush.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Stops after the end-of-input pass, or earlier once the end-of-stream page has been
        // written.
        if (n == 0 || ended) break;
    }
    // Writes any packets still queued as the last pages.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace ZQ::Platform::Test
