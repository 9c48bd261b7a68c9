#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::MenusRun {
namespace {

// The game of the sample pack played through its menus, headless, in three runs on one save
// folder: a first start that makes a player, a restart that finds the player and the volume,
// adds a second player and removes the first, and a start that leaves the menus for the game.
// Positions are those of the menus' animations on the 800 × 600 screen.
//
// Without the videos and the splash list in the run's folder the start takes about 3 s; the first
// start goes on to the name entry, which makes the player, later starts to the main menu.
const char* const kFirstRun = R"(
1       move 400 300
5s      screenshot name.png
+1      text "Zoë"
+10     key Return
+2s     screenshot menu.png
# Options: the music slider at three quarters, and out.
+0      move 400 320
+1      click
+2s     move 530 160
+1      click
+1s     move 550 450
+1      click
# Leave, and yes to the question.
+2s     move 400 370
+1      click
+2s     screenshot quit.png
+0      move 320 340
+1      click
+3s     quit
)";

const char* const kSecondRun = R"(
1       move 400 300
5s      screenshot menu.png
# The options show the music volume of the first run.
+0      move 400 320
+1      click
+2s     screenshot options.png
+0      move 550 450
+1      click
# A second player, then the first removed after a yes.
+2s     move 400 270
+1      click
+2s     move 600 190
+1      click
+1s     text "Max"
+10     key Return
+2s     screenshot players.png
+0      move 320 224
+1      click
+10     move 600 240
+1      click
+2s     screenshot remove.png
+0      move 320 340
+1      click
+2s     screenshot removed.png
+0      move 600 290
+1      click
# The new player's music volume, and out.
+2s     move 400 320
+1      click
+2s     move 446 160
+1      click
+1s     move 550 450
+1      click
# Leave, and with the question open the window is closed: that ends the game too.
+2s     move 400 370
+1      click
+2s     close
+3s     quit
)";

// Play: the new game goes through the intro movie to the first comic.
const char* const kThirdRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     quit
)";

struct CSetting {
    int32_t soundVolume = -1;
    int32_t musicVolume = -1;
    CPlayersRecord players;
    bool read = false;
};

CSetting ReadSetting(const std::string& path) {
    CSetting setting;
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 16) return setting;
    auto value = [&](int index) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + index * 4;
        return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    };
    setting.soundVolume = value(0);
    setting.musicVolume = value(1);
    setting.players = ReadSaveFile(path, &setting.read);
    return setting;
}

std::vector<std::wstring> PlayerNames(const CPlayersRecord& players) {
    std::vector<std::wstring> names;
    for (const auto& [name, profile] : players.profiles)
        if (!name.empty()) names.push_back(name);
    return names;
}

// The white text of the pages.
bool IsLight(uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200;
}
// A slider's brass knob (its track is blue, a scroll bar's brown), and the green of a check
// box's tick, which no slider shows.
bool IsKnob(uint32_t rgb) {
    return Red(rgb) > 200 && Green(rgb) > 150 && Blue(rgb) < 140 && Red(rgb) > Blue(rgb) + 90;
}
bool IsTick(uint32_t rgb) {
    return Green(rgb) > Red(rgb) + 60 && Green(rgb) > Blue(rgb) + 60;
}
// The dark groove of a scroll bar's track.
bool IsGroove(uint32_t rgb) {
    return Red(rgb) > 90 && Red(rgb) < 130 && Green(rgb) > 65 && Green(rgb) < 95 && Blue(rgb) < 70;
}

int CountPixels(const std::string& png, int x, int y, int w, int h, bool (*test)(uint32_t)) {
    int count = 0;
    for (uint32_t rgb : PixelsOf(png, x, y, w, h))
        count += test(rgb) ? 1 : 0;
    return count;
}

// Every run through the menus ends with exit status 0.
class MenusRunTest : public CGameRunTest {
protected:
    CGameProcess::CResult Play(const char* script) {
        CGameProcess::CResult run = CGameRunTest::Play(script);
        EXPECT_EQ(run.status, 0) << run.output;
        return run;
    }
};

