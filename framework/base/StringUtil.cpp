/*
 * Converts between UTF-8 bytes and UTF-16 code units held in std::wstring, and formats
 * printf-style text into a std::string. A malformed UTF-8 byte becomes one U+FFFD and decoding
 * goes on at the next byte. On the wide side, an unpaired surrogate or an out-of-range unit
 * becomes U+FFFD before it is encoded. FormatString measures the text first and then writes it, so
 * it walks the same arguments twice.
 */
#include "framework/base/StringUtil.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace ZQ {

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        uint32_t c = byte(i);
        size_t extra = 0;
        // The lead byte sets the sequence length and c keeps its payload bits: 0xxxxxxx is one
        // byte, 110xxxxx two, 1110xxxx three, 11110xxx four.
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            extra = 3;
        } else {
            // A stray continuation byte (10xxxxxx) or a lead byte of 0xF8..0xFF lands here.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        // Each extra byte must exist and have the form 10xxxxxx, so a sequence cut off at the end
        // of the text fails here.
        for (size_t k = 1; ok && k <= extra; ++k) {
            if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) ok = false;
        }
        // Only the lead byte is consumed, so a valid sequence that starts at the next byte is
        // still decoded.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Example: E2 82 AC gives c = 0x2, then 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
        for (size_t k = 1; k <= extra; ++k)
            c = (c << 6) | (byte(i + k) & 0x3F);
        i += extra + 1;
        // Example: U+1F600 becomes 0xF600, which splits into 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(text[i]);
        // A high surrogate followed by a low one is joined: 0xD83D, 0xDE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600, and the low unit is skipped.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            uint32_t low = static_cast<uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // What is still a surrogate here had no partner.
        if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
        // The byte count is picked by range: below 0x80 one byte, below 0x800 two, below 0x10000
        // three, else four.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // With a null buffer and size 0, vsnprintf returns the length without the terminator. It
    // consumes the va_list it gets, so this pass uses a copy and args stays fresh for the second
    // pass.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    // A negative result (failure) or 0 leaves the string empty.
    if (n > 0) {
        // The extra char holds the terminator that vsnprintf writes, and assign then leaves it
        // out.
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace ZQ
