#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/streams/Stream.h"
#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::StoryRun {
namespace {

namespace fs = std::filesystem;

// The story of a fresh start played headless, with the files the game opens from its working
// folder beside it, as an installed game has them: the publisher's video (1.5 s), which a click
// does not skip; the splash list, whose first picture a click skips (its fade-out starts, the
// second picture is on full by 5.8 s instead of fading in) and whose second it holds; the name
// entry; "Play"; the intro movie with its hint after a second, skipped by a key; the newspaper
// comic, whose tutorial pages are closed, where two quick keys play one panel and the key after
// the last panel leaves. The pointer, drawn by the game, stays off the centre the checks read.
const char* const kFirstRun = R"(
1       move 370 270
0.4s    click
0.8s    screenshot publisher.png
1.2s    log "publisher video still playing"
3.2s    click
5.8s    screenshot splash_skipped.png
6.0s    click
6.6s    screenshot splash_held.png
11s     text "Anna"
+10     key Return
14s     move 400 220
+1      click
+0.5s   screenshot movie.png
+1.1s   screenshot movie_hint.png
+0.2s   key Space
+1.5s   screenshot comic.png
+1.2s   screenshot tutorial.png
+0      move 400 400
+1      click
+0.5s   click
+1s     key Space
+5      key Space
+1.5s   screenshot two_keys.png
+1.5s   key Space
+2.5s   screenshot last_panel.png
+0      log "the last key"
+0      key Space
+2s     quit
)";

// A later start: the player goes into the story again; the comic, seen, ends at once.
const char* const kSecondRun = R"(
1       move 400 300
14s     move 400 220
+1      click
+1s     key Space
+0      log "the movie skipped"
+1s     log "a second later"
+1s     quit
)";

bool Near(uint32_t rgb, uint32_t want, int tolerance = 8) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

// Where a line of the game's output stands; npos sorts after everything.
size_t At(const CGameProcess::CResult& run, const std::string& line) {
    return run.output.find(line);
}

class StoryRunTest : public CGameRunTest {
protected:
    void SetUp() override {
        CGameRunTest::SetUp();
        if (IsSkipped()) return;
        for (const char* file : {"ornit_splash_video.ogg", "quillory_2.ogv", "splash.txt"})
            fs::copy_file(fs::path(QUILLORY_BINARY_DIR) / file, fs::path(game.Folder()) / file);
    }
};

TEST_F(StoryRunTest, AFreshStartPlaysTheIntroSplashAndTheNewspaperWhichASavedRunSkips) {
    CGameProcess::CResult run = Play(kFirstRun);
    EXPECT_EQ(run.status, 0) << run.output;

    // The publisher's video: a light square on dark blue, not skipped by the click.
    EXPECT_TRUE(Near(PixelOf(Picture("publisher.png"), 400, 300), 0xC1D8FF, 30)) << Picture("publisher.png");
    EXPECT_TRUE(Near(PixelOf(Picture("publisher.png"), 10, 10), 0x071E48, 30));
    EXPECT_LT(At(run, "publisher video still playing"), At(run, "Create screen \"SplashScreen\""))
        << run.output;
    // The skipped picture made way early; the held one stayed on full after its click.
    EXPECT_TRUE(Near(PixelOf(Picture("splash_skipped.png"), 400, 300), 0xB8862B))
        << Picture("splash_skipped.png");
    EXPECT_TRUE(Near(PixelOf(Picture("splash_held.png"), 400, 300), 0xB8862B)) << Picture("splash_held.png");
    EXPECT_EQ(PixelOf(Picture("splash_held.png"), 100, 100), 0u) << "on black";
    EXPECT_LT(At(run, "Create screen \"LoadingScreen\""), At(run, "Create screen \"NewPlayerScreen\""));

    // The movie: its hint after a second, on the bar at the bottom.
    EXPECT_FALSE(Near(PixelOf(Picture("movie.png"), 290, 540), 0xE6B43C)) << Picture("movie.png");
    EXPECT_TRUE(Near(PixelOf(Picture("movie_hint.png"), 290, 540), 0xE6B43C)) << Picture("movie_hint.png");
    EXPECT_LT(At(run, "Create screen \"NewspaperScreen\""), At(run, "Create screen \"ComicsScreen\""));

    // The comic: the first panel, the tutorial over it, then one panel for two quick keys.
    const uint32_t backdrop = 0x2D2837;
    EXPECT_TRUE(Near(PixelOf(Picture("comic.png"), 660, 290), backdrop)) << Picture("comic.png");
    EXPECT_FALSE(Near(PixelOf(Picture("comic.png"), 140, 290), backdrop));
    EXPECT_EQ(run.Count("Create screen \"TutorialScreen\""), 1u) << run.output;
    EXPECT_FALSE(Near(PixelOf(Picture("two_keys.png"), 400, 290), backdrop)) << Picture("two_keys.png");
    EXPECT_TRUE(Near(PixelOf(Picture("two_keys.png"), 660, 290), backdrop)) << Picture("two_keys.png");
    EXPECT_FALSE(Near(PixelOf(Picture("last_panel.png"), 660, 290), backdrop)) << Picture("last_panel.png");
    const size_t lastKey = At(run, "the last key");
    ASSERT_NE(lastKey, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Destroy screen \"ComicsScreen\""),
              run.output.find("Destroy screen \"ComicsScreen\"", lastKey))
        << "the comic stayed until the last key\n"
        << run.output;
    EXPECT_NE(run.output.find("Destroy screen \"ComicsScreen\"", lastKey), std::string::npos) << run.output;

    bool read = false;
    CPlayersRecord players = ReadSaveFile(game.SettingFile(), &read);
    ASSERT_TRUE(read) << run.output;
    ASSERT_EQ(players.currentName, L"Anna");
    CPlayerProfile& anna = players.profiles[L"Anna"];
    EXPECT_EQ(anna.shownComics, std::vector<std::string>{"comics.Stage1"});
    EXPECT_EQ(anna.shownTutorials, (std::vector<std::string>{"kitchen", "sort_newspaper_2"}));

    // The same save, the player's story started over: the seen comic ends without a key.
    anna.numberVars[NUMVAR_STAGE] = 0;
    anna.stringVars[STRVAR_LEVEL] = "";
    const std::string setting = ReadFile(game.SettingFile());
    CMemoryOutputStream out;
    out.Write(setting.data(), 16);
    WriteSavedPlayers(out, players);
    WriteFile(game.SettingFile(), out.Bytes());
    run = Play(kSecondRun);
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t skipped = At(run, "the movie skipped");
    ASSERT_NE(skipped, std::string::npos) << run.output;
    const size_t comicGone = run.output.find("Destroy screen \"ComicsScreen\"", skipped);
    EXPECT_LT(run.output.find("Create screen \"ComicsScreen\"", skipped), comicGone) << run.output;
    EXPECT_LT(comicGone, At(run, "a second later")) << run.output;
    players = ReadSaveFile(game.SettingFile(), &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(players.profiles[L"Anna"].shownComics, std::vector<std::string>{"comics.Stage1"})
        << "not twice";
}

}  // namespace
}  // namespace ZQ::HostTest::StoryRun
