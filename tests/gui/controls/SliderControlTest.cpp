/*
 * Checks the slider control on the "sliders" screen. Each test opens the screen through the
 * fixture and creates a slider by name with a start value and a range. It lets the slider settle
 * with GoIdle, then feeds frames of mouse input through Frame or Run. Finally it reads back the
 * value, the cursor part's x position and the value notifications recorded by log. Open must run
 * before anything reads volume, and TearDown drops the slider before the base fixture tears down.
 * Presses, drags, arrows, clamping, disabling and hiding, a missing cursor, a reversed track and
 * the factory's range repair are each pinned with worked coordinates.
 */
#include <ostream>
#include <string>
#include <vector>

#include "gui/controls/SliderControl.h"
#include "platform/Log.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

using TLines = std::vector<std::string>;

// "volume", 0 to 100: its cursor runs from x = 100 to 300 at y = 150 inside the hit area
// (72, 134) - (328, 166); the decrease arrow sits at (50, 150), the increase arrow at (350, 150).
class SliderTest : public CControlTest {
protected:
    // Watching starts only after GoIdle, so nothing from creation or settling is recorded; log
    // sees only what the test does afterwards.
    void Open(int position) {
        OpenScreen("sliders");
        volume = screen->CreateSlider("volume", position, 0, 100, true);
        GoIdle();
        log.WatchValue(volume, "volume");
    }
    // Releases the fixture's reference to the slider before the base teardown runs.
    void TearDown() override {
        volume.Reset();
        CControlTest::TearDown();
    }

    // Only x is read: every slider in these tests runs along a horizontal track.
    float CursorX() const { return volume->GetCursorPart()->GetPosition()->x; }

    THolder<CSliderControl> volume;
};

// Worked mapping: 25 of 0..100 is a quarter of the 200 px track, so the cursor sits at 100 + 50 =
// 150, both before the first frame and after it. Settling sends no notification.
TEST_F(SliderTest, MeasuresItsTrackAndPlacesTheStartValue) {
    Open(25);
    ASSERT_TRUE(volume->GetCursorPart());
    EXPECT_EQ(volume->GetTrackStart(), (TPoint<float>{100, 150}));
    EXPECT_EQ(volume->GetTrackEnd(), (TPoint<float>{300, 150}));
    EXPECT_EQ(CursorX(), 150.0f);  // placed by the part's frame before the slider was shown
    Frame({});
    EXPECT_EQ(volume->GetValue(), 25);
    EXPECT_EQ(CursorX(), 150.0f);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(volume->GetDecreaseButton()->GetName(), "volume_up");
    EXPECT_EQ(volume->GetIncreaseButton()->GetName(), "volume_down");
}

// One press on the track: the mouse x, the value it should give, and where the cursor should end
// up. The cursor can differ from x because it is placed back from the rounded value.
struct CPressCase {
    int x;
    int value;
    float cursor;
};
// Lets gtest name a failing parameter by its x instead of printing the struct's raw bytes.
void PrintTo(const CPressCase& press, std::ostream* os) {
    *os << "x " << press.x;
}

class SliderPress : public SliderTest, public ::testing::WithParamInterface<CPressCase> {};

// A press on the track jumps there and notifies twice.
TEST_P(SliderPress, JumpsToTheValueUnderTheMouse) {
    Open(25);
    const CPressCase& press = GetParam();
    // A hover frame, then a pressed frame at the same point; the value is read after the press.
    Run({{press.x, 150}, {press.x, 150, L}});
    EXPECT_EQ(volume->GetValue(), press.value);
    EXPECT_EQ(CursorX(), press.cursor);
    const std::string line = "volume value " + std::to_string(press.value);
    EXPECT_EQ(log.Take(), (TLines{line, line}));
    // The progress part's time is ten times the value, e.g. 400 for a value of 40.
    EXPECT_EQ(*volume->GetProgressPart()->GetTime(), press.value * 10.0f);
    // Hovering again with the button up leaves the cursor where the press put it and notifies
    // nothing.
    Run({{press.x, 150}});
    EXPECT_EQ(CursorX(), press.cursor);
    EXPECT_TRUE(log.Take().empty());
}

// Worked cases: x 180 is 80 px of 200, so value 40 and cursor 180. At x 181, 81 px gives 40.5,
// rounded to 41, and 41 maps back to 100 + 82 = 182, so the cursor snaps to the value. x 320 and x
// 80 lie past the ends but inside the hit area; they clamp to 100 at x 300 and to 0 at x 100.
INSTANTIATE_TEST_SUITE_P(Track, SliderPress,
                         ::testing::Values(CPressCase{180, 40, 180}, CPressCase{181, 41, 182},
                                           CPressCase{320, 100, 300}, CPressCase{80, 0, 100}));

