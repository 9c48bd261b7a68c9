/*
 * Opens a file for reading only after fstat confirms it is a regular file within a size limit. The
 * open file can then be read whole by positional reads or handed over as a stdio stream. Open and
 * OpenQuietly share OpenFile. Every refusal there closes its descriptor, so m_fd and m_size are
 * set only when the result is Opened. TakeStream moves ownership of the descriptor into the FILE.
 * ReadWholeFile chains Open, Size and ReadAll into one call.
 */
#include "platform/os/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace ZQ::Platform {

CRegularFile::~CRegularFile() {
    Close();
}

// When no descriptor is open this closes nothing. The size is reset too, so Size() reads 0 after
// Close.
void CRegularFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

EFileOpen CRegularFile::Open(const std::string& path, uint64_t maxBytes) {
    return OpenFile(path, maxBytes, true);
}

EFileOpen CRegularFile::OpenQuietly(const std::string& path, uint64_t maxBytes) {
    return OpenFile(path, maxBytes, false);
}

// The earlier file is closed first, so a failed reopen leaves the object closed instead of holding
// the old file.
EFileOpen CRegularFile::OpenFile(const std::string& path, uint64_t maxBytes, bool logged) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR also means missing: it arises when a part of the path is a file, as in
        // "a.txt/b".
        if (errno == ENOENT || errno == ENOTDIR) return EFileOpen::Missing;
        // No permission, a loop of links: there, but not to be read.
        if (logged) Log("\"%s\" can't be opened (%s); not read", path.c_str(), std::strerror(errno));
        return EFileOpen::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        if (logged) Log("\"%s\" can't be opened (%s); not read", path.c_str(), std::strerror(errno));
        ::close(fd);
        return EFileOpen::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        if (logged) Log("\"%s\" is not a regular file; not read", path.c_str());
        ::close(fd);
        return EFileOpen::NotRegular;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > maxBytes) {
        if (logged)
            Log("\"%s\" has %llu bytes, more than the %llu a file of its kind holds; not read", path.c_str(),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(maxBytes));
        ::close(fd);
        return EFileOpen::TooLarge;
    }
    // Plain blocking reads from here on, as stdio expects of the descriptor it is given.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_size = size;
    return EFileOpen::Opened;
}

// pread reads at explicit offsets, so the result does not depend on the file position. A short
// read continues from where it stopped, and EINTR retries. A file of size 0 succeeds without
// reading.
bool CRegularFile::ReadAll(void* buffer) {
    if (m_fd < 0) return false;
    auto* bytes = static_cast<char*>(buffer);
    uint64_t done = 0;
    while (done < m_size) {
        const ssize_t n =
            ::pread(m_fd, bytes + done, static_cast<size_t>(m_size - done), static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // cut short since it was opened, or a read error
        done += static_cast<uint64_t>(n);
    }
    return true;
}

// If fdopen fails, the descriptor is closed here. On success m_fd becomes -1, so neither Close nor
// the destructor closes the descriptor the FILE now owns.
std::FILE* CRegularFile::TakeStream() {
    if (m_fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(m_fd, "rb");
    if (!stream) {
        Close();
        return nullptr;
    }
    m_fd = -1;
    m_size = 0;
    return stream;
}

// out is cleared first, so every false return leaves it empty. Open logs its own refusals, so only
// a failed read is logged here.
bool ReadWholeFile(const std::string& path, std::string& out, uint64_t maxBytes) {
    out.clear();
    CRegularFile file;
    if (file.Open(path, maxBytes) != EFileOpen::Opened) return false;
    // The string is sized from the fstat size, and ReadAll fills exactly that many bytes.
    out.resize(static_cast<size_t>(file.Size()));
    if (file.ReadAll(out.data())) return true;
    Log("Can't read \"%s\"", path.c_str());
    out.clear();
    return false;
}

}  // namespace ZQ::Platform
