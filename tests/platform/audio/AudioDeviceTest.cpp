// The device without sound output: silent channels that keep time, handles, bad files, shutdown.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "tests/platform/audio/ToneFiles.h"

namespace ZQ::Platform::Test {
namespace {

// Reopens the shared device with a name no backend knows, so each test drives channels that keep
// time without sound; TearDown shuts the singleton down after every test.
class AudioSilentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A device name that no OpenAL backend knows makes the open fail, as on a machine without sound.
        m_audio.Reopen("no such sound device");
        CLogCapture log;
        ASSERT_FALSE(m_audio.HasDevice());
        EXPECT_TRUE(log.Contains("sounds play silently"));
    }
    void TearDown() override { m_audio.Shutdown(); }

    // A 0.5 s tone at 8000 Hz; the handle is 0 if the load fails, which the bad-file test relies
    // on.
    uint32_t HalfSecond() { return m_audio.StreamLoad(MakeWavTone({.seconds = 0.5, .rate = 8000})); }

    CAudioDevice& m_audio = CAudioDevice::Get();
};

TEST_F(AudioSilentTest, ChannelsKeepTimeWithPitchPauseAndLoop) {
    uint32_t stream = HalfSecond();
    ASSERT_NE(stream, 0u);
    uint32_t plain = m_audio.StreamPlay(stream, false, 100);
    uint32_t fast = m_audio.StreamPlay(stream, false, 100);
    uint32_t paused = m_audio.StreamPlay(stream, false, 100);
    uint32_t looped = m_audio.StreamPlay(stream, true, 100);
    m_audio.ChannelSetPitch(fast, 2.0f);
    m_audio.ChannelPause(paused);
    // After 0.3 s, plain is 0.3 into its 0.5 s and still plays; fast, at pitch 2, has gone 0.6 s
    // and ended.
    m_audio.Update(0.3f);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(plain));
    EXPECT_FALSE(m_audio.ChannelIsPlaying(fast)) << "pitch 2 halves the length";
    // At 0.55 s plain has ended, while paused has not moved at all.
    m_audio.Update(0.25f);
    EXPECT_FALSE(m_audio.ChannelIsPlaying(plain));
    EXPECT_TRUE(m_audio.ChannelIsPlaying(paused)) << "a paused channel does not advance";
    m_audio.ChannelResume(paused);
    // paused has now run 0.45 s of 0.5 and plays on; the next 0.1 s takes it to 0.55 s and ends
    // it.
    m_audio.Update(0.45f);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(paused));
    m_audio.Update(0.1f);
    EXPECT_FALSE(m_audio.ChannelIsPlaying(paused));
    // 20 updates of 0.5 s are ten seconds, twenty lengths of the tone, yet the looped channel
    // still plays.
    for (int i = 0; i < 20; ++i)
        m_audio.Update(0.5f);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(looped));
    m_audio.ChannelStopAll();
    EXPECT_FALSE(m_audio.ChannelIsPlaying(looped));
}

TEST_F(AudioSilentTest, StaleAndForeignHandlesAreHarmless) {
    uint32_t stream = HalfSecond();
    uint32_t old = m_audio.StreamPlay(stream, false, 100);
    m_audio.ChannelStop(old);
    uint32_t fresh = m_audio.StreamPlay(stream, false, 100);  // reuses the slot with a new generation
    ASSERT_NE(fresh, old);
    // Each of these handles is either stale, a stream rather than a channel, 0, or all ones; every
    // channel call must ignore it.
    for (uint32_t bad : {old, stream, 0u, 0xffffffffu, fresh + 1}) {
        m_audio.ChannelStop(bad);
        m_audio.ChannelPause(bad);
        m_audio.ChannelSetPitch(bad, 3.0f);
        m_audio.ChannelSetVolume(bad, 0);
        EXPECT_FALSE(m_audio.ChannelIsPlaying(bad)) << bad;
    }
    // At 0.3 s fresh plays only if the stale pitch of 3 missed it: at pitch 3 it would have gone
    // 0.9 s past its 0.5 s end.
    m_audio.Update(0.3f);
    EXPECT_TRUE(m_audio.ChannelIsPlaying(fresh)) << "untouched by stale calls, pitch still 1";
    EXPECT_EQ(m_audio.StreamPlay(fresh, false, 100), 0u) << "a channel is no stream";

    m_audio.StreamFree(stream);
    EXPECT_FALSE(m_audio.ChannelIsPlaying(fresh)) << "freeing a stream stops its channels";
    EXPECT_EQ(m_audio.StreamPlay(stream, false, 100), 0u);
    // Freeing an already freed stream must do nothing.
    m_audio.StreamFree(stream);
    uint32_t next = HalfSecond();
    EXPECT_NE(next, stream);
    m_audio.StreamFree(stream);  // the stale handle must not free the new stream in its slot
    EXPECT_NE(m_audio.StreamPlay(next, false, 100), 0u);
}

