/*
 * Checks the music playlists against a recording player. Each playlist selection and frame update
 * is turned into the play and stop calls it would send, and the tests compare those calls as text.
 * The fixture resets the playlist state and plugs the recorder into the playlist table before each
 * test, then unplugs it afterwards, so no state carries over between tests. Time advances through
 * Run in frames of a fixed length. Where a test needs an exact moment, it reads or sets the
 * playlist's elapsed time directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/StringUtil.h"
#include "game/MusicPlaylist.h"

namespace {

// Writes down what the playlists ask of the music player.
class CRecordingMusic : public ZQ::IMusic {
public:
    void ApplyVolume() override { calls.push_back("volume"); }
    void Play(const std::string& name, bool fade, const float& time) override {
        // %g writes the time without trailing zeros, so 2000.0 shows as 2000. An empty name leaves
        // two spaces, as in "stop  fade 2000".
        calls.push_back(ZQ::FormatString("play %s %s %g", name.c_str(), fade ? "fade" : "cut", time));
    }
    void Resume(const std::string& name) override { calls.push_back("resume " + name); }
    void Stop(const std::string& name, bool fade, const float& time) override {
        calls.push_back(ZQ::FormatString("stop %s %s %g", name.c_str(), fade ? "fade" : "cut", time));
    }
    void Pause(const std::string& name) override { calls.push_back("pause " + name); }
    void Update(const float&) override {}

    // Swapping hands back the calls so far and leaves the list empty, so each check sees only what
    // happened since the previous Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class MusicPlaylistTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the recorder is plugged in, so the first selection starts from no
        // playlist.
        InitMusicPlaylists();
        MusicPlaylistTable().music = music;
    }
    void TearDown() override {
        // Reset again, then the recorder is released, so the next test's playlists start without
        // it.
        InitMusicPlaylists();
        MusicPlaylistTable().music.Reset();
    }

    // Frames of dt ms until `ms` have passed.
    void Run(float ms, float dt = 20) {
        // Runs ceil(ms / dt) frames. With whole-number steps the float sum stays exact, so Run(40)
        // is two 20 ms frames and Run(0) is none.
        for (float t = 0; t < ms; t += dt)
            UpdateMusicPlaylist(dt);
    }

    ZQ::THolder<CRecordingMusic> music{new CRecordingMusic};
};

TEST_F(MusicPlaylistTest, ScreensWithTheSameTracksShareTheMusic) {
    SelectPlaylist("TableScreen");
    EXPECT_EQ(music->Take(), (Calls{"play floorplan fade 2000"}));
    SelectPlaylist("MainMenuScreen");
    SelectPlaylist("TableScreen");
    EXPECT_EQ(music->Take(), Calls{});
    EXPECT_EQ(MusicPlaylistTable().currentName, "TableScreen") << "the old playlist stays current";

    SelectPlaylist("OptionsScreen");
    SelectPlaylist("");
    EXPECT_EQ(music->Take(), Calls{}) << "a screen without music leaves it playing";
    EXPECT_EQ(MusicPlaylistTable().currentName, "TableScreen");
    EXPECT_TRUE(GetPlaylist("OptionsScreen").tracks.empty());

    SelectPlaylist("NewspaperScreen");
    EXPECT_EQ(music->Take(), (Calls{"stop floorplan fade 200"})) << "silence fades quickly and plays nothing";
    SelectPlaylist("MiniScreen");
    // The first call stops the nameless track that NewspaperScreen left playing, and only then
    // does minig start.
    EXPECT_EQ(music->Take(), (Calls{"stop  fade 2000", "play minig fade 2000"}));
}

TEST_F(MusicPlaylistTest, EachScreenGoesOnWithItsNextTrack) {
    // The fourth pass wraps back to sort_0, so the position in the list survives the switch to
    // MainMenuScreen between passes.
    const char* expected[] = {"sort_0", "sort_1", "sort_2", "sort_0"};
    for (const char* track : expected) {
        SelectPlaylist("SortScreen");
        const Calls calls = music->Take();
        // Only the last call of the selection is compared; any earlier calls are not checked.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), std::string("play ") + track + " fade 2000");
        Run(1000);
        SelectPlaylist("MainMenuScreen");
    }
}

TEST_F(MusicPlaylistTest, TracksFadeOutBeforeTheirEndAndSilenceFollows) {
    SelectPlaylist("SortScreen");
    music->Take();
    // 20 ms frames: the fade-out window (d - 2000 within one frame either side) is hit twice.
    Run(333900);
    EXPECT_EQ(music->Take(), Calls{});
    // Run(333900) is 16695 frames and sends nothing; each of the next two frames sends a stop.
    Run(40);
    EXPECT_EQ(music->Take(), (Calls{"stop sort_0 fade 2000", "stop sort_0 fade 2000"}));
    // Run(1980) is 99 frames of the 2000 ms fade with no call, and the 100th frame starts the
    // silence.
    Run(1980);
    EXPECT_EQ(music->Take(), Calls{});
    Run(20);
    EXPECT_EQ(music->Take(), (Calls{"play  fade 2000"})) << "the silence is a track without music";
    // 249 frames of silence end with the same double stop; one frame later the playlist moves on
    // to sort_1.
    Run(4980);
    EXPECT_EQ(music->Take(), (Calls{"stop  fade 2000", "stop  fade 2000"})) << "silence fades out like music";
    Run(20);
    EXPECT_EQ(music->Take(), (Calls{"play sort_1 fade 2000"}));
}

TEST_F(MusicPlaylistTest, ASingleTrackLoopsWithoutFades) {
    SelectPlaylist("MiniScreen");
    music->Take();
    // 93511 ms at 17 ms per frame is 5501 frames, or 93517 ms. A lone track sends no call when it
    // wraps, and elapsed is kept below 31137.
    Run(31137 * 3 + 100, 17);
    EXPECT_EQ(music->Take(), Calls{});
    EXPECT_LT(MusicPlaylistTable().elapsed, 31137.0f);
}

TEST_F(MusicPlaylistTest, ZeroFrameTimesNeverFadeAndNoPlaylistDoesNothing) {
    // With no playlist selected, an update and a stop both send nothing.
    UpdateMusicPlaylist(20);
    StopPlaylistTrack(2000);
    EXPECT_EQ(music->Take(), Calls{});

    SelectPlaylist("SortScreen");
    music->Take();
    MusicPlaylistTable().elapsed = 335937 - 2000;
    // Ten zero-length frames at this elapsed time must send nothing.
    for (int i = 0; i < 10; ++i)
        UpdateMusicPlaylist(0);
    EXPECT_EQ(music->Take(), Calls{});
}

}  // namespace
