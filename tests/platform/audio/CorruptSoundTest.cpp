// Damaged files in bulk: whatever the damage, loading ends cleanly with a handle or with handle 0
// and one log line, and decoding stops. The Ogg pages get valid checksums again after the damage,
// so the Vorbis decoder itself sees the garbage, not just the page check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundDecoder.h"
#include "tests/platform/audio/ToneFiles.h"

namespace ZQ::Platform::Test {
namespace {

uint32_t PageCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint32_t(i >= 22 && i < 26 ? 0 : data[i]) << 24;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Rewrites the checksum of every intact page.
void FixOggChecksums(std::vector<uint8_t>& file) {
    size_t pos = 0;
    while (pos + 27 <= file.size() && std::memcmp(&file[pos], "OggS", 4) == 0) {
        size_t segments = file[pos + 26];
        if (pos + 27 + segments > file.size()) return;
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            size += file[pos + 27 + i];
        if (pos + size > file.size()) return;
        uint32_t crc = PageCrc(&file[pos], size);
        for (int i = 0; i < 4; ++i)
            file[pos + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
        pos += size;
    }
}

std::vector<uint8_t> Damage(std::vector<uint8_t> file, std::mt19937& random, bool ogg) {
    std::uniform_int_distribution<size_t> anywhere(0, file.size() - 1);
    switch (random() % 4) {
        case 0:  // flipped bits
            for (int i = 0; i < 1 + int(random() % 8); ++i)
                file[anywhere(random)] ^= uint8_t(1u << (random() % 8));
            break;
        case 1:  // a run of random bytes
            for (size_t i = anywhere(random), n = 0; i < file.size() && n < 64; ++i, ++n)
                file[i] = uint8_t(random());
            break;
        case 2:  // cut short
            file.resize(anywhere(random));
            break;
        default:  // a header field (WAV) or early packet byte (Ogg) set to an extreme
            file[std::min(file.size() - 1, size_t(random() % 120))] = (random() & 1) ? 0xff : 0x00;
            break;
    }
    if (ogg) FixOggChecksums(file);
    return file;
}

TEST(CorruptSoundTest, DamagedFilesNeverCrashHangOrLogTwice) {
    CAudioDevice& audio = CAudioDevice::Get();
    audio.Reopen("no such sound device");
    audio.HasDevice();
    CTone tone{.seconds = 0.3, .rate = 8000, .channels = 2};
    std::string error;
    std::vector<uint8_t> ogg = MakeOggTone(tone, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    std::vector<uint8_t> wav = MakeWavTone(tone);
    std::mt19937 random(20081221);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        bool isOgg = round % 2 == 0;
        std::vector<uint8_t> file = Damage(isOgg ? ogg : wav, random, isOgg);
        {
            std::string reason;
            auto decoder = OpenSoundDecoder(std::make_shared<const std::vector<uint8_t>>(file), reason);
            std::vector<int16_t> pcm(4096 * 2);
            for (int piece = 0; decoder && piece < 1000; ++piece)
                if (decoder->Read(pcm.data(), 4096) <= 0) break;
        }
        CLogCapture log;
        uint32_t stream = audio.StreamLoad(file);
        EXPECT_EQ(log.Lines().size(), stream ? 0u : 1u) << "round " << round;
        if (!stream) {
            ++refused;
            continue;
        }
        // Damage can change the declared rate or length, so only a clean play and free are expected.
        uint32_t channel = audio.StreamPlay(stream, round % 4 < 2, 100);
        EXPECT_NE(channel, 0u);
        audio.Update(0.5f);
        audio.ChannelIsPlaying(channel);
        audio.StreamFree(stream);
        EXPECT_FALSE(audio.ChannelIsPlaying(channel));
    }
    EXPECT_GT(refused, 100);
    audio.Shutdown();
}

}  // namespace
}  // namespace ZQ::Platform::Test