// SetValue clamps to the range and notifies with the clamped value, not the one asked for. 150
// becomes 100 with the cursor at the track end, x 300; -5 becomes 0.
TEST_F(SliderTest, ValueIsKeptInTheRange) {
    Open(25);
    Frame({});
    volume->SetValue(150, false);
    EXPECT_EQ(volume->GetValue(), 100);
    EXPECT_EQ(CursorX(), 300.0f);
    volume->SetValue(-5, false);
    EXPECT_EQ(volume->GetValue(), 0);
    EXPECT_EQ(log.Take(), (TLines{"volume value 100", "volume value 0"}));
}

TEST_F(SliderTest, DragFollowsTheMouseAndNotifiesEveryFrame) {
    Open(25);
    // Per frame: the input, then the value, cursor x and notifications expected after it.
    struct CStep {
        CInput input;
        int value;
        float cursor;
        TLines events;
    };
    // Worked drag from 25 at x 150: 170 is 20 px of 200, giving 35. Holding at 170 still sends a
    // line. 171 gives 35.5, rounded to 36, with the cursor snapped to 172. 400 clamps to 100 at
    // 300. After the release, hovering at 170 changes nothing.
    const CStep steps[] = {
        {{150, 150}, 25, 150, {}},
        {{150, 150, L}, 25, 150, {}},  // a press on the cursor starts a drag
        {{170, 150, L}, 35, 170, {"volume value 35"}},
        {{170, 150, L}, 35, 170, {"volume value 35"}},
        {{171, 150, L}, 36, 172, {"volume value 36"}},
        {{400, 150, L}, 100, 300, {"volume value 100"}},  // beyond the end, outside the slider
        {{400, 150}, 100, 300, {}},                       // released outside: the drag ends there
        {{170, 150}, 100, 300, {}},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.input.x) + " " + std::to_string(step.input.buttons));
        Frame(step.input);
        EXPECT_EQ(volume->GetValue(), step.value);
        EXPECT_EQ(CursorX(), step.cursor);
        EXPECT_EQ(log.Take(), step.events);
        // While the button is held at x 170, the cursor part plays its "_down" track; after the
        // release it is back on "_idle".
        if (step.input.x == 170 && step.input.buttons) {
            EXPECT_EQ(TrackOf(volume->GetCursorPart()), "_down");
        }
    }
    EXPECT_FALSE(volume->IsDragging());
    EXPECT_EQ(TrackOf(volume->GetCursorPart()), "_idle");
}

TEST_F(SliderTest, DisablingOrHidingEndsADragWithOneNotification) {
    // Each pass opens a fresh screen, ending the drag one way per pass.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        Open(25);
        // Hover and press on the cursor at 150, then move 10 px with the button held: 10 px of 200
        // is 5, so 25 becomes 30.
        Run({{150, 150}, {150, 150, L}, {160, 150, L}});
        ASSERT_TRUE(volume->IsDragging());
        // Drops the drag's own notifications, so only the one sent by ending the drag is compared.
        log.Take();
        if (hide)
            volume->SetVisible(false);
        else
            volume->SetEnabled(false);
        EXPECT_FALSE(volume->IsDragging());
        EXPECT_EQ(log.Take(), (TLines{"volume value 30"}));
        if (hide) {
            EXPECT_FALSE(volume->GetDecreaseButton()->IsVisible());
            EXPECT_FALSE(volume->GetIncreaseButton()->IsVisible());
        } else {
            // The part plays on from its "_disabled" look.
            EXPECT_EQ(*volume->GetAnimation()->GetStartTime(), 1200.0f);
        }
        // A later press and drag on the disabled or hidden slider leaves 30 as it is.
        Run({{200, 150, L}, {200, 150}});
        EXPECT_EQ(volume->GetValue(), 30);
        // Destroys the screen so the next pass's Open starts from a new one.
        screen->Destroy();
    }
}

