/*
 * Tests CCurve, which advances its own time on Update and evaluates position, opacity, angle and
 * scale strategies at that time. It pushes the values that changed to each attached animation, in
 * the order they were added. Trajectory helpers such as SetLineTrajectory build strategies from
 * the curve's duration when they are called. Recording animations from MotionTestObjects.h journal
 * each push, so the tests can check what was pushed and when. A curve reaches its duration on one
 * update and finishes, turning inactive and telling its finished delegates, on the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "framework/motion/Curve.h"
#include "framework/motion/FlyObject.h"
#include "tests/framework/motion/MotionTestObjects.h"

namespace ZQ {
namespace {

using MotionTest::MakeRecordingAnimation;
using Strings = std::vector<std::string>;
using P = TPoint<float>;

constexpr float kPi = std::numbers::pi_v<float>;

// Every test curve starts active with the given duration.
THolder<ICurve> MakeCurve(float duration) {
    THolder<ICurve> curve(new CCurve);
    curve->SetDuration(duration);
    curve->SetActive(true);
    return curve;
}

// A strategy that counts its evaluations and stands still.
class CCountingStrategy : public TPointStrategy {
public:
    // Ignores the time and gives a fixed point, so only the call count matters.
    void Calc(TPoint<float>* out, const float*) override {
        ++calls;
        *out = {5.0f, 5.0f};
    }
    int calls = 0;
};

class CFinishedListener {
public:
    // Keeps the raw pointer; it is null when the finishing curve is not a fly object.
    void OnFinished(THolder<CFlyObject> flyObject) { seen.push_back(flyObject.Get()); }
    std::vector<CFlyObject*> seen;
};

struct CPositionCase {
    const char* name;
    // Called after the curve is made with 1000 ms and after the recording animation is added, so
    // the strategies take that duration.
    std::function<void(const THolder<ICurve>&)> attach;  // with the curve's duration 1000 ms set
    float time;
    P expected;
};

// Each case runs a fresh curve of 1000 ms to the time in one step and reads the pushed position.
TEST(CurveTest, TrajectoriesGivePositionsRoundedToPixels) {
    const auto line = [](P a, P b) { return [=](const THolder<ICurve>& c) { SetLineTrajectory(c, a, b); }; };
    const auto parabola = [](P a, P m, P b) {
        return [=](const THolder<ICurve>& c) { SetParabolaTrajectory(c, a, m, b); };
    };
    const auto circle = [](P centre, float r, float a0, float a1) {
        return [=](const THolder<ICurve>& c) { SetCircleTrajectory(centre, c, r, a0, a1); };
    };
    const auto fall = [](P a, P b, P g) {
        return [=](const THolder<ICurve>& c) { SetFreeFallTrajectory(c, a, b, g); };
    };
    // Positions are rounded by adding 0.5 and truncating. 10.4 gives 10.9, so 10; 10.5 gives 11.
    // -0.7 gives -0.2, so 0; -1.5 gives -1. The circle eighth is 100 + 50·cos(π/4) ≈ 135.4, so
    // 135. The parabola quarter is 100·(25-50)²/2500 = 25. A middle point level in x with an end
    // makes a straight line, halfway at (50,50).
    const CPositionCase cases[] = {
        {"line halfway", line({0, 0}, {100, 50}), 500, {50, 25}},
        {"line end", line({0, 0}, {100, 50}), 1000, {100, 50}},
        {"line past the end stops at it", line({0, 0}, {100, 50}), 1700, {100, 50}},
        {"10.4 down, 10.5 up", line({10.4f, 10.5f}, {10.4f, 10.5f}), 300, {10, 11}},
        {"-0.7 to 0, -1.5 to -1", line({-0.7f, -1.5f}, {-0.7f, -1.5f}), 300, {0, -1}},
        {"parabola apex", parabola({0, 100}, {50, 0}, {100, 100}), 500, {50, 0}},
        {"parabola quarter", parabola({0, 100}, {50, 0}, {100, 100}), 250, {25, 25}},
        {"parabola end", parabola({0, 100}, {50, 0}, {100, 100}), 1000, {100, 100}},
        {"parabola, middle above start: straight", parabola({0, 0}, {0, -50}, {100, 100}), 500, {50, 50}},
        {"parabola, middle above end: straight", parabola({0, 0}, {100, -50}, {100, 100}), 500, {50, 50}},
        {"parabola, all x equal: straight", parabola({10, 0}, {10, -50}, {10, 100}), 500, {10, 50}},
        {"parabola, x closer than half a pixel", parabola({0, 0}, {0.2f, -50}, {100, 100}), 250, {25, 25}},
        {"circle eighth", circle({100, 100}, 50, 0, kPi / 2), 500, {135, 135}},
        {"circle end", circle({100, 100}, 50, 0, kPi / 2), 1000, {100, 150}},
        // -125 + 0.5 truncates toward zero to -124: whole negative values move one pixel up.
        {"free fall midway", fall({0, 0}, {100, 0}, {0, 0.001f}), 500, {50, -124}},
        {"free fall lands on the end", fall({0, 0}, {100, 0}, {0, 0.001f}), 1000, {100, 0}},
    };
    for (const CPositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        THolder<ICurve> curve = MakeCurve(1000);
        curve->AddAnimation(MakeRecordingAnimation(nullptr));
        c.attach(curve);
        // One step of the whole case time; 1700 stops at the 1000 ms end.
        curve->Update(c.time);
        // The recording animation keeps the last pushed position, read back through GetPosition.
        const TAnimationPtr animation = GetFirstAnimation(static_cast<CCurve*>(curve.Get())->GetAnimations());
        EXPECT_EQ(*animation->GetPosition(), c.expected);
        EXPECT_TRUE(std::isfinite(animation->GetPosition()->x) && std::isfinite(animation->GetPosition()->y));
    }
}

TEST(CurveTest, StrategiesWithoutDurationStandAtTheirEndInsteadOfNaN) {
    const float t = 0.0f;
    P out;
    // With zero duration the strategies give their end point instead of dividing by zero. The
    // circle half turn of radius 10 ends at (-10, 0).
    DoLineCalcStrategy<P>({0, 0}, {30, 40}, 0.0f).Calc(&out, &t);
    EXPECT_EQ(out, P(30, 40));
    DoParabolaCalcStrategy({0, 0}, {10, -10}, {30, 40}, 0.0f).Calc(&out, &t);
    EXPECT_EQ(out, P(30, 40));
    DoCircleCalcStrategy({0, 0}, 10, 0, kPi, 0.0f).Calc(&out, &t);
    EXPECT_NEAR(out.x, -10, 1e-4);

    THolder<ICurve> curve = MakeCurve(0);
    SetFreeFallTrajectory(curve, {0, 0}, {30, 40}, {0, 0.001f});
    // The free fall was built with duration 0, so it stays at (30,40) even though the curve now
    // runs 1000 ms.
    curve->SetDuration(1000);  // too late: the strategy keeps the duration it was made with
    curve->AddAnimation(MakeRecordingAnimation(nullptr));
    curve->Update(500);
    EXPECT_EQ(static_cast<CCurve*>(curve.Get())->GetValues().x, 30);
    EXPECT_EQ(static_cast<CCurve*>(curve.Get())->GetValues().y, 40);
}

TEST(CurveTest, AStrategyKeepsTheDurationItWasAttachedWith) {
    THolder<ICurve> curve = MakeCurve(1000);
    // The line is made over 1000 ms; the curve is then lengthened to 2000 ms.
    SetLineTrajectory(curve, {0, 0}, {100, 0});
    curve->SetDuration(2000);
    curve->AddAnimation(MakeRecordingAnimation(nullptr));
    curve->Update(1000);
    EXPECT_EQ(static_cast<CCurve*>(curve.Get())->GetValues().x, 100);
    curve->Update(1000);
    // At curve time 2000 the strategy is twice its own span along, so x = 200.
    EXPECT_EQ(static_cast<CCurve*>(curve.Get())->GetValues().x, 200);
}

TEST(CurveTest, FinishesOnTheUpdateAfterReachingTheDuration) {
    Strings journal;
    THolder<ICurve> curve = MakeCurve(1000);
    CFinishedListener listener;
    curve->GetFinishedDelegates().Subscribe(&listener, &CFinishedListener::OnFinished);
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    SetLineTrajectory(curve, {0, 0}, {100, 0});

    curve->Update(400);
    // 400 + 700 stops at the duration: positions 40, then 100.
    curve->Update(700);  // more than the remaining time: exactly at the end
    EXPECT_EQ(*curve->GetTime(), 1000);
    EXPECT_EQ(journal, (Strings{"pos 40 0", "pos 100 0"}));
    EXPECT_TRUE(curve->IsActive());
    EXPECT_TRUE(listener.seen.empty());

    // This update, after the duration was reached, is the finishing one.
    curve->Update(10);
    EXPECT_FALSE(curve->IsActive());
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], nullptr) << "a bare curve is no fly object";
    curve->Update(10);
    EXPECT_EQ(listener.seen.size(), 1u) << "an inactive curve does nothing";
    EXPECT_EQ(journal.size(), 2u);

    // Both calls are made before the curve is expected to run again.
    curve->ResetTime();
    curve->SetActive(true);
    curve->Update(500);
    EXPECT_EQ(journal.back(), "pos 50 0") << "reset and activated, it runs again";
}

TEST(CurveTest, ZeroDurationFinishesAtOnceWithoutMoving) {
    Strings journal;
    THolder<ICurve> curve = MakeCurve(0);
    CFinishedListener listener;
    curve->GetFinishedDelegates().Subscribe(&listener, &CFinishedListener::OnFinished);
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    SetLineTrajectory(curve, {10, 10}, {100, 0});
    // With duration 0 the first update finishes the curve without pushing even the start point.
    curve->Update(16);
    EXPECT_FALSE(curve->IsActive());
    EXPECT_EQ(listener.seen.size(), 1u);
    EXPECT_TRUE(journal.empty());
}

TEST(CurveTest, WithoutAnimationsTimeRunsButStrategiesAreNotEvaluated) {
    THolder<ICurve> curve = MakeCurve(100);
    THolder<CCountingStrategy> strategy(new CCountingStrategy);
    curve->SetPositionStrategy(strategy);
    curve->AddAnimation(TAnimationPtr());  // ignored
    curve->Update(60);
    // 60 + 60 stops at 100; the third update finishes the curve, and the strategy is never called.
    curve->Update(60);
    EXPECT_EQ(*curve->GetTime(), 100);
    curve->Update(60);
    EXPECT_FALSE(curve->IsActive());
    EXPECT_EQ(strategy->calls, 0);
    EXPECT_TRUE(static_cast<CCurve*>(curve.Get())->GetAnimations().empty());
}

TEST(CurveTest, PushesOnlyWhatChangedToEveryAnimationInOrder) {
    Strings journal;
    THolder<ICurve> curve = MakeCurve(1000);
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    // A line from a point to itself gives a constant position, pushed once on the first update.
    SetLineTrajectory(curve, {7, 7}, {7, 7});
    curve->SetOpacityStrategy(THolder<TFloatStrategy>(new DoLineCalcStrategy<float>(1.0f, 0.0f, 1000)));
    // A constant angle of 0 is expected never to be pushed.
    curve->SetAngleStrategy(THolder<TFloatStrategy>(new DoLineCalcStrategy<float>(0.0f, 0.0f, 1000)));
    SetUniformScaleLine(curve, 1.0f, 1.0f);

    curve->Update(500);  // the position moves once; opacity changes; angle and scale stay
    // Each animation gets all its pushes before the next animation gets any.
    EXPECT_EQ(journal, (Strings{"pos 7 7", "opacity 0.5", "pos 7 7", "opacity 0.5"}));
    journal.clear();
    curve->Update(0);
    EXPECT_TRUE(journal.empty()) << "a still curve costs no animation calls";

    // Replaces the uniform scale line; curve time goes from 500 to 1000, so scale ends at (3,1),
    // angle at 1 and opacity at 0.
    SetScaleLine(curve, {1, 1}, {3, 1});
    curve->SetAngleStrategy(THolder<TFloatStrategy>(new DoLineCalcStrategy<float>(0.0f, 1.0f, 1000)));
    curve->Update(500);
    // scaleX and scaleY are pushed together, although Y stays 1; the unchanged position is not
    // pushed.
    EXPECT_EQ(journal, (Strings{"opacity 0", "angle 1", "scaleX 3", "scaleY 1", "opacity 0", "angle 1",
                                "scaleX 3", "scaleY 1"}));
    const CTransform& values = static_cast<CCurve*>(curve.Get())->GetValues();
    // The pushed angle also refreshes the cached sine and cosine in the curve's values.
    EXPECT_NEAR(values.sine, std::sin(1.0f), 1e-6);
    EXPECT_NEAR(values.cosine, std::cos(1.0f), 1e-6);

    // Without strategies nothing is evaluated, so nothing changes and nothing is pushed.
    curve->ClearStrategies();
    journal.clear();
    curve->ResetTime();
    curve->Update(100);
    EXPECT_TRUE(journal.empty()) << "without strategies the values stay";
}

TEST(CurveTest, RemoveAnimationsDestroysEachOnlyWhenAsked) {
    Strings journal;
    THolder<ICurve> curve = MakeCurve(1000);
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    // false only detaches the animation; true also calls Destroy on each one.
    curve->RemoveAnimations(false);
    EXPECT_TRUE(journal.empty());
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    curve->AddAnimation(MakeRecordingAnimation(&journal));
    curve->RemoveAnimations(true);
    EXPECT_EQ(journal, (Strings{"destroy", "destroy"}));
    EXPECT_TRUE(static_cast<CCurve*>(curve.Get())->GetAnimations().empty());
}

}  // namespace
}  // namespace ZQ
