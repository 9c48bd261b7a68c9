/*
 * Tests the button control on the "buttons" screen: how it binds its part, caption and hit area,
 * which track it plays as scripted mouse frames move and press over it, and how disabling or
 * hiding it changes hover and enter events. It also covers custom buttons built straight on scene
 * parts. Each test creates its controls by name and calls GoIdle so they read their rectangles. It
 * then drives frames with Run or Frame and compares TrackOf the control's animation with the lines
 * from log.Take. Take empties the log, so each check sees only the events since the previous Take.
 */
#include <ostream>
#include <string>
#include <vector>

#include "framework/scene/Scene.h"
#include "gui/controls/ButtonControl.h"
#include "gui/controls/ControlStates.h"
#include "gui/controls/CustomButton.h"
#include "platform/Log.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

using TLines = std::vector<std::string>;

// "play" has its hit area (96, 74) - (224, 106) and a badge beside it at x 248 - 264; "plain",
// 100 px lower, has no hit area of its own.
class ButtonTest : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        // The base SetUp's GTEST_SKIP and ASSERTs return only from that function, so this returns
        // too rather than open a screen on an engine that never started.
        if (IsSkipped() || HasFatalFailure()) return;
        OpenScreen("buttons");
        play = screen->CreateButton("play");
        plain = screen->CreateButton("plain");
        // Watch comes after CreateButton, which already attached the controls, so "attached" never
        // appears in these logs.
        GoIdle();
        log.Watch(play, "play");
        log.Watch(plain, "plain");
    }
    void TearDown() override {
        // The holders are released before the base TearDown destroys the screen and compares the
        // live object count.
        play.Reset();
        plain.Reset();
        CControlTest::TearDown();
    }

    THolder<CButtonControl> play;
    THolder<CButtonControl> plain;
};

TEST_F(ButtonTest, BindsItsPartCaptionAndHitArea) {
    ASSERT_TRUE(play->GetAnimation());
    EXPECT_EQ(std::wstring(play->GetText()), L"Play");
    EXPECT_EQ(play->GetRect(), (CRect{96, 74, 224, 106}));
    // plain has no hit area, so its rectangle is the whole part, 96 to 272 wide, and that includes
    // the badge.
    EXPECT_EQ(plain->GetRect(), (CRect{96, 174, 272, 206}));  // the badge included
    EXPECT_EQ(TrackOf(play->GetAnimation()), "_up");
    EXPECT_EQ(play->GetStateKind(), CONTROL_STATE_INIT);

    // The badge is no part of play's hit area, but of plain's.
    Run({{256, 90}, {256, 190}});
    EXPECT_EQ(log.Take(), (TLines{"plain enter"}));
}

// With no part, the rectangle stays CRect{}, and a press and release at (0, 0) must still fire
// nothing.
TEST_F(ButtonTest, UnboundButtonIsNeverHitNotEvenAtTheOrigin) {
    THolder<CButtonControl> ghost = screen->CreateButton("ghost");
    log.Watch(ghost, "ghost");
    EXPECT_FALSE(ghost->GetAnimation());
    EXPECT_EQ(ghost->GetText(), nullptr);
    EXPECT_EQ(ghost->GetRect(), CRect{});
    Run({{0, 0}, {0, 0, L}, {0, 0}});
    EXPECT_TRUE(log.Take().empty());
}

// The root's own "_item_inner" hosts nothing; the layout in its first drawable has the part.
class NestedButtonTest : public CControlTest {};

TEST_F(NestedButtonTest, BindsInTheFirstDrawablesLayout) {
    OpenScreen("nested");
    THolder<CButtonControl> inner = screen->CreateButton("inner");
    ASSERT_TRUE(inner->GetAnimation());
    EXPECT_EQ(std::wstring(inner->GetText()), L"Inner");
    EXPECT_EQ(inner->GetRect(), (CRect{36, 134, 164, 166}));
}

// Each frame's look of "play" and the events it fired.
struct CLookFrame {
    CInput input;
    const char* track;
    TLines events;
};

struct CLookScript {
    const char* name;
    std::vector<CLookFrame> frames;
};
// gtest prints a parameter with this in failure messages, so a failing case shows the script's
// name.
void PrintTo(const CLookScript& script, std::ostream* os) {
    *os << script.name;
}

