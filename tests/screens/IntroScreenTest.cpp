#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "screens/story/IntroScreen.h"
#include "tests/screens/StoryScreensFixture.h"
#include "tests/support/TempFolder.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

class IntroScreenTest : public StoryScreensTest {
protected:
    void SetUp() override {
        StoryScreensTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The screens' own intro, not the fixture's stand-in of the first screen.
        manager->RegisterScreen("PublisherScreen", &CreateIntroScreen);
        m_folder = fs::current_path();
        // The videos lie beside the executables, where the game runs.
        fs::current_path(QUILLORY_BINARY_DIR);
    }
    void TearDown() override {
        if (!m_folder.empty()) fs::current_path(m_folder);
        StoryScreensTest::TearDown();
    }
    CIntroScreen* OpenIntro(const std::string& name) {
        return OpenHeld<CIntroScreen>(name,
                                      name == "PublisherScreen" ? "intro.publisher" : "intro.newspaper");
    }

    fs::path m_folder;
};

TEST_F(IntroScreenTest, TheFirstIntroOfARunIsThePublishersVideoAndKeysDoNotSkipIt) {
    CIntroScreen* intro = OpenIntro("PublisherScreen");
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->IsSkippable());
    ASSERT_TRUE(intro->GetVideoPlayer()->IsOpen());
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("splashVideo"), 1);
    // 64 x 48 on 800 x 600, drawn around the screen's centre on layer 1.
    EXPECT_EQ(intro->GetVideoPlayer()->GetScale(), (ZQ::TPoint<float>{12.5f, 12.5f}));
    EXPECT_EQ(intro->GetVideoPlayer()->GetLayer(), 1);
    EXPECT_EQ(intro->GetVideoPlayer()->m_x, 400.0f);
    Frames(5);
    Key(HGEK_SPACE);
    ClickAt(400, 300);
    Frames(20);
    EXPECT_TRUE(intro->GetVideoPlayer()->IsOpen());
    EXPECT_FALSE(intro->GetHint()) << "no hint over the publisher's video";
    // 15 frames at 10 a second; "ok" in the first frame without the video and in the next.
    const int frames = UpdateUntil(200, [&] { return !commands.empty(); });
    EXPECT_NEAR(frames + 30, 1500 / kStep, 8);
    Frame();
    EXPECT_EQ(commands, (Names{"PublisherScreen ok", "PublisherScreen ok"}));
    Frames(3);
    EXPECT_EQ(Count("PublisherScreen ok"), 2u);
}

TEST_F(IntroScreenTest, LaterIntrosPlayTheMovieWithItsHintAfterASecondAndAKeySkipsIt) {
    ZQ::GetGameProperties()->SetInt("splashVideo", 1);
    CIntroScreen* intro = OpenIntro("NewspaperScreen");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->IsSkippable());
    ASSERT_TRUE(intro->GetVideoPlayer()->IsOpen());
    const int hint = UpdateUntil(100, [&] { return static_cast<bool>(intro->GetHint()); });
    EXPECT_NEAR(hint, 1000 / kStep, 2);
    EXPECT_EQ(*intro->GetHint()->GetPosition(), (ZQ::TPoint<float>{400.0f, 300.0f}));
    EXPECT_EQ(commands, Names{});
    Key(HGEK_SPACE);
    EXPECT_FALSE(intro->GetVideoPlayer()->IsOpen());
    EXPECT_EQ(commands, (Names{"NewspaperScreen ok", "NewspaperScreen ok"}));
}

TEST_F(IntroScreenTest, TheMovieSkippedWithinItsFirstSecondShowsNoHint) {
    ZQ::GetGameProperties()->SetInt("splashVideo", 1);
    CIntroScreen* intro = OpenIntro("NewspaperScreen");
    ASSERT_NE(intro, nullptr);
    // The first frame ends the show; the key comes in the 49th active frame, and the hint's second
    // would run out in the next, in which the screen starts to hide.
    Frames(1000 / 20 - 1);
    Key(HGEK_SPACE);
    EXPECT_EQ(commands, (Names{"NewspaperScreen ok", "NewspaperScreen ok"})) << "the hide has begun";
    EXPECT_FALSE(intro->GetHint());
}

TEST_F(IntroScreenTest, UnderThePublishersNameTheMovieIsNotSkipped) {
    ZQ::GetGameProperties()->SetInt("splashVideo", 1);
    CIntroScreen* intro = OpenIntro("PublisherScreen");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->IsSkippable());
    Frames(3);
    Key(HGEK_SPACE);
    EXPECT_TRUE(intro->GetVideoPlayer()->IsOpen());
    EXPECT_EQ(commands, Names{});
}

TEST_F(IntroScreenTest, AVideoThatDoesNotOpenIsNotScaledAndEndsTheScreenAtOnce) {
    // A folder without the videos, of this test's own: another's files never show up in it.
    const ZQ::TestSupport::CTempFolder empty("quillory-intro");
    fs::current_path(empty.Path());
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "publisher" : "movie");
        commands.clear();
        CIntroScreen* intro = OpenIntro("NewspaperScreen");
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->IsSkippable(), !first);
        EXPECT_FALSE(intro->GetVideoPlayer()->IsOpen());
        EXPECT_EQ(intro->GetVideoPlayer()->GetScale(), (ZQ::TPoint<float>{0.0f, 0.0f}));
        // The first frame ends the show (the root has no tracks); the next is the first active one.
        EXPECT_EQ(UpdateUntil(5, [&] { return !commands.empty(); }), 2);
        EXPECT_EQ(commands, Names{"NewspaperScreen ok"});
    }
    EXPECT_TRUE(log.Contains("VIDEO ERROR: stream open file error"));
}

}  // namespace
}  // namespace ScreensTest
