#pragma once

#include <cstdint>
#include <string>

#include "framework/streams/BlobSource.h"
#include "framework/streams/Stream.h"

namespace ZQ {

THolder<IDataInputStream> CreateBlobReader();

namespace HGENS {

// A file of the resource pack (or of the game folder), read whole into memory.
class CBlobReader : public IDataInputStream {
public:
    ~CBlobReader() override;

    bool OpenA(const char* name) override;
    bool OpenW(const std::wstring& name) override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    int64_t Remaining() const override { return m_size - m_position; }

    int GetSize() const { return m_size; }
    const uint8_t* GetData() const { return m_data; }

private:
    void FreeData();

    int m_size = 0;
    int m_position = 0;
    uint8_t* m_data = nullptr;
    void (*m_free)(void*) = nullptr;
};

}  // namespace HGENS
}  // namespace ZQ