// x 300 is right of play's hit area (right edge 224), and (160, 90) is its centre. In
// PressAndLeave, dragging out with the button held plays "_leave", and the release outside adds no
// up or click. In TwoClicksOneEnter the button stays hovered after a release, so later presses
// fire no second enter.
const CLookScript kLookScripts[] = {
    {"Click",
     {{{300, 90}, "_up", {}},
      {{160, 90}, "_over", {"play enter"}},
      {{160, 90, L}, "_down", {"play down 1"}},
      // The release plays "_up", then the Over state's entry "_over" without a second enter.
      {{160, 90}, "_over", {"play up 0", "play click 0"}},
      {{300, 90}, "_leave", {"play leave"}}}},
    {"PressAndLeave",
     {{{160, 90}, "_over", {"play enter"}},
      {{160, 90, L}, "_down", {"play down 1"}},
      {{300, 90, L}, "_leave", {"play leave"}},
      {{300, 90}, "_leave", {}}}},
    {"TwoClicksOneEnter",
     {{{160, 90}, "_over", {"play enter"}},
      {{160, 90, L}, "_down", {"play down 1"}},
      {{160, 90}, "_over", {"play up 0", "play click 0"}},
      {{160, 90, L}, "_down", {"play down 1"}},
      {{160, 90}, "_over", {"play up 0", "play click 0"}}}},
};

class ButtonLooks : public ButtonTest, public ::testing::WithParamInterface<CLookScript> {};

TEST_P(ButtonLooks, FollowTheMouse) {
    for (const CLookFrame& frame : GetParam().frames) {
        // All the scripts use y 90, so x and the held buttons are enough to tell the frames apart.
        SCOPED_TRACE(std::to_string(frame.input.x) + ", " + std::to_string(frame.input.buttons));
        Frame(frame.input);
        EXPECT_EQ(TrackOf(play->GetAnimation()), frame.track);
        EXPECT_EQ(log.Take(), frame.events);
    }
}

