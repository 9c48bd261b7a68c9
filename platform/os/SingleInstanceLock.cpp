#include "platform/os/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace ZQ::Platform {

std::string CSingleInstanceLock::LockPathFor(const std::string& title) {
    std::string name;
    for (char c : title)
        if (c != '/' && c != '\0') name += c;
    if (name.empty() || name == "." || name == "..") name = "game";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + name + ".lock";
    // A shared temporary folder: the user id keeps another user's file from locking us out.
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && tmp[0] == '/' ? tmp : "/tmp";
    return folder + "/" + name + "-" + std::to_string(getuid()) + ".lock";
}

bool CSingleInstanceLock::Acquire(const std::string& title) {
    Release();
    std::string path = LockPathFor(title);
    // Not inherited by a relaunched copy of the program, and never through a planted link.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Log("Single-instance lock '%s' unavailable (error %d); running without it", path.c_str(), errno);
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return false;
        Log("Single-instance lock '%s' unavailable (error %d); running without it", path.c_str(), error);
        return true;
    }
    m_fd = fd;
    return true;
}

void CSingleInstanceLock::Release() {
    if (m_fd < 0) return;
    flock(m_fd, LOCK_UN);
    close(m_fd);
    m_fd = -1;
}

}  // namespace ZQ::Platform
