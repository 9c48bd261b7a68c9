/*
 * Tests check boxes on the "checks" screen. It checks that they start with the look of their
 * value, both in the track they play and in the pixels drawn. It checks that a click toggles the
 * value and announces it before the click event. It checks that disabling clears hover until the
 * mouse comes back. Controls are made by name with their start value, GoIdle reads their
 * rectangles, and frames are driven through the fixture.
 */
#include <string>
#include <vector>

#include "gui/controls/CheckBoxControl.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

using TLines = std::vector<std::string>;

// "sound" on (124, 134) - (156, 166), "music" on (244, 134) - (276, 166).
class CheckBoxTest : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpenScreen("checks");
    }
};

TEST_F(CheckBoxTest, StartsWithTheLookOfItsValue) {
    THolder<CCheckBoxControl> sound = screen->CreateCheckBox("sound", true);
    THolder<CCheckBoxControl> music = screen->CreateCheckBox("music", false);
    GoIdle();
    EXPECT_EQ(sound->GetRect(), (CRect{124, 134, 156, 166}));
    EXPECT_EQ(std::wstring(sound->GetText()), L"Sound");
    EXPECT_TRUE(sound->Checked);
    EXPECT_FALSE(music->Checked);
    // Attaching plays the button's "_up", which must not hide the value.
    EXPECT_EQ(TrackOf(sound->GetAnimation()), "_checked");
    EXPECT_EQ(TrackOf(music->GetAnimation()), "_unchecked");

    // Drawn: the mark at (10, 10) of the box shows only on the checked one.
    Frame({});
    Draw();
    // Each pixel is 10 px into its box: sound starts at (124, 134) and music at (244, 134).
    const uint32_t checked = Pixel(124 + 10, 134 + 10), unchecked = Pixel(244 + 10, 134 + 10);
    EXPECT_GT(GETG(checked), 120u) << std::hex << checked;
    EXPECT_LT(GETR(checked), 60u) << std::hex << checked;
    // The unchecked box must not be clearly greener than it is red.
    EXPECT_LT(GETG(unchecked), GETR(unchecked) + 40u) << std::hex << unchecked;
}

TEST_F(CheckBoxTest, ClickTogglesShowsAndNotifiesBeforeTheClick) {
    THolder<CCheckBoxControl> music = screen->CreateCheckBox("music", false);
    GoIdle();
    log.Watch(music, "music");
    // Both watchers write to the same log, so "checked" lines appear in the order they fire
    // relative to up, click and enter.
    log.WatchChecked(music, "music");
    struct CStep {
        CInput input;
        const char* track;
        TLines events;
    };
    const CStep steps[] = {
        {{260, 150}, "_over_unchecked", {"music enter"}},
        {{260, 150, L}, "_over_unchecked", {"music down 1"}},
        // Every entry of a check box fires its enter event, also the one after a release.
        {{260, 150}, "_over_checked", {"music up 0", "music checked 1", "music click 0", "music enter"}},
        {{260, 150, L}, "_over_checked", {"music down 1"}},
        {{260, 150}, "_over_unchecked", {"music up 0", "music checked 0", "music click 0", "music enter"}},
        {{350, 150}, "_unchecked", {"music leave"}},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.track);
        Frame(step.input);
        EXPECT_EQ(TrackOf(music->GetAnimation()), step.track);
        EXPECT_EQ(log.Take(), step.events);
    }
}

TEST_F(CheckBoxTest, DisabledLookAndHoverClearedUntilTheMouseReturns) {
    THolder<CCheckBoxControl> sound = screen->CreateCheckBox("sound", true);
    GoIdle();
    Run({{140, 150}});
    ASSERT_TRUE(sound->IsHover());
    sound->SetEnabled(false);
    EXPECT_FALSE(sound->IsHover());
    EXPECT_EQ(TrackOf(sound->GetAnimation()), "_disabled_checked");
    // A press and release over the disabled box leave its value as it was.
    Run({{140, 150, L}, {140, 150}});
    EXPECT_TRUE(sound->Checked);
    sound->SetEnabled(true);
    // Hover was cleared by the disable, so re-enabling shows "_checked" while the mouse is still
    // over the box.
    EXPECT_EQ(TrackOf(sound->GetAnimation()), "_checked");
    Run({{140, 150}});
    // Only the next frame over the box finds it hovered again.
    EXPECT_EQ(TrackOf(sound->GetAnimation()), "_over_checked");
}

}  // namespace
}  // namespace ZQ::HGENS::Test
