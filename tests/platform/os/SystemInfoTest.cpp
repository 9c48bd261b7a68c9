/*
 * Tests two pieces of system info. The first is the colour depth given for an SDL pixel format,
 * which counts the bits stored per pixel, padding included. The second is reading the desktop
 * mode, done in a forked child that sends the filled CDesktopMode back through a pipe.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/SystemInfo.h"

namespace ZQ::Platform::Test {
namespace {

TEST(SystemInfoTest, DepthCountsStoredBitsAsWindowsDoes) {
    // RGB888 and RGB555 carry padding bits, so they count as 32 and 16 rather than 24 and 15.
    struct CCase {
        uint32_t format;
        int depth;
    } cases[] = {{SDL_PIXELFORMAT_RGB888, 32}, {SDL_PIXELFORMAT_ARGB8888, 32}, {SDL_PIXELFORMAT_RGB565, 16},
                 {SDL_PIXELFORMAT_RGB555, 16}, {SDL_PIXELFORMAT_RGB24, 24},    {SDL_PIXELFORMAT_INDEX8, 8}};
    for (const CCase& c : cases)
        EXPECT_EQ(DepthOfPixelFormat(c.format), c.depth) << SDL_GetPixelFormatName(c.format);
}

TEST(SystemInfoTest, DesktopModeOfTheDisplay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under Xvfb)";
    // In a child: starting SDL's video leaves D-Bus allocations that the leak checker would report.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        CDesktopMode mode;
        bool ok = GetDesktopMode(mode);
        // The struct goes over the pipe as raw bytes; parent and child share one binary, so its
        // layout matches.
        ssize_t n = write(fds[1], &mode, sizeof mode);
        _exit(ok && n == ssize_t(sizeof mode) ? 0 : 1);
    }
    close(fds[1]);
    CDesktopMode mode;
    // If the child dies before writing, n falls short of sizeof mode and the assertion below
    // fails.
    ssize_t n = read(fds[0], &mode, sizeof mode);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == ssize_t(sizeof mode));
    EXPECT_GT(mode.width, 0);
    EXPECT_GT(mode.height, 0);
    EXPECT_EQ(mode.depth, 32) << "Xvfb's 24-bit screen is 32 bits per pixel for the game";
    EXPECT_TRUE(HasRequiredDirectX());
}

}  // namespace
}  // namespace ZQ::Platform::Test
