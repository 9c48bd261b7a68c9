/*
 * Tests the game's cue player on the sound fixture, whose channels record each play, volume,
 * pitch, pause and resume. Play queues an instance of a named cue with a count, delay, minimum
 * interval, pitch and volume. Update starts, repeats and removes instances as time passes. Frame
 * pairs that update with the fixture's Advance by the same dt. Instances gives 0 both for an empty
 * entry and for a missing one, while FindInstances tells the two apart.
 */
#include <gtest/gtest.h>

#include "framework/sound/GameSound.h"
#include "tests/framework/sound/SoundTestSupport.h"

namespace ZQ::HGENS {
namespace {

// "click_menu" lasts 60 ms and "mouse_over" 40 ms (content/sounds/sounds.txt).
class GameSoundTest : public SoundTest::CSoundFixture {
protected:
    void Frame(float dt) {
        sound->Update(dt);
        Advance(dt);
    }
    size_t Instances(const char* name) {
        const auto* list = sound->FindInstances(name);
        return list ? list->size() : 0;
    }

    THolder<CGameSound> sound{new CGameSound};
};

TEST_F(GameSoundTest, CountZeroDoesNothingAndASecondPlayInTheSameFrameIsRefused) {
    // Count 0 is not queued and makes no entry at all, unlike Stop, which keeps the entry.
    sound->Play("click_menu", 0);
    EXPECT_EQ(sound->FindInstances("click_menu"), nullptr) << "no entry either";
    sound->Play("click_menu");
    // The second call in the same frame is refused, which leaves one instance.
    sound->Play("click_menu");
    EXPECT_EQ(Instances("click_menu"), 1u);
    sound->Play("mouse_over");
    EXPECT_EQ(Instances("mouse_over"), 1u) << "another cue is not refused";
    // Starts happen in Update, so only now do both cues reach a channel.
    Frame(20);
    ASSERT_EQ(channels.plays.size(), 2u);
    EXPECT_EQ(channels.plays[0].volume, 70) << "volume -1 follows SoundVolume";
    EXPECT_FALSE(channels.plays[0].loop);
}

TEST_F(GameSoundTest, DelayAndMinimumInterval) {
    // Looped, so that the instance stays and its time keeps growing.
    sound->Play("click_menu", -1, 500, 1000);
    // The first has time -500 <= 1000 - 500: it starts no more than 1000 ms before this one would.
    sound->Play("click_menu", 1, 500, 1000);
    // A new play is refused while an existing instance's time is at most interval − delay, here
    // 500; the first instance sits at −500.
    EXPECT_EQ(Instances("click_menu"), 1u);
    for (int frame = 1; frame <= 5; ++frame) {
        Frame(100);
        // Over five frames the time climbs −400, −300, …, 0, and 0 is not yet above 0.
        EXPECT_TRUE(channels.plays.empty()) << "frame " << frame << ": time " << frame * 100 - 500;
    }
    Frame(100);
    // The sixth frame brings the time to 100, and the instance starts.
    EXPECT_EQ(channels.plays.size(), 1u) << "started once its time is above 0";

    Frame(300);  // time 400: still refused for a play delayed by 500 with interval 1000
    sound->Play("click_menu", 1, 500, 1000);
    EXPECT_EQ(Instances("click_menu"), 1u);
    Frame(200);  // time 600: accepted
    sound->Play("click_menu", 1, 500, 1000);
    // 600 is above 500, so the second instance is kept.
    EXPECT_EQ(Instances("click_menu"), 2u);

    // Negative delay and interval count as 0: refused only while another has not started yet.
    sound->Play("mouse_over", 1, -300, -50);
    sound->Play("mouse_over", 1, -300, -50);
    // With both values counted as 0, the limit is 0, and the first instance is still at time 0.
    EXPECT_EQ(Instances("mouse_over"), 1u);
    Frame(20);
    sound->Play("mouse_over", 1, -300, -50);
    // 20 ms later the first instance has started, so the third call is kept.
    EXPECT_EQ(Instances("mouse_over"), 2u);
}

TEST_F(GameSoundTest, RepeatsPlayBackToBackAndTheVolumeRuleHoldsPerStart) {
    THolder<CGameProperties> properties = GetGameProperties();
    // Three back-to-back plays of click_menu at the SoundVolume of each start, and two plays of
    // mouse_over at a fixed volume of 40.
    sound->Play("click_menu", 3);
    sound->Play("mouse_over", 2, 0, 0, 0, 40);
    // Runs until both cues have no instances left, at most 60 frames of 20 ms.
    for (int frame = 0; frame < 60 && (Instances("click_menu") || Instances("mouse_over")); ++frame) {
        // Changed after the first start, so the next two click plays pick up 30.
        if (frame == 1) properties->SetInt("SoundVolume", 30);
        Frame(20);
    }
    EXPECT_EQ(Instances("click_menu"), 0u) << "removed after its last play ended";
    EXPECT_EQ(Instances("mouse_over"), 0u);
    std::vector<int> click, over;
    for (const auto& play : channels.plays) {
        EXPECT_FALSE(play.loop);
        (play.volume == 40 ? over : click).push_back(play.volume);
    }
    EXPECT_EQ(click, (std::vector<int>{70, 30, 30})) << "SoundVolume read at every start";
    EXPECT_EQ(over, (std::vector<int>{40, 40}));
    for (const auto& play : channels.plays)
        EXPECT_FALSE(play.previousStillPlaying) << "each start waits for the one before to end";
}

TEST_F(GameSoundTest, LoopsUntilStoppedWithTheLoopPitch) {
    sound->Play("click_menu", -1);
    // The fifth argument, 1.0, is this cue's own pitch.
    sound->Play("mouse_over", -1, 0, 0, 1.0f);
    for (int frame = 0; frame < 50; ++frame)
        Frame(20);
    // 50 frames make 1000 ms, far past the 60 and 40 ms lengths, yet each looped cue started only
    // once.
    ASSERT_EQ(channels.plays.size(), 2u) << "a looped instance starts once";
    for (const auto& play : channels.plays)
        EXPECT_TRUE(play.loop && IsPlaying(play.channel));
    const HCHANNEL click = sound->FindInstances("click_menu")->front().channel;
    const HCHANNEL over = sound->FindInstances("mouse_over")->front().channel;
    // Looped cues get pitch 2 unless their own pitch follows.
    EXPECT_EQ(channels.PitchesOf(click), (std::vector<float>{2.0f}));
    // mouse_over first receives the loop pitch 2, then its own 1.0; click_menu, with no pitch of
    // its own, keeps 2.
    EXPECT_EQ(channels.PitchesOf(over), (std::vector<float>{2.0f, 1.0f}));

    sound->Stop("click_menu");
    EXPECT_FALSE(IsPlaying(click));
    EXPECT_EQ(Instances("click_menu"), 0u);
    // Stop empties the instance list but keeps the entry, so FindInstances does not return null.
    EXPECT_NE(sound->FindInstances("click_menu"), nullptr) << "the entry stays";
    Frame(20);
    EXPECT_TRUE(IsPlaying(over)) << "stopping one cue leaves the others";
    sound->Stop("never played");

    sound->SetVolume("mouse_over", 10);
    EXPECT_EQ(channels.VolumesOf(over), (std::vector<int>{10}));
    sound.Reset();  // the destructor stops everything
    EXPECT_FALSE(IsPlaying(over));
}

TEST_F(GameSoundTest, PauseAllHoldsDelaysAndChannelsUntilResumeAll) {
    sound->Play("click_menu");
    sound->Play("mouse_over", 1, 100);
    Frame(20);  // click plays, mouse_over waits for 80 ms more
    ASSERT_EQ(channels.plays.size(), 1u);
    const HCHANNEL click = channels.plays[0].channel;

    sound->PauseAll();
    sound->PauseAll();  // already paused: not paused twice
    EXPECT_EQ(channels.Count("pause", click), 1);
    for (int frame = 0; frame < 20; ++frame)
        Frame(20);
    // 400 ms passed while paused, and the delay still stands at 80 ms.
    EXPECT_EQ(channels.plays.size(), 1u) << "the delayed instance came no closer";
    EXPECT_TRUE(IsPlaying(click)) << "a paused channel has not ended";

    sound->ResumeAll();
    EXPECT_EQ(channels.Count("resume", click), 1);
    for (int frame = 0; frame < 4; ++frame)
        Frame(20);
    // Four frames bring the time from −80 to 0, which is not yet above 0.
    EXPECT_EQ(channels.plays.size(), 1u);
    // The fifth frame brings the time to 20, and mouse_over starts.
    Frame(20);
    EXPECT_EQ(channels.plays.size(), 2u) << "80 ms after resuming";
    for (int frame = 0; frame < 10; ++frame)
        Frame(20);
    // 200 ms more is past click_menu's 60 ms, so its channel has ended.
    EXPECT_FALSE(IsPlaying(click));
}

}  // namespace
}  // namespace ZQ::HGENS