TEST_F(MenusRunTest, PlayersAndVolumesAreMadeKeptAndChangedThroughTheMenus) {
    CGameProcess::CResult run = Play(kFirstRun);
    EXPECT_EQ(run.Noise(), "") << "the log of a plain run through the menus";
    EXPECT_TRUE(run.Has("Create screen \"NewPlayerScreen\"")) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"confirm_exit_screen\"")) << run.output;
    // The first start's name entry says what it asks for: a white line above the field.
    int question = 0;
    for (uint32_t rgb : PixelsOf(Picture("name.png"), 300, 190, 200, 20))
        question += IsLight(rgb) ? 1 : 0;
    EXPECT_GT(question, 20) << Picture("name.png");
    // The yes ended the game: the script's own end never came.
    EXPECT_FALSE(run.Has("Input script done")) << run.output;
    CSetting setting = ReadSetting(game.SettingFile());
    ASSERT_TRUE(setting.read) << run.output;
    EXPECT_EQ(setting.musicVolume, 75);
    EXPECT_EQ(PlayerNames(setting.players), std::vector<std::wstring>{L"Zoë"});
    EXPECT_EQ(setting.players.currentName, L"Zoë");
    EXPECT_EQ(setting.players.profiles[L"Zoë"].numberVars[NUMVAR_MUSIC_VOLUME], 75.0f);

    run = Play(kSecondRun);
    EXPECT_EQ(run.Noise(), "");
    EXPECT_TRUE(run.Has("Create screen \"MainMenuScreen\"")) << run.output;
    EXPECT_LT(run.output.find("Create screen \"MainMenuScreen\""),
              run.output.find("Create screen \"NewPlayerScreen\""))
        << "a player exists: the main menu comes first, the name entry only from the player list";
    EXPECT_FALSE(run.Has("Input script done")) << "the close ended the game: " << run.output;
    // The restart shows the music volume of the first run: the knob stands at three quarters.
    EXPECT_GT(CountPixels(Picture("options.png"), 522, 146, 16, 28, IsKnob), 100) << Picture("options.png");
    EXPECT_EQ(CountPixels(Picture("options.png"), 340, 140, 260, 140, IsTick), 0) << Picture("options.png");
    EXPECT_FALSE(IsKnob(PixelOf(Picture("options.png"), 398, 160))) << Picture("options.png");
    EXPECT_TRUE(run.Has("Create screen \"ConfirmScreen\"")) << run.output;
    setting = ReadSetting(game.SettingFile());
    ASSERT_TRUE(setting.read) << run.output;
    EXPECT_EQ(PlayerNames(setting.players), std::vector<std::wstring>{L"Max"});
    EXPECT_EQ(setting.players.currentName, L"Max");
    EXPECT_EQ(setting.musicVolume, 40);
    EXPECT_EQ(setting.players.profiles[L"Max"].numberVars[NUMVAR_MUSIC_VOLUME], 40.0f);

    // Play leaves the menus for the story: the first comic.
    run = Play(kThirdRun);
    EXPECT_TRUE(run.Has("Create screen \"ComicsScreen\"")) << run.output;
    EXPECT_EQ(run.Noise(), "");
    setting = ReadSetting(game.SettingFile());
    EXPECT_EQ(PlayerNames(setting.players), std::vector<std::wstring>{L"Max"});
}

// The options' pages: help (250, 450) with its two pages, "next" and "previous" at (550, 520),
// "close" at (250, 520); the credits (400, 450) with "ok" at (400, 500). Each leads back to the
// options, and "exit" (550, 450) to the main menu; there "Players" (400, 270) opens the player
// list, whose scroll bar lies right of its four rows; its second row (320, 224) is chosen, and
// its "OK" (600, 290) takes that player and closes the list.
const char* const kPagesRun = R"(
1       move 400 300
5s      move 400 320
+1      click
+2s     move 250 450
+1      click
+2s     screenshot help_1.png
+0      move 550 520
+1      click
+2s     screenshot help_2.png
+0      move 545 515
+1      move 550 520
+1      click
+2s     screenshot help_1_again.png
+0      move 250 520
+1      click
+2s     move 400 450
+1      click
+2s     screenshot credits.png
+0      move 400 500
+1      click
+2s     screenshot options.png
+0      move 550 450
+1      click
+2s     move 400 270
+1      click
+2s     screenshot player_list.png
+0      move 320 224
+1      click
+1s     screenshot player_chosen.png
+0      move 600 290
+1      click
+2s     quit
)";

// The gold of a list's chosen row; the other rows are blue.
bool IsChosenRow(uint32_t rgb) {
    return Red(rgb) > 170 && Green(rgb) > 120 && Blue(rgb) < 75;
}

