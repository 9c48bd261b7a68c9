/*
 * Reads whole files through a source that can be swapped: g_source points at the engine's loader
 * unless a test installed another. OpenA loads one file into a single buffer and keeps that
 * source's Free, so the buffer goes back to the loader that made it even if the source changes
 * later. Read and Skip then move a position inside that buffer.
 */
#include "framework/streams/BlobReader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/base/StringUtil.h"
#include "platform/hge/ResourcePack.h"

namespace ZQ {

namespace {

// The engine's loader: the attached pack first, then the game folder.
const CBlobSource kDefaultSource{Platform::ResourceLoad, Platform::ResourceFree};
const CBlobSource* g_source = &kDefaultSource;

}  // namespace

const CBlobSource& GetBlobSource() {
    return *g_source;
}

void SetBlobSource(const CBlobSource* source) {
    // Null restores the engine's loader.
    g_source = source ? source : &kDefaultSource;
}

THolder<IDataInputStream> CreateBlobReader() {
    return THolder<IDataInputStream>(new HGENS::CBlobReader);
}

namespace HGENS {

CBlobReader::~CBlobReader() {
    FreeData();
}

void CBlobReader::FreeData() {
    // Also resets the size and position, so a failed open leaves an empty stream.
    if (m_data && m_free) m_free(m_data);
    m_data = nullptr;
    m_free = nullptr;
    m_size = 0;
    m_position = 0;
}

bool CBlobReader::OpenA(const char* name) {
    FreeData();
    m_failed = false;
    const CBlobSource& source = GetBlobSource();
    uint32_t size = 0;
    // A null name counts as not found.
    void* data = name ? source.Load(name, &size) : nullptr;
    // Size and position are int, so a file over INT32_MAX bytes is refused and its buffer given
    // back.
    if (!data || size > INT32_MAX) {
        if (data) source.Free(data);
        m_failed = true;
        return false;
    }
    m_data = static_cast<uint8_t*>(data);
    m_free = source.Free;
    m_size = static_cast<int>(size);
    return true;
}

bool CBlobReader::OpenW(const std::wstring& name) {
    return OpenA(WideToUtf8(name).c_str());
}

int CBlobReader::Read(void* buffer, int count) {
    if (count <= 0) return 0;
    // With 4 bytes left, a read of 10 copies 4 and marks the stream failed.
    int n = std::min(count, m_size - m_position);
    if (n > 0) std::memcpy(buffer, m_data + m_position, static_cast<size_t>(n));
    m_position += n;
    if (n < count) m_failed = true;
    return n;
}

int CBlobReader::Skip(int count) {
    if (count <= 0) return 0;
    int n = std::min(count, m_size - m_position);
    m_position += n;
    if (n < count) m_failed = true;
    return n;
}

}  // namespace HGENS
}  // namespace ZQ
