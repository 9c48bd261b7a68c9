// The game's writers in the odd places a player or a kill may leave: each runs in a child process
// of its own, in a folder of its own, as the game runs it (the log file and the dump relative to
// the working folder, the file-size and pipe signals ignored).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/CrashHandler.h"
#include "tests/support/PlantedEntries.h"
#include "tests/support/TempFolder.h"

namespace ZQ::Platform::Test {
namespace {

namespace fs = std::filesystem;
using TestSupport::CPlantedEntry;
using TestSupport::EPlanted;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CChild {
    bool hung = false;
    int status = -1;  // the exit status; -1 when it died of a signal
    int signal = 0;
    std::string err;  // what it wrote on stderr
};

// Runs body in a child whose working folder is folder and whose stderr comes back through a pipe,
// which no file-size limit cuts. The time limit only catches a writer that waits for ever.
CChild RunInChild(const fs::path& folder, rlim_t fileSizeLimit, bool asNobody,
                  const std::function<int()>& body) {
    CChild child;
    int err[2];
    if (pipe(err) != 0) return child;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (chdir(folder.c_str()) != 0) _exit(120);
        if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(121);
        rlimit size{fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(122);
        _exit(body());
    }
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{err[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) {
            child.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t n = read(err[0], chunk, sizeof(chunk));
        if (n <= 0) break;
        child.err.append(chunk, static_cast<size_t>(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) child.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) child.signal = WTERMSIG(status);
    return child;
}

enum class EWriter { Log, Dump, Save };
enum class EPlace {
    LinkToFile,
    HardLinkToFile,
    Pipe,
    Folder,
    FolderAtTemporary,  // at the writer's file's name + ".tmp", where the dump once wrote
    DumpFolderIsALink,
    SizeLimit,
    UnreadableFolder
};

constexpr rlim_t kSizeLimit = 2048;  // below what each writer writes
constexpr int kLogLines = 100;
const std::string kPrevious = "the previous file";

// Where each writer writes, from the working folder, and what it writes there.
const char* PathOf(EWriter writer) {
    switch (writer) {
        case EWriter::Log:
            return "quillory.log";
        case EWriter::Dump:
            return "dump/Dec 21 2008.dmp";
        case EWriter::Save:
            return "saves/Setting";
    }
    return "";
}

std::string GameLine(int i) {
    return "line " + std::to_string(i) +
           " of the game's log, long enough that a hundred fill a few kilobytes";
}

const std::string kSave(8192, 's');

// The writer as the game runs it; the child's exit status says it went on.
int Write(EWriter writer) {
    IgnoreWriteSignals();
    switch (writer) {
        case EWriter::Log:
            SetLogFile(PathOf(writer));
            for (int i = 0; i < kLogLines; ++i)
                Log("%s", GameLine(i).c_str());
            SetLogFile("");
            return 0;
        case EWriter::Dump:
            if (!InstallCrashHandler("Dec 21 2008")) return 3;
            raise(SIGSEGV);
            return 4;
        case EWriter::Save:
            WriteFileAtomically(PathOf(writer), kSave.data(), kSave.size(),
                                CAtomicFileWriter::EPermissions::KeptFromOld);
            return 0;
    }
    return 5;
}

// Whether what the writer left at its path is the whole of what it writes (the log: its first line).
bool Written(EWriter writer, const fs::path& path) {
    if (!fs::is_regular_file(fs::symlink_status(path))) return false;
    const std::string bytes = Bytes(path);
    switch (writer) {
        case EWriter::Log:
            return bytes.find(GameLine(0) + "\n") != std::string::npos;
        case EWriter::Dump:
            return bytes.find("Signal: 11 (SIGSEGV)") != std::string::npos &&
                   bytes.find("Memory map:") != std::string::npos;
        case EWriter::Save:
            return bytes == kSave;
    }
    return false;
}

constexpr int kAnyMode = -1;

struct CCase {
    EWriter writer;
    EPlace place;
    const char* name;
    bool written;         // the writer's file stands at its path afterwards; else what was there stays
    const char* line;     // the one line the writer gives on stderr (a part of it), "" for none
    int mode = kAnyMode;  // the permissions of the file written
};

// The save's other odd places are in AtomicFileTest, where its temporaries' are too.
const CCase kCases[] = {
    {EWriter::Log, EPlace::LinkToFile, "log, link to a file of the player's", true,
     "The log file \"quillory.log\" was a link; a new file takes its place"},
    {EWriter::Log, EPlace::HardLinkToFile, "log, second name of a file of the player's", true,
     "The log file \"quillory.log\" had other names; a new file takes its place"},
    {EWriter::Log, EPlace::Pipe, "log, named pipe", false,
     "Can't open the log file \"quillory.log\": it is not a regular file; the log goes to standard error "
     "only"},
    {EWriter::Log, EPlace::Folder, "log, folder", false,
     "Can't open the log file \"quillory.log\": it is not a regular file; the log goes to standard error "
     "only"},
    {EWriter::Log, EPlace::SizeLimit, "log, file-size limit", true,
     "Can't write the log file \"quillory.log\" (File too large); the log goes to standard error only"},
    {EWriter::Dump, EPlace::LinkToFile, "dump, link to a file of the player's", true,
     "Dec 21 2008: Saved dump file to 'dump/Dec 21 2008.dmp'", 0600},
    {EWriter::Dump, EPlace::Pipe, "dump, named pipe", true,
     "Dec 21 2008: Saved dump file to 'dump/Dec 21 2008.dmp'", 0600},
    {EWriter::Dump, EPlace::Folder, "dump, folder", false,
     "Dec 21 2008: Failed to create dump file 'dump/Dec 21 2008.dmp' (error 21)"},
    {EWriter::Dump, EPlace::FolderAtTemporary, "dump, folder at the temporary's old name", true,
     "Dec 21 2008: Saved dump file to 'dump/Dec 21 2008.dmp'", 0600},
    {EWriter::Dump, EPlace::DumpFolderIsALink, "dump, link as the dump folder", false,
     "Dec 21 2008: Failed to create dump file 'dump/Dec 21 2008.dmp' (error 20)"},
    {EWriter::Dump, EPlace::SizeLimit, "dump, file-size limit", false,
     "Dec 21 2008: Failed to save dump file to 'dump/Dec 21 2008.dmp' (error 27)"},
    {EWriter::Save, EPlace::SizeLimit, "save, file-size limit", false,
     "Can't write \"saves/Setting\" (error 27)"},
    {EWriter::Save, EPlace::UnreadableFolder, "save, folder that cannot be read", true,
     "Can't sync the folder of \"saves/Setting\" (error 13); the new file may not survive a power cut"},
};

// The lines of stderr that are not the game's own.
std::vector<std::string> WritersLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("line ", 0) != 0) lines.push_back(line);
    return lines;
}

// Entries beside the writer's file whose names say they are temporaries.
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

// Nothing outside the writer's own file is written, nothing waits, the writer's line is given and
// the writer goes on (the log to stderr, the dump's process to its signal's end); what it writes
// has the permissions it should.
TEST(WriterPlacesTest, NoWriterWritesThroughWaitsOnOrDiesOfWhatStandsInItsPlace) {
    for (const CCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TestSupport::CTempFolder folder("zq-places");
        const fs::path path = folder / PathOf(c.writer);
        const fs::path outside = folder / "player" / "letter.txt";
        const fs::path temporary = path.string() + ".tmp";
        CPlantedEntry entry(c.place == EPlace::FolderAtTemporary ? temporary : path, outside);
        fs::create_directories(path.parent_path());
        rlim_t limit = RLIM_INFINITY;
        bool asNobody = false;
        switch (c.place) {
            case EPlace::LinkToFile:
                ASSERT_TRUE(entry.Plant(EPlanted::LinkToFile));
                break;
            case EPlace::HardLinkToFile:
                ASSERT_TRUE(entry.Plant(EPlanted::LinkToFile));
                fs::remove(path);
                fs::create_hard_link(outside, path);
                break;
            case EPlace::Pipe:
                ASSERT_TRUE(entry.Plant(EPlanted::Pipe));
                break;
            case EPlace::Folder:
            case EPlace::FolderAtTemporary:
                ASSERT_TRUE(entry.Plant(EPlanted::Folder));
                break;
            case EPlace::DumpFolderIsALink:
                fs::remove(path.parent_path());
                fs::create_directories(outside.parent_path());
                fs::create_directory_symlink(outside.parent_path(), path.parent_path());
                break;
            case EPlace::SizeLimit:
                limit = kSizeLimit;
                if (c.writer != EWriter::Log) std::ofstream(path, std::ios::binary) << kPrevious;
                break;
            case EPlace::UnreadableFolder:
                // Written into and searched, not listed: the rename works, the folder's sync cannot.
                std::ofstream(path, std::ios::binary) << kPrevious;
                asNobody = geteuid() == 0;
                if (asNobody) {
                    ASSERT_EQ(chown(path.parent_path().c_str(), 65534, 65534), 0);
                    ASSERT_EQ(chmod(folder.Path().c_str(), 0711), 0);
                }
                ASSERT_EQ(chmod(path.parent_path().c_str(), 0333), 0);
                break;
        }

        const CChild child = RunInChild(folder.Path(), limit, asNobody, [&] { return Write(c.writer); });
        chmod(path.parent_path().c_str(), 0755);
        if (child.hung) {
            ADD_FAILURE() << "the writer waited";
            continue;
        }
        if (c.writer == EWriter::Dump)
            EXPECT_EQ(child.signal, SIGSEGV) << child.err;
        else
            EXPECT_EQ(child.status, 0) << child.err;
        const std::vector<std::string> lines = WritersLines(child.err);
        EXPECT_EQ(lines.size(), *c.line ? 1u : 0u) << child.err;
        if (*c.line && !lines.empty()) {
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        }

        EXPECT_EQ(entry.Untouched(), "");
        if (c.place == EPlace::DumpFolderIsALink) {
            EXPECT_TRUE(fs::is_empty(outside.parent_path())) << "nothing written through the link";
        }
        EXPECT_EQ(Written(c.writer, path), c.written);
        // Every line reaches stderr; a log file that could be used (a new one in a link's place)
        // holds the writer's line and the whole log too.
        if (c.writer == EWriter::Log && c.written && c.place != EPlace::SizeLimit) {
            const std::string log = Bytes(path);
            EXPECT_NE(log.find(c.line), std::string::npos) << "the line is in the log file:\n" << log;
            EXPECT_NE(log.find(GameLine(kLogLines - 1)), std::string::npos) << "the log went on in its file";
        }
        if (c.mode != kAnyMode) {
            struct stat info {};
            ASSERT_EQ(lstat(path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, static_cast<mode_t>(c.mode));
        }
        if (!c.written && c.place == EPlace::Pipe) {
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path))) << "left as it is";
        }
        if (!c.written && c.place == EPlace::SizeLimit && c.writer != EWriter::Log) {
            EXPECT_EQ(Bytes(path), kPrevious) << "the previous file stays";
        }
        std::vector<std::string> planted;
        if (c.place == EPlace::FolderAtTemporary) planted.push_back(temporary.filename().string());
        EXPECT_EQ(Temporaries(path.parent_path()), planted) << "only a planted folder is left";
    }
}

}  // namespace
}  // namespace ZQ::Platform::Test
