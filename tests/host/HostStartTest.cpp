#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "platform/os/SingleInstanceLock.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::HostStart {
namespace {

namespace fs = std::filesystem;

TEST(HostStartTest, ASecondInstanceEndsAtOnceSayingSo) {
    CGameProcess game;
    // The first instance: this test, holding the lock the game's would take.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", game.Folder().c_str(), 1);
    Platform::CSingleInstanceLock first;
    ASSERT_TRUE(first.Acquire("Quillory"));
    ASSERT_TRUE(first.IsHeld());
    if (runtime)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");

    game.Script("1 quit\n");
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.Has("Engine started")) << run.output;
    EXPECT_FALSE(run.Has("Quillory:")) << "no message box";
    EXPECT_EQ(run.Count("Quillory is running already."), 1u) << run.output;
    EXPECT_EQ(run.Noise({"Quillory is running already."}), "");
}

// Two games in one session: the second leaves the game to the first in one line and ends.
TEST(HostStartTest, ASecondGameStartedWhileOneRunsSaysSoAndEnds) {
    if (!CGameProcess::HaveDisplay()) GTEST_SKIP() << "no display";
    // The first plays far longer than the test and is stopped when the second is done.
    CGameProcess first;
    first.Script("1000000 quit\n");
    CGameProcess::CResult firstRun;
    std::thread running([&] { firstRun = first.Run({}, "", 600); });
    // Its output is read as it grows, by this test and not by a shell: nothing of the wait itself
    // can be taken for the game's.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    bool started = false;
    while (!(started = ReadFile(first.OutputPath()).find("Engine started") != std::string::npos) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    CGameProcess second;
    second.Env("XDG_RUNTIME_DIR", first.Folder());  // the first's instance lock
    second.Script("1 quit\n");
    const CGameProcess::CResult run = started ? second.Run() : CGameProcess::CResult{};
    first.Stop();
    running.join();
    ASSERT_TRUE(started) << "the first game never started:\n" << firstRun.output;
    EXPECT_FALSE(firstRun.exited) << "the first game ran until it was stopped:\n" << firstRun.output;
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(run.Has("Engine started")) << run.output;
    EXPECT_EQ(run.Count("Quillory is running already."), 1u) << run.output;
    EXPECT_EQ(run.Noise({"Quillory is running already."}), "");
}

TEST(HostStartTest, CompilerModeWritesByteCodeAndStartsNoGame) {
    CGameProcess game;
    const std::string out = game.Folder() + "/out.bs";
    const CGameProcess::CResult run = game.Run({"/cr", QUILLORY_PACK_DIR "/Animation/effects.as", out});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(out));
    EXPECT_GT(fs::file_size(out), 0u);
    EXPECT_FALSE(run.Has("Engine started")) << run.output;
    EXPECT_FALSE(fs::exists(game.Folder() + "/Quillory.lock")) << "not even the instance check ran";

    // A build that writes nothing says so in its status.
    const CGameProcess::CResult missing = game.Run({"/cr", game.Folder() + "/none.as", out + "2"});
    ASSERT_TRUE(missing.exited) << missing.output;
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.Has("ERROR can't open source file")) << missing.output;
    EXPECT_FALSE(fs::exists(out + "2"));
}

TEST(HostStartTest, TheCompilerSwitchWithoutBothPathsStartsTheGame) {
    if (!CGameProcess::HaveDisplay()) GTEST_SKIP() << "no display";
    const std::vector<std::vector<std::string>> commandLines = {{"/cr", "only.as"}, {"/crx", "a.as", "b.bs"}};
    for (const std::vector<std::string>& args : commandLines) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        CGameProcess game;
        game.Script("1 quit\n");
        const CGameProcess::CResult run = game.Run(args);
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Has("Engine started")) << run.output;
        EXPECT_TRUE(run.Has("Create screen \"PublisherScreen\"")) << run.output;
        EXPECT_FALSE(fs::exists(game.Folder() + "/b.bs"));
    }
}

TEST(HostStartTest, AFaultyInputScriptStopsTheStartNamingItsLine) {
    CGameProcess game;
    game.Script("1 move 10 10\n2 click twice\n");
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Count("Quillory: Input script " + game.Folder() + "/run.txt: line 2: usage: click"), 1u)
        << run.output;
    EXPECT_FALSE(run.Has("Engine started"));
}

// A pack beside a copy of the game: none, not a ZIP, or a ZIP that lacks one file.
struct CPackCase {
    const char* name;
    const char* content;      // "none", "garbage" or "without"
    const char* missingFile;  // for "without": the file left out
};

