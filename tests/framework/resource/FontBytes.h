#pragma once

#include <string>

namespace ZQ::HGENS::Test {

// A font file's 16-bit field, high byte first.
inline void Put16(std::string& out, int v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

}  // namespace ZQ::HGENS::Test