// Each instance is named after its script, such as "Scripts/ButtonLooks.FollowTheMouse/Click".
INSTANTIATE_TEST_SUITE_P(Scripts, ButtonLooks, ::testing::ValuesIn(kLookScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, DisablingAHoveredButtonShowsItsDisabledLookWithoutALeave) {
    Run({{160, 90}});
    ASSERT_TRUE(play->IsHover());
    // This drops the enter from the first frame, so the final check sees only what the disable and
    // the later frames fire.
    log.Take();
    play->SetEnabled(false);
    EXPECT_EQ(TrackOf(play->GetAnimation()), "_disabled");
    EXPECT_FALSE(play->IsHover());
    // While disabled, leaving, pressing and releasing over the button add no lines.
    Run({{300, 90}, {160, 90, L}, {160, 90}});
    EXPECT_EQ(log.Take(), (TLines{"play disabled"}));
    // The mouse is still over the button, but after re-enabling it shows "_up" and not "_over".
    play->SetEnabled(true);
    EXPECT_EQ(TrackOf(play->GetAnimation()), "_up");
}

// A click handler that takes the button away: the release's own re-entry never comes, so the
// next real entry must fire its enter event.
struct CTakeAway {
    CButtonControl* button;
    // If true, the click hides the button; otherwise it disables it.
    bool hide;
    void OnClick(TControlPtr, const TPoint<int>&, int) {
        if (hide)
            button->SetVisible(false);
        else
            button->SetEnabled(false);
    }
};

class ButtonTakenAwayInItsClick : public ButtonTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ButtonTakenAwayInItsClick, FiresItsEnterWhenBack) {
    const bool hide = GetParam();
    CTakeAway handler{play.Get(), hide};
    play->ClickEvent.Subscribe(&handler, &CTakeAway::OnClick);
    // Enter, press, then a release that fires the click and takes the button away, then a move
    // outside.
    Run({{160, 90}, {160, 90, L}, {160, 90}, {300, 90}});
    log.Take();
    if (hide)
        play->SetVisible(true);
    else
        play->SetEnabled(true);
    // The first frame stays outside, so the move to (160, 90) is a real entry and must log
    // "enter".
    Run({{300, 90}, {160, 90}});
    EXPECT_EQ(log.Take(), (TLines{hide ? "play shown" : "play enabled", "play enter"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ButtonTakenAwayInItsClick, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Hidden" : "Disabled"); });

TEST_F(ButtonTest, HidingHidesThePart) {
    play->SetVisible(false);
    // Hiding the control turns off its part animation, and showing it turns the part back on.
    EXPECT_FALSE(play->GetAnimation()->IsEnabled());
    play->SetVisible(true);
    EXPECT_TRUE(play->GetAnimation()->IsEnabled());
}

// Custom buttons on parts that the test moves itself, made in the screen's scene at (200, 150):
// the hit area is then (136, 134) - (264, 166).
class CustomButtonTest : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpenScreen("buttons");
    }

    // Each call makes a new part in the screen's scene at (200, 150), so the two buttons of a test
    // never share one.
    TAnimationPtr Part() {
        TAnimationPtr part = screen->GetScene()->CreateAnimation("gui_controls.button");
        part->SetXY(200, 150);
        return part;
    }
};

TEST_F(CustomButtonTest, FollowsAMovingPartOnlyWithTrackRect) {
    THolder<CCustomButton> tracking, fixed;
    // The third argument says whether the button follows its part's rectangle: true for tracking,
    // false for fixed.
    CCustomButton::Create(tracking, Part(), true);
    CCustomButton::Create(fixed, Part(), false);
    ASSERT_TRUE(tracking);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(tracking->GetName(), "button");
    // No caption key "item_button": the empty caption shows the layout's default text.
    EXPECT_EQ(std::wstring(tracking->GetText()), L"Button");
    EXPECT_EQ(TrackOf(tracking->GetAnimation()), "_up");
    const CRect start{136, 134, 264, 166};
    EXPECT_EQ(tracking->GetRect(), start);
    EXPECT_EQ(fixed->GetRect(), start);
    screen->Adopt(tracking);
    screen->Adopt(fixed);
    tracking->GetAnimation()->SetX(250);
    fixed->GetAnimation()->SetX(250);
    // Two frames with the mouse at the origin and no buttons held, only so the updates run after
    // the move.
    Run({{}, {}});
    // Moving the part from x 200 to 250 shifts the hit area by 50: 136 + 50 = 186 and 264 + 50 =
    // 314.
    EXPECT_EQ(tracking->GetRect(), (CRect{186, 134, 314, 166}));
    EXPECT_EQ(fixed->GetRect(), start);
    // The button's own refresh knows no hit area of a custom button: the whole part, badge included.
    fixed->UpdateRect();
    EXPECT_EQ(fixed->GetRect(), (CRect{186, 134, 362, 166}));
}

TEST_F(CustomButtonTest, HasNoStateUntilItsEnabledFlagChanges) {
    THolder<CCustomButton> button;
    CCustomButton::Create(button, Part(), true);
    ASSERT_TRUE(button);
    screen->Adopt(button);
    log.Watch(button, "custom");
    // A state kind of 0 goes with no event at all from the click at the part's centre below.
    EXPECT_EQ(button->GetStateKind(), 0);
    Run({{200, 150}, {200, 150, L}, {200, 150}});
    EXPECT_TRUE(log.Take().empty());
    button->SetEnabled(false);
    button->SetEnabled(true);
    // Turning the button off and on again gives it the INIT state, after which clicks fire the
    // usual events.
    EXPECT_EQ(button->GetStateKind(), CONTROL_STATE_INIT);
    Run({{200, 150}, {200, 150, L}, {200, 150}});
    EXPECT_EQ(log.Take(), (TLines{"custom disabled", "custom enabled", "custom enter", "custom down 1",
                                  "custom up 0", "custom click 0"}));
}

TEST_F(CustomButtonTest, WithoutAnAnimationLogsAndMakesNothing) {
    Platform::CLogCapture capture;
    THolder<CCustomButton> button;
    // An empty animation leaves the holder empty, and Create logs a line that names itself.
    CCustomButton::Create(button, TAnimationPtr(), true);
    EXPECT_FALSE(button);
    EXPECT_TRUE(capture.Contains("CCustomButton::Create"));
}

}  // namespace
}  // namespace ZQ::HGENS::Test
