/*
 * Checks that OpenSoundDecoder turns in-memory WAV and Ogg Vorbis files into interleaved 16-bit
 * samples. ReadAll drains a decoder in pieces of 1000 frames until Read returns zero or less. The
 * first test encodes one stereo signal in five WAV sample formats and compares each decoded sample
 * with the float scaled by 32767. The second reads a tone to its end, rewinds, and expects the
 * same samples again, with a count that matches the declared frame count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundDecoder.h"
#include "tests/platform/audio/ToneFiles.h"

namespace ZQ::Platform::Test {
namespace {

// Wraps the bytes in the shared const vector that OpenSoundDecoder takes.
TSoundBytes Share(std::vector<uint8_t> bytes) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

std::vector<int16_t> ReadAll(ISoundDecoder& decoder) {
    std::vector<int16_t> out;
    // Read counts frames, so the buffer holds 1000 frames of every channel, e.g. 2000 values for
    // stereo.
    std::vector<int16_t> piece(1000 * size_t(decoder.Format().channels));
    for (;;) {
        long got = decoder.Read(piece.data(), 1000);
        EXPECT_GE(got, 0);
        // Zero ends the stream; a negative result has already failed the check above, and it stops
        // the loop too.
        if (got <= 0) return out;
        out.insert(out.end(), piece.begin(), piece.begin() + got * decoder.Format().channels);
    }
}

TEST(SoundDecoderTest, WavSampleFormatsDecodeToTheSameSamples) {
    // Left and right differ so a channel mix-up shows.
    std::vector<float> samples;
    for (int i = 0; i < 400; ++i) {
        samples.push_back(0.6f * std::sin(float(i) * 0.05f));
        samples.push_back(-0.3f);
    }
    struct CCase {
        int tag, bits;
        // An 8-bit sample has 256 levels, so one of its steps is 256 16-bit steps; 258 adds room
        // for rounding.
        int tolerance;  // in 16-bit steps
    } cases[] = {{1, 8, 258}, {1, 16, 2}, {1, 24, 2}, {1, 32, 2}, {3, 32, 2}};
    for (const CCase& c : cases) {
        std::string error;
        auto decoder = OpenSoundDecoder(Share(MakeWav(samples, 11025, 2, c.tag, c.bits)), error);
        ASSERT_TRUE(decoder) << c.tag << "/" << c.bits << ": " << error;
        EXPECT_EQ(decoder->Format().rate, 11025);
        EXPECT_EQ(decoder->Format().channels, 2);
        EXPECT_EQ(decoder->Format().frames, 400u);
        std::vector<int16_t> pcm = ReadAll(*decoder);
        ASSERT_EQ(pcm.size(), samples.size());
        for (size_t i = 0; i < pcm.size(); ++i)
            ASSERT_NEAR(pcm[i], samples[i] * 32767.0f, c.tolerance) << c.tag << "/" << c.bits << " at " << i;
    }
}

TEST(SoundDecoderTest, RewindRestartsBothFormats) {
    CTone tone{.frequency = 300.0, .seconds = 0.3, .rate = 22050, .channels = 2};
    std::string error;
    std::vector<uint8_t> ogg = MakeOggTone(tone, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    for (const auto& file : {MakeWavTone(tone), ogg}) {
        auto decoder = OpenSoundDecoder(Share(file), error);
        ASSERT_TRUE(decoder) << error;
        // 0.3 seconds at 22050 Hz is about 6615 frames; two frames of slack cover how the count is
        // rounded.
        EXPECT_NEAR(double(decoder->Format().frames), 0.3 * 22050, 2.0);
        std::vector<int16_t> first = ReadAll(*decoder);
        ASSERT_TRUE(decoder->Rewind());
        EXPECT_EQ(ReadAll(*decoder), first);
        // Two values per frame, because the tone is stereo.
        EXPECT_EQ(first.size(), decoder->Format().frames * 2);
    }
}

}  // namespace
}  // namespace ZQ::Platform::Test
