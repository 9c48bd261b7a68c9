#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/streams/Stream.h"
#include "framework/streams/StreamEncoding.h"
#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::HostRun {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header; 0 × 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// The four settings values of the screen manager's file.
int32_t SettingValue(const std::string& file, int index) {
    if (file.size() < 16) return -1;
    const auto* p = reinterpret_cast<const uint8_t*>(file.data()) + index * 4;
    return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CGameProcess::HaveDisplay()) GTEST_SKIP() << "no display";
    }
};

TEST_F(HostRunTest, AScriptedRunSavesItsPicturesAndEndsWithTheScript) {
    CGameProcess game;
    game.Script("10 screenshot shots/frame10.png\n+5 screenshot \"frame 15.png\"\n");
    fs::create_directories(game.Folder() + "/shots");
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Screenshot of frame 10: shots/frame10.png")) << run.output;
    EXPECT_TRUE(run.Has("Input script done after frame 15"));
    EXPECT_EQ(PngSize(ReadFile(game.Folder() + "/shots/frame10.png")),
              (std::pair<uint32_t, uint32_t>{800, 600}));
    EXPECT_EQ(PngSize(ReadFile(game.Folder() + "/frame 15.png")), (std::pair<uint32_t, uint32_t>{800, 600}));
    EXPECT_TRUE(fs::exists(game.SettingFile())) << "the settings are saved at the end";
}

// Without a sound card or sound server (so on CI) the game says so in one line and plays on
// OpenAL's null output, with none of the sound libraries' own complaints.
TEST_F(HostRunTest, WithoutSoundHardwareTheGameStartsQuietlyOnTheNullOutput) {
    CGameProcess game;
    game.Env("ALSOFT_DRIVERS", "");
    game.Script("3 quit\n");
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(run.Has("ALSA lib")) << run.output;
    EXPECT_FALSE(run.Has("AL lib:")) << run.output;
    EXPECT_LE(run.Count("Audio: "), 1u) << run.output;
    EXPECT_EQ(run.Noise(), "");
}

// Frame figures only on request: QUILLORY_FRAME_STATS=1 logs every clamped frame.
TEST_F(HostRunTest, FramesOverFiftyMillisecondsAreLoggedOnRequest) {
    const struct {
        int step;
        bool frameStats;
        size_t lines;
    } cases[] = {{51, true, 3}, {50, true, 0}, {51, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << (c.frameStats ? " ms with frame figures" : " ms"));
        CGameProcess game;
        game.Script("3 quit\n", c.step);
        if (c.frameStats) game.Env("QUILLORY_FRAME_STATS", "1");
        const CGameProcess::CResult run = game.Run();
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.Count("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 51.000000"), c.lines) << run.output;
        EXPECT_FALSE(run.Has("fDeltaTimeTmp == 50"));
    }
}

// The game starts full screen (the settings' default); Alt+Enter makes it windowed, which the
// settings file keeps at the end.
TEST_F(HostRunTest, AltEnterTogglesOnceAfterTheReleaseAndNotWithCtrl) {
    struct CCase {
        const char* name;
        const char* script;
        size_t toggles;
        int32_t fullScreen;  // saved at the end
    };
    const CCase cases[] = {
        {"held, then released",
         "2 key Alt down\n+0 key Return down\n+3 key Return up\n+0 key Alt up\n+3 quit\n", 1, 0},
        {"released one by one",
         "2 key Alt down\n+0 key Return down\n+1 key Return up\n+2 key Alt up\n+3 quit\n", 1, 0},
        {"with Ctrl",
         "2 key Ctrl down\n+0 key Alt down\n+0 key Return down\n+2 key Return up\n+0 key Alt up\n"
         "+0 key Ctrl up\n+3 quit\n",
         0, 1},
        {"no keys", "6 quit\n", 0, 1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGameProcess game;
        game.Script(c.script);
        const CGameProcess::CResult run = game.Run();
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.Count("Window mode: "), c.toggles) << run.output;
        EXPECT_EQ(SettingValue(ReadFile(game.SettingFile()), 3), c.fullScreen);
    }
}

// The lines of a section of docs/input-script.md.
std::vector<std::string> PageSection(const std::string& title) {
    std::istringstream page(ReadFile(QUILLORY_SOURCE_DIR "/docs/input-script.md"));
    std::vector<std::string> lines;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## " + title;
        if (inSection) lines.push_back(line);
    }
    return lines;
}

