/*
 * Tests the timed round actions (waits, a sound, fades, zooms, temporary animations and particles,
 * animation waits) driven through a CActionWorker on the fixture's scene. Frame updates the scene
 * and then the worker's action walk, in a round host's order. FramesUntilFinished repeats Frame
 * until an action reports IsFinished. Each test starts actions with StartAction or QueueAction and
 * checks opacity, scale, scene membership or log lines frame by frame. Many expectations differ by
 * one frame between finishing and completion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/sound/GameSound.h"
#include "platform/Log.h"
#include "rounds/base/TimedActions.h"
#include "rounds/base/ZoomAction.h"
#include "tests/rounds/base/RoundsFixture.h"

namespace RoundsTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;
using ZQ::Platform::CLogCapture;

class TimedActionsTest : public CRoundsPackTest {
protected:
    void TearDown() override {
        // Drops the worker's actions before the base TearDown clears the scene and compares the
        // live count.
        worker.ClearActions();
        CRoundsPackTest::TearDown();
    }

    // One frame as a round host runs it: the scene, then the field's action walk.
    void Frame(float dt) {
        ++frame;
        scene->Update(dt);
        // The scene updates first and the actions second. The frame counts the tests expect, such
        // as an animation leaving the scene one frame after its fade finished, rest on this order.
        worker.UpdateActions(&dt);
    }
    // Frames until the action is finished; -1 when it is not within the limit.
    int FramesUntilFinished(const TActionHolder& action, float dt, int limit = 200) {
        // Counts from 1, so the return is the number of frames run. A 100 ms wait at 30 ms frames
        // returns 4, after 30, 60, 90 and 120 ms.
        for (int i = 1; i <= limit; ++i) {
            Frame(dt);
            if (action->IsFinished()) return i;
        }
        return -1;
    }

    TAnimationPtr Box(float x = 200.0f, float y = 150.0f) {
        TAnimationPtr box = scene->CreateAnimation("rounds_base.box");
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(box);
        box->SetXY(x, y);
        box->Refresh();
        return box;
    }
    // A linear search of the scene's animation list, used to see whether a destroyed animation has
    // been dropped yet.
    bool InScene(const TAnimationPtr& animation) const {
        const auto& all = scene->GetAnimations();
        return std::find(all.begin(), all.end(), animation) != all.end();
    }

    // Incremented by each Frame call.
    int frame = 0;
    CActionWorker worker;
};

TEST_F(TimedActionsTest, WaitsCountFrames) {
    struct {
        float delay;
        float dt;
        int frames;
    } cases[] = {
        {0.0f, 16.0f, 1},  // at the first update, never at the start
        {-30.0f, 16.0f, 1},
        {100.0f, 50.0f, 2},  // exactly used up
        {100.0f, 30.0f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        // A wait never finishes at its start, not even with a zero or negative delay.
        TActionHolder wait = worker.StartAction(CreateWaitAction(c.delay));
        EXPECT_FALSE(wait->IsFinished());
        EXPECT_EQ(FramesUntilFinished(wait, c.dt), c.frames);
        // One more walk after finishing is needed before IsCompleted holds.
        Frame(c.dt);
        EXPECT_TRUE(wait->IsCompleted()) << "in the walk after";
    }
}

TEST_F(TimedActionsTest, ASoundBehindAnEmptyWaitPlaysInTheSecondWalk) {
    THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
    // Stops sounds left from earlier, so the instance count below counts only the sound queued
    // here.
    sound->StopAll();
    TActionHolder wait = worker.StartAction(CreateWaitAction(0.0f));
    CActionBase::AddFollowUp(wait, CreatePlaySoundAction("30 Win"));
    auto played = [&] {
        // A null result, with no instances of that name, counts as zero plays.
        const auto* instances = sound->FindInstances("30 Win");
        return instances ? instances->size() : 0u;
    };
    // The zero wait finishes in this walk, and its follow-up starts only in the next one, so
    // nothing has played yet.
    Frame(16.0f);
    EXPECT_EQ(played(), 0u);
    Frame(16.0f);
    EXPECT_EQ(played(), 1u);
    Frame(16.0f);
    EXPECT_EQ(played(), 1u) << "once";
    // Both the wait and its follow-up are gone from the worker.
    EXPECT_TRUE(worker.IsIdle());
    sound->StopAll();
}

// Opacity is elapsed time over duration, or one minus that when reversed, clamped at the end. For
// example, 1000 ms at 300 ms frames gives 0.3, 0.6, 0.9, then 1.0 at 1200 ms. A reversed 500 ms
// fade at 200 ms frames gives 0.6, 0.2, 0.0.
TEST_F(TimedActionsTest, FadesSetOpacityEveryFrame) {
    struct {
        float duration;
        bool reverse;
        float dt;
        std::vector<float> opacities;
    } cases[] = {
        {1000.0f, false, 300.0f, {0.3f, 0.6f, 0.9f, 1.0f}},
        {500.0f, true, 200.0f, {0.6f, 0.2f, 0.0f}},
        {0.0f, true, 16.0f, {0.0f}},
        {0.0f, false, 16.0f, {1.0f}},
        {-40.0f, false, 16.0f, {1.0f}},  // as 0: a negative duration would never end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        TAnimationPtr box = Box();
        TActionHolder fade =
            worker.StartAction(CreateFadeAnimationAction(box.Get(), c.duration, c.reverse, false));
        std::vector<float> seen;
        // Stops early if the fade finishes, so the size check after it catches a fade that ends
        // sooner than listed.
        for (size_t i = 0; i < c.opacities.size() && !fade->IsFinished(); ++i) {
            Frame(c.dt);
            seen.push_back(*box->GetOpacity());
        }
        ASSERT_EQ(seen.size(), c.opacities.size());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_FLOAT_EQ(seen[i], c.opacities[i]) << i;
        EXPECT_TRUE(fade->IsFinished());
        // Each case uses its own box, destroyed here so the scene holds no leftovers.
        box->Destroy();
    }
}

TEST_F(TimedActionsTest, AFadeOutDestroysItsAnimationOnCompletion) {
    TAnimationPtr box = Box();
    // The last argument asks for the animation to be destroyed when the fade completes.
    TActionHolder fade = worker.StartAction(CreateFadeAnimationAction(box.Get(), 0.0f, true, true));
    Frame(16.0f);
    EXPECT_TRUE(fade->IsFinished());
    EXPECT_EQ(*box->GetOpacity(), 0.0f);
    EXPECT_TRUE(InScene(box)) << "destroyed on completion, not on finishing";
    Frame(16.0f);
    EXPECT_FALSE(InScene(box));
}

// Factors come from a linear rise to the peak at mid-pulse and a fall back to rest. For a 300 ms
// pulse with peak 1.3 at 50 ms frames, each frame adds 0.1 until 1.3 at 150 ms, then returns to
// 1.0 at 300 ms. The box starts at a rest scale of (2, 0.5) to show that both axes keep their own
// rest.
TEST_F(TimedActionsTest, ZoomsPulseTheScaleAroundItsRest) {
    struct {
        const char* name;
        float duration;
        int pulses;
        float dt;
        std::vector<float> factors;  // of the rest scale, after each frame
    } cases[] = {
        // Pulses of 300 ms in 50 ms frames: the peak at mid-pulse; the frame that ends a pulse
        // shows the rest scale and the next pulse's shape begins in the frame after.
        {"three pulses",
         900.0f,
         3,
         50.0f,
         {1.1f, 1.2f, 1.3f, 1.2f, 1.1f, 1.0f, 1.1f, 1.2f, 1.3f, 1.2f, 1.1f, 1.0f, 1.1f, 1.2f, 1.3f, 1.2f,
          1.1f, 1.0f}},
        {"one pulse", 200.0f, 1, 100.0f, {1.3f, 1.0f}},
        {"no pulse", 900.0f, 0, 50.0f, {}},
        {"no duration", 0.0f, 2, 50.0f, {}},
        {"negative duration", -100.0f, 2, 50.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAnimationPtr box = Box();
        box->SetScaleXY(2.0f, 0.5f);
        TActionHolder zoom = worker.StartAction(CreateZoomAction(box.Get(), c.duration, c.pulses, 1.3f));
        // Zero pulses, or a zero or negative duration, finish inside StartAction without changing
        // the scale.
        if (c.factors.empty()) {
            EXPECT_TRUE(zoom->IsFinished()) << "finished at once";
        }
        for (size_t i = 0; i < c.factors.size(); ++i) {
            EXPECT_FALSE(zoom->IsFinished()) << i;
            Frame(c.dt);
            EXPECT_NEAR(box->GetScale()->x, 2.0f * c.factors[i], 1e-4f) << i;
            EXPECT_NEAR(box->GetScale()->y, 0.5f * c.factors[i], 1e-4f) << i;
        }
        EXPECT_TRUE(zoom->IsFinished());
        // After finishing, the rest scale is restored exactly, not just within the tolerance used
        // per frame.
        EXPECT_EQ(box->GetScale()->x, 2.0f) << "the rest scale exactly";
        EXPECT_EQ(box->GetScale()->y, 0.5f);
        Frame(c.dt);
        box->Destroy();
    }
}

TEST_F(TimedActionsTest, ThePulsesOfAMoneyCounterTakeAThirdEach) {
    TAnimationPtr box = Box();
    TActionHolder zoom = worker.StartAction(CreateZoomAction(box.Get(), 1000.0f, 3, 1.3f));
    // 333.3 ms per pulse: 34 frames of 10 ms each, the peaks near frames 17, 51 and 85.
    float highest[3] = {};
    for (int i = 0; i < 110 && !zoom->IsFinished(); ++i) {
        Frame(10.0f);
        // The peaks near frames 17, 51 and 85 are grouped by pulse. The index is capped at 2
        // because the loop may run past frame 102.
        const int pulse = std::min(i / 34, 2);
        highest[pulse] = std::max(highest[pulse], box->GetScale()->x);
    }
    EXPECT_TRUE(zoom->IsFinished());
    for (float peak : highest)
        EXPECT_NEAR(peak, 1.3f, 0.01f);
    EXPECT_EQ(box->GetScale()->x, 1.0f);
}

// The first zoom reaches 1.5 × 2 = 3.0 at 500 ms. The second starts at that swollen scale and ends
// at 1500 ms, yet both must settle on the first zoom's rest of 1.5.
TEST_F(TimedActionsTest, TwoZoomsOnOneAnimationShareTheRestScale) {
    TAnimationPtr box = Box();
    box->SetScaleXY(1.5f, 1.5f);
    TActionHolder first = worker.StartAction(CreateZoomAction(box.Get(), 1000.0f, 1, 2.0f));
    for (int i = 0; i < 5; ++i)
        Frame(100.0f);
    ASSERT_FLOAT_EQ(box->GetScale()->x, 3.0f) << "the first zoom at its peak";
    TActionHolder second = worker.StartAction(CreateZoomAction(box.Get(), 1000.0f, 1, 2.0f));
    for (int i = 0; i < 5; ++i)
        Frame(100.0f);
    EXPECT_TRUE(first->IsFinished());
    EXPECT_FALSE(second->IsFinished());
    for (int i = 0; i < 5; ++i)
        Frame(100.0f);
    EXPECT_TRUE(second->IsFinished());
    EXPECT_EQ(box->GetScale()->x, 1.5f) << "not the swollen scale the second one started at";

    // Once both are gone the next zoom takes the rest anew.
    box->SetScaleXY(0.5f, 0.5f);
    // With no zoom left on the box, 0.5 becomes the new rest. A 200 ms pulse at 100 ms frames
    // peaks at 0.5 × 2 = 1.0 after one frame.
    TActionHolder third = worker.StartAction(CreateZoomAction(box.Get(), 200.0f, 1, 2.0f));
    Frame(100.0f);
    EXPECT_FLOAT_EQ(box->GetScale()->x, 1.0f);
}

// The animation is created in StartAction, at layer 7 and at the given point, with one pass of
// "_show".
TEST_F(TimedActionsTest, ATemporaryAnimationFinishesAtOnceAndTheSceneDropsIt) {
    TActionHolder temp = worker.StartAction(
        CreateTempAnimationAction("rounds_base.effect", TPoint<float>(100.0f, 50.0f), 7, scene, 1, "_show"));
    ASSERT_EQ(scene->GetAnimations().size(), 1u);
    TAnimationPtr effect = scene->GetAnimations().front();
    EXPECT_EQ(effect->GetLayer(), 7);
    EXPECT_EQ(*effect->GetPosition(), TPoint<float>(100.0f, 50.0f));
    Frame(100.0f);
    // The action finishes in its first walk, while the scene keeps the animation until its track
    // ends.
    EXPECT_TRUE(temp->IsFinished()) << "it never waits for its animation";
    EXPECT_TRUE(InScene(effect));
    for (int i = 0; i < 3; ++i)
        Frame(100.0f);  // "_show" lasts 300 ms
    EXPECT_FALSE(InScene(effect));
}

// A loop count of -1 is refused by both the temporary animation action and the animation wait,
// each with a log line. Nothing is created or played, and actions queued behind still run.
TEST_F(TimedActionsTest, EndlessLoopsAreRefused) {
    CLogCapture log;
    TActionHolder temp = worker.StartAction(
        CreateTempAnimationAction("rounds_base.effect", TPoint<float>(100.0f, 50.0f), 7, scene, -1, "_loop"));
    EXPECT_TRUE(log.Contains("endless loops refused"));
    EXPECT_TRUE(scene->GetAnimations().empty()) << "nothing that would play for ever";

    log.Clear();
    TAnimationPtr effect = scene->CreateAnimation("rounds_base.effect");
    TActionHolder wait = worker.QueueAction(CreateAnimationWaitAction(effect.Get(), "_loop", -1, false));
    TActionHolder after = worker.QueueAction(CreateWaitAction(0.0f));
    EXPECT_TRUE(log.Contains("endless loops refused"));
    EXPECT_TRUE(effect->IsStopped()) << "the track was not set";
    // The refused wait ends in the first walk, and the zero wait queued behind it ends in the
    // second.
    EXPECT_EQ(FramesUntilFinished(after, 16.0f), 2) << "the chain behind still runs";
    EXPECT_TRUE(temp->IsCompleted());
}

TEST_F(TimedActionsTest, AnimationWaitsEndWhenTheAnimationStops) {
    // "_loop" runs 300..499: two passes of three 100 ms frames, the sixth frame stops it.
    TAnimationPtr effect = scene->CreateAnimation("rounds_base.effect");
    // Two passes of "_loop" at 100 ms frames take six frames before the wait ends.
    TActionHolder loop = worker.StartAction(CreateAnimationWaitAction(effect.Get(), "_loop", 2, false));
    EXPECT_EQ(FramesUntilFinished(loop, 100.0f), 6);

    // An empty track waits for whatever plays: "_show" runs 0..299.
    effect->SetTrack("_show", 1, false);
    // An empty track name sets nothing and waits for the track already playing. "_show" lasts 300
    // ms, and its stop is seen in the fourth frame.
    TActionHolder show = worker.StartAction(CreateAnimationWaitAction(effect.Get(), "", -1, false));
    EXPECT_EQ(FramesUntilFinished(show, 100.0f), 4);

    // A null animation ends the wait at its first walk.
    TActionHolder none = worker.StartAction(CreateAnimationWaitAction(nullptr, "_show", 1, false));
    EXPECT_EQ(FramesUntilFinished(none, 100.0f), 1);
}

// A lifetime of 0.25 s at 100 ms frames lasts 3 frames, and a negative lifetime acts as 0 and ends
// in the first frame. Both the constructor and the factory are checked, and both must keep the
// point they were given.
TEST_F(TimedActionsTest, ATemporaryParticleStaysWhereItWasMadeUntilItEnds) {
    struct {
        float lifetime;
        int frames;
    } cases[] = {
        {0.25f, 3}, {-2.0f, 1},  // as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifetime);
        TPoint<float> at(320.0f, 240.0f);
        auto* action = new CTempParticleAction("Particle\\hint_2.qvp", at, 4000, scene, c.lifetime);
        TActionHolder particle(action);
        THolder<CActionBase> made =
            CreateTempParticleAction("Particle\\hint_2.qvp", &at, 4000, scene, c.lifetime);
        at = TPoint<float>(0.0f, 0.0f);  // the caller's point changes before the start
        worker.StartAction(particle);
        worker.StartAction(made);
        auto* started = static_cast<CTempParticleAction*>(made.Get());
        ASSERT_TRUE(started->m_particle);
        EXPECT_EQ(started->m_particle->m_x, 320.0f);
        EXPECT_EQ(started->m_particle->m_y, 240.0f);
        EXPECT_EQ(started->m_particle->m_layer, 4000);
        // The particle's scene is compared through the IScene holder, since the scene is held
        // under that interface.
        EXPECT_EQ(started->m_particle->GetScene(), THolder<ZQ::IScene>(scene));
        EXPECT_EQ(FramesUntilFinished(made, 100.0f), c.frames);
        EXPECT_TRUE(action->IsFinished());
    }
}

}  // namespace
}  // namespace RoundsTest
