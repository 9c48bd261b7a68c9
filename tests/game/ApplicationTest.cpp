/*
 * Runs the game application end to end through CApplicationFixture: start it, step frames, issue
 * commands to the top screen, then check the screen stack, the journal of screen calls, the music
 * calls and the settings file on disk. WriteSetting builds a settings file in the layout the
 * manager writes. Players builds player records for it. EndRun finishes a run without shutting the
 * manager down, so one test can call Start again and have it read the files afresh. Shutdown ends
 * the manager for the whole process, so it is only called inside a death-test child.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/streams/StreamEncoding.h"
#include "game/PlayerProfiles.h"
#include "game/SaveData.h"
#include "platform/Log.h"
#include "tests/game/ApplicationFixture.h"
#include "tests/game/GameDataFixtures.h"

namespace FlowTest {
namespace {

using Names = std::vector<std::string>;

class ApplicationTest : public CApplicationFixture {
protected:
    // Clears every key still held in the keyset. Otherwise a key pressed in one test, such as the
    // held right arrow, would still be set when the next test starts.
    void TearDown() override {
        ZQ::THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
        keys->ClearAll();
        CApplicationFixture::TearDown();
    }

    // The settings file as the manager writes it: four values, then the game's save data.
    void WriteSetting(const CPlayersRecord& players, size_t cut = 0) {
        // The four big-endian values come first, then the save data. The cut argument drops that
        // many bytes from the end; cut 5 removes the last five bytes of the save data, which gives
        // a damaged file.
        ZQ::CMemoryOutputStream out;
        for (int value : {70, 60, 0, 0})
            ZQ::WriteBigEndianInt32(value, out);
        WriteSavedPlayers(out, players);
        std::string bytes = out.Bytes();
        // The cut must not exceed the number of bytes written, because the subtraction is
        // unsigned.
        bytes.resize(bytes.size() - cut);
        // The stream below does not create directories, so the Quillory folder under the fixture's
        // folder must exist before the file is opened.
        std::filesystem::create_directories(folder + "/Quillory");
        std::ofstream(SettingFile(), std::ios::binary) << bytes;
    }
    static std::string FileBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        // Reads the whole file as raw bytes. For a missing file the stream fails and the result is
        // an empty string.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static CPlayersRecord Players(int version, std::vector<std::wstring> names, std::wstring current) {
        CPlayersRecord players;
        players.dataVersion = version;
        players.currentName = current;
        // Profiles are keyed by name, so a name given twice yields a single profile.
        for (const std::wstring& name : names)
            players.profiles[name].name = name;
        return players;
    }
    // Ends the run as the host's loop would, without shutting the manager down for the next
    // tests: screens gone, settings saved, tables cleared.
    void EndRun() {
        // Saving comes first so that the file exists for the next Start and for the checks on the
        // kept-aside copy. The tables are reset afterwards so that the next run has to load them
        // from the files rather than find them left over.
        manager->SaveSettings();
        manager->DestroyAllScreens();
        app.reset();
        made.clear();
        FlowRules.clear();
        PlayersRecord = {};
    }
    // The start of the sample flow to the main menu: the intro, the splash pictures, the loading
    // screen, and on a first start the name entry.
    void ToMainMenu(bool firstStart) {
        // Each command, issued with 50, is followed by one frame so that the flow rule can act on
        // it. On a first start the loading screen's command is "new_player" instead of
        // "main_menu".
        for (const char* command : {"ok", "starting", firstStart ? "new_player" : "main_menu"}) {
            Top()->IssueCommand(command, 50);
            Frame();
        }
        if (firstStart) {
            // An ASSERT inside a void helper only returns from the helper. The callers therefore
            // check the stack again afterwards.
            ASSERT_EQ(Stack(), Names{"NewPlayerScreen"});
            Top()->IssueCommand("back", 50);
            Frame();
        }
    }
    // Feeds each character through the manager's character input, as typing would. CheatModeTest
    // checks the cheat listener's own state after the same phrase.
    void Type(const std::wstring& text) {
        for (wchar_t c : text)
            manager->OnChar(c);
    }
    // Taken from GetKeyset() for the tests to press keys on. TearDown clears the keyset that
    // GetKeyset() returns.
    ZQ::THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
};

// The sample flow: the intro, the splash pictures, the loading screen, the name entry on a first
// start, the main menu, and quitting through the question its "exit" asks.
TEST_F(ApplicationTest, TheSampleFlowRunsFromThePublisherToQuit) {
    // The run opens on the publisher intro, which gets Init and then Activate, and nothing else is
    // on the stack yet.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Stack(), Names{"PublisherScreen"});
    EXPECT_EQ(Top()->resource, "intro.publisher");
    EXPECT_EQ(journal, (TJournal{"PublisherScreen.Init", "PublisherScreen.Activate"}));
    EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_HINTS], 5) << "a first start's defaults";

    ToMainMenu(true);
    ASSERT_EQ(Stack(), Names{"MainMenuScreen"});
    // Only one music call is recorded across all the screens passed on the way to the main menu.
    EXPECT_EQ(music->calls, Names{"play floorplan"});

    Top()->IssueCommand("quit", 50);
    Frame();
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "confirm_exit_screen"}));
    EXPECT_EQ(Top()->parameter, "exit");
    Top()->IssueCommand("yes", 50);
    // Once "yes" is taken, Frame returns false because the run is over, and every screen is gone.
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Stack(), Names{});
}

// Whatever is on top, a screen with a rule for "quit", one without, the question itself: the
// close ends the game, and the shutdown that follows destroys the screens and saves. Nothing is
// asked of the screens.
TEST_F(ApplicationTest, ClosingTheWindowAlwaysEndsTheGame) {
    ASSERT_TRUE(Start());
    ToMainMenu(true);
    ASSERT_EQ(Stack(), Names{"MainMenuScreen"});
    // The journal is cleared so that the checks below see only what CanExit itself caused.
    journal.clear();
    EXPECT_TRUE(app->CanExit()) << "the main menu, whose quit would ask first";
    EXPECT_TRUE(journal.empty()) << "the close issued nothing";
    Top()->IssueCommand("quit", 50);
    Frame();
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "confirm_exit_screen"}));
    journal.clear();
    EXPECT_TRUE(app->CanExit()) << "the question";
    EXPECT_TRUE(journal.empty()) << "the close issued nothing";
}

TEST_F(ApplicationTest, ASavedPlayerSkipsTheNameEntryOnTheNextRun) {
    ASSERT_TRUE(Start());
    // Creating the profile makes it the current player, and EndRun writes it into the settings
    // file read by the second Start.
    ASSERT_TRUE(CreateProfile(L"Zo\u00EB"));
    EndRun();
    ASSERT_TRUE(std::filesystem::exists(SettingFile()));

    ASSERT_TRUE(Start());
    EXPECT_EQ(PlayersRecord.currentName, L"Zo\u00EB");
    // The second run has two profiles: the one that gamedata.bin brings and Zoë.
    EXPECT_EQ(PlayersRecord.profiles.size(), 2u);
    // With a current player loaded, the loading screen's command is "main_menu", so the name entry
    // is skipped.
    ToMainMenu(false);
    EXPECT_EQ(Stack(), Names{"MainMenuScreen"});
}

TEST_F(ApplicationTest, SavedPlayersAreReadOnlyWhenWholeAndOfTheSameVersion) {
    // The sample's gamedata.bin carries version 3 and only the default profile.
    const struct {
        const char* name;
        CPlayersRecord players;
        size_t cut;
        std::wstring current;
        bool damaged;
        int musicVolume;
    } cases[] = {
        {"loaded", Players(3, {L"", L"Ann", L"Bob"}, L"Bob"), 0, L"Bob", false, 60},
        {"another version: kept aside, defaults", Players(2, {L"", L"Ann", L"Bob"}, L"Bob"), 0, L"", true,
         20},
        {"damaged: kept aside, defaults", Players(3, {L"", L"Ann", L"Bob"}, L"Bob"), 5, L"", true, 20},
    };
    // The kept-aside copy left by an earlier case is removed, so the existence check sees only
    // this case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SettingFile() + ".damaged");
        CPlayersRecord players = c.players;
        // A transient string is stored on Bob before writing. In the loaded case Bob becomes
        // current and the read must clear it; in the refused cases the current profile comes from
        // gamedata.bin instead.
        players.profiles[L"Bob"].stringVars[STRVAR_TRANSIENT] = "left over";
        WriteSetting(players, c.cut);
        ASSERT_TRUE(Start());
        EXPECT_EQ(PlayersRecord.currentName, c.current);
        EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_TRANSIENT], "") << "cleared when read";
        EXPECT_EQ(std::filesystem::exists(SettingFile() + ".damaged"), c.damaged);
        // 60 comes from the written settings file and 20 is the default. A refused save drops the
        // settings too, even when their bytes were whole.
        EXPECT_EQ(ZQ::GetGameProperties()->GetInt("MusicVolume"), c.musicVolume);
        EndRun();
    }
}

// Saved players that are not taken because their version bytes differ, as a flipped bit or a
// crash leaves them, are kept aside whole before the next save replaces the file.
TEST_F(ApplicationTest, SavesOfAnotherVersionAreKeptAsideBeforeTheNextSave) {
    // Builds the same bytes that WriteSetting would write, but in memory so single bytes can be
    // changed.
    ZQ::CMemoryOutputStream out;
    for (int value : {70, 60, 0, 0})
        ZQ::WriteBigEndianInt32(value, out);
    WriteSavedPlayers(out, Players(3, {L"", L"Ann", L"Bob"}, L"Bob"));
    std::string flipped = out.Bytes();
    // Bytes 0 to 15 hold the four settings values. The save data's first big-endian value
    // therefore ends at byte 19, and flipping bit 3 there turns 3 into 11.
    flipped[19] ^= 0x08;  // the version 3 becomes 11
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a flipped bit in the version", flipped},
        {"all zeros", std::string(out.Bytes().size(), '\0')},
        {"cut after the settings", out.Bytes().substr(0, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SettingFile() + ".damaged");
        std::filesystem::create_directories(folder + "/Quillory");
        std::ofstream(SettingFile(), std::ios::binary) << c.bytes;
        ASSERT_TRUE(Start());
        EXPECT_EQ(PlayersRecord.profiles.size(), 1u) << "the players of gamedata.bin";
        // In all three cases the settings fall back to their defaults, even where the first 16
        // bytes were intact.
        EXPECT_EQ(ZQ::GetGameProperties()->GetInt("MusicVolume"), 20) << "the defaults";
        EXPECT_EQ(ZQ::GetGameProperties()->GetInt("SoundVolume"), 80);
        EndRun();
        // The kept-aside copy matches the damaged bytes exactly, while the settings file has been
        // rewritten by EndRun's save.
        EXPECT_EQ(FileBytes(SettingFile() + ".damaged"), c.bytes);
        EXPECT_NE(FileBytes(SettingFile()), c.bytes) << "saved anew";
    }
}

TEST_F(ApplicationTest, ResetSettingsGivesThePlayerTheDefaults) {
    ASSERT_TRUE(Start());  // no settings file: defaulted
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    EXPECT_EQ(properties->GetInt("MusicVolume"), 20);
    EXPECT_EQ(properties->GetInt("SoundVolume"), 80);
    CPlayerProfile& profile = GetCurrentProfile();
    EXPECT_EQ(profile.numberVars[NUMVAR_MUSIC_VOLUME], 20);
    EXPECT_EQ(profile.numberVars[NUMVAR_SOUND_VOLUME], 80);
    EXPECT_EQ(profile.numberVars[NUMVAR_AMBIENT_VOLUME], 100);
    EXPECT_EQ(profile.numberVars[NUMVAR_HINTS], 5);
    EXPECT_EQ(profile.numberVars[NUMVAR_TUTORIALS], 1);
    EXPECT_EQ(profile.numberVars[NUMVAR_FULL_SCREEN], 1);
    // Full screen is on by default, so the window is not in windowed mode.
    EXPECT_FALSE(hge->System_GetStateBool(HGE_WINDOWED));
}

TEST_F(ApplicationTest, StartUpFailsCleanlyWithoutDataOrAStartRule) {
    std::string libdata, levelsdata;
    // Loads the sample's library and level data once, so that every case varies only gamedata.bin.
    for (auto [name, bytes] :
         {std::pair{"Binary\\libdata.bin", &libdata}, std::pair{"Binary\\levelsdata.bin", &levelsdata}}) {
        uint32_t size = 0;
        void* data = hge->Resource_Load(name, &size);
        ASSERT_NE(data, nullptr) << name;
        bytes->assign(static_cast<const char*>(data), size);
        hge->Resource_Free(data);
    }
    CGameDataTables withoutStart;
    withoutStart.players = Players(3, {L""}, L"");
    // The single rule leads from "A" to "B" on "next". This gives well-formed game data with
    // nothing to start on.
    withoutStart.flowRules = {Rule("next", "A", "B")};
    const struct {
        const char* name;
        std::string gamedata;
        const char* logged;
    } cases[] = {
        {"missing gamedata.bin", "", "Can't load the game data \"gamedata.bin\""},
        {"damaged gamedata.bin", Serialize(withoutStart, WriteGameData).substr(0, 40),
         "Can't load the game data \"gamedata.bin\""},
        {"no start rule", Serialize(withoutStart, WriteGameData), "No screen to start with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case's files last only for that case's Start.
        CTestPackFiles files;
        files.Set("Binary\\libdata.bin", libdata);
        files.Set("Binary\\levelsdata.bin", levelsdata);
        // An empty gamedata string means the file is never set, which is the missing case.
        if (!c.gamedata.empty()) files.Set("Binary\\gamedata.bin", c.gamedata);
        ZQ::Platform::CLogCapture log;
        EXPECT_FALSE(Start());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Stack(), Names{});
        // EndRun is needed even after a failed start, so the tables read before the failure do not
        // reach the next case.
        EndRun();
    }
}

TEST_F(ApplicationTest, ATestLevelStartsWithItsOwnEventAndTheCurrentPlayerHasAProfile) {
    uint32_t size = 0;
    // Starts from the sample's real game data and changes only the current name, to one that has
    // no profile.
    void* data = hge->Resource_Load("Binary\\gamedata.bin", &size);
    ASSERT_NE(data, nullptr);
    const std::string gamedata(static_cast<const char*>(data), size);
    hge->Resource_Free(data);
    CLevelsDataTables levels;
    // Naming a test level makes Start open on that level's screen instead of the publisher intro.
    levels.testLevelName = "Stage1_1";
    // The default players name a current player without a profile: Init makes it, named.
    CGameDataTables tables;
    ZQ::CMemoryInputStream in(gamedata);
    ASSERT_TRUE(ReadGameDataTables(in, tables));
    tables.players.currentName = L"Ghost";
    CTestPackFiles files;
    files.Set("Binary\\gamedata.bin", Serialize(tables, WriteGameData));
    files.Set("Binary\\libdata.bin", Serialize(TItemLibrary(), WriteLibData));
    files.Set("Binary\\levelsdata.bin", Serialize(levels, WriteLevelsData));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Stack(), Names{"SortScreen"});
    ASSERT_TRUE(ProfileExists(L"Ghost"));
    EXPECT_EQ(PlayersRecord.profiles[L"Ghost"].name, L"Ghost");
}

TEST_F(ApplicationTest, CheatSpeedKeysActOnlyWhileTheModeIsOn) {
    ASSERT_TRUE(Start());
    keys->OnKeyDown(ZQ::KEY_UP, false);
    Frame();
    // While the mode is off, the arrow key is not consumed and the speed stays at 1. A default
    // frame then updates the screen by 20.
    EXPECT_TRUE(keys->IsSet(ZQ::KEY_UP)) << "left for its other consumers";
    EXPECT_EQ(app->GetSpeedFactor(), 1.0f);
    EXPECT_EQ(Top()->updates.back(), 20.0f);

    Type(L"zorbaquintexmoldvey");
    ASSERT_TRUE(CheatState().active);
    // Each up arrow multiplies the factor by 10 up to a cap of 1000 (10, 100, 1000, 1000) and
    // consumes the key. A default frame then updates by 20 × 1000 = 20000.
    for (float expected : {10.0f, 100.0f, 1000.0f, 1000.0f}) {
        keys->OnKeyDown(ZQ::KEY_UP, false);
        Frame();
        EXPECT_EQ(app->GetSpeedFactor(), expected);
        EXPECT_FALSE(keys->IsSet(ZQ::KEY_UP));
    }
    EXPECT_EQ(Top()->updates.back(), 20000.0f);
    // The left arrow puts the factor back to 1.
    keys->OnKeyDown(ZQ::KEY_LEFT, false);
    Frame();
    EXPECT_EQ(app->GetSpeedFactor(), 1.0f);
    // The down arrow divides the factor by 10 down to a floor. In float arithmetic the third step
    // gives 0.000999999931f rather than exactly 0.001, and the exact comparison needs that value.
    for (float expected : {0.1f, 0.01f, 0.000999999931f, 0.000999999931f}) {
        keys->OnKeyDown(ZQ::KEY_DOWN, false);
        Frame();
        EXPECT_EQ(app->GetSpeedFactor(), expected);
    }
    keys->OnKeyDown(ZQ::KEY_LEFT, false);
    Frame();

    // Held, the right arrow gives every frame 5000 ms while the music clock runs on real time.
    SelectPlaylist("TableScreen");
    // Held, the right arrow overrides the frame time with 5000 and leaves the factor alone. The
    // music clock still advances by the real times, 3 × 20 = 60.
    keys->OnKeyDown(ZQ::KEY_RIGHT, false);
    const float elapsed = MusicPlaylistTable().elapsed;
    for (int i = 0; i < 3; ++i) {
        Frame(20);
        EXPECT_EQ(Top()->updates.back(), 5000.0f);
    }
    EXPECT_EQ(MusicPlaylistTable().elapsed, elapsed + 60.0f);
    EXPECT_EQ(app->GetSpeedFactor(), 1.0f);
    Frame(0);
    EXPECT_EQ(Top()->updates.back(), 0.0f) << "a frame of no time stays one";
    EXPECT_EQ(app->GetSpeedFactor(), 1.0f);
    keys->OnKeyUp(ZQ::KEY_RIGHT);

    // With the key released, a 51 ms frame is clamped to 50.
    Frame(51);
    EXPECT_EQ(Top()->updates.back(), 50.0f) << "long frames are clamped";
}

TEST_F(ApplicationTest, DialogsAreClosedByTheirResultHandlers) {
    ASSERT_TRUE(Start());
    CFlowTestScreen* publisher = Top();
    // A confirm overlay is opened on the publisher's scene, and its deactivation handler keeps
    // reading it after it closes.
    ZQ::THolder<ZQ::IScreen> dialog =
        manager->CreateOverlayScreen("confirm_screen", "x.y", publisher->GetScene(), nullptr);
    std::string answerSeenLater;
    struct CLater {
        std::string* seen;
        // The handler receives the screen in a THolder, so it can still read the command while the
        // dialog is being destroyed.
        void Read(ZQ::THolder<ZQ::IScreen> screen) { *seen = screen->GetCommand(); }
    } later{&answerSeenLater};
    dialog->GetDeactivatedEvent().Subscribe(&later, &CLater::Read);
    dialog->IssueCommand("yes", 50);
    Frame();
    EXPECT_EQ(Stack(), Names{"PublisherScreen"});
    // Taking "yes" closes the dialog, which leaves only the publisher on the stack.
    EXPECT_EQ(answerSeenLater, "yes") << "the destroyed dialog still holds its answer";
}

// Shutting down ends the manager for the rest of the process: in a process of its own.
TEST_F(ApplicationTest, ShutdownSavesAndLetsGoOfTheCharacters) {
    // The threadsafe style runs the child as a fresh run of the test binary, so the manager's
    // shutdown does not reach the parent process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(Start());
    // The held copy keeps the manager reachable after Shutdown. The child exits with 0 only if
    // exactly one character listener is gone, the settings file exists and no screen remains.
    // std::_Exit skips static destructors, so the exit code is the only result, and the empty
    // pattern accepts any output.
    EXPECT_EXIT(
        {
            ZQ::THolder<ZQ::IGameManager> held = manager;
            const size_t listeners = held->GetCharInputEvent().Size();
            app->Shutdown();
            const bool ok = held->GetCharInputEvent().Size() == listeners - 1 &&
                            std::filesystem::exists(SettingFile()) && !held->GetTopScreen();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace FlowTest
