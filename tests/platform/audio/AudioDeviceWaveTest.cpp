// Plays generated tones through OpenAL Soft's loopback device and checks the mixed samples. The
// test mixes them itself, a frame of the game's loop at a time, so every run hears the same
// however busy the machine is.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "tests/platform/audio/ToneFiles.h"

namespace ZQ::Platform::Test {
namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerSecond = 50;
constexpr int kFrameSamples = kRate / kFramesPerSecond;
constexpr float kActive = 0.02f;  // sample level that counts as sound rather than silence
// Mixed samples are exact: times agree to the few samples a tone's zero crossing stays silent.
constexpr double kExact = 0.001;

struct CRecording {
    std::vector<float> samples;
    size_t first = 0, last = 0;  // active range [first, last)

    double Seconds(size_t a, size_t b) const { return double(b - a) / kRate; }
    double ActiveSeconds() const { return Seconds(first, last); }
    double Frequency(size_t a, size_t b) const {
        int rises = 0;
        for (size_t i = a + 1; i < b; ++i)
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++rises;
        return rises / Seconds(a, b);
    }
    float Peak(size_t a, size_t b) const {
        float peak = 0.0f;
        for (size_t i = a; i < b; ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        return peak;
    }
    // Longest run of silence inside the active range, in seconds.
    double LongestGap() const {
        size_t run = 0, best = 0;
        for (size_t i = first; i < last; ++i) {
            run = std::fabs(samples[i]) < kActive ? run + 1 : 0;
            best = std::max(best, run);
        }
        return double(best) / kRate;
    }
};

class AudioWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_audio.ReopenLoopback(kRate);
        ASSERT_TRUE(m_audio.HasDevice()) << "OpenAL Soft's loopback device did not open";
    }
    void TearDown() override {
        m_audio.Shutdown();
        m_audio.SetDecodeOnceLimit(10.0);
    }

    // Runs the frame loop for that long in frames of 20 ms: each mixes its sound, then the
    // device is updated, as the engine does after every frame. Returns the time mixed.
    double RunFor(double seconds) {
        const long frames = std::lround(seconds * kFramesPerSecond);
        for (long i = 0; i < frames; ++i) {
            const size_t at = m_samples.size();
            m_samples.resize(at + kFrameSamples);
            EXPECT_TRUE(m_audio.RenderSamples(m_samples.data() + at, kFrameSamples));
            m_audio.Update(1.0f / kFramesPerSecond);
        }
        return double(frames) / kFramesPerSecond;
    }

    CRecording Finish() {
        m_audio.Shutdown();
        CRecording rec;
        rec.samples = std::move(m_samples);
        for (size_t i = 0; i < rec.samples.size(); ++i) {
            if (std::fabs(rec.samples[i]) < kActive) continue;
            if (rec.last == 0) rec.first = i;
            rec.last = i + 1;
        }
        return rec;
    }

    uint32_t Load(const std::vector<uint8_t>& bytes) {
        uint32_t stream = m_audio.StreamLoad(bytes);
        EXPECT_NE(stream, 0u);
        return stream;
    }

    CAudioDevice& m_audio = CAudioDevice::Get();
    std::vector<float> m_samples;
};

struct CPitchCase {
    const char* name;
    bool ogg;
    float pitch;
};

