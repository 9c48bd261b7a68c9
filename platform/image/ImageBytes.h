#pragma once

#include <cstddef>
#include <cstdint>

namespace ZQ::Platform {

// A picture file in memory as the decoders' read callbacks walk it.
struct CMemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

// Big-endian fields of picture headers.
inline uint32_t Be16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}
inline uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace ZQ::Platform
