/*
 * Streams over memory: the input reads a borrowed buffer at a size_t position and marks itself
 * failed on a short read or skip, and the output appends every write or skip to a string it owns.
 */
#include "framework/streams/Stream.h"

#include <algorithm>
#include <cstring>

namespace ZQ {

void CMemoryInputStream::Reset(const void* data, size_t size) {
    m_data = static_cast<const uint8_t*>(data);
    // A null buffer gives an empty stream whatever size is passed.
    m_size = data ? size : 0;
    m_position = 0;
    m_failed = false;
}

int CMemoryInputStream::Read(void* buffer, int count) {
    if (count <= 0) return 0;
    // With 3 bytes left, a read of 8 copies 3 and marks the stream failed.
    size_t n = std::min(static_cast<size_t>(count), m_size - m_position);
    if (n > 0) std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    if (n < static_cast<size_t>(count)) m_failed = true;
    return static_cast<int>(n);
}

int CMemoryInputStream::Skip(int count) {
    if (count <= 0) return 0;
    size_t n = std::min(static_cast<size_t>(count), m_size - m_position);
    m_position += n;
    if (n < static_cast<size_t>(count)) m_failed = true;
    return static_cast<int>(n);
}

int CMemoryOutputStream::Write(const void* data, int count) {
    if (count <= 0) return 0;
    m_bytes.append(static_cast<const char*>(data), static_cast<size_t>(count));
    // Appending to the string cannot come up short, so a write never marks the stream failed.
    return count;
}

int CMemoryOutputStream::Skip(int count) {
    if (count <= 0) return 0;
    // A skip pads the output with zero bytes.
    m_bytes.append(static_cast<size_t>(count), '\0');
    return count;
}

}  // namespace ZQ
