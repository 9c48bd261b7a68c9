#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/support/PlantedEntries.h"

namespace ZQ::HostTest::WrittenFilesRun {
namespace {

namespace fs = std::filesystem;
using TestSupport::CPlantedEntry;
using TestSupport::EPlanted;

// A first start that makes a player, so that the save, the byte code and the shader programs are
// there to be written again.
const char* const kMakeAPlayer = R"(
1       move 400 300
5s      text "Pia"
+10     key Return
+2s     close
+2s     quit
)";

// A start to the main menu and out by the close button, which saves.
const char* const kStartAndClose = R"(
1       move 400 300
3s      close
+2s     quit
)";

class WrittenFilesRunTest : public CGameRunTest {
protected:
    void SetUp() override {
        CGameRunTest::SetUp();
        if (IsSkipped()) return;
        game.Env("XDG_CACHE_HOME", game.Folder() + "/cache");
    }
    std::string Shaders() const { return game.Folder() + "/cache/Quillory/shaders"; }
    std::vector<std::string> ShaderFiles() const {
        std::vector<std::string> files;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(Shaders(), ignored))
            files.push_back(entry.path().string());
        return files;
    }
    static mode_t ModeOf(const std::string& file) {
        struct stat info {};
        return lstat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 07777;
    }
    // Every entry below the run's folder whose name says it is a temporary.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(game.Folder(), ignored); it != fs::end(it);
             it.increment(ignored)) {
            if (it->path().filename().string().find(".tmp") != std::string::npos) {
                found.push_back(fs::relative(it->path(), game.Folder()).string());
                it.disable_recursion_pending();
            }
        }
        return found;
    }
};

// What a kill or a player left under the names of the temporaries (a pipe no one reads, links to
// a file of the player's and to a device, a folder) holds no start or save up and takes none of
// them: the game writes its save, its byte code and its shader programs whole beside them, and
// nothing outside its own files. The byte code and the shader programs, damaged and of mode 000
// (unreadable but for root), are written anew with the usual permissions, so that the next start
// reads them; the save keeps the private permissions the player gave it.
TEST_F(WrittenFilesRunTest, WhatIsLeftUnderTheTemporariesNamesHoldsNothingUp) {
    ASSERT_EQ(Play(kMakeAPlayer).status, 0);
    const std::vector<std::string> shaders = ShaderFiles();
    ASSERT_FALSE(shaders.empty()) << "no shader program was kept";
    const std::string letter = game.Folder() + "/player/letter.txt";
    std::vector<CPlantedEntry> entries;
    // Beside the byte code and the shader programs, which the start writes anew, and beside the
    // save, which it loads and saves again.
    auto plant = [&](const std::string& file, EPlanted kind) {
        if (file != game.SettingFile()) {
            WriteFile(file, "damaged");
            ASSERT_EQ(chmod(file.c_str(), 0), 0);
        }
        entries.emplace_back(file + ".tmp", letter);
        ASSERT_TRUE(entries.back().Plant(kind)) << file;
    };
    ASSERT_EQ(chmod(game.SettingFile().c_str(), 0600), 0);
    plant(game.SettingFile(), EPlanted::LinkToFile);
    plant(game.Folder() + "/Animation/effects.bs", EPlanted::Pipe);
    for (size_t i = 0; i < shaders.size(); ++i)
        plant(shaders[i], i % 2 ? EPlanted::Folder : EPlanted::LinkToDevice);

    const CGameProcess::CResult run = Play(kStartAndClose);
    EXPECT_EQ(run.status, 0) << run.output;
    // Each unreadable file named (root reads them and finds the shader programs damaged).
    EXPECT_EQ(run.Noise({"\"", "Shader program cache: "}), "");
    for (const CPlantedEntry& entry : entries)
        EXPECT_EQ(entry.Untouched(), "") << entry.At();
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(ModeOf(game.SettingFile()), 0600u) << "the save keeps its permissions";
    EXPECT_EQ(ModeOf(game.Folder() + "/Animation/effects.bs"), 0644 & ~mask);
    for (const std::string& shader : shaders)
        EXPECT_EQ(ModeOf(shader), 0644 & ~mask) << shader;
    bool whole = false;
    const CPlayersRecord players = ReadSaveFile(game.SettingFile(), &whole);
    EXPECT_TRUE(whole && fs::is_regular_file(fs::symlink_status(game.SettingFile()))) << "the save is whole";
    EXPECT_EQ(players.currentName, L"Pia");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game.Folder() + "/Animation/effects.bs")));
    for (const std::string& shader : shaders)
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shader))) << shader << " compiled anew";
    std::vector<std::string> folders;
    for (size_t i = 1; i < shaders.size(); i += 2)
        folders.push_back(fs::relative(shaders[i] + ".tmp", game.Folder()).string());
    std::vector<std::string> left = Temporaries();
    std::sort(left.begin(), left.end());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(left, folders) << "only the folders are left";
}