// After Shutdown, loads and plays return 0 and every other call does nothing; the second Shutdown,
// and TearDown's third, must be harmless too.
TEST_F(AudioSilentTest, EveryCallAfterShutdownIsHarmless) {
    uint32_t stream = HalfSecond();
    uint32_t channel = m_audio.StreamPlay(stream, true, 100);
    m_audio.Shutdown();
    EXPECT_FALSE(m_audio.ChannelIsPlaying(channel));
    m_audio.ChannelSetVolume(channel, 10);
    m_audio.ChannelStopAll();
    m_audio.StreamFree(stream);
    m_audio.Update(0.1f);
    EXPECT_EQ(m_audio.StreamLoad(MakeWavTone({.seconds = 0.1, .rate = 8000})), 0u);
    EXPECT_EQ(m_audio.StreamPlay(stream, false, 100), 0u);
    m_audio.Shutdown();
}

// Takes its own copy and sets one byte with at(), so a position past the end throws instead of
// writing.
std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t pos, uint8_t value) {
    bytes.at(pos) = value;
    return bytes;
}
// Truncates a copy to size bytes, so a file ends partway through.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST_F(AudioSilentTest, BadFilesGiveHandleZeroAndOneLogLine) {
    std::vector<uint8_t> wav = MakeWavTone({.seconds = 0.2, .rate = 8000});
    std::string error;
    std::vector<uint8_t> ogg = MakeOggTone({.seconds = 0.5, .rate = 22050}, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    const std::string text = "this is not a sound at all";
    struct CCase {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"wav header only", Cut(wav, 12)},
        {"wav cut in its samples", Cut(wav, wav.size() / 2)},
        {"wav data size beyond the file", WithByte(wav, 43, 0x7f)},
        {"wav adpcm", WithByte(wav, 20, 2)},
        {"wav no channels", WithByte(wav, 22, 0)},
        {"wav six channels", WithByte(wav, 22, 6)},
        {"wav no samples", MakeWav({}, 8000, 1)},
        {"ogg magic only", Cut(ogg, 4)},
        {"ogg cut in its headers", Cut(ogg, 100)},
        {"ogg cut in its samples", Cut(ogg, ogg.size() * 2 / 3)},
        {"ogg damaged sample page",
         WithByte(ogg, ogg.size() * 2 / 3, uint8_t(ogg[ogg.size() * 2 / 3] ^ 0x5a))},
        {"ogg damaged header page", WithByte(ogg, 40, uint8_t(ogg[40] ^ 0xff))},
    };
    // A fresh capture for each case: the load must return 0 and log exactly one line, so a bad
    // file is neither silent nor reported twice.
    for (const CCase& c : cases) {
        CLogCapture log;
        EXPECT_EQ(m_audio.StreamLoad(c.bytes), 0u) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
    }
    // The intact files must load without writing anything to the log.
    CLogCapture log;
    EXPECT_NE(m_audio.StreamLoad(wav), 0u);
    EXPECT_NE(m_audio.StreamLoad(ogg), 0u);
    std::vector<uint8_t> tagged = ogg;
    // Appends plain text after the Ogg stream's last page; the decoder must accept it as trailing
    // data, not report damage.
    for (char c : std::string("TAG and a trailing tag block"))
        tagged.push_back(uint8_t(c));
    EXPECT_NE(m_audio.StreamLoad(tagged), 0u) << "bytes after the last page are not damage";
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ZQ::Platform::Test
