#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/os/MessageBox.h"

namespace ZQ::Platform::Test {
namespace {

TEST(MessageBoxTest, ScriptRecordsBoxesAndAnswersQuestionsInOrder) {
    {
        CMessageBoxScript script({true, false});
        MessageBoxWarning("Quillory", "DirectX 8 or later is required");
        EXPECT_TRUE(MessageBoxQuestion("Quillory", "first"));
        EXPECT_FALSE(MessageBoxQuestion("Quillory", "second"));
        EXPECT_FALSE(MessageBoxQuestion("Quillory", "answers ran out")) << "Cancel";
        ASSERT_EQ(script.Shown().size(), 4u);
        EXPECT_EQ(script.Shown()[0].kind, EMessageBoxKind::Warning);
        EXPECT_EQ(script.Shown()[0].caption, "Quillory");
        EXPECT_EQ(script.Shown()[0].text, "DirectX 8 or later is required");
        EXPECT_EQ(script.Shown()[3].kind, EMessageBoxKind::Question);
    }
    // With the script gone the real boxes would show; check that the hook is really cleared
    // in a child without a display, where the boxes fall back to stderr.
    char path[] = "/tmp/zq-box-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, STDERR_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        MessageBoxWarning("Quillory", "Please change color depth to 16 or 32 bit");
        _exit(MessageBoxQuestion("Quillory", "The game must restart for these changes to take effect") ? 1
                                                                                                       : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    std::stringstream err;
    err << std::ifstream(path).rdbuf();
    unlink(path);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no display: the question is answered Cancel";
    EXPECT_NE(err.str().find("Quillory: Please change color depth to 16 or 32 bit\n"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("Quillory: The game must restart for these changes to take effect\n"),
              std::string::npos);
}

TEST(MessageBoxTest, AScriptedRunShowsNoBoxesButWritesTheirTextToStderr) {
    // With a display a box would wait for a click that never comes; the child would hang, and the
    // alarm ends it, well within the case's CTest limit.
    char path[] = "/tmp/zq-box-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, STDERR_FILENO);
        setenv("QUILLORY_INPUT_SCRIPT", "run.txt", 1);
        alarm(300);
        MessageBoxWarning("Quillory", "resource.dat is missing");
        _exit(MessageBoxQuestion("Quillory", "restart?") ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    std::stringstream err;
    err << std::ifstream(path).rdbuf();
    unlink(path);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung on a box";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "unanswered: Cancel";
    EXPECT_EQ(err.str(), "Quillory: resource.dat is missing\nQuillory: restart?\n");
}

}  // namespace
}  // namespace ZQ::Platform::Test
