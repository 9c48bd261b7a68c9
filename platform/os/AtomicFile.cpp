#include "platform/os/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/Log.h"

namespace ZQ::Platform {

namespace {

constexpr size_t kFlushSize = 64 * 1024;
constexpr int kNameTries = 32;
constexpr size_t kSuffixDigits = 8;  // the hex digits after "<name>.tmp-"

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

uint32_t RandomWord() {
    uint32_t word = 0;
    if (getrandom(&word, sizeof(word), GRND_NONBLOCK) == static_cast<ssize_t>(sizeof(word))) return word;
    static std::atomic<uint32_t> counter{0};
    return static_cast<uint32_t>(getpid()) * 2654435761u + ++counter;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "<name>.tmp" (what older versions wrote, and what a kill left behind) or "<name>.tmp-" and the
// hex digits of one of ours.
bool IsTemporaryOf(const std::string& entry, const std::string& name, bool& legacy) {
    const std::string stem = name + ".tmp";
    legacy = entry == stem;
    if (legacy) return true;
    if (entry.size() != stem.size() + 1 + kSuffixDigits || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '-')
        return false;
    for (size_t i = stem.size() + 1; i < entry.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Whether a regular file of ours was left by a writer that is gone: a live one holds an flock on
// it until the rename. The lock taken here is kept (in lock) while the entry is removed, so no
// new writer can take the name meanwhile. Anything we cannot open to ask is left alone.
bool TakeAbandoned(int dir, const char* entry, const struct stat& seen, int& lock) {
    lock = ::openat(dir, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (lock < 0) return false;
    struct stat info {};
    return ::fstat(lock, &info) == 0 && S_ISREG(info.st_mode) && SameFile(info, seen) &&
           ::flock(lock, LOCK_EX | LOCK_NB) == 0;
}

// Temporaries that a kill or a crash left beside the file go, whatever they are; only the entry
// is removed (a link's target, a pipe, a folder and its contents are never touched).
void RemoveLeftovers(const std::string& path) {
    DIR* folder = ::opendir(FolderOf(path).c_str());
    if (!folder) return;
    const int dir = ::dirfd(folder);
    const std::string name = NameOf(path);
    while (const dirent* entry = ::readdir(folder)) {
        bool legacy = false;
        if (!IsTemporaryOf(entry->d_name, name, legacy)) continue;
        struct stat info {};
        if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
        // No writer uses the old name any more, so only one of our own names can be a live file.
        int lock = -1;
        if (legacy || !S_ISREG(info.st_mode) || TakeAbandoned(dir, entry->d_name, info, lock)) {
            struct stat now {};
            if (::fstatat(dir, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, info))
                ::unlinkat(dir, entry->d_name, 0);
        }
        if (lock >= 0) ::close(lock);
    }
    ::closedir(folder);
}

// A new regular file of our own beside path: created exclusively, so no entry already there (a
// named pipe, a link, a device, a folder) is ever opened, followed or waited on; locked, so that
// no other writer takes it for a leftover. -1 with errno set when none can be made.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
    for (int i = 0; i < kNameTries; ++i) {
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), ".tmp-%08x", RandomWord());
        temp = path + suffix;
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Another writer's clean-up may have taken it between the create and the lock (a file
        // system without locks has no clean-up that could).
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) return fd;
        struct stat mine {};
        struct stat named {};
        if (locked && ::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 && SameFile(mine, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

CAtomicFileWriter::~CAtomicFileWriter() {
    Abandon();
}

bool CAtomicFileWriter::Open(const std::string& path, EPermissions permissions) {
    Abandon();
    m_failed = false;
    m_path = path;
    struct stat target {};
    const bool there = ::lstat(path.c_str(), &target) == 0;
    if (there && S_ISDIR(target.st_mode)) {
        m_failed = true;
        Log("Can't write \"%s\": a folder is in its place", path.c_str());
        return false;
    }
    // A kept file's temporary is private from the start, so a private save never shows.
    const bool keep = permissions == EPermissions::KeptFromOld && there && S_ISREG(target.st_mode);
    m_keptMode = keep ? static_cast<int>(target.st_mode & 0777) : -1;
    RemoveLeftovers(path);
    m_fd = CreateTemporary(path, m_keptMode >= 0 ? 0600 : 0644, m_temp);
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
    const bool ok = WriteAll(m_fd, m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    if (ok) return true;
    m_failed = true;
    Log("Can't write \"%s\" (error %d)", m_path.c_str(), errno);
    return false;
}

bool CAtomicFileWriter::Commit() {
    if (m_fd < 0) return false;
    // A file system without permissions keeps its own: not a failure.
    if (m_keptMode >= 0) ::fchmod(m_fd, static_cast<mode_t>(m_keptMode));
    bool ok = !m_failed && Flush() && ::fsync(m_fd) == 0;
    int error = errno;
    // Renamed while still open and locked, so no other writer's clean-up takes it first. A link or
    // anything else in the file's place is replaced, never written through.
    if (ok && ::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) ::unlink(m_temp.c_str());
    ::close(m_fd);
    m_fd = -1;
    if (!ok) {
        if (!m_failed) Log("Can't write \"%s\" (error %d)", m_path.c_str(), error);
        m_failed = true;
        return false;
    }
    // The rename itself is durable only once the folder entry is on disk. The new file is in
    // place either way, so a failure here is told, not returned.
    const int dir = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (!synced)
        Log("Can't sync the folder of \"%s\" (error %d); the new file may not survive a power cut",
            m_path.c_str(), errno);
    if (dir >= 0) ::close(dir);
    return true;
}

void CAtomicFileWriter::Abandon() {
    m_buffer.clear();
    if (m_fd < 0) return;
    ::unlink(m_temp.c_str());
    ::close(m_fd);
    m_fd = -1;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         CAtomicFileWriter::EPermissions permissions) {
    CAtomicFileWriter writer;
    return writer.Open(path, permissions) && writer.Write(data, size) && writer.Commit();
}

}  // namespace ZQ::Platform
