/*
 * Tests the radio group "level" on the "radios" screen, which starts with item 0 selected. SetUp
 * logs the group's selection and each item's checked changes, so a test can compare the order of
 * item and group events. Click hovers, presses and releases, then moves 100 px down, off the
 * items.
 */
#include <string>
#include <vector>

#include "gui/controls/RadioGroupControl.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

using TLines = std::vector<std::string>;

// The group "level": items centred on (120, 110), (200, 110) and (280, 110), 32 × 32 each.
class RadioGroupTest : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpenScreen("radios");
        level = screen->CreateRadioGroup("level", 0);
        GoIdle();
        log.WatchRadio(level, "level");
        for (int i = 0; i < level->GetItemCount(); ++i)
            log.WatchChecked(level->GetItem(i), level->GetItem(i)->GetName());
    }
    void TearDown() override {
        level.Reset();
        CControlTest::TearDown();
    }

    void Click(int x, int y) { Run({{x, y}, {x, y, L}, {x, y}, {x, y + 100}}); }

    THolder<CRadioGroupControl> level;
};

// The group's rectangle spans its items: 120 - 16 = 104 to 280 + 16 = 296 across, and 110 ± 16
// down. The count is the three items of level, the one of gap, and the two groups.
TEST_F(RadioGroupTest, MakesOneItemPerNumberedPartUntilTheFirstGap) {
    ASSERT_EQ(level->GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level->GetItem(i)->GetTag(), i);
        EXPECT_EQ(level->GetItem(i)->GetName(), "level_radio_" + std::to_string(i + 1));
        EXPECT_EQ(level->GetItem(i)->Checked, i == 0);
    }
    EXPECT_EQ(std::wstring(level->GetItem(2)->GetText()), L"Hard");
    EXPECT_EQ(level->GetSelected(), 0);
    EXPECT_EQ(level->GetRect(), (CRect{104, 94, 296, 126}));

    THolder<CRadioGroupControl> gap = screen->CreateRadioGroup("gap", -1);
    EXPECT_EQ(gap->GetItemCount(), 1);  // "_radio_3" exists, "_radio_2" does not
    EXPECT_EQ(gap->GetSelected(), -1);
    EXPECT_EQ(screen->GetControlCount(), 3 + 1 + 1 + 1);
}

// The new item is checked first, then the old one is unchecked, and only then does the group
// report the selection.
TEST_F(RadioGroupTest, ClickingAnotherItemMovesTheSelection) {
    Click(280, 110);
    EXPECT_EQ(log.Take(), (TLines{"level_radio_3 checked 1", "level_radio_1 checked 0", "level selected 2"}));
    EXPECT_EQ(level->GetSelected(), 2);
    EXPECT_FALSE(level->GetItem(0)->Checked);
    EXPECT_TRUE(level->GetItem(2)->Checked);
}

// The selected item is unchecked by the click and checked again. The group logs nothing, and the
// item ends in the checked look.
TEST_F(RadioGroupTest, ClickingTheSelectedItemKeepsItChecked) {
    Click(120, 110);
    EXPECT_EQ(log.Take(), (TLines{"level_radio_1 checked 0", "level_radio_1 checked 1"}));
    EXPECT_TRUE(level->GetItem(0)->Checked);
    EXPECT_EQ(TrackOf(level->GetItem(0)->GetAnimation()), "_checked");
}

// Selecting the current index, or an index outside -1 to 2, logs nothing. The index -1 unchecks
// all items, and repeating it logs nothing more.
TEST_F(RadioGroupTest, SelectingByCodeIgnoresIndexesOutOfRange) {
    level->SetSelected(0);
    level->SetSelected(3);
    level->SetSelected(-2);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(level->GetSelected(), 0);
    level->SetSelected(1);
    EXPECT_EQ(log.Take(), (TLines{"level_radio_1 checked 0", "level_radio_2 checked 1", "level selected 1"}));
    level->SetSelected(-1);
    EXPECT_EQ(log.Take(), (TLines{"level_radio_2 checked 0", "level selected -1"}));
    level->SetSelected(-1);
    EXPECT_TRUE(log.Take().empty());
}

// A disabled item's track joins the disabled look with its checked state, and the click on the
// middle item changes nothing. Hiding the group leaves the items enabled but hides them and their
// animations.
TEST_F(RadioGroupTest, DisablingAndHidingReachEveryItem) {
    level->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(level->GetItem(i)->IsEnabled());
    EXPECT_EQ(TrackOf(level->GetItem(0)->GetAnimation()), "_disabled_checked");
    EXPECT_EQ(TrackOf(level->GetItem(1)->GetAnimation()), "_disabled_unchecked");
    Click(200, 110);
    EXPECT_EQ(level->GetSelected(), 0);
    level->SetEnabled(true);
    level->SetVisible(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(level->GetItem(i)->IsEnabled());
        EXPECT_FALSE(level->GetItem(i)->IsVisible());
        EXPECT_FALSE(level->GetItem(i)->GetAnimation()->IsEnabled());
    }
}

// x = 160 lies in the gap between the first two items, and x = 296 is the group's right edge. The
// pointer only leaves at x = 297, so there is a single enter and leave.
TEST_F(RadioGroupTest, GroupIsOneAreaAcrossTheGapsBetweenItems) {
    log.Watch(level, "group");
    Run({{50, 110}, {120, 110}, {160, 110}, {200, 110}, {296, 126}, {297, 110}});
    EXPECT_EQ(log.Take(), (TLines{"group enter", "group leave"}));
}

}  // namespace
}  // namespace ZQ::HGENS::Test
