/*
 * Tests the list box "players" on the "lists" screen, with and without its scroll slider. Each
 * test builds it through Open: the list is filled, the controls read their rectangles with GoIdle,
 * and one empty frame runs before the log starts watching. The tests then drive the list by code
 * (SetSelected, AddItem, RemoveItem, Clear), by the slider's value, or by mouse frames through
 * Run. They check the rows shown, the first row, the slider value and the events the log took.
 * TearDown releases the list before the fixture's own teardown.
 */
#include <string>
#include <vector>

#include "gui/controls/ListBoxControl.h"
#include "gui/controls/SliderControl.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

using TLines = std::vector<std::string>;

// "players": three rows of 32 px in (96, 102) - (224, 198); its slider "players_slider" runs
// from y = 110 to 190 at x = 260, with arrows at (260, 80) and (260, 220).
class ListBoxTest : public CControlTest {
protected:
    // The log starts watching only after the empty frame, so the items added here and the settling
    // of the first frame never reach the lines a test takes.
    void Open(bool withSlider, int items) {
        OpenScreen("lists");
        players = screen->CreateListBox("players", withSlider);
        for (int i = 0; i < items; ++i)
            players->AddItem(Name(i));
        GoIdle();
        Frame({});
        log.WatchList(players, "players");
    }
    void TearDown() override {
        players.Reset();
        CControlTest::TearDown();
    }

    // Rows show this text behind a number counted from one and padded to two characters: " 1.
    // player 0", but "10. player 9".
    static std::wstring Name(int i) { return L"player " + std::to_wstring(i); }
    std::wstring RowText(int row) const { return players->GetRow(row)->GetChildText("_text"); }
    bool RowShown(int row) const { return players->GetRow(row)->IsEnabled(); }
    std::string RowTrack(int row) const { return TrackOf(players->GetRow(row)); }
    // Hover, press and release at x = 160, then a move to (10, 10) off the list, so each click
    // starts with the pointer outside.
    void ClickAt(int y) { Run({{160, y}, {160, y, L}, {160, y}, {10, 10}}); }

    THolder<CListBoxControl> players;
};

// With 2 items, the third row is hidden and item 0 is selected from the start. Selecting item 9 of
// 10 gives first row 7 = 10 - 3, which puts it in the bottom row. FindItem matches whole texts
// only, so "player" gives -1.
TEST_F(ListBoxTest, ShowsItemsNumberedFromOneInItsRows) {
    Open(false, 2);
    ASSERT_EQ(players->GetRowCount(), 3);
    EXPECT_EQ(players->GetRowHeight(), 32);
    EXPECT_EQ(RowText(0), L" 1. player 0");
    EXPECT_EQ(RowText(1), L" 2. player 1");
    EXPECT_FALSE(RowShown(2));
    EXPECT_EQ(RowTrack(0), "_selected");
    EXPECT_EQ(RowTrack(1), "_unselected");
    for (int i = 2; i < 10; ++i)
        players->AddItem(Name(i));
    players->SetSelected(9);
    EXPECT_EQ(players->GetFirstRow(), 7);
    EXPECT_EQ(RowText(2), L"10. player 9");
    EXPECT_EQ(std::wstring(players->GetSelectedText()), L"player 9");
    EXPECT_EQ(players->FindItem(L"player 3"), 3);
    EXPECT_EQ(players->FindItem(L"player"), -1);
}

// With 5 items in 3 rows, the last page starts at 2 = 5 - 3 and the slider shows it as 100. Going
// back to item 1 returns to page 0 and value 0. SetSelected(5) is out of range, and the second
// SetSelected(1) changes nothing, so neither is logged.
TEST_F(ListBoxTest, SelectingScrollsByPages) {
    Open(true, 5);
    players->SetSelected(4);
    EXPECT_EQ(players->GetFirstRow(), 2);
    EXPECT_EQ(players->GetHighlightedRow(), 2);
    EXPECT_EQ(RowTrack(2), "_selected");
    EXPECT_EQ(players->GetSlider()->GetValue(), 100);
    players->SetSelected(1);
    EXPECT_EQ(players->GetFirstRow(), 0);
    EXPECT_EQ(RowTrack(1), "_selected");
    EXPECT_EQ(RowTrack(2), "_unselected");
    EXPECT_EQ(players->GetSlider()->GetValue(), 0);
    players->SetSelected(5);
    players->SetSelected(1);
    // The list's own moves of its slider are no scrolling.
    EXPECT_EQ(log.Take(), (TLines{"players selected 4", "players selected 1"}));
}

