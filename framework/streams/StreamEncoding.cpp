/*
 * Encodes and decodes the primitive values of the data files and save data on CInputStream and
 * COutputStream. Each reader checks every byte count it gets, and on a short or malformed value it
 * calls SetFailed and returns zero or an empty string. Length-prefixed strings and ReadCount
 * compare a declared length against Remaining before allocating. Writers mirror the readers.
 * WriteWideString also splits code points above 0xFFFF into surrogate pairs, which ReadWideString
 * reads back as separate units.
 */
#include "framework/streams/StreamEncoding.h"

#include <cstring>

namespace ZQ {

uint32_t ReadVarUInt(CInputStream& in) {
    uint32_t value = 0;
    // Five 7-bit groups at shifts 0 to 28 cover 32 bits, low group first. For example, bytes 0xAC
    // 0x02 give 0x2C | (0x02 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t byte = 0;
        if (in.Read(&byte, 1) != 1) {
            in.SetFailed();
            return 0;
        }
        // The fifth byte may carry only the top four bits of a 32-bit value.
        if (shift == 28 && (byte & 0xF0) != 0) {
            in.SetFailed();
            return 0;
        }
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
    in.SetFailed();
    return 0;
}

// At least one byte is written, so zero becomes a single 0x00. 300 becomes 0xAC then 0x02, and
// every byte but the last carries the 0x80 continuation bit.
void WriteVarUInt(uint32_t value, COutputStream& out) {
    do {
        uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value != 0) byte |= 0x80;
        out.Write(&byte, 1);
    } while (value != 0);
}

void ReadString(std::string& out, CInputStream& in) {
    out.clear();
    uint32_t count = ReadVarUInt(in);
    if (count == 0) return;
    // The length is checked against the bytes left before resize, so a declared count such as
    // 0xFFFFFFFF fails without allocating.
    if (static_cast<int64_t>(count) > in.Remaining()) {
        in.SetFailed();
        return;
    }
    out.resize(count);
    if (in.Read(out.data(), static_cast<int>(count)) != static_cast<int>(count)) {
        in.SetFailed();
        out.clear();
    }
}

void ReadWideString(std::wstring& out, CInputStream& in) {
    out.clear();
    uint32_t count = ReadVarUInt(in);
    if (count == 0) return;
    // Each unit takes two bytes. The product is formed in 64 bits, so a count near 2^32 cannot
    // wrap.
    if (static_cast<int64_t>(count) * 2 > in.Remaining()) {
        in.SetFailed();
        return;
    }
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t unit[2];
        if (in.Read(unit, 2) != 2) {
            in.SetFailed();
            out.clear();
            return;
        }
        // High byte first. Each 16-bit unit becomes one wchar_t, and surrogate pairs are not
        // joined.
        out[i] = static_cast<wchar_t>((unit[0] << 8) | unit[1]);
    }
}

void WriteString(const std::string& text, COutputStream& out) {
    WriteVarUInt(static_cast<uint32_t>(text.size()), out);
    if (!text.empty()) out.Write(text.data(), static_cast<int>(text.size()));
}

void WriteWideString(const std::wstring& text, COutputStream& out) {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        uint32_t code = static_cast<uint32_t>(c);
        // A code point above the 16-bit range becomes a pair. For U+1F600, subtracting 0x10000
        // gives 0xF600, so the units are 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        // Values beyond 0x10FFFF become U+FFFD.
        if (code > 0xFFFF && code <= 0x10FFFF) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code > 0xFFFF ? 0xFFFD : code));
        }
    }
    // The prefix counts UTF-16 units, not input characters, so it can only be written after the
    // conversion.
    WriteVarUInt(static_cast<uint32_t>(units.size()), out);
    for (char16_t unit : units) {
        uint8_t bytes[2] = {static_cast<uint8_t>(unit >> 8), static_cast<uint8_t>(unit & 0xFF)};
        out.Write(bytes, 2);
    }
}

int32_t ReadInt32(CInputStream& in) {
    uint8_t b[4];
    if (in.Read(b, 4) != 4) {
        in.SetFailed();
        return 0;
    }
    // Big-endian, so bytes 00 00 01 02 give 258.
    return static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                                (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]));
}

void WriteBigEndianInt32(int32_t value, COutputStream& out) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        uint8_t byte = static_cast<uint8_t>(v >> shift);
        out.Write(&byte, 1);
    }
}

float ReadFloat(CInputStream& in) {
    uint8_t b[4];
    if (in.Read(b, 4) != 4) {
        in.SetFailed();
        return 0.0f;
    }
    // Little-endian, the opposite byte order from ReadInt32. memcpy moves the bits into the float
    // without breaking type aliasing rules.
    uint32_t bits = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                    (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

void WriteFloat(float value, COutputStream& out) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    uint8_t b[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                    static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    out.Write(b, 4);
}

bool ReadBool(CInputStream& in) {
    uint8_t byte = 0;
    if (in.Read(&byte, 1) != 1) {
        in.SetFailed();
        return false;
    }
    // Any nonzero byte reads as true, while WriteBool writes only 0 or 1.
    return byte != 0;
}

void WriteBool(bool value, COutputStream& out) {
    uint8_t byte = value ? 1 : 0;
    out.Write(&byte, 1);
}

int32_t ReadCount(CInputStream& in, int minElementBytes) {
    int32_t count = ReadInt32(in);
    // ReadInt32 has already marked the stream failed, so only the 0 is returned here.
    if (in.Failed()) return 0;
    if (count < 0 ||
        static_cast<int64_t>(count) * (minElementBytes > 0 ? minElementBytes : 0) > in.Remaining()) {
        in.SetFailed();
        return 0;
    }
    return count;
}

}  // namespace ZQ