// What stands around the game, a reader of its output that went away (as `quillory 2>&1 | head -c
// 1` leaves it) or standard input, output and error closed, neither ends it nor takes its log: the
// player is made and saved, the log file holds the whole run, and no other file holds a line of it.
TEST_F(WrittenFilesRunTest, WhatStandsAroundTheGameNeitherEndsItNorTakesItsLog) {
    using EStreams = CGameProcess::EStreams;
    const struct {
        EStreams streams;
        const char* name;
    } cases[] = {{EStreams::GoneReader, "a reader of the output that went away"},
                 {EStreams::Closed, "standard input, output and error closed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(game.SettingFile());
        game.Streams(c.streams);
        const CGameProcess::CResult run = Play(kMakeAPlayer);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Has("Engine started: ") && run.Has("Destroy screen \"MainMenuScreen\""))
            << "the log file holds the run from its start to its end";
        EXPECT_EQ(run.Noise(), "");
        bool whole = false;
        EXPECT_EQ(ReadSaveFile(game.SettingFile(), &whole).currentName, L"Pia");
        EXPECT_TRUE(whole) << "the save is whole";
        for (const auto& entry : fs::recursive_directory_iterator(game.Folder())) {
            if (!entry.is_regular_file() || entry.path() == game.LogPath() ||
                entry.path() == game.OutputPath())
                continue;
            EXPECT_EQ(ReadFile(entry.path()).find("Engine started: "), std::string::npos)
                << entry.path() << " holds the log";
        }
    }
}

// A file the game reads that is there but cannot be opened, here a loop of links (and, but for
// root, one without read permission), is named once, with why, and the game goes on without it.
TEST_F(WrittenFilesRunTest, FilesThatCannotBeOpenedAreNamedOnceEach) {
    ASSERT_EQ(Play(kMakeAPlayer).status, 0);
    std::vector<std::string> files = {game.SettingFile(), game.Folder() + "/Animation/effects.bs",
                                      game.Folder() + "/splash.txt"};
    for (const std::string& shader : ShaderFiles())
        files.push_back(shader);
    ASSERT_GT(files.size(), 3u) << "no shader program was kept";
    struct CCase {
        const char* name;
        const char* why;
    };
    std::vector<CCase> cases = {{"loop of links", "Too many levels of symbolic links"}};
    if (geteuid() != 0) cases.push_back({"no read permission", "Permission denied"});
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& file : files) {
            fs::remove(file);
            if (c.why[0] == 'T') {
                fs::create_symlink(file, file);
            } else {
                WriteFile(file, "unreadable");
                ASSERT_EQ(chmod(file.c_str(), 0), 0);
            }
        }
        const CGameProcess::CResult run = Play(kStartAndClose);
        EXPECT_EQ(run.status, 0) << run.output;
        for (const std::string& file : files) {
            const std::string name = fs::path(file).filename().string();
            EXPECT_EQ(run.Count(name + "\" can't be opened (" + c.why + "); not read"), 1u) << file << "\n"
                                                                                            << run.output;
        }
        EXPECT_EQ(run.Noise({"\"", "Can't read the setting file", "The setting file could not be read"}), "");
        EXPECT_EQ(fs::is_symlink(game.SettingFile()), c.why[0] == 'T') << "not saved over";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game.Folder() + "/Animation/effects.bs")))
            << "built anew";
        for (const std::string& file : files)
            fs::remove(file);
    }
}

