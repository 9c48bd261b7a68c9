#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ZQ::Platform {

enum class EFileOpen { Opened, Missing, NotRegular, TooLarge, Failed };

// A file opened for reading only when it is a regular file within the size its format allows.
// A named pipe or a device in a file's place would block the open or the read for ever, so the
// open never waits (non-blocking, then checked by fstat) and the size is known before any read.
class CRegularFile {
public:
    CRegularFile() = default;
    ~CRegularFile();
    CRegularFile(const CRegularFile&) = delete;
    CRegularFile& operator=(const CRegularFile&) = delete;

    // A missing file is silent; one that cannot be opened (no permission, a loop of links), is
    // not a regular file or is larger than maxBytes is refused with a log line.
    EFileOpen Open(const std::string& path, uint64_t maxBytes = UINT64_MAX);
    // The same without the line, for a look ahead of the read that names what it refuses.
    EFileOpen OpenQuietly(const std::string& path, uint64_t maxBytes = UINT64_MAX);
    bool IsOpen() const { return m_fd >= 0; }
    uint64_t Size() const { return m_size; }
    // Reads Size() bytes from the start into buffer; false when the file gives fewer.
    bool ReadAll(void* buffer);
    // The open file as a stdio stream for the caller to fclose; null when none.
    std::FILE* TakeStream();
    void Close();

private:
    EFileOpen OpenFile(const std::string& path, uint64_t maxBytes, bool logged);

    int m_fd = -1;
    uint64_t m_size = 0;
};

// Reads a whole regular file of at most maxBytes; false (out empty) when it is missing, refused
// or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out, uint64_t maxBytes = 512ull << 20);

}  // namespace ZQ::Platform
