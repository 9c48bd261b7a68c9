// Crashes child processes on purpose and checks the dump file and the message on stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/CrashHandler.h"

namespace ZQ::Platform::Test {
namespace {

const std::string kDump = "dump/Dec 21 2008.dmp";

volatile uintptr_t g_badAddress = 16;  // unmapped; volatile so the compiler cannot see through it
__attribute__((no_sanitize("address", "undefined"), noinline)) void WriteToBadAddress() {
    *reinterpret_cast<volatile int*>(g_badAddress) = 1;
}

volatile int g_depth = 0;
__attribute__((no_sanitize("address"), noinline)) void Recurse() {
    volatile char frame[4096];
    frame[0] = char(g_depth);
    g_depth = g_depth + 1;
    if (g_depth > 0) Recurse();
    g_depth = frame[0];
}

void RaiseBus() {
    raise(SIGBUS);
}
void RaiseFpe() {
    raise(SIGFPE);
}
void Trap() {
    __builtin_trap();
}
void Abort() {
    std::abort();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CCrash {
    int signal = 0;  // the signal that ended the child, 0 when it did not die of one
    std::string message;
    std::string dump;
};

class CrashHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zq-crash-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        chmod(m_dir.c_str(), 0700);
        std::filesystem::remove_all(m_dir);
        std::filesystem::remove(m_dir + ".err");
    }

    // asNobody: the child gives up root first, so that folder permissions hold for it.
    CCrash Crash(void (*crash)(), bool asNobody = false) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int err = open((m_dir + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, STDERR_FILENO);
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(5);
            if (chdir(m_dir.c_str()) != 0 || !InstallCrashHandler("Dec 21 2008")) _exit(3);
            crash();
            _exit(4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        CCrash result;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        result.message = ReadFile(m_dir + ".err");
        if (std::filesystem::is_regular_file(m_dir + "/" + kDump))
            result.dump = ReadFile(m_dir + "/" + kDump);
        return result;
    }

    std::string m_dir;
};

TEST_F(CrashHandlerTest, EachSignalWritesTheDumpAndEndsTheProcess) {
    struct CCase {
        const char* name;
        void (*crash)();
        int signal;
    } cases[] = {
        {"SIGSEGV", WriteToBadAddress, SIGSEGV},
        {"SIGSEGV", Recurse, SIGSEGV},
        {"SIGBUS", RaiseBus, SIGBUS},
        {"SIGFPE", RaiseFpe, SIGFPE},
        {"SIGILL", Trap, SIGILL},
        {"SIGABRT", Abort, SIGABRT},
    };
    for (const CCase& c : cases) {
        CCrash crash = Crash(c.crash);
        EXPECT_EQ(crash.signal, c.signal) << c.name;
        EXPECT_EQ(crash.message, "Dec 21 2008: Saved dump file to '" + kDump + "'\n") << c.name;
        EXPECT_NE(crash.dump.find("Signal: " + std::to_string(c.signal) + " (" + c.name + ")"),
                  std::string::npos)
            << c.name << ":\n"
            << crash.dump;
        EXPECT_NE(crash.dump.find("Build: Dec 21 2008"), std::string::npos);
        EXPECT_NE(crash.dump.find("Backtrace:\n"), std::string::npos);
        EXPECT_NE(crash.dump.find("[stack]"), std::string::npos) << "the memory map is in the dump";
    }
    // Every crash of a build replaces the same file: the last one (SIGABRT) is all it holds.
    CCrash last = Crash(RaiseBus);
    EXPECT_EQ(last.dump.find("SIGABRT"), std::string::npos);
    EXPECT_NE(last.dump.find("SIGBUS"), std::string::npos);
}

TEST_F(CrashHandlerTest, BadDumpPlacesGiveTheFailureMessages) {
    std::string notWritten = "Dec 21 2008: Failed to create dump file '" + kDump + "' (error ";

    // "dump" is a file, so the dump cannot be created in it, even for root.
    std::ofstream(m_dir + "/dump") << "in the way";
    CCrash blocked = Crash(RaiseBus);
    EXPECT_EQ(blocked.signal, SIGBUS);
    EXPECT_EQ(blocked.message, notWritten + std::to_string(ENOTDIR) + ")\n");
    std::filesystem::remove(m_dir + "/dump");

    // Writes that fail (the file-size limit) and odd entries in the dump's place:
    // WriterPlacesTest.

    chmod(m_dir.c_str(), 0555);
    CCrash readOnly = Crash(Abort, geteuid() == 0);
    EXPECT_EQ(readOnly.signal, SIGABRT);
    EXPECT_EQ(readOnly.message, notWritten + std::to_string(EACCES) + ")\n");
}

}  // namespace
}  // namespace ZQ::Platform::Test
