#pragma once

#include <string>

namespace ZQ::Platform {

// Lets one process per user run under a given title, in place of a named mutex: an flock on a
// lock file in the user's runtime folder, which the system frees when the process dies.
class CSingleInstanceLock {
public:
    CSingleInstanceLock() = default;
    ~CSingleInstanceLock() { Release(); }
    CSingleInstanceLock(const CSingleInstanceLock&) = delete;
    CSingleInstanceLock& operator=(const CSingleInstanceLock&) = delete;

    // False only when another process holds the lock. When no lock file can be made at all, the
    // game runs anyway (true, with a log line) and IsHeld stays false.
    bool Acquire(const std::string& title);
    // Gives the lock up; safe to call twice or without a lock.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // $XDG_RUNTIME_DIR/<title>.lock, else <temporary folder>/<title>-<uid>.lock; characters that
    // cannot appear in a file name are dropped from the title.
    static std::string LockPathFor(const std::string& title);

private:
    int m_fd = -1;
};

}  // namespace ZQ::Platform
