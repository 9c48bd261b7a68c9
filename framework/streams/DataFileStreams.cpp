/*
 * Disk-backed data streams. The input stream opens only a regular file and reads it through stdio,
 * counting the bytes it takes so that Remaining works. The output stream writes through an atomic
 * file writer, which Close either commits, replacing the target, or abandons after any recorded
 * error. Each open clears the failure flag, so one stream object can be reused for several files.
 */
#include "framework/streams/DataFileStreams.h"

#include "framework/base/StringUtil.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/RegularFile.h"

namespace ZQ {

THolder<IDataInputStream> CreateDataInputStream() {
    return THolder<IDataInputStream>(new HGENS::CDataInputStream);
}

THolder<IDataOutputStream> CreateDataOutputStream(EWrittenPermissions permissions) {
    return THolder<IDataOutputStream>(new HGENS::CDataOutputStream(permissions));
}

namespace HGENS {

CDataInputStream::~CDataInputStream() {
    CloseFile();
}

void CDataInputStream::CloseFile() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_size = 0;
    m_position = 0;
}

bool CDataInputStream::OpenA(const char* path) {
    // A null path becomes the empty path, which fails to open.
    return OpenW(Utf8ToWide(path ? path : ""));
}

bool CDataInputStream::OpenW(const std::wstring& path) {
    CloseFile();
    m_failed = false;
    // Streamed, so any size; only a regular file, so a named pipe in its place cannot block.
    Platform::CRegularFile file;
    if (file.Open(WideToUtf8(path)) == Platform::EFileOpen::Opened) {
        // The size is taken once at open; Remaining is that size less the bytes read or skipped.
        m_size = static_cast<int64_t>(file.Size());
        m_file = file.TakeStream();
    }
    if (!m_file) {
        m_size = 0;
        m_failed = true;
        return false;
    }
    return true;
}

int CDataInputStream::Read(void* buffer, int count) {
    if (count <= 0) return 0;
    // After a failed open there is no file, so a read returns 0 and marks the stream failed.
    size_t n = m_file ? std::fread(buffer, 1, static_cast<size_t>(count), m_file) : 0;
    m_position += static_cast<int64_t>(n);
    if (n < static_cast<size_t>(count)) m_failed = true;
    return static_cast<int>(n);
}

int CDataInputStream::Skip(int count) {
    int taken = 0;
    // Skips one byte at a time; a count of zero or less takes nothing and does not fail.
    while (taken < count && m_file && std::fgetc(m_file) != EOF)
        ++taken;
    m_position += taken;
    if (taken < count) m_failed = true;
    return taken;
}

CDataOutputStream::CDataOutputStream(EWrittenPermissions permissions)
    : m_writer(std::make_unique<Platform::CAtomicFileWriter>()), m_permissions(permissions) {}

CDataOutputStream::~CDataOutputStream() {
    // Closing here commits the file unless an error was recorded; only an explicit Close reports
    // whether it worked.
    Close();
}

bool CDataOutputStream::OpenW(const std::wstring& path) {
    m_failed = false;
    using EPermissions = Platform::CAtomicFileWriter::EPermissions;
    const EPermissions permissions =
        m_permissions == EWrittenPermissions::KeptFromOld ? EPermissions::KeptFromOld : EPermissions::Usual;
    if (!m_writer->Open(WideToUtf8(path), permissions)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CDataOutputStream::Close() {
    // With nothing open there is nothing to commit; the result only reports an earlier failure.
    if (!m_writer->IsOpen()) return !m_failed;
    if (m_failed) {
        // Any failed write abandons the whole file, so the file already on disk stays as it was.
        m_writer->Abandon();
        return false;
    }
    if (!m_writer->Commit()) m_failed = true;
    return !m_failed;
}

int CDataOutputStream::Write(const void* data, int count) {
    if (count <= 0) return 0;
    // A failed write counts as 0 bytes and stays failed until the next OpenW.
    if (!m_writer->Write(data, static_cast<size_t>(count))) {
        m_failed = true;
        return 0;
    }
    return count;
}

int CDataOutputStream::Skip(int count) {
    static const char zeros[256] = {};
    int written = 0;
    while (written < count) {
        // Zeros go out in chunks of up to 256: a skip of 600 writes 256, 256 and 88, and stops at
        // the first chunk that fails.
        int chunk = count - written < 256 ? count - written : 256;
        if (Write(zeros, chunk) != chunk) break;
        written += chunk;
    }
    return written;
}

}  // namespace HGENS
}  // namespace ZQ