// The starts of the log lines the page's log table lists: each example line up to its first
// figure, quote or ellipsis.
std::vector<std::string> LoggedLineStarts() {
    std::vector<std::string> starts;
    for (const std::string& row : PageSection("The log")) {
        if (row.rfind("| `", 0) != 0) continue;
        const std::string first = row.substr(0, row.find(" | "));
        for (size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open + 1)) {
            const size_t close = first.find('`', open + 1);
            const std::string text = first.substr(open + 1, close - open - 1);
            const std::string start =
                text.substr(0, std::min(text.find_first_of("0123456789\""), text.find("…")));
            if (!start.empty()) starts.push_back(start);
            open = close;
        }
    }
    return starts;
}

// The example of docs/input-script.md, read from the page and run as it stands: it does what its
// comments say, and its log holds the lines the page lists, or the page is mended.
TEST_F(HostRunTest, TheInputScriptExampleOfTheDocsDoesWhatItsCommentsSay) {
    std::string script;
    for (const std::string& line : PageSection("Example"))
        if (line.rfind("    ", 0) == 0) script += line.substr(4) + "\n";
    ASSERT_FALSE(script.empty()) << "no example in the page";
    const std::vector<std::string> starts = LoggedLineStarts();
    ASSERT_GE(starts.size(), 10u) << "no log table in the page";
    CGameProcess game;
    game.Script(script);
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    const auto at = [&](const std::string& line) { return run.output.find(line); };
    EXPECT_LT(at("Create screen \"NewPlayerScreen\""), at(": name.png")) << "the name entry: " << run.output;
    EXPECT_LT(at("Create screen \"MainMenuScreen\""), at(": menu.png")) << "the main menu: " << run.output;
    EXPECT_EQ(run.Count("Window mode: windowed"), 1u) << "the window mode toggles: " << run.output;
    EXPECT_FALSE(run.Has("Input script done")) << "the close ended the game: " << run.output;
    EXPECT_EQ(run.Noise(starts), "") << "lines the page does not list";
    // The main menu greets the new player: a line of white text at the top.
    int greeting = 0;
    for (uint32_t rgb : PixelsOf(game.Folder() + "/menu.png", 250, 90, 300, 25))
        greeting += ((rgb >> 16) & 0xFF) > 230 && ((rgb >> 8) & 0xFF) > 230 && (rgb & 0xFF) > 230;
    EXPECT_GT(greeting, 30);
    // Saved first: Anna is the player, in the window mode the example chose.
    const std::string setting = ReadFile(game.SettingFile());
    EXPECT_EQ(SettingValue(setting, 3), 0) << "windowed";
    bool read = false;
    const CPlayersRecord players = ReadSaveFile(game.SettingFile(), &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(players.currentName, L"Anna");
}

// The window opens in the mode the start settles on and keeps it: the saved one, the default
// profile's own while no player was made, and full screen without a save or with a damaged one.
TEST_F(HostRunTest, TheWindowOpensInTheModeItKeepsAndTheStartSwitchesNothing) {
    struct CCase {
        const char* name;
        int32_t savedFullScreen;  // -1: no save
        bool player;              // Anna beside the default profile, current
        float profileFullScreen;  // the current profile's NUMVAR_FULL_SCREEN
        bool damaged;             // the players' record cut short
        bool fullScreen;          // the start's mode
    };
    const CCase cases[] = {
        {"a first start", -1, false, 0, false, true},
        {"a player's, saved full screen", 1, true, 0, false, true},
        {"a player's, saved windowed", 0, true, 1, false, false},
        {"the default profile's, asking for full screen", 0, false, 1, false, true},
        {"the default profile's, asking for windowed", 1, false, 0, false, false},
        {"a damaged save's", 0, true, 0, true, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGameProcess game;
        if (c.savedFullScreen >= 0) {
            CMemoryOutputStream setting;
            for (int32_t value : {50, 50, 0, c.savedFullScreen})
                WriteBigEndianInt32(value, setting);
            CPlayersRecord players;
            players.dataVersion = kSampleDataVersion;
            players.profiles[L""].numberVars[NUMVAR_FULL_SCREEN] = c.player ? 1.0f : c.profileFullScreen;
            if (c.player) {
                players.currentName = L"Anna";
                players.profiles[L"Anna"].name = L"Anna";
                players.profiles[L"Anna"].numberVars[NUMVAR_FULL_SCREEN] = c.profileFullScreen;
            }
            WriteSavedPlayers(setting, players);
            std::string bytes = setting.Bytes();
            if (c.damaged) bytes.resize(bytes.size() - 10);
            WriteFile(game.SettingFile(), bytes);
        }
        game.Script("3 quit\n");
        const CGameProcess::CResult run =
            game.Run({"-a", "-s", "-screen 0 1024x768x24", CGameProcess::GamePath()}, "xvfb-run");
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Has(c.fullScreen ? "Engine started: 800x600 full screen in a 1024x768 window"
                                         : "Engine started: 800x600 windowed in a 800x600 window"))
            << run.output;
        EXPECT_EQ(run.Count("Window mode: "), 0u) << run.output;
        EXPECT_EQ(SettingValue(ReadFile(game.SettingFile()), 3), c.fullScreen ? 1 : 0);
    }
}

// On a desktop lower than 768 pixels the window gets a 640×480 client area for the 800×600
// screen, on the fourth frame after the focus came: here a display of its own, 1024×700.
TEST_F(HostRunTest, OnALowDesktopTheFitGivesA640x480ClientArea) {
    CGameProcess game;
    // Windowed, and two players, so that no profile's settings switch to full screen at the start.
    CMemoryOutputStream setting;
    for (int32_t value : {50, 50, 0, 0})
        WriteBigEndianInt32(value, setting);
    CPlayersRecord players;
    players.dataVersion = 3;  // that of the sample pack's game data
    players.currentName = L"Anna";
    players.profiles[L""].numberVars[NUMVAR_FULL_SCREEN] = 0;
    players.profiles[L"Anna"].name = L"Anna";
    players.profiles[L"Anna"].numberVars[NUMVAR_FULL_SCREEN] = 0;
    WriteSavedPlayers(setting, players);
    WriteFile(game.SettingFile(), setting.Bytes());

    game.Script("3 log \"after frame 3\"\n4 log \"after frame 4\"\n6 screenshot small.png\n");
    const CGameProcess::CResult run =
        game.Run({"-a", "-s", "-screen 0 1024x700x24", CGameProcess::GamePath()}, "xvfb-run");
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t frame3 = run.output.find("after frame 3");
    const size_t fit =
        run.output.find("Window fit: client 640x480 on a 1024x700 desktop, scale 0.800 x 0.800");
    const size_t frame4 = run.output.find("after frame 4");
    ASSERT_NE(fit, std::string::npos) << run.output;
    EXPECT_LT(frame3, fit) << "fitted before the fourth frame";
    EXPECT_LT(fit, frame4);
    EXPECT_EQ(run.Count("Window fit:"), 1u);
    // The picture stays the logical screen, drawn into the smaller window.
    EXPECT_EQ(PngSize(ReadFile(game.Folder() + "/small.png")), (std::pair<uint32_t, uint32_t>{800, 600}));
}

// A save that is there but cannot be read holds players all the same: the run goes on with the
// defaults and leaves the file as it was. Run as root, a user namespace of its own makes the
// game an unprivileged user to whom the file's permissions apply.
TEST_F(HostRunTest, ASaveThatCannotBeReadIsLeftAsItWas) {
    CGameProcess game;
    if (!game.Run({"-U", "true"}, "unshare").exited)
        GTEST_SKIP() << "unshare -U is not available here: no unprivileged user to run the game as";
    CMemoryOutputStream setting;
    for (int32_t value : {50, 50, 0, 0})
        WriteBigEndianInt32(value, setting);
    CPlayersRecord players;
    players.dataVersion = 3;  // that of the sample pack's game data
    players.currentName = L"Anna";
    players.profiles[L""].name = L"";
    players.profiles[L"Anna"].name = L"Anna";
    players.profiles[L"Ben"].name = L"Ben";
    WriteSavedPlayers(setting, players);
    WriteFile(game.SettingFile(), setting.Bytes());
    fs::permissions(game.SettingFile(), fs::perms::none);

    game.Script("3 quit\n");
    const CGameProcess::CResult run = game.Run({"-U", CGameProcess::GamePath()}, "unshare");
    fs::permissions(game.SettingFile(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Can't read the setting file")) << run.output;
    EXPECT_TRUE(run.Has("it is not saved over")) << run.output;
    EXPECT_EQ(ReadFile(game.SettingFile()), setting.Bytes()) << "the players were saved over";
}

}  // namespace
}  // namespace ZQ::HostTest::HostRun
