#include "platform/os/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Log.h"

namespace ZQ::Platform {

namespace {

constexpr size_t kFlushSize = 64 * 1024;

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

CAtomicFileWriter::~CAtomicFileWriter() {
    Abandon();
}

bool CAtomicFileWriter::Open(const std::string& path) {
    Abandon();
    m_failed = false;
    m_path = path;
    m_temp = path + ".tmp";
    m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_failed = true;
        Log("Can't write \"%s\" (error %d)", path.c_str(), errno);
        return false;
    }
    return true;
}

bool CAtomicFileWriter::Write(const void* data, size_t size) {
    if (m_fd < 0 || m_failed) {
        m_failed = true;
        return false;
    }
    m_buffer.append(static_cast<const char*>(data), size);
    return m_buffer.size() < kFlushSize || Flush();
}

bool CAtomicFileWriter::Flush() {
    const char* bytes = m_buffer.data();
    size_t size = m_buffer.size();
    while (size > 0) {
        ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_failed = true;
            m_buffer.clear();
            Log("Can't write \"%s\" (error %d)", m_path.c_str(), errno);
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    m_buffer.clear();
    return true;
}

bool CAtomicFileWriter::Commit() {
    if (m_fd < 0) return false;
    bool ok = !m_failed && Flush() && ::fsync(m_fd) == 0;
    int error = errno;
    if (::close(m_fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    m_fd = -1;
    if (ok && ::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(m_temp.c_str());
        if (!m_failed) Log("Can't write \"%s\" (error %d)", m_path.c_str(), error);
        m_failed = true;
        return false;
    }
    // The rename itself is durable only once the folder entry is on disk.
    int dir = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void CAtomicFileWriter::Abandon() {
    m_buffer.clear();
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temp.c_str());
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size) {
    CAtomicFileWriter writer;
    return writer.Open(path) && writer.Write(data, size) && writer.Commit();
}

}  // namespace ZQ::Platform