// The rows cover y 102-133, 134-165 and 166-197, so y = 150 hits row 1 and y = 180 hits row 2. A
// click on the selected row or on a row without an item logs nothing; the three "items" lines come
// from the AddItem calls.
TEST_F(ListBoxTest, ClicksSelectOnlyWholeRowsThatHoldAnItem) {
    Open(false, 2);
    ClickAt(150);  // the second row
    EXPECT_EQ(players->GetSelected(), 1);
    EXPECT_EQ(RowTrack(1), "_selected");
    EXPECT_EQ(RowTrack(0), "_unselected");
    ClickAt(150);  // the selected one
    ClickAt(180);  // the third row, empty
    for (int i = 2; i < 5; ++i)
        players->AddItem(Name(i));
    ClickAt(198);  // the bottom edge pixel lies below the third row
    EXPECT_EQ(players->GetSelected(), 1);
    EXPECT_EQ(log.Take(), (TLines{"players selected 1", "players items", "players items", "players items"}));
}

// The step is 100 / (5 - 3) = 50, and the first row is the value divided by the step, rounded
// down: 49 gives 0 and 99 gives 1. Only 50, 100 and the return to 0 change the first row, which
// makes the three "scrolled" lines.
TEST_F(ListBoxTest, SliderScrollsTheRowsByItsValue) {
    Open(true, 5);
    THolder<CSliderControl> slider = players->GetSlider();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->GetName(), "players_slider");
    EXPECT_TRUE(slider->IsVisible());
    EXPECT_FALSE(slider->IsHorizontal());
    EXPECT_EQ(slider->GetStep(), 50);
    struct CStep {
        int value;
        int first;
    };
    for (const CStep& step : {CStep{49, 0}, CStep{50, 1}, CStep{99, 1}, CStep{100, 2}, CStep{0, 0}}) {
        slider->SetValue(step.value, false);
        EXPECT_EQ(players->GetFirstRow(), step.first) << step.value;
    }
    EXPECT_EQ(RowText(0), L" 1. player 0");
    EXPECT_EQ(log.Take(), (TLines{"players scrolled", "players scrolled", "players scrolled"}));

    // One press of the slider's increase arrow scrolls one row.
    Run({{260, 220}, {260, 220, L}, {260, 220}});
    // The arrow at (260, 220) raises the value by one step, 0 to 50, which is one row.
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(players->GetFirstRow(), 1);
    EXPECT_EQ(RowText(0), L" 2. player 1");
    EXPECT_EQ(log.Take(), (TLines{"players scrolled"}));
}

// Each press of an arrow scrolls exactly one row, also where the steps of 100 / (items - rows)
// do not add up to whole rows: down to the last page, and back up to the first.
TEST_F(ListBoxTest, EveryArrowPressScrollsExactlyOneRow) {
    Open(true, 0);
    THolder<CSliderControl> slider = players->GetSlider();
    const auto press = [&](int y) { Run({{260, y}, {260, y, L}, {260, y}, {10, 10}}); };
    for (int items : {5, 6, 9, 10, 16, 40, 103}) {
        SCOPED_TRACE(items);
        players->Clear();
        for (int i = 0; i < items; ++i)
            players->AddItem(Name(i));
        Frame({});
        // For 103 items, last = 100 and the step is 1; for 10 items, last = 7, so the steps of 100
        // / 7 are not whole rows.
        const int last = items - players->GetRowCount();
        for (int first = 1; first <= last; ++first) {
            press(220);
            ASSERT_EQ(players->GetFirstRow(), first) << "down, value " << slider->GetValue();
        }
        EXPECT_EQ(slider->GetValue(), 100);
        for (int first = last - 1; first >= 0; --first) {
            press(80);
            ASSERT_EQ(players->GetFirstRow(), first) << "up, value " << slider->GetValue();
        }
        EXPECT_EQ(slider->GetValue(), 0);
    }
}

