/*
 * Tests the music player on the sound fixture's recorded channels. Play(name, fade, time) starts a
 * track, at volume 0 when fading in. Stop(name, fade, time) either stops the track or starts a
 * fade-out. Each fade steps the channel volume once per Update toward the MusicVolume read when
 * the fade was made, and is removed when it ends. Frame runs the music update and the fixture's
 * Advance by the same dt, and Channel gives 0 for a name with no track.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/sound/Music.h"
#include "tests/framework/sound/SoundTestSupport.h"

namespace ZQ::HGENS {
namespace {

using Volumes = std::vector<int>;

// "MusicVolume" is 80. Tracks loop, so the short tones of the pack keep playing.
class MusicTest : public SoundTest::CSoundFixture {
protected:
    void Frame(float dt) {
        music->Update(dt);
        Advance(dt);
    }
    HCHANNEL Channel(const char* name) {
        const CMusic::CTrack* track = music->FindTrack(name);
        return track ? track->channel : 0;
    }

    THolder<CMusic> music{new CMusic};
};

TEST_F(MusicTest, FadeInRisesStepByStepToTheMusicVolumeAndEnds) {
    music->Play("mouse_over", true, 2000);
    ASSERT_EQ(channels.plays.size(), 1u);
    EXPECT_TRUE(channels.plays[0].loop);
    EXPECT_EQ(channels.plays[0].volume, 0);
    const HCHANNEL channel = Channel("mouse_over");
    for (int frame = 0; frame < 110; ++frame)
        Frame(20);
    const Volumes volumes = channels.VolumesOf(channel);
    // 2000 / 20 = 100 frames of steps; the last 10 frames set nothing, because the fade is gone.
    ASSERT_EQ(volumes.size(), 100u) << "one step per frame until the fade is removed";
    EXPECT_EQ(volumes.front(), 0);  // 80 × 20 / 2000 truncated
    // 80 × 40 / 2000 = 1.6 and 80 × 60 / 2000 = 2.4, both truncated.
    EXPECT_EQ(volumes[1], 1);
    EXPECT_EQ(volumes[2], 2);
    EXPECT_TRUE(std::is_sorted(volumes.begin(), volumes.end()));
    EXPECT_EQ(volumes.back(), 80);
    EXPECT_TRUE(music->GetFades().empty());
    EXPECT_TRUE(IsPlaying(channel));
}

// Levels are held to 0..1 of the music volume: no overshoot past the end, no NaN from a zero time.
TEST_F(MusicTest, FadeVolumesStayWithinRangeForAnyTime) {
    // With a 128 ms fade and 48 ms frames, the levels are 48/128 = 0.375 of 80 = 30, then 60, then
    // 144/128 held to 1, which gives 80; the fade-out runs down through 50, 20 and 0.
    struct {
        const char* name;
        bool fadeIn;
        float time, frame;
        Volumes expected;
    } cases[] = {
        // 128 ms fades, so that the levels are exact binary fractions.
        {"fade-in", true, 128, 32, {20, 40, 60, 80}},
        {"frames past the end", true, 128, 48, {30, 60, 80}},
        {"zero-time fade-in", true, 0, 20, {80}},
        {"negative-time fade-in", true, -50, 20, {80}},
        {"frames past the end of a fade-out", false, 128, 48, {50, 20, 0}},
        {"zero-time fade-out", false, 0, 20, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        music->Play("click_menu", false, 0);
        if (c.fadeIn) {
            // Play of a playing track does nothing, so the track left by the previous case is
            // stopped first to let the fade-in start.
            music->Stop("click_menu", false, 0);
            music->Play("click_menu", true, c.time);
        } else {
            music->Stop("click_menu", true, c.time);
        }
        const HCHANNEL channel = Channel("click_menu");
        // Drops the volumes recorded by the plays and stops above, so that only the fade's steps
        // are compared.
        channels.volumes.clear();
        // Frames until the fade is removed, at most 10 times.
        for (int frame = 0; frame < 10 && !music->GetFades().empty(); ++frame)
            Frame(c.frame);
        EXPECT_EQ(channels.VolumesOf(channel), c.expected);
        EXPECT_EQ(music->FindTrack("click_menu") != nullptr, c.fadeIn) << "a fade-out drops the track";
    }
}

TEST_F(MusicTest, PlayOfAPlayingTrackChangesNothingAndAFadeOutGoesOn) {
    music->Play("mouse_over", false, 0);
    const HCHANNEL channel = Channel("mouse_over");
    // Without a fade, the track starts straight at the MusicVolume of 80.
    EXPECT_EQ(channels.VolumesOf(channel), (Volumes{80}));
    music->Play("mouse_over", true, 500);
    // Neither call adds a play, a volume or a fade.
    music->Play("mouse_over", false, 0);
    EXPECT_EQ(channels.plays.size(), 1u);
    EXPECT_EQ(channels.VolumesOf(channel), (Volumes{80})) << "not even the volume";
    EXPECT_TRUE(music->GetFades().empty());

    music->Stop("mouse_over", true, 2000);
    // 1000 ms, which is half of the fade-out.
    for (int frame = 0; frame < 50; ++frame)
        Frame(20);
    music->Play("mouse_over", true, 2000);  // still playing: no effect
    EXPECT_EQ(channels.plays.size(), 1u);
    // The fade-out is still the only fade.
    ASSERT_EQ(music->GetFades().size(), 1u);
    EXPECT_TRUE(music->GetFades()[0]->IsFadeOut());
    for (int frame = 0; frame < 50; ++frame)
        Frame(20);
    // Another 1000 ms ends the fade-out, which removes the track.
    EXPECT_EQ(music->FindTrack("mouse_over"), nullptr);
    EXPECT_FALSE(IsPlaying(channel)) << "dropping the track freed its stream";
    EXPECT_EQ(channels.VolumesOf(channel).back(), 0);
}

TEST_F(MusicTest, AFadeKeepsTheMusicVolumeOfItsCreation) {
    // The fade is made while MusicVolume is 50, and the change to 80 right after does not reach
    // it.
    GetGameProperties()->SetInt("MusicVolume", 50);
    music->Play("mouse_over", true, 128);
    GetGameProperties()->SetInt("MusicVolume", 80);
    for (int frame = 0; frame < 6; ++frame)
        Frame(32);
    // 32/128 of 50 is 12.5, truncated to 12, then 25, 37.5 truncated to 37, and 50; six frames
    // give only four steps, because the fade ends at 128 ms.
    EXPECT_EQ(channels.VolumesOf(Channel("mouse_over")), (Volumes{12, 25, 37, 50}));

    music->ApplyVolume();
    EXPECT_EQ(channels.VolumesOf(Channel("mouse_over")).back(), 80) << "playing tracks take the new volume";
}

TEST_F(MusicTest, StopWithoutFadeKeepsTheEntryAndPlayRestartsTheSameStream) {
    music->Play("mouse_over", false, 0);
    const CMusic::CTrack* track = music->FindTrack("mouse_over");
    ASSERT_NE(track, nullptr);
    const HCHANNEL first = track->channel;
    music->Stop("mouse_over", false, 0);
    EXPECT_FALSE(IsPlaying(first));
    // Stop without a fade keeps the same track entry, at the same address.
    ASSERT_EQ(music->FindTrack("mouse_over"), track);
    music->Play("mouse_over", false, 0);
    ASSERT_EQ(channels.plays.size(), 2u);
    EXPECT_EQ(channels.plays[1].stream, channels.plays[0].stream);
    // Restarting reuses the stream but gets a new channel, so the channel must be read from the
    // track again.
    EXPECT_NE(track->channel, first);
    EXPECT_TRUE(IsPlaying(track->channel));
    EXPECT_EQ(channels.VolumesOf(track->channel), (Volumes{80}));

    music->Stop("never played", true, 100);
    // Stopping an unknown name with a fade makes no fade.
    EXPECT_TRUE(music->GetFades().empty());
    music->Play("no such track", false, 0);
    EXPECT_EQ(music->FindTrack("no such track"), nullptr) << "a missing track makes no entry";
}

TEST_F(MusicTest, PauseAndResumeActOnlyForTheEmptyName) {
    music->Play("mouse_over", false, 0);
    music->Play("click_menu", false, 0);
    music->Pause("mouse_over");
    music->Resume("mouse_over");
    // A non-empty name is ignored by both calls, with no channel call at all.
    EXPECT_TRUE(channels.calls.empty());
    music->Pause("");
    EXPECT_EQ(channels.Count("pause", Channel("mouse_over")), 1);
    EXPECT_EQ(channels.Count("pause", Channel("click_menu")), 1);
    for (int frame = 0; frame < 10; ++frame)
        Frame(20);
    music->Resume("");
    EXPECT_EQ(channels.Count("resume", Channel("mouse_over")), 1);
    EXPECT_EQ(channels.Count("resume", Channel("click_menu")), 1);

    music.Reset();
    EXPECT_EQ(channels.calls.back(), "stop all") << "the destructor stops every channel";
}

}  // namespace
}  // namespace ZQ::HGENS
