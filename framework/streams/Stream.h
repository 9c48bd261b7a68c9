#pragma once

#include <cstdint>
#include <string>

#include "framework/base/RefCount.h"

namespace ZQ {

// Abstract byte source. Read and Skip return the bytes actually taken; a short read marks the
// stream failed, so a reader can take a whole record and check once at the end.
class CInputStream {
public:
    virtual int Read(void* buffer, int count) = 0;
    virtual int Skip(int count) = 0;
    // Bytes left before the end; lets readers refuse a count or length that the data cannot hold.
    virtual int64_t Remaining() const = 0;

    bool Failed() const { return m_failed; }
    void SetFailed() { m_failed = true; }
    void ClearFailed() { m_failed = false; }

protected:
    virtual ~CInputStream() = default;
    bool m_failed = false;
};

// Abstract byte sink; a failed write marks it failed.
class COutputStream {
public:
    virtual int Write(const void* data, int count) = 0;
    virtual int Skip(int count) = 0;

    bool Failed() const { return m_failed; }
    void SetFailed() { m_failed = true; }

protected:
    virtual ~COutputStream() = default;
    bool m_failed = false;
};

class IDataInputStream : public CRefCount, public CInputStream {
public:
    virtual bool OpenA(const char* path) = 0;
    virtual bool OpenW(const std::wstring& path) = 0;
};

class IDataOutputStream : public CRefCount, public COutputStream {
public:
    // True when every byte reached the file.
    virtual bool Close() = 0;
    virtual bool OpenW(const std::wstring& path) = 0;
};

// A reader over bytes in memory (not owned); used for in-memory data and by tests.
class CMemoryInputStream : public CInputStream {
public:
    CMemoryInputStream() = default;
    CMemoryInputStream(const void* data, size_t size) { Reset(data, size); }
    explicit CMemoryInputStream(const std::string& bytes) { Reset(bytes.data(), bytes.size()); }
    // The stream does not own its bytes, so a temporary would dangle.
    explicit CMemoryInputStream(std::string&&) = delete;

    void Reset(const void* data, size_t size);
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    int64_t Remaining() const override { return static_cast<int64_t>(m_size - m_position); }
    size_t Position() const { return m_position; }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
};

// A writer that collects the bytes in memory.
class CMemoryOutputStream : public COutputStream {
public:
    int Write(const void* data, int count) override;
    int Skip(int count) override;
    const std::string& Bytes() const { return m_bytes; }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace ZQ