// Taking an item away keeps the page the slider shows, as far as the shorter list reaches, and
// the selection on its item.
TEST_F(ListBoxTest, RemovingKeepsThePageWhereItCan) {
    struct CCase {
        int items, select, remove, first;
    };
    // In {10, 7, 9, 6}, removing item 9 leaves 9 items, whose last page starts at 6. In {5, 4, 3,
    // 1}, item 3 goes from in front of the selection and "player 4" stays selected on the last
    // page, which starts at 1.
    for (const CCase& c : {CCase{10, 3, 9, 3}, CCase{10, 7, 9, 6}, CCase{6, 3, 5, 2}, CCase{17, 9, 0, 9},
                           CCase{5, 4, 3, 1}, CCase{4, 1, 3, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.items << " items, " << c.select << " selected, " << c.remove << " removed");
        Open(true, c.items);
        players->SetSelected(c.select);
        players->RemoveItem(c.remove);
        EXPECT_EQ(players->GetFirstRow(), c.first);
        EXPECT_EQ(players->GetFirstRowFromSlider(), c.first) << "the slider stands for the page shown";
        EXPECT_EQ(std::wstring(players->GetSelectedText()), Name(c.select))
            << "also just behind the one removed";
        // Each case opens the screen and the list anew.
        players.Reset();
    }
}

// 3 items fit the 3 rows, so the slider is hidden until a fourth item arrives.
TEST_F(ListBoxTest, SliderShowsOnlyWhileTheItemsExceedTheRows) {
    Open(true, 3);
    THolder<CSliderControl> slider = players->GetSlider();
    EXPECT_FALSE(slider->IsVisible());
    players->AddItem(Name(3));
    EXPECT_TRUE(slider->IsVisible());
    Frame({});
    for (int i = 4; i < 103; ++i)
        players->AddItem(Name(i));
    // 100 / (103 - 3) = 1.
    EXPECT_EQ(slider->GetStep(), 1);  // one row a step, up to 100 items more than rows
    players->SetVisible(false);
    EXPECT_FALSE(slider->IsVisible());
    players->SetVisible(true);
    players->SetEnabled(false);
    EXPECT_FALSE(slider->IsEnabled());
    EXPECT_EQ(TrackOf(players->GetAnimation()), "_disabled");

    // A slider taken away stays in the screen, but no longer scrolls the list.
    players->SetSelected(50);
    // 50 - 2 = 48, so item 50 is in the bottom row.
    EXPECT_EQ(players->GetFirstRow(), 48);
    players->SetScrollSlider(false, screen);
    EXPECT_FALSE(players->GetSlider());
    slider->SetValue(0, false);
    EXPECT_EQ(players->GetFirstRow(), 48);
}

// Removing item 1 moves the selection from 3 to 2 and logs only "items". Removing the selected
// item logs "selected 1" before "items". Indexes 7 and -1 are out of range and log nothing.
TEST_F(ListBoxTest, RemovingKeepsTheSelectionOnItsItem) {
    Open(false, 5);
    players->SetSelected(3);
    log.Take();
    players->RemoveItem(1);  // in front of the selected one
    EXPECT_EQ(players->GetSelected(), 2);
    EXPECT_EQ(std::wstring(players->GetSelectedText()), L"player 3");
    EXPECT_EQ(RowTrack(2), "_selected");
    EXPECT_EQ(RowTrack(1), "_unselected");
    players->RemoveItem(2);  // the selected one: its predecessor
    EXPECT_EQ(players->GetSelected(), 1);
    EXPECT_EQ(std::wstring(players->GetSelectedText()), L"player 2");
    players->RemoveItem(7);
    players->RemoveItem(-1);
    players->SetSelected(0);
    players->RemoveItem(0);  // the selected first one: the next item, still index 0
    EXPECT_EQ(players->GetSelected(), 0);
    EXPECT_EQ(std::wstring(players->GetSelectedText()), L"player 2");
    EXPECT_EQ(log.Take(), (TLines{"players items", "players selected 1", "players items",
                                  "players selected 0", "players items"}));
}

// After Clear the selection is 0 with no text, every row and the slider are hidden, and one
// "items" is logged. Items added afterwards select the first row again.
TEST_F(ListBoxTest, ClearingEmptiesTheListAndItsHighlight) {
    Open(true, 5);
    players->SetSelected(2);
    log.Take();
    players->Clear();
    EXPECT_EQ(players->GetSelected(), 0);
    EXPECT_EQ(players->GetSelectedText(), nullptr);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(RowShown(row));
    EXPECT_FALSE(players->GetSlider()->IsVisible());
    EXPECT_EQ(log.Take(), (TLines{"players items"}));
    for (int i = 0; i < 3; ++i)
        players->AddItem(Name(i));
    EXPECT_EQ(RowTrack(0), "_selected");
    EXPECT_EQ(RowTrack(2), "_unselected");
}

// A list with no rows has row height 0. Selecting by code still works, and the mouse events are
// still reported, but the click hits no row, so item 1 stays selected.
TEST_F(ListBoxTest, ListWithoutRowsDividesByNothing) {
    OpenScreen("lists");
    THolder<CListBoxControl> empty = screen->CreateListBox("empty", false);
    GoIdle();
    EXPECT_EQ(empty->GetRowCount(), 0);
    EXPECT_EQ(empty->GetRowHeight(), 0);
    empty->AddItem(L"a");
    empty->AddItem(L"b");
    empty->SetSelected(1);
    EXPECT_EQ(empty->GetSelected(), 1);
    log.Watch(empty, "empty");
    Run({{50, 260}, {50, 260, L}, {50, 260}});
    EXPECT_EQ(log.Take(),
              (TLines{"empty enter", "empty down 1", "empty up 0", "empty click 0", "empty enter"}));
    EXPECT_EQ(empty->GetSelected(), 1);
}

}  // namespace
}  // namespace ZQ::HGENS::Test
