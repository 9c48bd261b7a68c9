#pragma once

#include <cstddef>
#include <string>

#include "platform/os/RegularFile.h"

namespace ZQ::Platform {

// Replaces a file so that a crash or a full disk never leaves it half-written: the bytes go to
// a temporary file in the same folder, are flushed to disk, and only on Commit are renamed over
// the old file. Until then, and on any failure, the old file stays as it was.
// The temporary ("<name>.tmp-" and eight hex digits) is always a new regular file of our own:
// whatever a kill or a player left under a temporary's name is never opened or followed, only
// removed (never a folder). A link in the file's own place is replaced, not written through; a
// folder there is refused.
class CAtomicFileWriter {
public:
    CAtomicFileWriter() = default;
    ~CAtomicFileWriter();  // abandons an uncommitted file
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // A new file gets the usual permissions, whatever the file it replaces had: a cache the
    // game could not read is then readable once written again. Only a file the player owns (the
    // save) keeps the permissions of the regular file it replaces, so a private save stays private.
    enum class EPermissions { Usual, KeptFromOld };

    // path is UTF-8. False (with a log line) when the temporary file cannot be created or a
    // folder stands in the file's place.
    bool Open(const std::string& path, EPermissions permissions = EPermissions::Usual);
    bool Write(const void* data, size_t size);
    // Flushes and renames into place; false (old file untouched) if any write or this step failed.
    bool Commit();
    void Abandon();
    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return m_failed; }

private:
    bool Flush();

    int m_fd = -1;
    std::string m_buffer;  // small writes are gathered here, so byte-wise writers stay cheap
    bool m_failed = false;
    std::string m_path;
    std::string m_temp;
    int m_keptMode = -1;  // the permissions of the file replaced, when kept; -1: the usual
};

// Writes all of data to fd, across short writes and interrupted calls; false (errno set) on a
// failure. It only calls write(2), so the crash handler may use it.
bool WriteAll(int fd, const void* data, size_t size);

// One-shot form of CAtomicFileWriter.
bool WriteFileAtomically(
    const std::string& path, const void* data, size_t size,
    CAtomicFileWriter::EPermissions permissions = CAtomicFileWriter::EPermissions::Usual);

}  // namespace ZQ::Platform