void PrintTo(const CPitchCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioPitchTest : public AudioWaveTest, public ::testing::WithParamInterface<CPitchCase> {};

TEST_P(AudioPitchTest, PitchScalesTheMeasuredFrequency) {
    CTone tone{.frequency = 441.0, .seconds = 2.0, .rate = kRate};
    std::string error;
    std::vector<uint8_t> file = GetParam().ogg ? MakeOggTone(tone, &error) : MakeWavTone(tone);
    ASSERT_FALSE(file.empty()) << error;
    uint32_t channel = m_audio.StreamPlay(Load(file), false, 100);
    ASSERT_NE(channel, 0u);
    m_audio.ChannelSetPitch(channel, GetParam().pitch);
    const double played = RunFor(0.4);
    CRecording rec = Finish();
    ASSERT_NEAR(rec.ActiveSeconds(), played, kExact);
    EXPECT_NEAR(rec.Frequency(rec.first, rec.last), 441.0 * GetParam().pitch,
                441.0 * GetParam().pitch * 0.03);
}

INSTANTIATE_TEST_SUITE_P(Tones, AudioPitchTest,
                         ::testing::Values(CPitchCase{"WavPitch1", false, 1.0f},
                                           CPitchCase{"WavPitch2", false, 2.0f},
                                           CPitchCase{"OggPitch1", true, 1.0f},
                                           CPitchCase{"OggPitch2", true, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioWaveTest, VolumeScalesTheAmplitude) {
    uint32_t stream = Load(MakeWavTone({.frequency = 441.0, .seconds = 2.0, .rate = kRate}));
    uint32_t channel = m_audio.StreamPlay(stream, false, 40);
    double played = RunFor(0.35);
    m_audio.ChannelSetVolume(channel, 100);
    played += RunFor(0.35);
    CRecording rec = Finish();
    ASSERT_NEAR(rec.ActiveSeconds(), played, kExact);
    const size_t half = (rec.last - rec.first) / 2;
    float quiet = rec.Peak(rec.first, rec.first + half);
    float loud = rec.Peak(rec.last - half, rec.last);
    ASSERT_GT(loud, 0.1f);
    EXPECT_NEAR(quiet / loud, 0.4f, 0.03f);
}

TEST_F(AudioWaveTest, PauseLeavesAGapAndResumeContinues) {
    uint32_t channel = m_audio.StreamPlay(Load(MakeWavTone({.seconds = 3.0, .rate = kRate})), false, 100);
    double played = RunFor(0.25);
    m_audio.ChannelPause(channel);
    double paused = RunFor(0.4);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(channel)) << "a paused channel has not ended";
    m_audio.ChannelResume(channel);
    played += RunFor(0.25);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(channel));
    m_audio.ChannelStop(channel);
    CRecording rec = Finish();
    EXPECT_NEAR(rec.LongestGap(), paused, kExact);
    EXPECT_NEAR(rec.ActiveSeconds() - rec.LongestGap(), played, kExact);
}

TEST_F(AudioWaveTest, LoopRepeatsAndAOneShotEnds) {
    uint32_t stream = Load(MakeWavTone({.seconds = 0.1, .rate = kRate}));
    uint32_t looped = m_audio.StreamPlay(stream, true, 100);
    uint32_t once = m_audio.StreamPlay(stream, false, 100);
    const double played = RunFor(0.6);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(looped));
    EXPECT_FALSE(m_audio.ChannelIsPlaying(once));
    m_audio.ChannelStop(looped);
    EXPECT_FALSE(m_audio.ChannelIsPlaying(looped));
    CRecording rec = Finish();
    EXPECT_NEAR(rec.ActiveSeconds(), played, kExact);
    EXPECT_LT(rec.LongestGap(), 0.01) << "the loop is seamless";
}

TEST_F(AudioWaveTest, StopSilencesAtOnceAndStaleHandlesDoNothing) {
    uint32_t stream = Load(MakeWavTone({.seconds = 3.0, .rate = kRate}));
    uint32_t first = m_audio.StreamPlay(stream, false, 100);
    double played = RunFor(0.2);
    m_audio.ChannelStop(first);
    EXPECT_FALSE(m_audio.ChannelIsPlaying(first));
    double silent = RunFor(0.3);
    // The stopped channel's slot is taken by the next play; the old handle must not reach it.
    uint32_t second = m_audio.StreamPlay(stream, false, 100);
    ASSERT_NE(second, first);
    m_audio.ChannelStop(first);
    m_audio.ChannelPause(first);
    m_audio.ChannelSetVolume(first, 0);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(second));
    played += RunFor(0.2);
    m_audio.StreamFree(stream);  // freeing a playing stream stops its channels
    EXPECT_FALSE(m_audio.ChannelIsPlaying(second));
    EXPECT_EQ(m_audio.StreamPlay(stream, false, 100), 0u);
    RunFor(0.2);
    CRecording rec = Finish();
    EXPECT_NEAR(rec.ActiveSeconds(), played + silent, kExact);
    EXPECT_NEAR(rec.LongestGap(), silent, kExact);
}

