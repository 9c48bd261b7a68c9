#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "platform/Log.h"
#include "screens/story/SplashScreen.h"
#include "tests/screens/StoryScreensFixture.h"
#include "tests/support/TempFolder.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

class SplashScreenTest : public StoryScreensTest {
protected:
    // In a folder of the test's own: tests of other processes at once write lists of their own.
    std::string WriteList(const std::string& text) {
        const std::string path = (m_folder / ("splash-" + std::to_string(++m_lists) + ".txt")).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    CSplashScreen* OpenSplash(const std::string& path) {
        return OpenHeld<CSplashScreen>("SplashScreen", path);
    }

private:
    ZQ::TestSupport::CTempFolder m_folder{"quillory-splash"};
    int m_lists = 0;
};

TEST_F(SplashScreenTest, TheListKeepsWholeEntriesWithTheirTimesClampedAndRaised) {
    struct CEntry {
        std::string name;
        int32_t time;
        bool skippable;
    };
    const struct {
        const char* name;
        std::string text;
        std::vector<CEntry> entries;
    } cases[] = {
        {"times", "a -5 0\nb 9000 1\nc 3000 1\n", {{"a", 1000, false}, {"b", 6000, true}, {"c", 4000, true}}},
        {"any white space, no line break at the end",
         "a\t100  1\n\n b 200\n0",
         {{"a", 1100, true}, {"b", 1200, false}}},
        {"a skip flag other than 0 or 1 ends the list", "a 100 1\nb 100 2\nc 100 0\n", {{"a", 1100, true}}},
        {"a time that is no number", "a x 1\nb 100 1\n", {}},
        {"an entry cut short", "a 100 1\nb 100\n", {{"a", 1100, true}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSplashScreen* splash = OpenSplash(WriteList(c.text));
        ASSERT_NE(splash, nullptr);
        const std::vector<SplashEntry>& entries = splash->GetDrawable()->GetEntries();
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].pictureName, c.entries[i].name);
            EXPECT_EQ(entries[i].displayTime, c.entries[i].time);
            EXPECT_EQ(entries[i].skippable, c.entries[i].skippable);
        }
    }
}

TEST_F(SplashScreenTest, PicturesFadeHoldAndSkipByClickOnlyWhereTheListAllowsIt) {
    // A picture that does not load is passed over; the others are those of the sample pack.
    CSplashScreen* splash =
        OpenSplash(WriteList("no_such_picture.png 0 1\nstory_splash_1.png 0 1\nstory_splash_2.jpg 0 0\n"
                             "story_splash_1.png 0 1\n"));
    ASSERT_NE(splash, nullptr);
    const ZQ::THolder<CSingleSpalshDrawable>& drawable = splash->GetDrawable();
    EXPECT_EQ(drawable->GetIndex(), 1u);
    EXPECT_EQ(drawable->GetPhase(), CSingleSpalshDrawable::PHASE_FADE_IN);
    EXPECT_EQ(drawable->GetPicturePosition(), (ZQ::TPoint<float>{200.0f, 180.0f})) << "400 x 240, centred";
    // A second to fade in, then the hold of 1000 ms.
    const int fadeIn =
        UpdateUntil(100, [&] { return drawable->GetPhase() == CSingleSpalshDrawable::PHASE_HOLD; });
    EXPECT_NEAR(fadeIn, 1000 / kStep, 2);
    EXPECT_EQ(drawable->GetLevel(), 1.0f);
    // A click during the hold starts the fade-out; one during the fade-out ends the picture.
    ClickAt(10, 10);
    EXPECT_EQ(drawable->GetPhase(), CSingleSpalshDrawable::PHASE_FADE_OUT);
    EXPECT_LT(drawable->GetLevel(), 1.0f);
    ClickAt(10, 10);
    EXPECT_EQ(drawable->GetIndex(), 2u);
    EXPECT_EQ(drawable->GetPhase(), CSingleSpalshDrawable::PHASE_FADE_IN);
    EXPECT_LT(drawable->GetLevel(), 0.05f) << "from black";
    EXPECT_EQ(drawable->GetPicturePosition(), (ZQ::TPoint<float>{160.0f, 150.0f})) << "480 x 300, centred";

    // Clicks on the held picture change nothing and are not kept for the next one.
    ClickAt(10, 10);
    Frames(10);
    EXPECT_EQ(drawable->GetPhase(), CSingleSpalshDrawable::PHASE_FADE_IN);
    ASSERT_GT(UpdateUntil(100, [&] { return drawable->GetPhase() == CSingleSpalshDrawable::PHASE_HOLD; }), 0);
    ClickAt(10, 10);
    EXPECT_EQ(drawable->GetPhase(), CSingleSpalshDrawable::PHASE_HOLD);
    const int rest = UpdateUntil(200, [&] { return drawable->GetIndex() == 3u; });
    EXPECT_NEAR(rest + 3, (1000 + 1000) / kStep, 4) << "the rest of the hold, then a second of fade-out";
    Frames(10);
    EXPECT_EQ(drawable->GetPhase(), CSingleSpalshDrawable::PHASE_FADE_IN);
    EXPECT_EQ(commands, Names{});

    // The last picture to its end, then "starting" once, and the screen goes.
    ASSERT_GT(UpdateUntil(300, [&] { return drawable->IsDone(); }), 0);
    ASSERT_GT(UpdateUntil(10, [&] { return TopName() != "SplashScreen"; }), 0);
    EXPECT_EQ(commands, Names{"SplashScreen starting"});
}

TEST_F(SplashScreenTest, PicturesCentreOnTheLogicalScreen) {
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    properties->m_width = 640;
    properties->m_height = 480;
    ZQ::Platform::CLogCapture log;
    CSplashScreen* splash = OpenSplash(WriteList("story_splash_2.jpg 0 0\n"));
    ASSERT_NE(splash, nullptr);
    // The screen has no animation of its own, which is no missing resource.
    EXPECT_FALSE(log.Contains("not found")) << log.Lines().front();
    EXPECT_EQ(splash->GetDrawable()->GetPicturePosition(), (ZQ::TPoint<float>{80.0f, 90.0f}));
}

// No picture to show, no list, or none that can be read: a named pipe in the list's place opens
// without waiting for a writer, and a file far larger than a list is refused unread.
TEST_F(SplashScreenTest, WithoutPicturesTheScreenStartsAtOnce) {
    const std::string pipe = WriteList(""), huge = WriteList("splash_1 100 1\n");
    fs::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::resize_file(huge, 2ull << 30);  // sparse
    const std::string loop = WriteList("");
    fs::remove(loop);
    fs::create_symlink(fs::absolute(loop), loop);
    const struct {
        std::string path;
        const char* line;  // the log line's end; null: none
    } cases[] = {
        {WriteList("nothing.png 100 1\n"), nullptr},
        {"no/such/list.txt", nullptr},
        {pipe, "is not a regular file; not read"},
        {huge, "has 2147483648 bytes, more than the 16384 a file of its kind holds; not read"},
        {loop, "can't be opened (Too many levels of symbolic links); not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        commands.clear();
        ZQ::Platform::CLogCapture log;
        OpenSplash(c.path);
        EXPECT_EQ(log.Contains(c.line ? c.line : "not read"), c.line != nullptr);
        Frame();
        EXPECT_EQ(commands, Names{"SplashScreen starting"});
        ASSERT_GT(UpdateUntil(3, [&] { return TopName() != "SplashScreen"; }), 0);
        EXPECT_EQ(commands, Names{"SplashScreen starting"});
    }
}

}  // namespace
}  // namespace ScreensTest
