/*
 * Checks the tutorial viewer against the page queue. Pages are queued by name, as text pages or as
 * arrow pages with a point, and are shown one at a time over the start screen. They are leafed
 * through with "next", "ok" or Return and recorded in order in the current profile's shown
 * tutorials. Leafing sends "TutorialScreen next", and closing sends "TutorialScreen back" and
 * saves the profile. The tests also cover arrows, an empty queue, a page queued twice, a viewer
 * destroyed mid-way, a restart and a missing animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameData.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "rounds/base/TutorialPages.h"
#include "screens/pages/TutorialScreen.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

class TutorialScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A skipped fixture has not started the application, so nothing else may run.
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
        ASSERT_TRUE(CreateProfile(L"Zoë"));
    }
    // The viewer over the start screen, in its scene, as the helpers open it.
    CTutorialScreen* OpenViewer(const std::string& resource = "Tutorial.tutorial_none") {
        OpenOver("TutorialScreen", resource);
        return dynamic_cast<CTutorialScreen*>(Top().Get());
    }
    std::wstring Text(const char* part) const {
        const wchar_t* text = Top()->GetAnimation()->GetChildText(part);
        return text ? text : L"<none>";
    }
    bool Shown(const char* button) const {
        ZQ::THolder<ZQ::HGENS::CBaseControl> control = Control(button);
        // A button counts as shown only when it is both visible and enabled.
        return control && control->IsVisible() && control->IsEnabled();
    }
    const std::vector<std::string>& ShownTutorials() { return GetCurrentProfile().shownTutorials; }
};

TEST_F(TutorialScreenTest, PagesAreLeafedThroughInPlaceAndRecordedInOrder) {
    for (const char* page : {"sort_plan", "sell_intro", "untitled_page"})
        QueueTextTutorialPage(page, {0, 0});
    OpenViewer();
    EXPECT_EQ(Text("_title"), L"The house plan");
    EXPECT_EQ(Text("_extra"), L"Rooms open one after the other.");
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(Shown("next"));
    EXPECT_FALSE(Shown("ok"));

    // The button: the next page shows at once, without a new show.
    Click("next");
    EXPECT_EQ(Text("_title"), L"The yard sale");
    // A page without an extra line shows a single space there.
    EXPECT_EQ(Text("_extra"), L" ");
    EXPECT_EQ(TopTrack(), "_idle");
    EXPECT_TRUE(Shown("next"));

    // Return does what the shown button does, one page a press.
    Key(HGEK_ENTER);
    // The queue still holds the page on show: three were queued, two leafed past, one is left.
    EXPECT_EQ(TutorialPageQueue.size(), 1u);
    EXPECT_FALSE(Shown("next"));
    EXPECT_TRUE(Shown("ok"));
    EXPECT_EQ(Text("_title"), L" ");

    Key(HGEK_ENTER);
    ASSERT_GT(UpdateUntil(50, [&] { return Stack() == Names{"PublisherScreen"}; }), 0);
    EXPECT_EQ(ShownTutorials(), (Names{"sort_plan", "sell_intro", "untitled_page"}));
    // Two leafings send "next". The last Return closes the viewer, sending "back" and recording
    // the third page.
    EXPECT_EQ(commands, (Names{"TutorialScreen next", "TutorialScreen next", "TutorialScreen back"}));
    EXPECT_FALSE(IsTutorialUnseen("sell_intro"));
}

TEST_F(TutorialScreenTest, ReturnWhileTheViewerShowsItselfLeafsAlready) {
    QueueTextTutorialPage("sort_plan", {0, 0});
    QueueTextTutorialPage("sell_intro", {0, 0});
    OpenViewer();
    Key(HGEK_ENTER);
    // Return during "_show" already leafs to the second page and records the first, without
    // waiting for the show to end.
    EXPECT_EQ(TopTrack(), "_show");
    EXPECT_EQ(ShownTutorials(), Names{"sort_plan"});
    EXPECT_EQ(Text("_title"), L"The yard sale");
}

TEST_F(TutorialScreenTest, ArrowsPointFromTheCentreAndGoWithTheirPage) {
    QueueArrowTutorialPage("sort_plan", true, {600, 100});
    QueueArrowTutorialPage("sell_intro", true, {400, 300});
    QueueArrowTutorialPage("sort_time", false, {0, 0});
    CTutorialScreen* viewer = OpenViewer("Tutorial.tutorial_sort");
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->GetArrows().size(), 1u);
    ZQ::TAnimationPtr arrow = viewer->GetArrows()[0];
    EXPECT_EQ(*arrow->GetPosition(), (ZQ::TPoint<float>{600.0f, 100.0f}));
    // The arrow sits on the page's point and turns from 400, 300. For 600, 100 the angle is
    // atan2(-200, 200), which is -π/4.
    EXPECT_FLOAT_EQ(arrow->GetAngle(), std::atan2(100.0f - 300.0f, 600.0f - 400.0f));
    EXPECT_EQ(TrackOf(arrow), "all");
    const size_t animations = viewer->GetScene()->GetAnimations().size();

    ASSERT_TRUE(UntilIdle());
    Click("next");
    ASSERT_EQ(viewer->GetArrows().size(), 1u);
    // The second page's point is 400, 300 itself, so atan2(0, 0) gives an angle of 0.
    EXPECT_FLOAT_EQ(viewer->GetArrows()[0]->GetAngle(), 0.0f);
    Click("next");
    // sort_time was queued without an arrow, so its page shows none.
    EXPECT_TRUE(viewer->GetArrows().empty());
    Frame();
    // One frame later the scene has one animation fewer than while the first arrow showed.
    EXPECT_EQ(viewer->GetScene()->GetAnimations().size(), animations - 1);
}

TEST_F(TutorialScreenTest, AnEmptyQueueChangesNothingAndRecordsNothing) {
    OpenViewer();
    EXPECT_EQ(Text("_title"), L"Quillory");
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(Shown("next"));
    EXPECT_TRUE(Shown("ok"));
    Key(HGEK_ENTER);
    // With nothing queued, Return sends no command.
    EXPECT_EQ(commands, Names{});
    // Both buttons keep their place in the art, one over the other: a click there leafs and closes.
    Click("next");
    EXPECT_EQ(commands, (Names{"TutorialScreen next", "TutorialScreen back"}));
    EXPECT_TRUE(ShownTutorials().empty());
}

// The queue takes a page once, however often its owner queues it.
TEST_F(TutorialScreenTest, APageQueuedTwiceIsShownOnceAndWaitingPagesAreDropped) {
    for (const char* page : {"sort_plan", "sort_plan", "sell_intro", "sort_time"})
        QueueTextTutorialPage(page, {0, 0});
    // The repeated sort_plan is dropped on queueing: four calls give three pages.
    EXPECT_EQ(TutorialPageQueue.size(), 3u);
    OpenViewer();
    ASSERT_TRUE(UntilIdle());
    Click("next");
    EXPECT_EQ(ShownTutorials(), Names{"sort_plan"});
    // Destroying the viewer drops the waiting pages unrecorded, including sell_intro, which was on
    // show but never leafed past.
    manager->DestroyScreen("TutorialScreen");
    EXPECT_TRUE(TutorialPageQueue.empty());
    EXPECT_EQ(ShownTutorials(), Names{"sort_plan"});
}

TEST_F(TutorialScreenTest, TheShownPagesAreSavedWhenTheViewerCloses) {
    QueueTextTutorialPage("sort_plan", {0, 0});
    OpenViewer();
    ASSERT_TRUE(UntilIdle());
    // Removed so that its existence afterwards shows that the close wrote it.
    std::filesystem::remove(SettingFile());
    Click("ok");
    ASSERT_GT(UpdateUntil(50, [&] { return Stack() == Names{"PublisherScreen"}; }), 0);
    ASSERT_TRUE(std::filesystem::exists(SettingFile()));

    // A new start knows the page: it is not offered again.
    Stop();
    // The record and flow rules are cleared before the restart, so the player and the seen page
    // have to be read back.
    PlayersRecord = {};
    FlowRules.clear();
    ASSERT_TRUE(Start());
    EXPECT_EQ(PlayersRecord.currentName, L"Zoë");
    EXPECT_FALSE(IsTutorialUnseen("sort_plan"));
    EXPECT_TRUE(IsTutorialUnseen("sell_intro"));
}

TEST_F(TutorialScreenTest, WithoutItsAnimationThePagesCountAsShownAndTheViewerCloses) {
    QueueTextTutorialPage("sort_plan", {0, 0});
    QueueTextTutorialPage("sell_intro", {0, 0});
    OpenViewer("Tutorial.missing");
    ASSERT_GT(UpdateUntil(5, [&] { return Stack() == Names{"PublisherScreen"}; }), 0);
    // Without its animation the viewer records every queued page in order, empties the queue and
    // saves, closing within five updates.
    EXPECT_EQ(ShownTutorials(), (Names{"sort_plan", "sell_intro"}));
    EXPECT_TRUE(TutorialPageQueue.empty());
    EXPECT_TRUE(std::filesystem::exists(SettingFile()));
}

}  // namespace
}  // namespace ScreensTest
