#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "screens/story/ComicsScreen.h"
#include "tests/screens/StoryScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

constexpr int kPanelFrames = 1200 / 20;  // a panel of the sample comics
constexpr int kPauseFrames = 1000 / 20;

class ComicsScreenTest : public StoryScreensTest {
protected:
    CComicsScreen* OpenComic(const std::string& name) {
        return OpenHeld<CComicsScreen>("ComicsScreen", name);
    }
    // A key press while nothing runs, then frames until the panel and its pause are over.
    void PressAndWaitForThePanel(CComicsScreen* comic) {
        Key(HGEK_SPACE);
        ASSERT_GT(UpdateUntil(kPanelFrames + kPauseFrames + 10, [&] { return !comic->GetQueuedAction(); }),
                  0);
    }
    std::vector<std::string>& ShownComics() { return GetCurrentProfile().shownComics; }
};

TEST_F(ComicsScreenTest, PanelsPlayOnePerPressAfterThePanelBeforeAndAPause) {
    GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 0;
    CComicsScreen* comic = OpenComic("comics.Stage1");
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(std::wstring(comic->GetAnimation()->GetChildText("_item_text")), L"Zoë");
    EXPECT_EQ(std::wstring(comic->GetAnimation()->GetChildText("_item_text_2")), L"Zoë");
    // The first panel plays without a press; presses during it and during the pause are dropped.
    EXPECT_EQ(comic->GetNextPart(), 2);
    Key(HGEK_SPACE);
    Frames(kPanelFrames / 2);
    Key(HGEK_ENTER);
    EXPECT_EQ(comic->GetNextPart(), 2);
    const int busy = UpdateUntil(200, [&] { return !comic->GetQueuedAction(); });
    EXPECT_GE(busy + 2 + kPanelFrames / 2 + 2, kPanelFrames + kPauseFrames - 2) << "panel and pause";
    EXPECT_EQ(comic->GetNextPart(), 2);
    // Tutorials off: the newspaper shows its prompt as soon as its sequence is over.
    Frame();
    // The other texts are their layouts' defaults, named by position in text/texts.txt.
    EXPECT_EQ(std::wstring(comic->GetAnimation()->GetChildText("_caption_1")),
              L"An old house is left to you!");
    ASSERT_TRUE(comic->GetPrompt());
    EXPECT_EQ(std::wstring(comic->GetPrompt()->GetChildText("_text")), L"Press any key");
    EXPECT_TRUE(comic->GetPrompt()->IsEnabled());

    // Two quick presses play one panel; the prompt goes while it plays.
    Key(HGEK_SPACE);
    Key(HGEK_SPACE);
    EXPECT_EQ(comic->GetNextPart(), 3);
    EXPECT_EQ(TopTrack(), "_part_2");
    EXPECT_FALSE(comic->GetPrompt()->IsEnabled());
    ASSERT_GT(UpdateUntil(200, [&] { return !comic->GetQueuedAction(); }), 0);
    PressAndWaitForThePanel(comic);
    EXPECT_EQ(comic->GetNextPart(), 4);
    EXPECT_EQ(commands, Names{});

    // A mouse button counts as any key: after the third panel it ends the comic.
    ClickAt(400, 300);
    EXPECT_EQ(commands, Names{"ComicsScreen ok"});
    EXPECT_TRUE(ShownComics().empty()) << "recorded when the screen goes";
    ASSERT_GT(UpdateUntil(50, [&] { return TopName() != "ComicsScreen"; }), 0) << "after its \"_hide\"";
    manager->DestroyAllScreens();
    EXPECT_EQ(ShownComics(), Names{"comics.Stage1"});
}