void PrintTo(const CPackCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedPackTest : public ::testing::TestWithParam<CPackCase> {};

TEST_P(DamagedPackTest, EndsTheStartWithOneMessageAndLeavesTheSettingsAlone) {
    if (!CGameProcess::HaveDisplay()) GTEST_SKIP() << "no display";
    const CPackCase& c = GetParam();
    CGameProcess game;
    const std::string exe = game.CopyExecutable();
    const std::string pack = game.Folder() + "/bin/resource.dat";
    if (std::string(c.content) == "garbage") {
        WriteFile(pack, std::string(4096, 'x'));
    } else if (std::string(c.content) == "without") {
        fs::copy(QUILLORY_PACK_DIR, game.Folder() + "/pack", fs::copy_options::recursive);
        ASSERT_TRUE(fs::remove(game.Folder() + "/pack/" + c.missingFile));
        const CGameProcess::CResult zip = game.Run(
            {"-c", "cd pack && '" QUILLORY_CMAKE "' -E tar cf ../bin/resource.dat --format=zip -- *"}, "sh",
            60);
        ASSERT_TRUE(zip.exited && zip.status == 0) << zip.output;
    }
    // The players' progress of an earlier run.
    const std::string progress = std::string("\0\0\0\x32\0\0\0\x32\0\0\0\0\0\0\0\0saved players", 29);
    WriteFile(game.SettingFile(), progress);

    game.Script("1 quit\n");
    const CGameProcess::CResult run = game.Run({}, exe);
    ASSERT_TRUE(run.exited) << "crashed or hung:\n" << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(
        run.Count("Quillory: The game data \"" + pack + "\" is missing or damaged; the game can't start."),
        1u)
        << run.output;
    EXPECT_EQ(ReadFile(game.SettingFile()), progress) << "the saved progress was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Packs, DamagedPackTest,
    ::testing::Values(CPackCase{"Missing", "none", ""}, CPackCase{"NotAZip", "garbage", ""},
                      CPackCase{"WithoutLevelTable", "without", "Binary/levelsdata.bin"},
                      CPackCase{"WithoutFlowTable", "without", "Binary/gamedata.bin"},
                      CPackCase{"WithoutResourceScript", "without", "Animation/effects.as"}),
    [](const ::testing::TestParamInfo<CPackCase>& info) { return info.param.name; });

// A pack whose level table names a test level: the game starts straight in the hidden-object
// round, before any intro or menu. The pack is the sample's with its data compiled anew from a
// copy of content/data whose "testLevel" is the garage, zipped beside a copy of the game.
TEST(HostStartTest, ATestLevelStartsTheGameInTheRound) {
    if (!CGameProcess::HaveDisplay()) GTEST_SKIP() << "no display";
    CGameProcess game;
    const std::string exe = game.CopyExecutable();
    const std::string data = game.Folder() + "/data";
    fs::copy(QUILLORY_DATA_DIR, data, fs::copy_options::recursive);
    nlohmann::json levels = nlohmann::json::parse(ReadFile(data + "/levels.json"));
    levels["testLevel"] = "Stage1_1";
    WriteFile(data + "/levels.json", levels.dump(2));
    fs::copy(QUILLORY_PACK_DIR, game.Folder() + "/pack", fs::copy_options::recursive);
    const CGameProcess::CResult compiled =
        game.Run({data, game.Folder() + "/pack/Binary"}, QUILLORY_GAMEDATA);
    ASSERT_TRUE(compiled.exited && compiled.status == 0) << compiled.output;
    const CGameProcess::CResult zip = game.Run(
        {"-c", "cd pack && '" QUILLORY_CMAKE "' -E tar cf ../bin/resource.dat --format=zip -- *"}, "sh", 60);
    ASSERT_TRUE(zip.exited && zip.status == 0) << zip.output;

    // A developer's player who has not begun a stage (the start's rule sets the test level's
    // stage and level), the garage's items drawn, tutorials off.
    CPlayerProfile ann = StageOnePlayer(false);
    ann.numberVars[NUMVAR_STAGE] = 0.0f;
    ann.numberVars[NUMVAR_LEVEL] = 0.0f;
    ann.levelProgress["Stage1_1"].generatedItems = {"Stage1_1.bicycle", "Stage1_1.radio",   "Stage1_1.wrench",
                                                    "Stage1_1.hammer",  "Stage1_1.toolbox", "Stage1_1.tyre"};
    WriteSaveFile(game.SettingFile(), OnePlayer(L"Ann", ann));
    game.Script("1 move 400 300\n4s screenshot sort.png\n+0 quit\n", 50);
    const CGameProcess::CResult run = game.Run({}, exe);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t first = run.output.find("Create screen \"");
    ASSERT_NE(first, std::string::npos) << run.output;
    const std::string sort = "Create screen \"SortScreen\"";
    EXPECT_EQ(run.output.compare(first, sort.size(), sort), 0) << run.output;
    EXPECT_FALSE(run.Has("PublisherScreen")) << run.output;
    EXPECT_FALSE(run.Has("not found")) << "the garage, not a level of stage 0\n" << run.output;
    // The garage with the light on: its wooden wall beside the light side panel.
    const uint32_t wall = PixelOf(game.Folder() + "/sort.png", 500, 100);
    EXPECT_TRUE(Red(wall) > 150 && Red(wall) > Blue(wall) + 50) << std::hex << wall;
    const uint32_t panel = PixelOf(game.Folder() + "/sort.png", 100, 300);
    EXPECT_TRUE(Red(panel) > 170 && Green(panel) > 150) << std::hex << panel;
}

}  // namespace
}  // namespace ZQ::HostTest::HostStart
