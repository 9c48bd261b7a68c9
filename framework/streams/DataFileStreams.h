#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "framework/streams/Stream.h"

namespace ZQ::Platform {
class CAtomicFileWriter;
}

namespace ZQ {

// A written file gets the usual permissions; the save, a file the player owns, keeps those of the
// file it replaces (a private save stays private).
enum class EWrittenPermissions { Usual, KeptFromOld };

THolder<IDataInputStream> CreateDataInputStream();
THolder<IDataOutputStream> CreateDataOutputStream(
    EWrittenPermissions permissions = EWrittenPermissions::Usual);

namespace HGENS {

// A binary file read from disk (the save folder); closed when destroyed.
class CDataInputStream : public IDataInputStream {
public:
    ~CDataInputStream() override;

    bool OpenA(const char* path) override;
    bool OpenW(const std::wstring& path) override;
    // Unlike a plain file read, a read past the end reports only the bytes it got.
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    int64_t Remaining() const override { return m_size - m_position; }

private:
    void CloseFile();

    FILE* m_file = nullptr;
    int64_t m_size = 0;
    int64_t m_position = 0;
};

// A binary file written to disk. It replaces the old file only when closed without error, so an
// interrupted save never leaves a half-written file behind.
class CDataOutputStream : public IDataOutputStream {
public:
    explicit CDataOutputStream(EWrittenPermissions permissions = EWrittenPermissions::Usual);
    ~CDataOutputStream() override;

    bool Close() override;
    bool OpenW(const std::wstring& path) override;
    int Write(const void* data, int count) override;
    int Skip(int count) override;

private:
    std::unique_ptr<Platform::CAtomicFileWriter> m_writer;
    EWrittenPermissions m_permissions;
};

}  // namespace HGENS
}  // namespace ZQ