TEST_F(ComicsScreenTest, ASeenComicEndsAtOnceAndIsNotRecordedTwice) {
    ShownComics().push_back("comics.Stage2");
    CComicsScreen* comic = OpenComic("comics.Stage2");
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(commands, Names{"ComicsScreen ok"}) << "while it is made";
    EXPECT_FALSE(comic->GetAnimation()->IsEnabled());
    ASSERT_GT(UpdateUntil(50, [&] { return TopName() != "ComicsScreen"; }), 0);
    EXPECT_FALSE(comic->GetPrompt()->IsEnabled());
    manager->DestroyAllScreens();
    EXPECT_EQ(ShownComics(), Names{"comics.Stage2"});
}

TEST_F(ComicsScreenTest, WithoutANameTheComicIsTheStagesAndItsShowFollowsTheFirstPanel) {
    const struct {
        float stage;
        std::string comic;
        float stageAfter;
    } cases[] = {{0.0f, "comics.Stage1", 1.0f}, {2.0f, "comics.Stage2", 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comic);
        GetCurrentProfile().numberVars[NUMVAR_STAGE] = c.stage;
        GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 0;
        CComicsScreen* comic = OpenComic("");
        ASSERT_NE(comic, nullptr);
        EXPECT_EQ(comic->GetComicName(), c.comic);
        EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_STAGE], c.stageAfter);
        // First panel, pause, then "_show" once more before a press can count.
        ASSERT_TRUE(UntilIdle());
        ASSERT_GT(UpdateUntil(200, [&] { return TopTrack() == "_show"; }), 0);
        Key(HGEK_SPACE);
        EXPECT_EQ(comic->GetNextPart(), 2);
        ASSERT_GT(UpdateUntil(50, [&] { return !comic->GetQueuedAction(); }), 0);
        Key(HGEK_SPACE);
        EXPECT_EQ(comic->GetNextPart(), 3);
    }
}

TEST_F(ComicsScreenTest, AComicWithoutAnimationOrFirstPanelEndsAtOnce) {
    for (const char* name : {"comics.NoSuchComic", "comics.bt_any_key"}) {
        SCOPED_TRACE(name);
        commands.clear();
        OpenComic(name);
        ASSERT_GT(UpdateUntil(30, [&] { return TopName() != "ComicsScreen"; }), 0) << "no key needed";
        EXPECT_GE(Count("ComicsScreen ok"), 1u);
    }
    EXPECT_TRUE(log.Contains("Comic \"comics.NoSuchComic\" not found"));
}

TEST_F(ComicsScreenTest, TheNewspaperOpensItsTwoTutorialPagesAfterItsFirstPanel) {
    CComicsScreen* comic = OpenComic("comics.Stage1");
    ASSERT_NE(comic, nullptr);
    ASSERT_GT(UpdateUntil(kPanelFrames + kPauseFrames + 20, [&] { return TopName() == "TutorialScreen"; }),
              0);
    EXPECT_EQ(Stack(), (Names{"ComicsScreen", "TutorialScreen"}));
    EXPECT_EQ(Top()->GetScene().Get(), comic->GetScene().Get()) << "over the comic, in its scene";
    EXPECT_FALSE(comic->GetPrompt()->IsEnabled());
    ASSERT_TRUE(UntilIdle());
    // A key for the page viewer does not reach the comic.
    Key(HGEK_SPACE);
    EXPECT_EQ(comic->GetNextPart(), 2);
    Click("next");
    Click("ok");
    ASSERT_TRUE(UntilOnTop("ComicsScreen"));
    EXPECT_EQ(comic->GetNextPart(), 2);
    EXPECT_EQ(GetCurrentProfile().shownTutorials, (Names{"kitchen", "sort_newspaper_2"}));
    Frame();
    EXPECT_TRUE(comic->IsPromptActive());
    EXPECT_TRUE(comic->GetPrompt()->IsEnabled());
    PressAndWaitForThePanel(comic);
    EXPECT_EQ(comic->GetNextPart(), 3);
    EXPECT_EQ(Stack(), Names{"ComicsScreen"}) << "the pages come once";
    // Both pages seen: the prompt shows again after the second panel.
    Frame();
    EXPECT_TRUE(comic->GetPrompt()->IsEnabled());
}

}  // namespace
}  // namespace ScreensTest
