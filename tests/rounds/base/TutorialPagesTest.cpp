/*
 * Tests the global tutorial page queue. This covers which end a page joins, that only arrow pages
 * keep an arrow and its point, that a page already waiting is refused, that pages queued under
 * another player are dropped, and which pages the tutorial helper classes queue. The queue and
 * PlayersRecord are globals, so TearDown empties one and resets the other for the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameData.h"
#include "rounds/base/TutorialHelpers.h"
#include "rounds/base/TutorialPages.h"

namespace {

// The page names in queue order, so a whole queue can be compared in one expectation.
std::vector<std::string> QueuedNames() {
    std::vector<std::string> names;
    for (const CTutorialPage& page : TutorialPageQueue)
        names.push_back(page.pageName);
    return names;
}

class TutorialPagesTest : public ::testing::Test {
protected:
    // Resets both globals the tests write to, so order between tests does not matter.
    void TearDown() override {
        ClearTutorialPageQueue();
        PlayersRecord = {};
    }
};

TEST_F(TutorialPagesTest, PagesJoinAtTheBackOrAtTheFront) {
    QueueArrowTutorialPage("sort_welcome_1", false, {0, 0});
    QueueTextTutorialPage("sort_welcome_2", {0, 0});
    // The last argument true puts the page at the front, ahead of pages queued earlier.
    QueueTutorialPage("sell_intro", true, {10, 20}, true);
    QueueTutorialPage("sell_time", false, {0, 0}, false);
    EXPECT_EQ(QueuedNames(),
              (std::vector<std::string>{"sell_intro", "sort_welcome_1", "sort_welcome_2", "sell_time"}));
    ClearTutorialPageQueue();
    EXPECT_TRUE(TutorialPageQueue.empty());
}

TEST_F(TutorialPagesTest, OnlyAPageWithAnArrowKeepsItsPoint) {
    QueueArrowTutorialPage("sort_welcome_3", true, {120, 45});
    QueueArrowTutorialPage("sort_exit", false, {120, 45});
    QueueTextTutorialPage("kitchen", {7, 8});
    ASSERT_EQ(TutorialPageQueue.size(), 3u);
    // An arrow page with its flag set gets "Tutorial.arrow" and its one point. An arrow page with
    // the flag clear, or a text page, gets neither.
    EXPECT_EQ(TutorialPageQueue[0].arrowName, "Tutorial.arrow");
    EXPECT_EQ(TutorialPageQueue[0].arrowPoints, (std::vector<ZQ::TPoint<float>>{{120.0f, 45.0f}}));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(TutorialPageQueue[i].arrowName, "");
        EXPECT_TRUE(TutorialPageQueue[i].arrowPoints.empty());
    }
}

// Owners queue their unseen pages every frame: a page waiting already is not added again, at
// the back or at the front, and a page shown (taken from the front) can be queued anew.
TEST_F(TutorialPagesTest, APageWaitingAlreadyIsNotQueuedAgain) {
    // Each queue call returns false when a page of that name is already waiting.
    EXPECT_TRUE(QueueArrowTutorialPage("sort_welcome_3", true, {1, 2}));
    EXPECT_TRUE(QueueTextTutorialPage("sort_welcome_1", {0, 0}));
    // Refused, so the waiting page keeps its first point (1, 2), not (9, 9).
    EXPECT_FALSE(QueueArrowTutorialPage("sort_welcome_3", true, {9, 9}));
    EXPECT_FALSE(QueueTutorialPage("sort_welcome_1", false, {0, 0}, true));
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"sort_welcome_3", "sort_welcome_1"}));
    EXPECT_EQ(TutorialPageQueue[0].arrowPoints, (std::vector<ZQ::TPoint<float>>{{1.0f, 2.0f}}));
    // Taking the front page, as showing it does, frees the name to be queued again.
    TutorialPageQueue.pop_front();
    EXPECT_TRUE(QueueArrowTutorialPage("sort_welcome_3", true, {1, 2}));
}

// Pages one player left waiting are not shown to the next.
TEST_F(TutorialPagesTest, PagesOfAnotherPlayerAreDroppedBeforeQueueing) {
    // Each queued page is tied to the player current at queuing time.
    PlayersRecord.currentName = L"Ann";
    QueueTextTutorialPage("sort_plan", {0, 0});
    QueueTextTutorialPage("sell_intro", {0, 0});
    PlayersRecord.currentName = L"Bo";
    // Queuing under another player first drops the waiting pages of the previous one. Bo's
    // "sell_intro" is therefore not treated as a duplicate of Ann's, and it returns true.
    EXPECT_TRUE(QueueTextTutorialPage("sell_intro", {0, 0}));
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"sell_intro"});
    DropTutorialPagesOfOtherPlayers();
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"sell_intro"});
    // Switching back makes Bo's page the one from another player.
    PlayersRecord.currentName = L"Ann";
    DropTutorialPagesOfOtherPlayers();
    EXPECT_TRUE(TutorialPageQueue.empty());
}

// The helpers queue at the back; only an arrow helper keeps its point, in whole pixels.
TEST_F(TutorialPagesTest, HelpersQueueTheirPageWithOrWithoutArrow) {
    // The helpers are built with a null first argument. The arrow point is truncated toward zero,
    // so (10.9, -3.7) becomes (10, -3), not (10, -4) as flooring would give.
    ZQ::THolder<CDecorTutorialHelper> arrow(
        new CDecorWithArrowTutorialHelper(nullptr, "decor_welcome_2", {10.9f, -3.7f}));
    ZQ::THolder<CDecorTutorialHelper> plain(new CDecorWithoutArrowTutorialHelper(nullptr, "decor_welcome_1"));
    ZQ::THolder<CMiniGameTutorialHelper> mini(new CTextMiniGameTutorialHelper(nullptr));
    ZQ::THolder<CSortFloorPlanTutorialHelper> plan(
        new CFirstSortFloorPlanTutorialHelper(nullptr, "sort_plan"));
    arrow->Show(0);
    plain->Show(0);
    mini->Show();
    plan->Show();
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"decor_welcome_2", "decor_welcome_1", "mini_welcome_1",
                                                       "sort_plan"}));
    EXPECT_EQ(TutorialPageQueue[0].arrowPoints, (std::vector<ZQ::TPoint<float>>{{10.0f, -3.0f}}));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(TutorialPageQueue[i].arrowName.empty() && TutorialPageQueue[i].arrowPoints.empty()) << i;
}

}  // namespace