// A first start in a fresh folder under `ulimit -f 100` writes its byte code (and Mesa its shader
// cache) past the limit: the write fails with one line, and the game plays on and saves.
TEST_F(WrittenFilesRunTest, AStartUnderAFileSizeLimitNamesTheFailedWriteAndPlaysOn) {
    game.FileSizeLimit(100 * 1024);
    const CGameProcess::CResult run = Play(kMakeAPlayer);
    const std::string line = "Can't write \"Animation/effects.bs\" (error 27)";
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count(line), 1u) << run.output;
    EXPECT_EQ(run.Noise({line}), "");
    bool whole = false;
    EXPECT_EQ(ReadSaveFile(game.SettingFile(), &whole).currentName, L"Pia");
    EXPECT_TRUE(whole) << "the save is whole";
}

// The log file's place holding a named pipe nobody reads or a link to a file of the player's: the
// start neither waits on it nor writes through it, says so in one line and plays on.
TEST_F(WrittenFilesRunTest, TheLogFilesPlaceIsNeverWaitedOnNorWrittenThrough) {
    const std::string log = game.Folder() + "/quillory.log";
    const struct {
        EPlanted kind;
        const char* line;
    } cases[] = {
        {EPlanted::Pipe,
         "Can't open the log file \"quillory.log\": it is not a regular file; the log goes to standard error "
         "only"},
        {EPlanted::LinkToFile, "The log file \"quillory.log\" was a link; a new file takes its place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CPlantedEntry entry(log, game.Folder() + "/player/letter.txt");
        ASSERT_TRUE(entry.Plant(c.kind));
        const CGameProcess::CResult run = Play(kStartAndClose);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.Count(c.line), 1u) << run.output;
        EXPECT_EQ(run.Noise({c.line}), "");
        EXPECT_EQ(entry.Untouched(), "");
        if (c.kind == EPlanted::Pipe) {
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(log))) << "left as it is";
        } else {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
            EXPECT_NE(ReadFile(log).find("Engine started: "), std::string::npos)
                << "the log is in its own file";
        }
    }
}

// A picture the script saves under the name of a link to a file of the player's replaces the
// link and leaves the file as it was; one with a folder in its place is not written, and its line
// says what failed.
TEST_F(WrittenFilesRunTest, AScriptsPictureNeverWritesThroughALinkAndNamesAFailedWrite) {
    const std::string picture = game.Folder() + "/shot.png";
    CPlantedEntry entry(picture, game.Folder() + "/player/letter.txt");
    ASSERT_TRUE(entry.Plant(EPlanted::LinkToFile));
    CPlantedEntry folder(game.Folder() + "/folder.png", game.Folder() + "/player/letter.txt");
    ASSERT_TRUE(folder.Plant(EPlanted::Folder));
    const CGameProcess::CResult run = Play(R"(
1       move 400 300
1s      screenshot shot.png
+0      screenshot folder.png
+1      quit
)");
    const std::vector<std::string> failed = {"Can't write \"folder.png\": a folder is in its place",
                                             "Screenshot of frame 50: can't write folder.png: the file could "
                                             "not be written"};
    EXPECT_EQ(run.status, 0) << run.output;
    for (const std::string& line : failed)
        EXPECT_EQ(run.Count(line + "\n"), 1u) << run.output;
    EXPECT_EQ(run.Noise({failed[0]}), "");
    EXPECT_EQ(entry.Untouched(), "");
    EXPECT_EQ(folder.Untouched(), "");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture)));
    EXPECT_EQ(ReadFile(picture).compare(1, 3, "PNG"), 0) << "the picture is in its own file";
}

}  // namespace
}  // namespace ZQ::HostTest::WrittenFilesRun
