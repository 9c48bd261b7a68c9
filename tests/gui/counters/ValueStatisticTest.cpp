/*
 * Tests one counter on its own. First comes the linear strategy, which turns a start, a target and
 * a duration into a step per second and moves a value each frame. Then comes CValueStatistic,
 * driven by hand in a scene that holds the "gui_dialogs.counters" column. Make sets a counter's
 * fields as its owning screen would, initialises its strategy and binds it to a named text. Each
 * test then switches the counter on, calls Update with a frame time in milliseconds, and reads
 * m_current, the shown text and the tick animation.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "framework/scene/Scene.h"
#include "gui/counters/ValueStatistic.h"
#include "tests/gui/controls/ControlFixture.h"
#include "tests/gui/screens/DialogFixture.h"

namespace ZQ::DialogTest {
namespace {

using HGENS::Test::TrackOf;

// The step is the distance over the duration, truncated: 1000 / 1.5 = 666 per second. An update
// moves step × dt / 1000, truncated, but at least one unit towards the target. 0 to 3 gives step
// 2; 2 × 499 / 1000 = 0.998 still moves 1. 1000 / 0.1 = 10000, and 10000 × 50 / 1000 = 500.
TEST(LinerUpdateStrategyTest, StepsAndMovesPerFrame) {
    const struct {
        int from, to;
        float duration, dt;
        int step, moved;
    } cases[] = {
        {0, 1000, 1.5f, 16.0f, 666, 10},     // 666 × 16 / 1000, truncated
        {0, 3, 1.5f, 16.0f, 2, 1},           // too slow for a whole unit: one unit a frame
        {0, 3, 1.5f, 499.0f, 2, 1},          // still under 500 ms
        {100, 0, 1.5f, 16.0f, -66, -1},      // down
        {5, 5, 1.5f, 16.0f, -1, -1},         // no distance: the step is -1
        {0, 1000, 0.1f, 50.0f, 10000, 500},  // a sped-up counter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        CLinerUpdateStrategy strategy;
        strategy.Init(c.from, c.to, c.duration);
        EXPECT_EQ(strategy.GetStep(), c.step);
        EXPECT_FALSE(strategy.LandsAtOnce());
        int value = c.from;
        strategy.Update(value, c.dt);
        EXPECT_EQ(value, c.from + c.moved);
    }
}

// Zero, negative and NaN durations land at once. So do durations so small that distance / duration
// will not fit an int. kMin to kMax spans 2^32 - 1, which even over 1 s is beyond int. 7 / 1e-44
// is far beyond it too. The step still reads non-zero in these cases.
TEST(LinerUpdateStrategyTest, NoDurationOrAStepTooLargeLandsAtOnceWithoutOverflow) {
    const int kMin = std::numeric_limits<int32_t>::min();
    const int kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int from, to;
        float duration;
    } cases[] = {
        {0, 1000, 0.0f},    {0, 1000, -1.0f}, {kMin, kMax, 1e-30f},
        {kMax, kMin, 1.0f}, {0, 7, 1e-44f},   {0, 1000, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        CLinerUpdateStrategy strategy;
        strategy.Init(c.from, c.to, c.duration);
        EXPECT_TRUE(strategy.LandsAtOnce());
        EXPECT_NE(strategy.GetStep(), 0);
        int value = c.from;
        strategy.Update(value, 16.0f);
        EXPECT_EQ(value, c.to);
    }
    // The largest step that fits moves in wide arithmetic and saturates instead of wrapping.
    CLinerUpdateStrategy strategy;
    // 2000000000 per second fits. 50 ms then moves 100000000 from kMax - 5, which a 32-bit int
    // cannot hold, so the value stops at kMax.
    strategy.Init(0, 2000000000, 1.0f);
    ASSERT_FALSE(strategy.LandsAtOnce());
    int value = kMax - 5;
    strategy.Update(value, 50.0f);
    EXPECT_EQ(value, kMax);
}

// The counter column "gui_dialogs.counters" in a scene of its own, and the tick animation.
class ValueStatisticTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Builds nothing when the dialog fixture was skipped or failed. A missing column stops the
        // test in SetUp.
        if (IsSkipped() || HasFatalFailure()) return;
        scene = new HGENS::CScene;
        counters = scene->CreateAnimation("gui_dialogs.counters");
        ASSERT_TRUE(counters);
    }
    void TearDown() override {
        // scene is empty when SetUp returned early, hence the check.
        if (scene) scene->Clear();
        counters.Reset();
        scene.Reset();
        DialogTest::TearDown();
    }
    // A counter on the text named name, set up as its owner would.
    THolder<CValueStatistic> Make(THolder<CValueStatistic> counter, const std::string& name, int from, int to,
                                  const wchar_t* format = L"%d") {
        // m_start and m_current both begin at from. The strategy is initialised from the same 1.5
        // s that m_duration holds, and the speed-up test redoes this after changing m_duration.
        counter->m_start = counter->m_current = from;
        counter->m_target = to;
        counter->m_duration = 1.5f;
        counter->m_strategy->Init(from, to, counter->m_duration);
        counter->m_format = format;
        // An unknown name finds no drawable and leaves the counter without a text.
        counter->SetTextObject(counters->FindDrawable(name));
        return counter;
    }
    std::wstring TextOf(const std::string& name) { return counters->GetChildText(name); }
    bool Shown(const std::string& name) { return counters->FindDrawable(name)->IsShown(); }
    // Frames of 16 ms until the counter lands; the number of frames, or -1 after maxFrames.
    int RunToTarget(CValueStatistic& counter, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            // The counter updates before the scene, so the scene's frame sees the counter's new
            // text and tick state.
            counter.Update(kStep);
            scene->Update(kStep);
            // Exact equality: a counter that overshot would run to maxFrames and give -1.
            if (counter.m_current == counter.m_target) return frame;
        }
        return -1;
    }

    THolder<HGENS::CScene> scene;
    TAnimationPtr counters;
};

TEST_F(ValueStatisticTest, CountsToItsTargetShowingEveryValueAndTicksWhileRunning) {
    THolder<CValueStatistic> counter = Make(new CValueStatistic, "2_items_sold", 0, 1000, L"$%d");
    TAnimationPtr tick = scene->CreateAnimation("game_menu.stat_sound");
    ASSERT_TRUE(tick);
    tick->Stop();
    counter->SetAnimation(tick);
    EXPECT_FALSE(Shown("2_items_sold")) << "hidden while off";

    counter->Update(kStep);
    EXPECT_EQ(counter->m_current, 0) << "an inactive counter does not count";
    counter->SetActive(true);
    EXPECT_TRUE(Shown("2_items_sold"));
    // Switching on shows the text and writes the start value at once, before any update.
    EXPECT_EQ(TextOf("2_items_sold"), L"$0");

    counter->Update(kStep);
    // 16 ms at 666 per second moves 10.
    EXPECT_EQ(counter->m_current, 10);
    EXPECT_EQ(TextOf("2_items_sold"), L"$10");
    // While counting, the tick plays its "all" track.
    EXPECT_EQ(TrackOf(tick), "all");
    EXPECT_FALSE(tick->IsStopped());

    // 10 a frame: the hundredth frame lands exactly, the tick stops.
    EXPECT_EQ(RunToTarget(*counter, 200), 99);
    EXPECT_EQ(TextOf("2_items_sold"), L"$1000");
    EXPECT_TRUE(tick->IsStopped());
    // A landed counter no longer moves on further updates.
    counter->Update(kStep);
    EXPECT_EQ(counter->m_current, 1000);
}

TEST_F(ValueStatisticTest, EveryCounterLandsOnItsTarget) {
    const struct {
        int from, to;
        float dt;
    } cases[] = {{0, 3, 16.0f}, {100, 0, 16.0f}, {0, 999, 50.0f}, {-40, 17, 33.0f}, {7, 7, 16.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        THolder<CValueStatistic> counter = Make(new CValueStatistic, "1_level_time", c.from, c.to);
        counter->SetActive(true);
        int previous = c.from;
        bool monotonic = true;
        // Each update must move strictly towards the target and never past it, or the loop would
        // not stop on it.
        for (int frame = 0; frame < 400 && counter->m_current != c.to; ++frame) {
            counter->Update(c.dt);
            monotonic =
                monotonic && (c.to >= c.from ? counter->m_current > previous : counter->m_current < previous);
            previous = counter->m_current;
        }
        EXPECT_EQ(counter->m_current, c.to);
        EXPECT_TRUE(monotonic) << "every update moves towards the target";
        EXPECT_EQ(TextOf("1_level_time"), std::to_wstring(c.to));
    }
}

// 1.5 / 100^50 underflows a float to exactly zero, and the strategy then lands on the next update.
TEST_F(ValueStatisticTest, SpeedingUpFiftyTimesLandsInOneFrame) {
    THolder<CValueStatistic> counter = Make(new CValueStatistic, "3_items_price", 0, 5000);
    counter->SetActive(true);
    counter->Update(kStep);
    // One normal frame moves it part of the way first: 3333 × 16 / 1000 = 53.
    const int before = counter->m_current;
    for (int click = 0; click < 50; ++click) {
        counter->m_duration /= 100.0f;
        counter->m_strategy->Init(counter->m_start, counter->m_target, counter->m_duration);
    }
    EXPECT_EQ(counter->m_duration, 0.0f) << "the duration has underflowed";
    EXPECT_GT(before, 0);
    counter->Update(kStep);
    EXPECT_EQ(counter->m_current, 5000);
    EXPECT_EQ(TextOf("3_items_price"), L"5000");
}

TEST_F(ValueStatisticTest, WithoutTextObjectOrAnimationItStillCounts) {
    // "no_such_child" is not in the column.
    THolder<CValueStatistic> counter = Make(new CValueStatistic, "no_such_child", 0, 20);
    EXPECT_FALSE(counter->GetTextObject());
    // A scene object that is not a text sprite gives no text object either.
    counter->SetTextObject(TDrawablePtr());
    counter->SetActive(true);
    // 0 to 20 over 1.5 s is step 13, only 0.2 a frame, so one unit a frame for 20 frames.
    EXPECT_EQ(RunToTarget(*counter, 100), 20);
}

TEST_F(ValueStatisticTest, AFormatTooLongForTheBufferShowsAnEmptyText) {
    THolder<CValueStatistic> counter =
        Make(new CValueStatistic, "1_level_time", 0, 5, std::wstring(200, L'x').append(L"%d").c_str());
    counter->SetActive(true);
    EXPECT_EQ(TextOf("1_level_time"), L"");
    counter->m_format = std::wstring(126, L'x') + L"%d";  // 127 characters and the terminator
    counter->UpdateText();
    // The 127-character result plus its terminator still fits.
    EXPECT_EQ(TextOf("1_level_time"), std::wstring(126, L'x') + L"0");
}

TEST_F(ValueStatisticTest, TimesShowAsMinutesAndSeconds) {
    const struct {
        int seconds;
        const wchar_t* text;
    } cases[] = {{125, L"02:05"}, {0, L"00:00"}, {59, L"00:59"}, {3600, L"60:00"}, {-125, L"-02:05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        THolder<CValueStatistic> counter =
            Make(new CTimeValueStatistic, "1_level_time", c.seconds, c.seconds, L"%02d:%02d");
        counter->SetActive(true);
        EXPECT_EQ(TextOf("1_level_time"), c.text);
    }
}

}  // namespace
}  // namespace ZQ::DialogTest
