/*
 * Tests a per-title lock file kept in the folder named by XDG_RUNTIME_DIR. The fixture points that
 * variable at a fresh temporary folder for each test and restores it afterwards, and forked
 * children stand in for other processes. The tests check three things: one holder per title across
 * objects and processes, a lock left by a process that ended is free again, and an unusable
 * runtime folder lets Acquire succeed without holding anything.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/SingleInstanceLock.h"

namespace ZQ::Platform::Test {
namespace {

class SingleInstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/zq-lock-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The old value is copied into a string before setenv, since the pointer getenv returned
        // may not stay valid once the environment changes.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_hadRuntime = old != nullptr;
        if (old) m_oldRuntime = old;
        setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override {
        if (m_hadRuntime)
            setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(m_dir);
    }

    // Runs body in a child process and returns its exit code.
    template <typename TBody>
    int InChild(TBody body) {
        pid_t pid = fork();
        // The child leaves through _exit with the body's result, so gtest's teardown and atexit
        // handlers run only in the parent.
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal gives -1, which no body returns.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string m_dir, m_oldRuntime;
    bool m_hadRuntime = false;
};

TEST_F(SingleInstanceLockTest, OneHolderPerTitleUntilReleased) {
    // The slash in the title is dropped: "Quill/ory" gives "Quillory.lock" inside the runtime
    // folder.
    EXPECT_EQ(CSingleInstanceLock::LockPathFor("Quill/ory"), m_dir + "/Quillory.lock");
    CSingleInstanceLock first, second, other;
    ASSERT_TRUE(first.Acquire("Quillory"));
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(second.Acquire("Quillory"));
    EXPECT_FALSE(second.IsHeld());
    // While first holds the title, the child's Acquire fails and it exits with 0.
    EXPECT_EQ(InChild([] {
                  CSingleInstanceLock lock;
                  return lock.Acquire("Quillory") ? 1 : 0;
              }),
              0)
        << "another process is refused";
    EXPECT_TRUE(other.Acquire("Another title"));
    first.Release();
    first.Release();  // twice is harmless
    EXPECT_FALSE(first.IsHeld());
    // Once first has released the lock, second can take the title it was refused.
    EXPECT_TRUE(second.Acquire("Quillory"));
}

TEST_F(SingleInstanceLockTest, ALockDiesWithItsProcess) {
    // The child takes the lock and ends without releasing it, as a crashed game would.
    ASSERT_EQ(InChild([] {
                  auto* lock = new CSingleInstanceLock;  // never released
                  return lock->Acquire("Quillory") && lock->IsHeld() ? 0 : 1;
              }),
              0);
    // Taking the lock here shows that the child's end freed it.
    CSingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire("Quillory"));
    EXPECT_TRUE(lock.IsHeld());
}

TEST_F(SingleInstanceLockTest, NoUsableRuntimeFolderRunsWithoutTheLock) {
    // A runtime folder that doesn't exist still lets Acquire return true, but nothing is held.
    setenv("XDG_RUNTIME_DIR", (m_dir + "/missing").c_str(), 1);
    CSingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire("Quillory"));
    EXPECT_FALSE(lock.IsHeld());
    // With the variable unset, the path falls back to a name carrying the user id, such as
    // "Quillory-1000.lock" for uid 1000.
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(
        CSingleInstanceLock::LockPathFor("Quillory").find("Quillory-" + std::to_string(getuid()) + ".lock"),
        std::string::npos);
}

}  // namespace
}  // namespace ZQ::Platform::Test
