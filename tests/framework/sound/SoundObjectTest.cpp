/*
 * Drives a sound object built from its data record through timed keys and checks what reaches the
 * sound channels. The fixture owns a clock animation whose time each test moves by hand. Frame
 * advances that time, updates the object and lets the silent audio device play the same span, so a
 * 60 ms sound ends after three 20 ms frames. Make must run before any Frame, because Frame and the
 * checks use the object it sets. Keys are laid end to end on the clock, so {2, 300} then {4, 1000}
 * holds 2 from 0 to 300 ms and 4 after that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/model/ObjectData.h"
#include "framework/scene/AnimationObject.h"
#include "framework/sound/SoundObject.h"
#include "platform/Log.h"
#include "tests/framework/sound/SoundTestSupport.h"

namespace ZQ::HGENS {
namespace {

// An animation whose current time the test sets.
class CClockAnimation : public CAnimationObject {
public:
    // Returns the address of now, so every read of the time goes through the field the tests
    // change.
    const float* GetTime() override { return &now; }
    float now = 0.0f;
};

// One timed key: the value held and how many ms it lasts before the next key takes over.
struct CKey {
    int32_t value;
    float duration;
};

// Sound 2 is "click_menu" (60 ms), sound 3 "mouse_over" (40 ms).
class SoundObjectTest : public SoundTest::CSoundFixture {
protected:
    // The animation goes first, so it is gone before the base fixture restores the channels and
    // unloads the pack.
    void TearDown() override {
        animation->Destroy();  // its objects hold it
        SoundTest::CSoundFixture::TearDown();
    }

    // A sound object made by its record, as an animation makes it, joined to the test animation.
    void Make(const std::vector<CKey>& ids, const std::vector<CKey>& actions) {
        // Sound ids and actions go into two separate key lists of the record, and both lists hold
        // each value for its duration.
        THolder<CSoundObjectData> record(new CSoundObjectData("_sound"));
        for (const CKey& k : ids)
            record->GetIDResourceKeys()->Get().push_back({k.value, PARAM_KIND_HOLD, k.duration});
        for (const CKey& k : actions)
            record->GetActionSoundKeys()->Get().push_back({k.value, PARAM_KIND_HOLD, k.duration});
        // CreateObject is the path an animation uses, so a record that makes no sound object fails
        // the checks below.
        TObjectAnimationPtr made = record->CreateObject();
        ASSERT_TRUE(made);
        object = made;
        sound = dynamic_cast<CSoundObject*>(made.Get());
        ASSERT_NE(sound, nullptr);
        // Joining the animation ties the object to the clock; a detached object restarts nothing,
        // as FollowsOnlyAnActiveAttachedAnimation checks.
        object->SetAnimation(animation);
    }
    // The animation's time moves on by dt and the sound object follows it.
    void Frame(float dt) {
        // The clock moves before Update so the object reads the new time, and the device advances
        // last so a sound started in this frame plays dt ms.
        clock->now += dt;
        object->Update(dt);
        Advance(dt);
    }
    // Runs whole frames only while one more fits, so RunTo(300) from 0 with dt 20 runs 15 frames,
    // stops at exactly 300 and never passes the time.
    void RunTo(float time, float dt = 20) {
        while (clock->now + dt <= time)
            Frame(dt);
    }

    // Declared before animation, which is initialised from it.
    CClockAnimation* clock = new CClockAnimation;
    TAnimationPtr animation = TAnimationPtr::From(static_cast<IAnimation*>(clock));
    TObjectAnimationPtr object;
    CSoundObject* sound = nullptr;
};

TEST_F(SoundObjectTest, AnswersItsThreeInterfaces) {
    Make({}, {});
    EXPECT_TRUE(TSoundPtr::From(object.Get()));
    EXPECT_TRUE(TBasePtr::From(object.Get()));
    EXPECT_FALSE(TDrawablePtr::From(object.Get()));
    EXPECT_EQ(object->GetName(), "_sound");
}

TEST_F(SoundObjectTest, LoopRepeatsBackToBackUntilTheStopKey) {
    // Action 2 is held for 300 ms, where five 60 ms plays would fit; the check below asks for at
    // least four.
    Make({{2, 2000}}, {{2, 300}, {4, 1000}});
    RunTo(300);
    const size_t loopPlays = channels.plays.size();
    EXPECT_GE(loopPlays, 4u) << "60 ms passes in 300 ms";
    for (const auto& play : channels.plays) {
        EXPECT_FALSE(play.loop) << "looping is done by replaying";
        EXPECT_FALSE(play.previousStillPlaying);
        EXPECT_EQ(play.volume, 70);
    }
    RunTo(1000);
    EXPECT_EQ(channels.plays.size(), loopPlays) << "silent after the stop key";
    EXPECT_EQ(sound->GetMode(), SOUND_ACTION_STOP);
    EXPECT_FALSE(IsPlaying(sound->GetChannel()));
}

TEST_F(SoundObjectTest, PauseThenPlayResumesTheSameChannel) {
    // Play for the first 20 ms, pause from 20 to 220, then play again from 220.
    Make({{2, 2000}}, {{1, 20}, {3, 200}, {1, 1000}});
    Frame(0);  // the play key
    ASSERT_EQ(channels.plays.size(), 1u);
    const HCHANNEL channel = sound->GetChannel();
    Frame(20);  // the pause key
    EXPECT_EQ(channels.Count("pause", channel), 1);
    RunTo(200);
    EXPECT_TRUE(IsPlaying(channel)) << "paused, not ended";
    // Frames at 220 and 240; the one at 220 meets the second play key.
    RunTo(240);  // the play key again
    EXPECT_EQ(channels.Count("resume", channel), 1);
    EXPECT_EQ(channels.plays.size(), 1u) << "resumed instead of started anew";
    EXPECT_EQ(sound->GetMode(), SOUND_ACTION_PLAY);
}

TEST_F(SoundObjectTest, ANewSoundStopsTheLoopUntilTheNextPlayKey) {
    // Sound 2 until 80 ms, then sound 3; the loop key until 400 ms, and the play key after that.
    Make({{2, 80}, {3, 1000}}, {{2, 400}, {1, 1000}});
    RunTo(60);
    const HCHANNEL looped = sound->GetChannel();
    EXPECT_TRUE(IsPlaying(looped));
    GetGameProperties()->SetInt("SoundVolume", 25);
    const size_t plays = channels.plays.size();
    // The clock reaches 80, where the key for sound 3 begins.
    Frame(20);  // sound 3 from here on
    EXPECT_FALSE(IsPlaying(looped));
    EXPECT_EQ(sound->GetMode(), 0);
    RunTo(380);
    EXPECT_EQ(channels.plays.size(), plays) << "no looping with mode 0";
    // Frames at 400 and 420; the play key at 400 starts sound 3 once.
    RunTo(420);  // the play key
    ASSERT_EQ(channels.plays.size(), plays + 1);
    EXPECT_EQ(channels.plays.back().volume, 25) << "the volume is read when a play starts";
    // Sound 3 plays on a stream other than the looped sound 2.
    EXPECT_NE(channels.plays.back().stream, channels.plays.front().stream);
}

TEST_F(SoundObjectTest, FollowsOnlyAnActiveAttachedAnimation) {
    Make({{2, 2000}}, {{2, 2000}});
    object->SetActive(false);
    // Five frames reach 100 while the object is inactive.
    RunTo(100);
    EXPECT_TRUE(channels.plays.empty());
    object->SetActive(true);
    // The clock is at 120, inside the loop key, so exactly one play starts.
    Frame(20);
    ASSERT_EQ(channels.plays.size(), 1u);
    const HCHANNEL channel = sound->GetChannel();
    object->SetAnimation(TAnimationPtr());  // leaves the animation: the sound goes on
    EXPECT_TRUE(IsPlaying(channel));
    RunTo(400);
    EXPECT_EQ(channels.plays.size(), 1u) << "a detached loop is not restarted";
}

TEST_F(SoundObjectTest, NegativeOrMissingSoundsPlayNothing) {
    Platform::CLogCapture log;
    // Sound -1 for 100 ms, then 99, which logs as not found; the play key falls in the span of -1
    // and the loop key in that of 99.
    Make({{-1, 100}, {99, 1000}}, {{1, 50}, {2, 1000}});
    RunTo(300);
    EXPECT_TRUE(channels.plays.empty());
    // A sound that is not found still leaves a sound, with handle 0.
    ASSERT_TRUE(sound->GetSound());
    EXPECT_EQ(sound->GetSound()->GetHandle(), 0u);
    EXPECT_TRUE(log.Contains("[W] SOUND Sound\\99 NOT FOUND"));
    Make({{0x10002, 1000}}, {{1, 1000}});  // only the low 16 bits count: sound 2
    // Make swapped the object but the clock kept its time, so it goes back to 0 and the new keys
    // start from their first.
    clock->now = 0;
    Frame(0);
    EXPECT_EQ(channels.plays.size(), 1u);
}

TEST_F(SoundObjectTest, AnAnimationOfThePackPlaysItsSound) {
    THolder<IAnimationData> data = CResource::Instance()->FindAnimationData("effects.jingle");
    ASSERT_TRUE(data);
    TAnimationPtr jingle = data->CreateAnimation();
    ASSERT_TRUE(jingle->FindObject("_sound"));
    EXPECT_TRUE(TSoundPtr::From(jingle->FindObject("_sound").Get())) << "the record made a sound object";
    jingle->Play("all", 0, false);
    ASSERT_EQ(channels.plays.size(), 1u) << "its first key plays at once";
    EXPECT_EQ(channels.plays[0].volume, 70);
    EXPECT_TRUE(IsPlaying(channels.plays[0].channel));
    // Stopping through the animation ends the channel that its sound object started.
    jingle->StopSounds();
    EXPECT_FALSE(IsPlaying(channels.plays[0].channel));
    jingle->Destroy();
}

}  // namespace
}  // namespace ZQ::HGENS
