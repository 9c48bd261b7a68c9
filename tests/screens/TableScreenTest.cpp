/*
 * Drives the kitchen table screen of the sample pack through its clicks. Each thing on the table
 * sparkles until it is clicked. A click on most things opens a WarningScreen message that is
 * closed with "ok", while the box opens a TutorialScreen page instead. Once all five things have
 * been looked at, "skip" gives way to "continue" with a single arrow, and moving the mouse onto
 * "continue" removes that arrow. The fixture keeps the table in its own holder, so its buttons and
 * arrow can still be read between the screens it opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rounds/base/TutorialPages.h"
#include "screens/table/TableScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using ZQ::THolder;

// The kitchen table of the sample pack ("table.main").
class TableScreenTest : public SortScreensFixture {
protected:
    // Waits until the table is on top so that its controls are laid out. The cast yields null if
    // the name opens a screen of another type.
    CTableScreen* OpenTable() {
        table = Open("TableScreen", "table.main");
        EXPECT_TRUE(UntilOnTop("TableScreen"));
        return dynamic_cast<CTableScreen*>(table.Get());
    }
    CTableButton* Thing(const std::string& name) {
        return dynamic_cast<CTableButton*>(table->FindControl(name).Get());
    }
    // A name the table does not have counts as not visible, not as an error.
    bool Visible(const std::string& name) {
        THolder<ZQ::HGENS::CBaseControl> control = table->FindControl(name);
        return control && control->IsVisible();
    }
    // A thing clicked, its message read and closed with "ok".
    void LookAt(const std::string& thing) {
        // Both waits are asserted, so callers wrap LookAt in ASSERT_NO_FATAL_FAILURE to stop on a
        // message that never opened or closed.
        Click(thing);
        ASSERT_TRUE(UntilOnTop("WarningScreen")) << thing;
        Click("ok");
        ASSERT_TRUE(UntilOnTop("TableScreen")) << thing;
    }

    THolder<ZQ::IScreen> table;
};

TEST_F(TableScreenTest, EveryThingSparklesUntilItIsLookedAt) {
    CTableScreen* screen = OpenTable();
    ASSERT_TRUE(screen);
    // Each thing in kItems starts with one to four sparkles and its "_first" look, played on the
    // animation track of that name.
    for (const char* name : CTableScreen::kItems) {
        CTableButton* thing = Thing(name);
        ASSERT_TRUE(thing) << name;
        EXPECT_GE(thing->GetSparkles().size(), 1u) << name;
        EXPECT_LE(thing->GetSparkles().size(), 4u) << name;
        EXPECT_EQ(thing->GetLookSuffix(), "_first");
        EXPECT_EQ(TrackOf(thing->GetAnimation()), "_first") << name;
    }
    EXPECT_TRUE(Visible("skip"));
    EXPECT_FALSE(Visible("continue"));
    // "pause" is bound before "skip" and "continue".
    ASSERT_EQ(screen->GetButtons().size(), 3u);
    EXPECT_EQ(screen->GetButtons()[0].controlName, "pause");
    // One look clears only that thing's sparkles and turns its look to "_next". Tax, not yet
    // visited, keeps its sparkles.
    LookAt("ring");
    EXPECT_TRUE(Thing("ring")->IsVisited());
    EXPECT_TRUE(Thing("ring")->GetSparkles().empty());
    EXPECT_EQ(Thing("ring")->GetLookSuffix(), "_next");
    EXPECT_FALSE(Thing("tax")->GetSparkles().empty());
}

TEST_F(TableScreenTest, TheFifthThingBringsContinueWithOneArrow) {
    CTableScreen* screen = OpenTable();
    ASSERT_TRUE(screen);
    for (const char* name : {"ring", "envelope", "tax", "photo"})
        ASSERT_NO_FATAL_FAILURE(LookAt(name));
    // With four of the five things looked at there is still no arrow. The box, the fifth, is what
    // brings "continue".
    EXPECT_TRUE(Visible("skip")) << "four of five";
    EXPECT_FALSE(Visible("continue"));
    EXPECT_FALSE(screen->GetArrow());
    // The box opens its own page, not a message, and not the newspaper's page about the table.
    Click("box");
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    EXPECT_FALSE(manager->LookupScreen("WarningScreen"));
    const ZQ::TAnimationPtr page = manager->LookupScreen("TutorialScreen")->GetAnimation();
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->GetChildText("_title"), L"The old box");
    Click("ok");
    ASSERT_TRUE(UntilOnTop("TableScreen"));
    // The box page is recorded under "kitchen_box" in the player's shown tutorials.
    EXPECT_NE(std::find(Player().shownTutorials.begin(), Player().shownTutorials.end(), "kitchen_box"),
              Player().shownTutorials.end());
    EXPECT_FALSE(Visible("skip"));
    EXPECT_TRUE(Visible("continue"));
    ASSERT_TRUE(screen->GetArrow());
    EXPECT_EQ(TrackOf(screen->GetArrow()), "all");
    // Back from another message: no second arrow.
    ASSERT_NO_FATAL_FAILURE(LookAt("ring"));
    // GetArrowsMade counts arrows over the screen's life, so coming back from a message after all
    // five keeps it at 1.
    EXPECT_EQ(screen->GetArrowsMade(), 1);
    // The mouse on "continue" takes the arrow away; "continue" leads on.
    const ZQ::CRect& rect = Control("continue")->GetRect();
    // Points at the centre of continue's rectangle. The three frames let the hover register before
    // the arrow is checked.
    MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Frames(3);
    EXPECT_FALSE(screen->GetArrow());
    Click("continue");
    EXPECT_GE(UpdateUntil(100, [&] { return CountCommands("TableScreen next") == 1; }), 0);
}

// A thing whose part gives no place for the sparkles: one sparkle at the centre of its box.
class CBareButton : public CTableButton {
public:
    // Sets the inherited m_part directly, so SetSparkles runs on a bare scene animation rather
    // than a laid-out table thing.
    void SetPart(const ZQ::TAnimationPtr& part) { m_part = part; }
};

struct CBareAnimationCase {
    const char* animation;
    const char* what;
};

TEST_F(TableScreenTest, APartWithoutShapeOrExtentGetsOneSparkleAtItsCentre) {
    ASSERT_TRUE(OpenTable());
    THolder<ZQ::IScene> scene(table->GetScene().Get());
    for (const CBareAnimationCase& c :
         {CBareAnimationCase{"effects.spin", "a picture without a mask record"},
          CBareAnimationCase{"effects.jingle", "an animation without pictures"}}) {
        THolder<CBareButton> button(new CBareButton);
        ZQ::TAnimationPtr part = scene->CreateAnimation(c.animation);
        ASSERT_TRUE(part) << c.animation;
        // Placed at 300, 200 and updated once with zero time, so the part has a position before
        // the sparkles are placed from it.
        part->SetXY(300.0f, 200.0f);
        part->Update(0.0f);
        button->SetPart(part);
        button->SetSparkles(true, scene);
        EXPECT_EQ(button->GetSparkles().size(), 1u) << c.what;
        // Sparkles are turned off and the part destroyed on each pass, so the next case starts
        // with a fresh button.
        button->SetSparkles(false, scene);
        part->Destroy();
    }
}

}  // namespace
}  // namespace ScreensTest