TEST_F(AudioWaveTest, StreamsOfTheSameFileShareOneDecodeThatOutlivesEach) {
    std::vector<uint8_t> file = MakeWavTone({.seconds = 1.0, .rate = kRate});
    uint32_t first = Load(file);
    uint32_t second = Load(file);
    ASSERT_NE(first, second);
    uint32_t channel = m_audio.StreamPlay(first, false, 100);
    m_audio.StreamFree(first);  // stops its channel; the second stream still holds the samples
    EXPECT_FALSE(m_audio.ChannelIsPlaying(channel));
    channel = m_audio.StreamPlay(second, false, 100);
    double played = RunFor(0.3);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(channel));
    m_audio.StreamFree(second);
    uint32_t third = Load(file);  // from the kept decode, after every stream of it was freed
    channel = m_audio.StreamPlay(third, false, 100);
    played += RunFor(0.3);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(channel));
    CRecording rec = Finish();
    EXPECT_NEAR(rec.ActiveSeconds(), played, kExact);
    EXPECT_LT(rec.LongestGap(), 0.01) << "the third stream plays on where the second was freed";
    EXPECT_NEAR(rec.Frequency(rec.last - kRate / 5, rec.last), 441.0, 441.0 * 0.03);
}

TEST_F(AudioWaveTest, LongTrackIsStreamedBeyondItsQueue) {
    // Longer than the decode-once limit, so it plays from a queue refilled by Update.
    std::string error;
    std::vector<uint8_t> file = MakeOggTone({.frequency = 441.0, .seconds = 12.0, .rate = 22050}, &error);
    ASSERT_FALSE(file.empty()) << error;
    uint32_t channel = m_audio.StreamPlay(Load(file), false, 100);
    const double played = RunFor(1.8);  // its queue holds a second
    EXPECT_TRUE(m_audio.ChannelIsPlaying(channel));
    CRecording rec = Finish();
    EXPECT_NEAR(rec.ActiveSeconds(), played, kExact);
    EXPECT_LT(rec.LongestGap(), 0.01) << "the queue never ran dry";
    EXPECT_NEAR(rec.Frequency(rec.first, rec.last), 441.0, 441.0 * 0.03);
}

TEST_F(AudioWaveTest, StreamedTrackLoopsSeamlesslyAndStaysPausedWhileUpdated) {
    m_audio.SetDecodeOnceLimit(0.1);  // streams this short tone, so a loop takes little time
    std::string error;
    std::vector<uint8_t> file = MakeOggTone({.frequency = 441.0, .seconds = 0.3, .rate = 22050}, &error);
    ASSERT_FALSE(file.empty()) << error;
    uint32_t stream = Load(file);
    uint32_t looped = m_audio.StreamPlay(stream, true, 100);
    uint32_t once = m_audio.StreamPlay(stream, false, 100);  // its own decoder over the same bytes
    double total = RunFor(0.5);
    EXPECT_FALSE(m_audio.ChannelIsPlaying(once));
    m_audio.ChannelPause(looped);
    double paused = RunFor(0.3);  // Updates go on while it is paused
    EXPECT_TRUE(m_audio.ChannelIsPlaying(looped));
    m_audio.ChannelResume(looped);
    total += paused + RunFor(0.5);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(looped));
    CRecording rec = Finish();
    EXPECT_NEAR(rec.ActiveSeconds(), total, kExact);
    EXPECT_NEAR(rec.LongestGap(), paused, kExact);
    size_t tenth = kRate / 10;
    EXPECT_NEAR(rec.Frequency(rec.last - 4 * tenth, rec.last), 441.0, 441.0 * 0.03) << "looped past its end";
}

}  // namespace
}  // namespace ZQ::Platform::Test