// At 0 the decrease arrow is off. A click on the increase arrow at (350, 150) steps the value by
// 10 here and notifies once.
TEST_F(SliderTest, ArrowsStepAndAreOffAtTheirEnds) {
    Open(0);
    Frame({});
    THolder<CButtonControl> decrease = volume->GetDecreaseButton(), increase = volume->GetIncreaseButton();
    EXPECT_FALSE(decrease->IsEnabled());
    EXPECT_TRUE(increase->IsEnabled());
    Run({{350, 150}, {350, 150, L}, {350, 150}});
    EXPECT_EQ(volume->GetValue(), 10);
    EXPECT_EQ(log.Take(), (TLines{"volume value 10"}));
    // The arrows' enabled state catches up with a new value in a frame, so each check follows a
    // Frame. SetEnabled(false) on the slider, though, turns both arrows off at once.
    Frame({350, 150});
    EXPECT_TRUE(decrease->IsEnabled());
    // Clicking the decrease arrow at (50, 150) takes 10 back to 0, which switches that arrow off
    // again.
    Run({{50, 150}, {50, 150, L}, {50, 150}, {}});
    EXPECT_EQ(volume->GetValue(), 0);
    EXPECT_FALSE(decrease->IsEnabled());
    volume->SetValue(100, false);
    Frame({});
    EXPECT_FALSE(increase->IsEnabled());
    EXPECT_TRUE(decrease->IsEnabled());
    volume->SetEnabled(false);
    EXPECT_FALSE(increase->IsEnabled());
    EXPECT_FALSE(decrease->IsEnabled());
}

TEST_F(SliderTest, SliderWithoutACursorLogsAndIgnoresPresses) {
    OpenScreen("sliders");
    // Capture starts before CreateSlider, so the message written during creation is caught.
    Platform::CLogCapture capture;
    THolder<CSliderControl> flat = screen->CreateSlider("flat", 50, 0, 100, true);
    GoIdle();
    // The slider is still created; a press and release on it afterwards leave 50 and send no
    // notification.
    EXPECT_TRUE(capture.Contains("Slider \"flat\" has no \"_cursor\""));
    log.WatchValue(flat, "flat");
    Run({{150, 230}, {150, 230, L}, {150, 230}});
    EXPECT_EQ(flat->GetValue(), 50);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(SliderTest, CursorThatStaysOnItsAxisKeepsTheValue) {
    OpenScreen("sliders");
    THolder<CSliderControl> stuck = screen->CreateSlider("stuck", 30, 0, 100, true);
    GoIdle();
    // A press and release at (150, 70) on "stuck" must leave its start value 30 unchanged.
    Run({{150, 70}, {150, 70, L}, {150, 70}});
    EXPECT_EQ(stuck->GetValue(), 30);
}

// "reversed": its cursor runs from x = 300 down to x = 100 at y = 110. Presses and drags keep to
// the track between its two ends and count from its start, whichever way it runs.
TEST_F(SliderTest, ATrackAgainstItsAxisCountsFromItsStart) {
    OpenScreen("sliders");
    THolder<CSliderControl> reversed = screen->CreateSlider("reversed", 0, 0, 100, true);
    GoIdle();
    Frame({});
    ASSERT_EQ(reversed->GetTrackStart().x, 300.0f);
    ASSERT_EQ(reversed->GetTrackEnd().x, 100.0f);
    // Worked presses on a track from 300 to 100: x 280 is 20 px from the start, giving 10; x 150
    // is 150 px, giving 75; x 200 is halfway, giving 50. x 320 lies before the start and clamps to
    // 0; x 80 lies past the end and clamps to 100.
    const struct { int x, value; } presses[] = {{280, 10}, {150, 75}, {200, 50}, {320, 0}, {80, 100}};
    for (const auto& press : presses) {
        Run({{press.x, 110}, {press.x, 110, L}, {press.x, 110}});
        EXPECT_EQ(reversed->GetValue(), press.value) << "a press at x " << press.x;
    }
    // From 100 at x = 100, dragged 50 px towards the start.
    Run({{100, 110}, {100, 110, L}, {150, 110, L}, {150, 110}});
    // 50 px of the 200 px track is a quarter of the range, so 100 drops to 75 and the cursor
    // follows to x 150.
    EXPECT_EQ(reversed->GetValue(), 75);
    EXPECT_EQ(reversed->GetCursorPart()->GetPosition()->x, 150.0f);
}

// CreateSlider repairs its range. Equal bounds 5..5 widen to 5..6, and the start 7 is clamped to
// 6. Swapped bounds 9..3 are reordered to 3..9, and the start 1 clamps to 3.
TEST_F(SliderTest, FactoryKeepsTheRangeValid) {
    OpenScreen("sliders");
    THolder<CSliderControl> equal = screen->CreateSlider("flat", 7, 5, 5, true);
    THolder<CSliderControl> swapped = screen->CreateSlider("stuck", 1, 9, 3, true);
    EXPECT_EQ(equal->GetMinimum(), 5);
    EXPECT_EQ(equal->GetMaximum(), 6);
    EXPECT_EQ(equal->GetValue(), 6);
    EXPECT_EQ(swapped->GetMinimum(), 3);
    EXPECT_EQ(swapped->GetMaximum(), 9);
    EXPECT_EQ(swapped->GetValue(), 3);
}

}  // namespace
}  // namespace ZQ::HGENS::Test
