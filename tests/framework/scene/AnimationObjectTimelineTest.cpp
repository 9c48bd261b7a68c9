/*
 * Tests the animation timeline. Play and SetTrack pick a named part with a start, an end and a
 * loop count, and each Update moves the time forward by dt times the speed. The pass then ends by
 * stopping, by looping, or by calling the finished delegates. The fixture declares five parts plus
 * one drawable record and one sound record, then creates the animation in its constructor; its
 * destructor destroys the animation unless a test has already dropped it. CFinishListener writes
 * its tag into a journal, which may also be the objects' journal, so the order of notices and
 * object updates can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/framework/scene/SceneTestObjects.h"

namespace ZQ::SceneTest {
namespace {

using HGENS::CAnimationData;
using HGENS::CNamedPart;

// Records the animations whose pass ended, in the order the delegates ran.
class CFinishListener {
public:
    CFinishListener(std::vector<std::string>* journal, std::string tag)
        : m_journal(journal), m_tag(std::move(tag)) {}
    void OnFinished(TAnimationPtr animation) {
        m_journal->push_back(m_tag);
        last = animation;
    }
    // The animation from the latest notice. Tests reset it before they end, so the listener holds
    // no reference when the fixture destroys the animation.
    TAnimationPtr last;

private:
    std::vector<std::string>* m_journal;
    std::string m_tag;
};

class AnimationTimelineTest : public ::testing::Test {
protected:
    AnimationTimelineTest() {
        // The tests show that the shown end is one below the part's end. "all" (0, 1000) plays to
        // 999, "frame" (400, 401) is just 400, and "empty" (400, 400) ends at 399.
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 0, 1000, 1)));
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("twice", 0, 300, 2)));
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("endless", 0, 300, 0)));
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("frame", 400, 401, 1)));
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("empty", 400, 400, 1)));
        // The records are added before CreateAnimation, so the animation holds one drawable and
        // one sound.
        drawable = new CTestObjectData("d", ANSWER_DRAWABLE, &journal);
        sound = new CTestObjectData("s", ANSWER_SOUND, &journal);
        data->AddObjectData(drawable);
        data->AddObjectData(sound);
        animation = data->CreateAnimation();
    }
    ~AnimationTimelineTest() override {
        // Skipped when CDropper has already reset the pointer.
        if (animation) animation->Destroy();
    }

    // The current time after each of n updates of dt.
    std::vector<float> Run(int n, float dt) {
        std::vector<float> times;
        for (int i = 0; i < n; ++i) {
            animation->Update(dt);
            times.push_back(*animation->GetTime());
        }
        return times;
    }
    void Listen(CFinishListener& listener) {
        // Listeners are called in the order they subscribe.
        animation->GetFinishedDelegates().Subscribe(&listener, &CFinishListener::OnFinished);
    }

    std::vector<std::string> journal;
    std::vector<std::string> notices;
    THolder<CAnimationData> data{new CAnimationData("anim")};
    THolder<CTestObjectData> drawable;
    THolder<CTestObjectData> sound;
    TAnimationPtr animation;
};

TEST_F(AnimationTimelineTest, OnePassShowsTheEndThenStopsAndNotifiesOnce) {
    CFinishListener first(&journal, "first"), second(&journal, "second");
    Listen(first);
    Listen(second);
    // With true as the last argument, the animation reports IsFinished once its pass ends.
    ASSERT_TRUE(animation->Play("all", 1, true));
    EXPECT_EQ(*animation->GetEndTime(), 999.0f);
    journal.clear();
    std::vector<float> times = Run(10, 100);
    // The tenth update would reach 1000, so it shows 999 instead, and the pass is still under way.
    EXPECT_EQ(times, (std::vector<float>{100, 200, 300, 400, 500, 600, 700, 800, 900, 999}));
    EXPECT_FALSE(animation->IsStopped());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first"), 0);
    journal.clear();
    // The update after reaching 999 ends the pass, stops the animation and returns false.
    EXPECT_FALSE(animation->Update(100));  // ends the pass: finished, as asked
    EXPECT_EQ(*animation->GetTime(), 999.0f);
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_TRUE(animation->IsFinished());
    // The delegates run before the objects get their final update.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "d:update", "s:update"}));
    EXPECT_EQ(first.last, animation);
    journal.clear();
    Run(3, 100);
    // Once stopped, only the drawable is updated and the sound is left alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"d:update", "d:update", "d:update"}));  // no more notices
    first.last.Reset();
    second.last.Reset();
}

struct CLoopCase {
    const char* track;
    int loops;
    // Counted as the updates in which the time goes back or the animation stops.
    int passes;  // passes until stopped; 0 = still playing after 50 passes
};

class AnimationLoopTest : public AnimationTimelineTest, public ::testing::WithParamInterface<CLoopCase> {};

TEST_P(AnimationLoopTest, PassesPlayed) {
    const CLoopCase& c = GetParam();
    CFinishListener listener(&notices, "done");
    Listen(listener);
    ASSERT_TRUE(animation->Play(c.track, c.loops, false));
    int passes = 0;
    // Allows at most 200 updates of 100.
    for (int frame = 0; frame < 50 * 4 && !animation->IsStopped(); ++frame) {
        const float before = *animation->GetTime();
        animation->Update(100);
        if (*animation->GetTime() < before || animation->IsStopped()) ++passes;
    }
    if (c.passes == 0) {
        EXPECT_FALSE(animation->IsStopped());
        EXPECT_GE(passes, 49);
        EXPECT_TRUE(notices.empty());
    } else {
        EXPECT_TRUE(animation->IsStopped());
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(notices, (std::vector<std::string>{"done"}));
    }
    // Play was called with false, so stopping never makes the animation finished.
    EXPECT_FALSE(animation->IsFinished());
    listener.last.Reset();
}

INSTANTIATE_TEST_SUITE_P(Tracks, AnimationLoopTest,
                         ::testing::Values(CLoopCase{"twice", 0, 2},     // the track's own count
                                           CLoopCase{"twice", 1, 1},     // the argument wins
                                           CLoopCase{"twice", 3, 3},     //
                                           CLoopCase{"twice", -1, 0},    // for ever
                                           CLoopCase{"endless", 0, 0}),  // a count of 0 repeats for ever
                         [](const auto& info) {
                             return std::string(info.param.track) + "_" +
                                    (info.param.loops < 0 ? "minus" + std::to_string(-info.param.loops)
                                                          : std::to_string(info.param.loops));
                         });

TEST_F(AnimationTimelineTest, ShortTracks) {
    // "frame" starts and ends at 400.
    ASSERT_TRUE(animation->Play("frame", 1, false));  // end equals start: the first update ends it
    EXPECT_EQ(*animation->GetTime(), 400.0f);
    animation->Update(100);
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_EQ(*animation->GetTime(), 400.0f);

    // With -1 the one-frame track repeats without end and stays at 400.
    ASSERT_TRUE(animation->Play("frame", -1, false));
    Run(5, 100);
    EXPECT_FALSE(animation->IsStopped());
    EXPECT_EQ(*animation->GetTime(), 400.0f);

    // The end lies below the start: the first update shows 399 and the second stops.
    ASSERT_TRUE(animation->Play("empty", 1, false));  // end is start - 1
    animation->Update(100);
    EXPECT_EQ(*animation->GetTime(), 399.0f);
    EXPECT_FALSE(animation->IsStopped());
    animation->Update(100);
    EXPECT_TRUE(animation->IsStopped());
}

// Speed multiplies only the timeline step: 2 doubles it, 0 freezes the time and 0.5 halves it.
TEST_F(AnimationTimelineTest, SpeedScalesTheTimeOnly) {
    ASSERT_TRUE(animation->Play("all", 1, false));
    animation->SetSpeed(2);
    EXPECT_EQ(Run(3, 100), (std::vector<float>{200, 400, 600}));
    EXPECT_EQ(drawable->created[0]->seenSteps.back(), 100.0f);  // objects get the real frame time
    animation->SetSpeed(0);
    EXPECT_EQ(Run(2, 100), (std::vector<float>{600, 600}));
    animation->SetSpeed(0.5f);
    EXPECT_EQ(Run(2, 100), (std::vector<float>{650, 700}));
}

// The delay of 250 hides the animation for two updates of 100. The third update uses up the delay
// and only shows the animation, leaving the time at 0.
TEST_F(AnimationTimelineTest, DelayHidesThenShowsThenPlays) {
    ASSERT_TRUE(animation->SetTrack("all", 1, true));
    animation->SetDelay(250, true);
    EXPECT_FALSE(animation->IsVisible());
    CTestObject* object = drawable->created[0];
    object->seenTimes.clear();
    EXPECT_EQ(Run(2, 100), (std::vector<float>{0, 0}));
    EXPECT_TRUE(object->seenTimes.empty());  // not updated while hidden
    animation->Update(100);                  // the delay runs out: shown, not moved
    EXPECT_TRUE(animation->IsVisible());
    EXPECT_EQ(*animation->GetTime(), 0.0f);
    EXPECT_TRUE(object->seenTimes.empty());
    EXPECT_EQ(Run(2, 100), (std::vector<float>{100, 200}));
    EXPECT_EQ(object->seenTimes, (std::vector<float>{100, 200}));

    animation->SetDelay(0, true);  // no delay: nothing else changes
    EXPECT_TRUE(animation->IsVisible());
}

TEST_F(AnimationTimelineTest, DelayWithoutHidingKeepsPlayingAndStaysVisible) {
    ASSERT_TRUE(animation->Play("all", 1, false));
    animation->SetDelay(150, false);
    // The delay holds the time at 100 for one update without hiding anything.
    EXPECT_EQ(Run(3, 100), (std::vector<float>{100, 100, 200}));
    EXPECT_TRUE(animation->IsVisible());
}

TEST_F(AnimationTimelineTest, PlayToStopsAtTheFrame) {
    CFinishListener listener(&notices, "done");
    Listen(listener);
    ASSERT_TRUE(animation->Play("all", -1, false));
    animation->Update(100);
    animation->PlayTo(250);
    // The update that would reach 300 stops at 250 instead and sends the notice, and the next
    // update stays there.
    EXPECT_EQ(Run(3, 100), (std::vector<float>{200, 250, 250}));
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_EQ(notices, (std::vector<std::string>{"done"}));

    // Below the current time the next update jumps back to it and the one after ends the pass.
    animation->PlayFrom(600);
    EXPECT_FALSE(animation->IsStopped());
    EXPECT_EQ(Run(1, 100), (std::vector<float>{250}));
    // Below the current 250, the next update jumps to 100 and the one after ends the pass.
    animation->PlayTo(100);
    EXPECT_EQ(Run(1, 100), (std::vector<float>{100}));
    EXPECT_FALSE(animation->IsStopped());
    animation->Update(100);
    EXPECT_TRUE(animation->IsStopped());
    listener.last.Reset();
}

TEST_F(AnimationTimelineTest, PlayFromRunsToTheOldEnd) {
    ASSERT_TRUE(animation->Play("all", 1, false));
    // PlayFrom keeps the end 999: 900 goes to 960, 1020 is held at 999, and the third update
    // stops.
    animation->PlayFrom(900);
    EXPECT_EQ(Run(3, 60), (std::vector<float>{960, 999, 999}));
    EXPECT_TRUE(animation->IsStopped());
}

TEST_F(AnimationTimelineTest, StopShowsTheEndWithoutNotice) {
    CFinishListener listener(&journal, "done");
    Listen(listener);
    ASSERT_TRUE(animation->Play("all", 1, true));
    animation->Update(100);
    journal.clear();
    // Stop jumps to the end, so time and start time both become 999; because Play asked with true,
    // the animation is also finished.
    animation->Stop();
    EXPECT_EQ(*animation->GetTime(), 999.0f);
    EXPECT_EQ(*animation->GetStartTime(), 999.0f);
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_TRUE(animation->IsFinished());
    // Sounds are stopped first, then every object shows the end once.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:stop", "d:update", "s:update"}));
    EXPECT_EQ(drawable->created[0]->seenTimes.back(), 999.0f);
}

TEST_F(AnimationTimelineTest, MissingTrackStopsAtTheOldEnd) {
    ASSERT_TRUE(animation->Play("twice", 1, false));
    animation->Update(100);
    // Track names are case-sensitive, so "Twice" fails and the animation stops at the old track's
    // end, 299.
    EXPECT_FALSE(animation->SetTrack("Twice", 1, true));
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_EQ(*animation->GetTime(), 299.0f);
    EXPECT_FALSE(animation->IsFinished());  // the earlier track did not ask for removal

    ASSERT_TRUE(animation->Play("all", 1, true));
    EXPECT_FALSE(animation->Play("nothing", 1, false));
    // After the failed Play the animation is still finished, since "all" was played with true.
    EXPECT_TRUE(animation->IsFinished());
    // A null track name is refused.
    EXPECT_FALSE(animation->Play(nullptr, 1, false));
}

TEST_F(AnimationTimelineTest, StopLoopingEndsThePassUnderWay) {
    ASSERT_TRUE(animation->Play("twice", -1, false));
    Run(5, 100);  // into the second pass
    // Looping stops but the current pass plays on to 299.
    animation->StopLooping();
    Run(5, 100);
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_EQ(*animation->GetTime(), 299.0f);
}

TEST_F(AnimationTimelineTest, HideOnFinishAndVisibility) {
    // The one-frame pass ends on the first update and hides the animation, and a hidden animation
    // receives no further updates. SetTrack shows it again and marks the whole transform dirty.
    animation->AddHideOnFinish();
    ASSERT_TRUE(animation->Play("frame", 1, false));
    animation->Update(16);
    EXPECT_FALSE(animation->IsVisible());
    CTestObject* object = drawable->created[0];
    const size_t seen = object->seenTimes.size();
    Run(3, 16);
    EXPECT_EQ(object->seenTimes.size(), seen);          // an invisible animation takes no part in updates
    ASSERT_TRUE(animation->SetTrack("all", 1, false));  // playing shows it again
    EXPECT_TRUE(animation->IsVisible());
    EXPECT_EQ(animation->GetTransform().dirty, TRANSFORM_DIRTY_ALL);
}

TEST_F(AnimationTimelineTest, StoppedAnimationUpdatesDrawablesOnly) {
    // ShowFrame sets the time and stops; later updates reach only the drawable and leave the time
    // alone.
    animation->ShowFrame(500);
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_EQ(*animation->GetTime(), 500.0f);
    journal.clear();
    Run(2, 100);
    EXPECT_EQ(journal, (std::vector<std::string>{"d:update", "d:update"}));
    EXPECT_EQ(*animation->GetTime(), 500.0f);
}

// Scene objects see the track's first time as soon as Play returns.
TEST_F(AnimationTimelineTest, PlayShowsTheFirstTimeAtOnce) {
    ASSERT_TRUE(animation->Play("frame", 1, false));
    // Play updates each object at once with the track's start time and a step of 0.
    EXPECT_EQ(drawable->created[0]->seenTimes.back(), 400.0f);
    EXPECT_EQ(sound->created[0]->seenTimes.back(), 400.0f);
    EXPECT_EQ(drawable->created[0]->seenSteps.back(), 0.0f);
}

// Releases the last reference to the animation from inside its finished notice.
class CDropper {
public:
    explicit CDropper(TAnimationPtr* slot) : m_slot(slot) {}
    void OnFinished(TAnimationPtr animation) {
        // Destroying and then resetting the fixture's pointer drops the last reference while
        // Update is still running.
        animation->Destroy();
        m_slot->Reset();
    }

private:
    TAnimationPtr* m_slot;
};

TEST_F(AnimationTimelineTest, ADelegateMayDropTheAnimation) {
    CDropper dropper(&animation);
    animation->GetFinishedDelegates().Subscribe(&dropper, &CDropper::OnFinished);
    ASSERT_TRUE(animation->Play("frame", 1, true));
    // The raw pointer is taken first, because the fixture's pointer is reset during the call.
    TAnimationPtr* slot = &animation;
    IAnimation* raw = slot->Get();
    EXPECT_FALSE(raw->Update(16));  // survives its own update; freed right after
    // The pointer is now empty, so the fixture's destructor skips Destroy.
    EXPECT_FALSE(animation);
}

}  // namespace
}  // namespace ZQ::SceneTest
