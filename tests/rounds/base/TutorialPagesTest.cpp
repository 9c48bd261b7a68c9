#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rounds/base/TutorialPages.h"

namespace {

std::vector<std::string> QueuedNames() {
    std::vector<std::string> names;
    for (const CTutorialPage& page : TutorialPageQueue)
        names.push_back(page.pageName);
    return names;
}

class TutorialPagesTest : public ::testing::Test {
protected:
    void TearDown() override { ClearTutorialPageQueue(); }
};

TEST_F(TutorialPagesTest, PagesJoinAtTheBackOrAtTheFront) {
    QueueArrowTutorialPage("sort_welcome_1", false, {0, 0});
    QueueTextTutorialPage("sort_welcome_2", {0, 0});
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
    EXPECT_EQ(TutorialPageQueue[0].arrowName, "Tutorial.arrow");
    EXPECT_EQ(TutorialPageQueue[0].arrowPoints, (std::vector<ZQ::TPoint<float>>{{120.0f, 45.0f}}));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(TutorialPageQueue[i].arrowName, "");
        EXPECT_TRUE(TutorialPageQueue[i].arrowPoints.empty());
    }
}

}  // namespace
