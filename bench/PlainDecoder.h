#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace ZQ::Bench {

// The data files' encoding (framework/streams/StreamEncoding.h) read straight off a byte pointer,
// with the same checks against the end: the floor the benchmarks set the framework's streams
// against. A value cut off by the end, or a length or count the bytes left cannot hold, marks it
// failed and yields 0 or empty from then on.
class CPlainDecoder {
public:
    CPlainDecoder(const void* data, size_t size)
        : m_at(static_cast<const uint8_t*>(data)), m_end(m_at + size) {}
    explicit CPlainDecoder(const std::string& blob) : CPlainDecoder(blob.data(), blob.size()) {}

    bool More() const { return m_at < m_end && !m_failed; }
    bool Failed() const { return m_failed; }
    size_t Remaining() const { return static_cast<size_t>(m_end - m_at); }

    void String(std::string& out) {
        const uint32_t count = VarUInt();
        if (!Need(count)) {
            out.clear();
            return;
        }
        out.assign(reinterpret_cast<const char*>(m_at), count);
        m_at += count;
    }
    void Wide(std::wstring& out) {
        const uint32_t count = VarUInt();
        if (!Need(size_t{count} * 2)) {
            out.clear();
            return;
        }
        out.resize(count);
        for (uint32_t i = 0; i < count; ++i, m_at += 2)
            out[i] = static_cast<wchar_t>((m_at[0] << 8) | m_at[1]);
    }
    int32_t Int32() {
        if (!Need(4)) return 0;
        const uint32_t v =
            (uint32_t{m_at[0]} << 24) | (uint32_t{m_at[1]} << 16) | (uint32_t{m_at[2]} << 8) | m_at[3];
        m_at += 4;
        return static_cast<int32_t>(v);
    }
    float Float() {
        if (!Need(4)) return 0.0f;
        const uint32_t bits =
            m_at[0] | (uint32_t{m_at[1]} << 8) | (uint32_t{m_at[2]} << 16) | (uint32_t{m_at[3]} << 24);
        m_at += 4;
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    bool Bool() { return Need(1) && *m_at++ != 0; }
    // The int32 count of a list whose elements take at least minElementBytes each.
    int32_t Count(int minElementBytes) {
        const int32_t count = Int32();
        if (count < 0 || !Need(static_cast<size_t>(count) * static_cast<size_t>(minElementBytes))) return 0;
        return count;
    }
    void Skip(size_t bytes) {
        if (Need(bytes)) m_at += bytes;
    }
    const uint8_t* Take(size_t bytes) {
        if (!Need(bytes)) return nullptr;
        const uint8_t* at = m_at;
        m_at += bytes;
        return at;
    }

private:
    bool Need(size_t bytes) {
        if (m_failed || static_cast<size_t>(m_end - m_at) < bytes) m_failed = true;
        return !m_failed;
    }
    // Low 7-bit group first; at most five bytes, the fifth with only four bits.
    uint32_t VarUInt() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35 && Need(1); shift += 7) {
            const uint8_t byte = *m_at++;
            if (shift == 28 && (byte & 0xF0) != 0) break;
            value |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        m_failed = true;
        return 0;
    }

    const uint8_t* m_at;
    const uint8_t* m_end;
    bool m_failed = false;
};

}  // namespace ZQ::Bench