// How many pixels of a box are light: the white text of a page.
int LightPixels(const std::string& png, int x, int y, int w, int h) {
    int light = 0;
    for (uint32_t rgb : PixelsOf(png, x, y, w, h))
        light += IsLight(rgb) ? 1 : 0;
    return light;
}

TEST_F(MenusRunTest, TheOptionsLeadToTheTwoHelpPagesAndTheCreditsAndBack) {
    // More players than the list has rows, so that it scrolls.
    CPlayersRecord players = OnePlayer(L"Ann", StageOnePlayer(false));
    for (const wchar_t* name : {L"Bo", L"Cy", L"Di", L"Ed", L"Flo"}) {
        players.profiles[name] = StageOnePlayer(false);
        players.profiles[name].name = name;
    }
    WriteSaveFile(game.SettingFile(), players);
    const CGameProcess::CResult run = Play(kPagesRun);
    EXPECT_EQ(run.Noise(), "");
    EXPECT_EQ(run.Count("Create screen \"HelpScreen\""), 3u) << "page 1, page 2, page 1\n" << run.output;
    EXPECT_EQ(run.Count("Create screen \"CreditsScreen\""), 1u) << run.output;
    EXPECT_EQ(run.Count("Create screen \"OptionsScreen\""), 3u) << "after help and after the credits\n"
                                                                << run.output;
    EXPECT_EQ(run.Count("Create screen \"MainMenuScreen\""), 3u) << "and after the player list\n"
                                                                 << run.output;
    // The pages' texts: page 1 again as it was, page 2 another text; the credits centred.
    const std::vector<uint32_t> page1 = PixelsOf(Picture("help_1.png"), 100, 140, 600, 300);
    const std::vector<uint32_t> page2 = PixelsOf(Picture("help_2.png"), 100, 140, 600, 300);
    ASSERT_FALSE(page1.empty());
    EXPECT_GT(LightPixels(Picture("help_1.png"), 100, 140, 600, 300), 200) << Picture("help_1.png");
    EXPECT_GT(LightPixels(Picture("help_2.png"), 100, 140, 600, 300), 200) << Picture("help_2.png");
    EXPECT_NE(page1, page2) << "the second page shows its own text";
    EXPECT_EQ(page1, PixelsOf(Picture("help_1_again.png"), 100, 140, 600, 300)) << "\"previous\": page 1";
    EXPECT_GT(LightPixels(Picture("credits.png"), 250, 210, 300, 100), 100) << Picture("credits.png");
    // Back on the options with their controls: the music slider's knob at its left end (music
    // off), the blue track beside it.
    EXPECT_GT(CountPixels(Picture("options.png"), 343, 148, 14, 24, IsKnob), 100) << Picture("options.png");
    EXPECT_FALSE(IsKnob(PixelOf(Picture("options.png"), 470, 160))) << Picture("options.png");
    // The player list's scroll bar: its groove from top to bottom, its knob, no tick.
    const std::string list = Picture("player_list.png");
    EXPECT_GT(CountPixels(list, 464, 180, 12, 120, IsGroove), 300) << list;
    EXPECT_GT(CountPixels(list, 462, 176, 16, 128, IsKnob), 100) << list;
    EXPECT_EQ(CountPixels(list, 462, 176, 16, 128, IsTick), 0) << list;
    // The chosen player's row is gold, and only that row: first the current player, then the
    // row chosen, whom "OK" makes the current player.
    const struct {
        const char* picture;
        int chosenRow;
    } lists[] = {{"player_list.png", 0}, {"player_chosen.png", 1}};
    for (const auto& shown : lists) {
        SCOPED_TRACE(shown.picture);
        for (int row = 0; row < 4; ++row) {
            const int gold = CountPixels(Picture(shown.picture), 200, 180 + 32 * row, 240, 24, IsChosenRow);
            if (row == shown.chosenRow)
                EXPECT_GT(gold, 4000) << "row " << row << ": " << Picture(shown.picture);
            else
                EXPECT_EQ(gold, 0) << "row " << row << ": " << Picture(shown.picture);
        }
    }
    EXPECT_EQ(ReadSaveFile(game.SettingFile()).currentName, L"Bo");
}

}  // namespace
}  // namespace ZQ::HostTest::MenusRun
