#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/GameProcess.h"

namespace ZQ::HostTest::ReadersRun {
namespace {

namespace fs = std::filesystem;

// A start to the name entry, a new player, "Play" and the intro movie's place.
const char* const kToTheMovie = R"(
1       move 400 300
5s      text "Pia"
+10     key Return
+2s     move 400 220
+1      click
+3s     quit
)";

// Every file the game reads from disk beside its pack, by its path in the run's folder: the two
// videos and the splash list in the working folder, the save, the byte code it builds from the
// pack's script, and the shader programs it keeps (found after a first start made them).
std::vector<std::string> FilesReadFromDisk(const CGameProcess& game) {
    std::vector<std::string> files = {"ornit_splash_video.ogg", "quillory_2.ogv", "splash.txt",
                                      "Quillory/Setting", "Animation/effects.bs"};
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(game.Folder() + "/cache/Quillory/shaders", ignored))
        files.push_back(fs::relative(entry.path(), game.Folder()).string());
    return files;
}

class ReadersRunTest : public CGameRunTest {};

// A named pipe that nobody writes to blocks a plain open for ever: in place of each file the
// game reads it is refused at once, named in the log, and the game goes on as without the file
// (the save, which may be a player's, is not saved over; what the game makes again replaces it).
TEST_F(ReadersRunTest, NamedPipesInPlaceOfItsFilesHoldNothingUp) {
    game.Env("XDG_CACHE_HOME", game.Folder() + "/cache");
    game.Script("1 move 400 300\n3s quit\n");
    ASSERT_TRUE(game.Run().exited);
    const std::vector<std::string> files = FilesReadFromDisk(game);
    ASSERT_GT(files.size(), 5u) << "no shader program was kept";
    for (const std::string& file : files) {
        const std::string path = game.Folder() + "/" + file;
        fs::remove(path);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    }

    const CGameProcess::CResult run = Play(kToTheMovie);
    EXPECT_EQ(run.status, 0) << run.output;
    for (const std::string& file : files)
        EXPECT_TRUE(run.Has(fs::path(file).filename().string() + "\" is not a regular file; not read"))
            << file << "\n"
            << run.output;
    EXPECT_TRUE(run.Has("VIDEO ERROR: stream open file error \"quillory_2.ogv\"")) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"ComicsScreen\"")) << "past the movie\n" << run.output;
    EXPECT_TRUE(fs::is_fifo(game.SettingFile())) << "not saved over";
    EXPECT_TRUE(fs::is_regular_file(game.Folder() + "/Animation/effects.bs")) << "built anew";
    EXPECT_TRUE(fs::is_regular_file(game.Folder() + "/" + files.back())) << "compiled anew";
}

}  // namespace
}  // namespace ZQ::HostTest::ReadersRun
