#include "platform/os/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ZQ::Platform {

bool OpenClosedStandardStreams() {
    bool ok = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is fd itself, the lower ones being open by now.
        const int null = ::open("/dev/null", O_RDWR | O_NOCTTY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
        ok = ok && null >= 0;
    }
    return ok;
}

}  // namespace ZQ::Platform
